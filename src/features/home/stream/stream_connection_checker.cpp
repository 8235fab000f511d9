/*
 * Boils internet state, socket status and whether the socket is still open down to the one status
 * the user sees, and lets a press on it check the connection and reconnect. Changes in
 * connectivity, in the channel held or in that channel all lead to refresh(), which recomputes
 * from current values. A press runs as a coroutine through two dialogs, with a busy flag that
 * keeps a second press out.
 */
#include "features/home/stream/stream_connection_checker.h"

#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/socket/socket_channel.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/stream/stream_socket_holder.h"

namespace mirvex {

namespace {

QCoro::Task<> nothingToDo()
{
    co_return;
}

} // namespace

ConnectionStatus StreamConnectionChecker::displayedStatus(bool channelHeld, std::optional<bool> internet,
                                                          std::optional<ConnectionStatus> socket, bool socketOpen)
{
    if (!channelHeld)
        return ConnectionStatus::connecting;
    // A socket the peer or the network closed keeps its connected status until the ping tick reconnects; its
    // closed connection shows at once.
    if (internet == true && socket == ConnectionStatus::connected && socketOpen)
        return ConnectionStatus::connected;
    // What is unknown counts as still connecting. Disconnected is left for known trouble with an
    // open socket: internet false with a connected socket gives disconnected, while internet true
    // with a closed one gives connecting.
    if (!internet || !socket || socket == ConnectionStatus::connecting || !socketOpen)
        return ConnectionStatus::connecting;
    return ConnectionStatus::disconnected;
}

StreamConnectionChecker::StreamConnectionChecker(QObject* parent) : StreamConnectionChecker(Dependencies{}, parent) {}

StreamConnectionChecker::StreamConnectionChecker(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    if (!m_deps.connectivity)
        m_deps.connectivity = DI::safeGetI<IConnectivityManager>();
    if (!m_deps.holder)
        m_deps.holder = DI::safeGetI<StreamSocketHolder>().get();
    if (!m_deps.dialogs)
        m_deps.dialogs = DI::safeGetI<IConnectionDialogs>();
    if (!m_deps.reconnect) {
        // The stored function may be copied out and called after this object is gone, so it holds
        // a weak pointer and then does nothing.
        QPointer<StreamConnectionChecker> self(this);
        m_deps.reconnect = [self]() { return self ? self->defaultReconnect() : nothingToDo(); };
    }
    if (m_deps.connectivity) {
        // Until connectivity has published, m_internet stays empty rather than false, so the
        // status shows connecting and not disconnected.
        if (m_deps.connectivity->hasPublished())
            m_internet = m_deps.connectivity->cachedHasConnection();
        m_deps.connectivity->monitorConnection(this, [this](const QList<ConnectivityResultType>&) {
            m_internet = m_deps.connectivity->cachedHasConnection();
            refresh();
        });
    }
    if (m_deps.holder)
        connect(m_deps.holder, &StreamSocketHolder::channelChanged, this, &StreamConnectionChecker::watchChannel);
    watchChannel();
}

void StreamConnectionChecker::watchChannel()
{
    // The old channel's connections go first, so a replaced channel no longer triggers refreshes
    // and reconnecting does not double them. Disconnecting an empty handle on the first call does
    // nothing.
    disconnect(m_channelConnection);
    m_channel = m_deps.holder ? m_deps.holder->channel() : nullptr;
    disconnect(m_closedConnection);
    if (m_channel) {
        m_channelConnection =
            connect(m_channel, &SocketChannel::statusChanged, this, &StreamConnectionChecker::refresh);
        // A dropped socket shows at once, not at the ping tick that finds it.
        m_closedConnection = connect(m_channel, &SocketChannel::streamClosed, this, &StreamConnectionChecker::refresh);
    }
    // The new channel may already have a different status, and no signal would report that.
    refresh();
}

void StreamConnectionChecker::refresh()
{
    const ConnectionStatus next =
        displayedStatus(m_channel != nullptr, m_internet, m_channel ? std::optional(m_channel->status()) : std::nullopt,
                        m_channel && !m_channel->isStreamClosed());
    // Many triggers lead to the same status; views hear only of a real change.
    if (next == m_status)
        return;
    m_status = next;
    Q_EMIT statusChanged();
}

QString StreamConnectionChecker::linkText() const
{
    switch (m_status) {
    case ConnectionStatus::connecting:
        return {};
    case ConnectionStatus::connected:
        return QStringLiteral("View More");
    case ConnectionStatus::disconnected:
    case ConnectionStatus::error:
        break;
    }
    return QStringLiteral("Click to Reconnect");
}

void StreamConnectionChecker::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void StreamConnectionChecker::press()
{
    pressed();
}

QCoro::Task<> StreamConnectionChecker::pressed()
{
    // A press is ignored while connecting, as linkText() is then empty, and while an earlier press
    // is still being handled.
    if (m_status == ConnectionStatus::connecting || m_busy || !m_deps.dialogs)
        co_return;
    QPointer<StreamConnectionChecker> self(this);
    // The local shared pointer keeps the dialogs alive while they are awaited, even if this object
    // is destroyed meanwhile; `self` tells afterwards whether members may be used.
    const std::shared_ptr<IConnectionDialogs> dialogs = m_deps.dialogs;
    setBusy(true);
    auto checking = dialogs->checkConnection(m_status, this);
    const bool reconnect = co_await std::move(checking);
    if (reconnect && self) {
        // Copied out so that the step handed to the dialog does not depend on this object's
        // members.
        const auto action = m_deps.reconnect;
        // Named, not built inside the co_await: GCC 12 destroys such a temporary twice.
        std::function<QCoro::Task<>()> step = [action]() { return action ? action() : nothingToDo(); };
        auto confirming = dialogs->confirmReconnect(std::move(step), this);
        co_await std::move(confirming);
    }
    if (self)
        setBusy(false);
}

QCoro::Task<> StreamConnectionChecker::defaultReconnect()
{
    // The trading book's topic goes first; the restarted screens subscribe afresh on their new socket.
    const auto home = DI::safeGetI<HomeShellAdapter>();
    const auto book = DI::safeGetI<OrderbookStream>();
    if (book && book->isMounted())
        book->unsubscribe(home ? home->selectedPairCode().value_or(QString()) : QString());
    // Only asks for the restart; whoever is connected to the signal carries it out.
    Q_EMIT restartRequested();
    co_return;
}

} // namespace mirvex
