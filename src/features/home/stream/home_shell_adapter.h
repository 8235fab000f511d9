#pragma once

#include "features/home/stream/app_sleep_handler.h"
#include "features/home/stream/stream_ports.h"

#include <QPointer>

#include <functional>

namespace mirvex {

class HomeViewModel;

// The home view model as the stream and the wake handler see it. The view model is looked up on every call, so a
// restart's new one is used.
class HomeShellAdapter : public IStreamHomeHost, public IWakeHost
{
public:
    using HomeSource = std::function<HomeViewModel*()>;
    // The provider list's home view model when empty.
    explicit HomeShellAdapter(HomeSource home = {});

    void setMounted(bool mounted) { m_mounted = mounted; }

    [[nodiscard]] bool isMounted() const override { return m_mounted; }
    [[nodiscard]] bool showsPairScreen() const override;
    [[nodiscard]] std::optional<QString> selectedPairCode() const override;
    [[nodiscard]] bool isPairSelected() const override;
    [[nodiscard]] std::optional<Settings> userSettings() const override;
    void updateTickerPair(const QString& symbol, const std::optional<double>& price,
                          const std::optional<double>& size) override;

    [[nodiscard]] bool localAuthEnabled() const override;
    void setLocalAuthDialogOpen(bool open) override;
    QCoro::Task<> reloadAllData() override;

private:
    [[nodiscard]] HomeViewModel* home() const;

    HomeSource m_home;
    bool m_mounted = false;
};

// The trading screen's order-book topic on the held socket; the trading screen says when its stream is up.
class OrderbookStream : public IOrderbookStream
{
public:
    void setMounted(bool mounted) { m_mounted = mounted; }
    [[nodiscard]] bool isMounted() const override { return m_mounted; }
    void subscribe(const QString& pairCode) override;
    void unsubscribe(const QString& pairCode) override;

private:
    bool m_mounted = false;
};

} // namespace mirvex
