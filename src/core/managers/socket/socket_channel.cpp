/*
 * Keeps one WebSocket stream alive on Qt's event loop with coroutines. startConnection() takes a
 * new generation number and runs connectAttempt(), which closes the old socket, opens a new one,
 * flushes queued frames, subscribes and starts the ping timer. Failed attempts, stream errors,
 * failed sends and ticks that find the stream ended lead through handleLostConnection() to a
 * delayed lostConnectionTrial(), which calls startConnection() again. After a wait a coroutine
 * must check that the object still lives and, where it would connect, that its generation is still
 * the current one.
 */
#include "core/managers/socket/socket_channel.h"

#include "core/base/clock.h"
#include "core/base/signal_or_gone.h"
#include "core/constants/network_constants.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/tls/tls_configuration.h"

#include <QUrlQuery>
#include <QWebSocket>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

using namespace std::chrono_literals;

namespace mirvex {

namespace {

constexpr auto kPingInterval = 15s;
constexpr auto kProtocolPingInterval = 15s;
constexpr auto kReconnectDelay = 5s;
// How long a closing handshake may take before the connection is cut.
constexpr auto kCloseTimeout = 5s;
constexpr auto kSocketError = qOverload<QAbstractSocket::SocketError>(&QWebSocket::error);

} // namespace

// The token is percent-encoded before it enters the query, so "Bearer a+b" becomes
// "Bearer%20a%2Bb" and the plus cannot be read as a space. With a token, setQuery() replaces any
// query the address had; without one the address is returned unchanged.
QUrl SocketChannel::streamAddress(const QUrl& url, const std::optional<QString>& token)
{
    QUrl address = url;
    if (token && !token->isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("authorization"),
                           QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Bearer ") + *token)));
        address.setQuery(query);
    }
    return address;
}

SocketChannel::SocketChannel(QString subscribeMessage, Callbacks callbacks, Options options)
    : m_subscribeMessage(std::move(subscribeMessage)), m_callbacks(std::move(callbacks)), m_options(std::move(options))
{
    if (!m_options.log)
        m_options.log = DI::safeGetI<ILogManager>();
    if (m_options.url.isEmpty())
        m_options.url = QUrl(NetworkConstants::prodStreamUrl());
    if (!m_options.storedToken)
        m_options.storedToken = [] { return AuthInterceptor::storedToken(); };
    connect(&m_pingTimer, &QTimer::timeout, this, &SocketChannel::onPingTick);
}

SocketChannel::~SocketChannel()
{
    // The QPointer guards in the coroutines clear only in ~QObject, after this body. An attempt
    // resumed while abort() runs would still see the object, and the changed number is what stops
    // it.
    ++m_generation;
    // Our own ending is not a loss to report.
    if (m_channel) {
        m_channel->disconnect(this);
        m_channel->abort();
    }
}

QCoro::Task<std::unique_ptr<SocketChannel>> SocketChannel::create(QString subscribeMessage, Callbacks callbacks,
                                                                  Options options)
{
    std::unique_ptr<SocketChannel> channel(
        new SocketChannel(std::move(subscribeMessage), std::move(callbacks), std::move(options)));
    // The channel is returned even when this attempt fails; failAttempt() has then already
    // scheduled the next one.
    co_await channel->startConnection();
    co_return channel;
}

QCoro::Task<> SocketChannel::startConnection()
{
    const quint64 generation = ++m_generation;
    // An attempt still opening its socket is cancelled: its wait ends and it sees it was superseded.
    if (m_channel && !m_ready)
        m_channel->abort();
    co_await connectAttempt(generation);
}

QCoro::Task<> SocketChannel::connectAttempt(quint64 generation)
{
    QPointer<SocketChannel> self(this);
    std::optional<QString> token = m_options.storedToken ? m_options.storedToken() : std::nullopt;
    const QUrl address = streamAddress(m_options.url, token);

    // Closing may wait up to 5 s, in which time another start, dispose() or the destructor may
    // run; the check after it ends an attempt that is out of date.
    co_await close(false);
    if (!self || generation != m_generation)
        co_return;
    updateConnectionStatus(ConnectionStatus::connecting);

    // close() returns early for a channel that had already ended, so what is left of it is dropped
    // here. The fields below belong to one connection and start over; frames queued for an attempt
    // that never opened are discarded.
    dropChannel();
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket->setSslConfiguration(TlsConfiguration::configuration());
    m_channel = socket;
    m_channelEnded = false;
    m_ready = false;
    m_pending.clear();
    m_pongs = 0;
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket != m_channel)
            return;
        m_channelEnded = true;
        // The peer or the network ended it; the next ping tick reconnects.
        if (m_ready && !m_closedByUs)
            logDebug(QStringLiteral("Socket channel closed unexpectedly"));
        Q_EMIT streamClosed();
    });
    // The protocol-level keep-alive, beside the exchange's own ping message; it dies with the socket.
    auto* keepAlive = new QTimer(socket);
    keepAlive->setInterval(Clock::interval(kProtocolPingInterval));
    connect(keepAlive, &QTimer::timeout, socket, [socket] { socket->ping(); });
    connect(socket, &QWebSocket::connected, keepAlive, qOverload<>(&QTimer::start));
    connect(socket, &QWebSocket::pong, this, [this, socket] {
        if (socket == m_channel)
            ++m_pongs;
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        if (socket == m_channel && m_callbacks.onMessage)
            m_callbacks.onMessage(text);
    });
    connect(socket, kSocketError, this, [this, socket](QAbstractSocket::SocketError code) {
        // The peer ending the connection is an end, not an error: the next ping tick finds it.
        if (code != QAbstractSocket::RemoteHostClosedError)
            onChannelError(socket, socket->errorString());
    });

    // Ends also when the socket goes (with this channel, or replaced): a plain open wait would then never resume.
    using OpenWait = FirstSignalOrGone<QWebSocket, decltype(&QWebSocket::connected),
                                       decltype(&QWebSocket::disconnected), decltype(kSocketError)>;
    // A named awaiter: GCC destroys some temporaries of a co_await expression twice.
    OpenWait opening(
        socket, [socket, address] { socket->open(address); }, &QWebSocket::connected, &QWebSocket::disconnected,
        kSocketError);
    const int outcome = co_await opening;
    // Resumed from this channel's destructor, self is already null: nothing of it may be touched.
    if (!self || generation != m_generation)
        co_return;
    // This test comes before the socket is used again: once it is gone, only the pointer's value
    // may be compared.
    if (outcome == OpenWait::kGone || socket != m_channel) {
        failAttempt(QStringLiteral("connection replaced"));
        co_return;
    }
    if (outcome != 0 || socket->state() != QAbstractSocket::ConnectedState) {
        failAttempt(socket->errorString());
        co_return;
    }
    // Set before the sendMessage() calls below, which would otherwise put the frames back into the
    // queue.
    m_ready = true;
    logInfo(QStringLiteral("WebSocket ready"));
    m_closedByUs = false;
    updateConnectionStatus(ConnectionStatus::connected);
    for (const QString& pending : std::exchange(m_pending, {}))
        sendMessage(pending);
    sendMessage(m_subscribeMessage);
    startPingTimer();
}

