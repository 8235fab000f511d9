#include "features/home/stream/stream_socket_holder.h"

namespace mirvex {

StreamSocketHolder::~StreamSocketHolder() = default;

void StreamSocketHolder::setChannel(std::unique_ptr<SocketChannel> channel)
{
    if (!channel && !m_channel)
        return;
    if (m_channel) {
        // A coroutine of the old channel may still be on the stack: delete it later.
        SocketChannel* old = m_channel.release();
        old->deleteLater();
    }
    m_channel = std::move(channel);
    Q_EMIT channelChanged();
}

} // namespace mirvex
