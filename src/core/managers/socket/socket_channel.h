#pragma once

#include "core/managers/socket/connection_status.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace mirvex {

class ILogManager;

// The one live connection to the exchange's stream: subscribes after every connect, pings every 15 s and
// reconnects 5 s after any loss until a connection stands. No operation throws to its caller.
class SocketChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kPingJson = R"({"op":"ping"})";

    struct Callbacks
    {
        std::function<void()> onClose;                 // this object closed an open connection
        std::function<void(const QString&)> onError;   // a stream error
        std::function<void(const QString&)> onMessage; // an incoming frame, unchanged
    };
    struct Options
    {
        QUrl url; // the stream address without query; the exchange's when empty
        std::function<std::optional<QString>()>
            storedToken;                  // the signed-in user's bearer token; the stored one when empty
        std::shared_ptr<ILogManager> log; // the registry's when empty
    };

    // Builds the channel and makes the first attempt; completes when that attempt has ended, connected or not.
    static QCoro::Task<std::unique_ptr<SocketChannel>> create(QString subscribeMessage, Callbacks callbacks,
                                                              Options options);
    ~SocketChannel() override;

    // Supersedes an attempt or reconnect wait in progress and connects afresh.
    QCoro::Task<> startConnection();
    void sendMessage(const QString& text);
    QCoro::Task<> close(bool updateStatus = true);
    // Status disconnected, then a quiet close; a pending reconnect is dropped.
    QCoro::Task<> dispose();
    [[nodiscard]] bool isStreamClosed() const;
    [[nodiscard]] ConnectionStatus status() const { return m_status; }
    // Answers to the protocol-level pings of the current connection.
    [[nodiscard]] int pongCount() const { return m_pongs; }

    // The connection address: the token rides in the "authorization" query only when one is stored.
    [[nodiscard]] static QUrl streamAddress(const QUrl& url, const std::optional<QString>& token);

Q_SIGNALS:
    void statusChanged();
    // The connection ended (the peer, the network or this object closed it): isStreamClosed() now holds, though
    // the status may still say connected until the next ping tick reconnects.
    void streamClosed();

private:
    SocketChannel(QString subscribeMessage, Callbacks callbacks, Options options);

    QCoro::Task<> connectAttempt(quint64 generation);
    void failAttempt(const QString& error);
    void handleLostConnection(bool forceConnect = false);
    QCoro::Task<> lostConnectionTrial(bool forceConnect);
    void startPingTimer();
    void onPingTick();
    void onChannelError(QWebSocket* socket, const QString& error);
    void dropChannel();
    void updateConnectionStatus(ConnectionStatus status);

    void logDebug(const QString& message) const;
    void logInfo(const QString& message) const;
    void logError(const QString& message, const QString& error = {}) const;

    QPointer<QWebSocket> m_channel;
    bool m_channelEnded = false; // the peer or the network ended the current channel
    bool m_ready = false;        // the current channel completed its opening handshake
    QStringList m_pending;       // frames sent while the current channel was still opening
    QTimer m_pingTimer;
    bool m_closedByUs = false;
    int m_pongs = 0;
    bool m_reconnecting = false;
    ConnectionStatus m_status = ConnectionStatus::connecting;
    // Bumped by every new connect and by dispose: an attempt or wait of an older generation stops quietly.
    quint64 m_generation = 0;
    QString m_subscribeMessage;
    Callbacks m_callbacks;
    Options m_options;
};

} // namespace mirvex
