#pragma once

#include "core/managers/socket/socket_channel.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace mirvex {

class ILogManager;
class StreamSocketHolder;

// Opens the home screen's socket: closes the held one, subscribes the home topics on every connect, and puts
// the new channel in the holder. A newer set-up supersedes an older one, which then keeps nothing.
class StreamSession : public QObject
{
    Q_OBJECT
public:
    using MessageHandler = std::function<void(const QString&)>;

    StreamSession(StreamSocketHolder* holder, MessageHandler onMessage, SocketChannel::Options options = {},
                  QObject* parent = nullptr);

    // Completes when the new socket's first connection attempt has ended, or when a newer set-up took over.
    QCoro::Task<> createCancelableStream();
    // Closes the held channel (terminate).
    QCoro::Task<> closeStream();
    // A home screen takes the session over; the last one to do so owns it.
    void attach(const QObject* owner);
    // The owner went: status disconnected, then a quiet close, on the next turn of the event loop. A screen that no
    // longer owns the session (a newer one attached, as when a page is rebuilt) leaves the socket alone.
    void dispose(const QObject* owner = nullptr);

private:
    QCoro::Task<bool> initializeStream(quint64 generation);

    StreamSocketHolder* m_holder;
    MessageHandler m_onMessage;
    SocketChannel::Options m_options;
    std::shared_ptr<ILogManager> m_log;
    quint64 m_generation = 0;
    QPointer<const QObject> m_owner;
    bool m_owned = false; // an owner attached and has not gone since
};

} // namespace mirvex