// The error status is set first, so the connecting status of the next trial leaves the indicator
// at error. The retry is forced, so it passes even if m_reconnecting is set by then.
void SocketChannel::failAttempt(const QString& error)
{
    m_reconnecting = false;
    logError(QStringLiteral("Error starting socket channel"), error);
    updateConnectionStatus(ConnectionStatus::error);
    QTimer::singleShot(0, this, [this] { handleLostConnection(true); });
}

void SocketChannel::handleLostConnection(bool forceConnect)
{
    // One turn of the event loop first, so the caller finishes before the attempt starts.
    QTimer::singleShot(0, this, [this, forceConnect] { lostConnectionTrial(forceConnect); });
}

// Waits, then connects unless a newer start or dispose() came in between. Overlapping waits give
// one connect: of two that both noted generation 4, the first to wake raises it to 5, and the
// second finds 5 and leaves. Without force, a call made while m_reconnecting is set returns at
// once.
QCoro::Task<> SocketChannel::lostConnectionTrial(bool forceConnect)
{
    if (m_reconnecting && !forceConnect)
        co_return;
    QPointer<SocketChannel> self(this);
    const quint64 generation = m_generation;
    m_reconnecting = true;
    updateConnectionStatus(ConnectionStatus::connecting);
    logDebug(QStringLiteral("Restarting socket channel in 5 seconds"));
    co_await QCoro::sleepFor(Clock::interval(kReconnectDelay));
    if (!self)
        co_return;
    if (generation == m_generation)
        co_await startConnection();
    if (!self)
        co_return;
    m_reconnecting = false;
}

void SocketChannel::startPingTimer()
{
    m_pingTimer.stop();
    m_pingTimer.start(Clock::interval(kPingInterval));
}

