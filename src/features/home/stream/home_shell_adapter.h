#pragma once

#include "features/home/stream/app_sleep_handler.h"
#include "features/home/stream/stream_ports.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

namespace mirvex {

class HomeViewModel;
class SocketChannel;
class StreamSocketHolder;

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

// The trading screen's order-book topic on the held socket. A trading page marks the book shown while it is up;
// the book then follows the socket: a connection that comes back after a loss, or a socket that replaces the held
// one, gets the selected pair's subscription (the page itself subscribes on the first socket). One subscription
// per connection: a later subscribe of the same pair on it sends nothing.
class OrderbookStream : public QObject, public IOrderbookStream
{
    Q_OBJECT
public:
    using PairSource = std::function<std::optional<QString>()>;
    // The registry's holder and the home shell's selected pair when empty.
    explicit OrderbookStream(StreamSocketHolder* holder = nullptr, PairSource pair = {});

    // A page showing a book came or went; the book counts as shown while any such page is up.
    void show();
    void hide();
    [[nodiscard]] bool isMounted() const override { return m_shown > 0; }
    void subscribe(const QString& pairCode) override;
    void unsubscribe(const QString& pairCode) override;

private:
    void watchChannel();
    void onStatusChanged();
    void followSocket();
    [[nodiscard]] QString pairCode() const;

    QPointer<StreamSocketHolder> m_holder;
    PairSource m_pair;
    QPointer<SocketChannel> m_channel;
    QMetaObject::Connection m_statusConnection;
    bool m_hadChannel = false;
    bool m_connected = false;
    std::optional<QString> m_subscribed; // the pair subscribed on the current connection
    int m_shown = 0;
};

} // namespace mirvex
