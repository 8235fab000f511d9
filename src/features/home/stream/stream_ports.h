#pragma once

#include "core/base/base_model.h"
#include "core/managers/audio/audio_cues_item.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/settings_record.h"
#include "features/home/model/stream_records.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What the stream view model needs of the screens and view models around it. The owners that live in later
// features (trading, history, wallet) are reached only through these.
namespace mirvex {

// The home shell as the stream sees it.
class IStreamHomeHost
{
public:
    virtual ~IStreamHomeHost() = default;
    // The home screen that receives the stream is on screen.
    [[nodiscard]] virtual bool isMounted() const = 0;
    // The markets tab (mobile) or the pro-trade tab (desktop) shows.
    [[nodiscard]] virtual bool showsPairScreen() const = 0;
    [[nodiscard]] virtual std::optional<QString> selectedPairCode() const = 0;
    [[nodiscard]] virtual bool isPairSelected() const = 0;
    [[nodiscard]] virtual std::optional<Settings> userSettings() const = 0;
    virtual void updateTickerPair(const QString& symbol, const std::optional<double>& price,
                                  const std::optional<double>& size) = 0;
};

// The views that show what the stream brings.
class IStreamListeners
{
public:
    virtual ~IStreamListeners() = default;
    // An order-book "partial" message, whole.
    virtual void setOrderbookResponse(const json::object& message) = 0;
    // History: the open orders and the own trades (none: no state yet).
    virtual void setOrders(const std::optional<QList<OrderResponseData>>& orders) = 0;
    virtual void setTrades(const std::optional<QList<UsertradeData>>& trades) = 0;
    // Every change of the stream's state: the balances for the wallet, trading and quick trade.
    virtual void setBalances(const QList<WalletData>& balances) = 0;

    // The animated open-orders list: whether it shows the selected pair and is on screen, and its row moves.
    [[nodiscard]] virtual bool openOrdersShowSelectedPair() const = 0;
    virtual void animateOpenOrderInsert(int row) = 0;
    virtual void animateOpenOrderRemoval(int row, const OrderResponseData& order) = 0;
};

// The pop-ups and cues the stream raises.
class IStreamAlerts
{
public:
    virtual ~IStreamAlerts() = default;
    virtual QCoro::Task<> filledOrder(OrderResponseData order) = 0;
    virtual QCoro::Task<bool> completedDeposit(DepositNotification deposit) = 0;
    virtual void playAudioCue(AudioCuesItem cue, const std::optional<Settings>& settings) = 0;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::IStreamListeners)
MIRVEX_DI_NAME(mirvex::IStreamAlerts)
