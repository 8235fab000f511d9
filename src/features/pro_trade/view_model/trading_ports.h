#pragma once

#include "core/managers/audio/audio_cues_item.h"
#include "core/managers/di/di.h"
#include "features/home/model/settings_record.h"
#include "features/home/model/stream_records.h"
#include "features/home/model/ticker_records.h"

#include <QList>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

// What trading reads of the catalogue and the account, whoever holds them.
class ITradingStateSource
{
public:
    virtual ~ITradingStateSource() = default;
    // The catalogue's coin codes in catalogue order; empty before the first load.
    [[nodiscard]] virtual QStringList coinCodes() const = 0;
    [[nodiscard]] virtual QList<TickerPair> tickers() const = 0;
    // The signed-in user's settings; none for a guest.
    [[nodiscard]] virtual std::optional<Settings> userSettings() const = 0;
};

// A plain holder of that state, fed by the home shell.
class TradingStateStore : public ITradingStateSource
{
public:
    [[nodiscard]] QStringList coinCodes() const override { return m_coins; }
    [[nodiscard]] QList<TickerPair> tickers() const override { return m_tickers; }
    [[nodiscard]] std::optional<Settings> userSettings() const override { return m_settings; }

    void setCoinCodes(QStringList coins) { m_coins = std::move(coins); }
    void setTickers(QList<TickerPair> tickers) { m_tickers = std::move(tickers); }
    void setUserSettings(std::optional<Settings> settings) { m_settings = std::move(settings); }

private:
    QStringList m_coins;
    QList<TickerPair> m_tickers;
    std::optional<Settings> m_settings;
};

// The screen an order was placed from: its follow-ups run only while it is shown.
class IOrderScreen
{
public:
    virtual ~IOrderScreen() = default;
    [[nodiscard]] virtual bool isShown() const = 0;
    // Closes the dialog that started the order.
    virtual void closeTopRoute() = 0;
    // The filled-order dialog; completes when it closes.
    virtual QCoro::Task<bool> orderFilled(OrderResponseData order) = 0;
};

// The audio cue of a placed order.
class ITradingCues
{
public:
    virtual ~ITradingCues() = default;
    virtual QCoro::Task<> playAudioCue(AudioCuesItem cue, std::optional<AudioSwitches> audio) = 0;
};

// The process-wide audio manager.
class AudioManagerCues : public ITradingCues
{
public:
    QCoro::Task<> playAudioCue(AudioCuesItem cue, std::optional<AudioSwitches> audio) override;
};

// What quick trade clears after an executed quote.
class IQuickTradeHook
{
public:
    virtual ~IQuickTradeHook() = default;
    virtual QCoro::Task<> afterDialogActions() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IQuickTradeHook)
