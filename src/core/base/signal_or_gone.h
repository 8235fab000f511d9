#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>

namespace mirvex {

// Awaits a signal of an object, or the object's end: a plain signal wait would stay suspended for ever once the
// object goes, keeping every frame that awaits it. A waiter resumed by the end finds its QPointer to the object null.
template <class T, class Signal> class SignalOrGone
{
public:
    SignalOrGone(T* object, Signal signal) : m_object(object), m_signal(signal) {}

    [[nodiscard]] bool await_ready() const noexcept { return m_object.isNull(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        const auto resume = [this, waiter] {
            QObject::disconnect(m_fired);
            QObject::disconnect(m_gone);
            waiter.resume();
        };
        // Queued like a plain signal wait: the waiter goes on once the emitter has finished.
        m_fired = QObject::connect(m_object.data(), m_signal, m_object.data(), resume, Qt::QueuedConnection);
        m_gone = QObject::connect(m_object.data(), &QObject::destroyed, resume);
    }
    void await_resume() const noexcept {}

private:
    QPointer<T> m_object;
    Signal m_signal;
    QMetaObject::Connection m_fired;
    QMetaObject::Connection m_gone;
};

} // namespace mirvex
