/*
 * Replaces the held socket in steps: close the old channel, empty the holder, connect a new
 * channel, then store it. Each wait may let a newer set-up start or the objects go, so the
 * generation number and the guarded pointers are checked again after it. Tearing down is separate:
 * closeStream closes at once, while dispose waits one turn so that a new owner can step in.
 */
#include "features/home/stream/stream_session.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "features/home/stream/app_sleep_mixin.h"
#include "features/home/stream/stream_socket_holder.h"

#include <QPointer>
#include <QTimer>

namespace mirvex {

StreamSession::StreamSession(StreamSocketHolder* holder, MessageHandler onMessage, SocketChannel::Options options,
                             QObject* parent)
    : QObject(parent), m_holder(holder), m_onMessage(std::move(onMessage)), m_options(std::move(options))
{
    m_log = m_options.log ? m_options.log : DI::safeGetI<ILogManager>();
}

QCoro::Task<> StreamSession::createCancelableStream()
{
    // Raising the number makes older set-ups stale: if a second call raises it to 2 while the
    // first waits with 1, the first finds 1 != 2 and stops.
    const quint64 generation = ++m_generation;
    co_await initializeStream(generation);
}

QCoro::Task<bool> StreamSession::initializeStream(quint64 generation)
{
    QPointer<StreamSession> self(this);
    QPointer<StreamSocketHolder> holder(m_holder);
    if (holder && holder->channel()) {
        QPointer<SocketChannel> old = holder->channel();
        co_await old->close();
        if (!self || !holder || generation != m_generation)
            co_return true;
        // The holder is emptied before connecting, so its watchers do not keep following the
        // closed channel during the new attempt.
        holder->setChannel(nullptr);
    }
    const QList<TopicTypes> topics = AppSleepMixin::homeTopics();
    const QString subscribe = AppSleepMixin::sinkMessage(SubscriptionType::subscribe, topics);
    const std::shared_ptr<ILogManager> log = m_log;
    // Captures the holder, the log and the topics but not the session, so the callbacks do not
    // depend on the session being alive.
    auto unsubscribe = [holder, log, topics] {
        AppSleepMixin::addToSink(holder.data(), log, SubscriptionType::unsubscribe, topics);
    };
    SocketChannel::Callbacks callbacks;
    callbacks.onClose = unsubscribe;
    callbacks.onError = [unsubscribe](const QString&) { unsubscribe(); };
    callbacks.onMessage = [self](const QString& text) {
        if (self && self->m_onMessage)
            self->m_onMessage(text);
    };
    // Called before the co_await: its by-value callbacks are std::functions, which GCC 12 may destroy twice when
    // they are temporaries of a co_await expression.
    auto creating = SocketChannel::create(subscribe, callbacks, m_options);
    std::unique_ptr<SocketChannel> channel = co_await std::move(creating);
    // A newer set-up took over while this one connected: its channel goes.
    if (!self || !holder || generation != m_generation) {
        // This channel never reached the holder, so it must be disposed of here; the deletion is
        // deferred because its coroutine may still be on the stack.
        channel.release()->deleteLater();
        co_return true;
    }
    holder->setChannel(std::move(channel));
    co_return true;
}

QCoro::Task<> StreamSession::closeStream()
{
    if (!m_holder || !m_holder->channel())
        co_return;
    QPointer<SocketChannel> channel = m_holder->channel();
    // The closed channel stays in the holder until the next set-up takes it out.
    co_await channel->close();
}

void StreamSession::attach(const QObject* owner)
{
    m_owner = owner;
    m_owned = true;
}

void StreamSession::dispose(const QObject* owner)
{
    if (owner) {
        // m_owner clears itself once the owner's QObject part is destroyed, so an owner has to
        // call this before then to be recognised.
        if (owner != m_owner)
            return;
        m_owned = false;
    }
    QPointer<StreamSession> self(this);
    QPointer<StreamSocketHolder> holder(m_holder);
    if (!holder)
        return;
    // With the holder as context, the timer's call is dropped if the holder goes first. The owner
    // pointer is only tested for null and never followed, since the owner may be gone by then.
    QTimer::singleShot(0, holder.data(), [self, holder, owner] {
        // A new screen took over before this turn: its set-up replaces the socket itself.
        if (owner && (!self || self->m_owned))
            return;
        if (holder && holder->channel())
            holder->channel()->dispose();
    });
}

} // namespace mirvex