// An end by the peer is acted on here, not when it happens: with ticks 15 s apart, an end 3 s
// after a tick is seen 12 s later, and the new attempt starts about 5 s after that.
void SocketChannel::onPingTick()
{
    if (isStreamClosed()) {
        m_reconnecting = false;
        logDebug(QStringLiteral("Stream is already closed, cannot ping. Reconnecting..."));
        handleLostConnection();
        return;
    }
    logDebug(QStringLiteral("Pinging stream"));
    sendMessage(QString::fromLatin1(kPingJson));
}

void SocketChannel::onChannelError(QWebSocket* socket, const QString& error)
{
    // Errors before the connection is ready belong to the wait in connectAttempt(), which reports
    // them through failAttempt(); handling them here too would start a second retry.
    if (socket != m_channel || !m_ready)
        return;
    logError(QStringLiteral("Socket channel error"), error);
    if (m_callbacks.onError)
        m_callbacks.onError(error);
    handleLostConnection();
}

// Without a channel the text is dropped; during opening it is queued; once the channel is ready or
// ended it is sent or, failing that, given up while a reconnect is scheduled. Callers get no
// result.
void SocketChannel::sendMessage(const QString& text)
{
    if (!m_channel)
        return;
    if (!m_ready && !m_channelEnded) {
        // Still opening: the frame goes out once the connection stands.
        m_pending << text;
        logInfo(QStringLiteral("Sent message ") + text);
        return;
    }
    if (m_channel->state() != QAbstractSocket::ConnectedState || m_channel->sendTextMessage(text) < 0) {
        m_reconnecting = false;
        logError(QStringLiteral("Error sending message"), QStringLiteral("the connection is not open"));
        handleLostConnection();
        return;
    }
    logInfo(QStringLiteral("Sent message ") + text);
}

bool SocketChannel::isStreamClosed() const
{
    return m_closedByUs || !m_channel || m_channelEnded;
}

QCoro::Task<> SocketChannel::close(bool updateStatus)
{
    if (!m_channel || isStreamClosed())
        co_return;
    QPointer<SocketChannel> self(this);
    if (m_callbacks.onClose)
        m_callbacks.onClose();
    m_pingTimer.stop();
    // Set before the socket closes, so the disconnected handler does not log our own ending as
    // unexpected.
    m_closedByUs = true;
    QPointer<QWebSocket> socket = m_channel;
    socket->close();
    // If the socket is already down there is no signal left to wait for. After 5 s without one the
    // wait ends and dropChannel() cuts the connection.
    if (socket && socket->state() != QAbstractSocket::UnconnectedState)
        co_await qCoro(socket.data(), &QWebSocket::disconnected, Clock::interval(kCloseTimeout));
    if (!self)
        co_return;
    // A new attempt may have put another socket in m_channel during the wait; that one must stay.
    if (socket == m_channel)
        dropChannel();
    logDebug(QStringLiteral("Socket channel closed "));
    logInfo(QStringLiteral("Socket channel callback finished successfully"));
    if (updateStatus)
        updateConnectionStatus(ConnectionStatus::disconnected);
}

// The new number goes first, so a sleeping reconnect or an opening attempt finds itself out of
// date when it wakes and leaves the disconnected status alone.
QCoro::Task<> SocketChannel::dispose()
{
    ++m_generation;
    updateConnectionStatus(ConnectionStatus::disconnected);
    co_await close(false);
}

// m_channel is cleared before abort(), so handlers that compare against it ignore the old socket.
// The deletion is deferred because the call may come from inside one of that socket's own signals.
void SocketChannel::dropChannel()
{
    if (!m_channel)
        return;
    QWebSocket* old = m_channel;
    m_channel = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void SocketChannel::updateConnectionStatus(ConnectionStatus status)
{
    if (status == m_status)
        return;
    // While attempts fail the indicator stays at error until a connect succeeds.
    if (m_status == ConnectionStatus::error && status == ConnectionStatus::connecting)
        return;
    logInfo(QStringLiteral("Stream connection status updated to: ") + connectionStatusText(status) + QLatin1Char('}'));
    m_status = status;
    Q_EMIT statusChanged();
}

void SocketChannel::logDebug(const QString& message) const
{
    if (m_options.log)
        m_options.log->lDebug(message);
}

void SocketChannel::logInfo(const QString& message) const
{
    if (m_options.log)
        m_options.log->lInfo(message);
}

void SocketChannel::logError(const QString& message, const QString& error) const
{
    if (m_options.log)
        m_options.log->lError(message, error.isEmpty() ? std::nullopt : std::optional<QString>(error));
}

} // namespace mirvex
