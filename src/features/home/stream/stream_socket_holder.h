#pragma once

#include "core/managers/socket/socket_channel.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace mirvex {

// The account's one live socket, held for the whole process: the home screen puts a new channel here, the
// connection indicator watches it, and subscription frames go out through it. It outlives the home screen.
class StreamSocketHolder : public QObject
{
    Q_OBJECT
public:
    explicit StreamSocketHolder(QObject* parent = nullptr) : QObject(parent) {}
    ~StreamSocketHolder() override;

    [[nodiscard]] SocketChannel* channel() const { return m_channel.get(); }
    // Replaces the held channel (nothing: none); the previous one is deleted once the event loop turns.
    void setChannel(std::unique_ptr<SocketChannel> channel);

Q_SIGNALS:
    void channelChanged();

private:
    std::unique_ptr<SocketChannel> m_channel;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::StreamSocketHolder)
