#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <coroutine>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace mirvex {

// Starts something on an object and awaits the first of several of its signals, or the object's end. Resumes with
// the index of the signal that came first, or kGone once the object went: the waiter must not touch it then (it may
// be resumed from inside the object's destructor).
template <class T, class... Signals> class FirstSignalOrGone
{
public:
    static constexpr int kGone = -1;

    FirstSignalOrGone(T* object, std::function<void()> start, Signals... awaited)
        : m_object(object), m_start(std::move(start)), m_signals(awaited...)
    {}

    [[nodiscard]] bool await_ready() const noexcept { return m_object.isNull(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        // Kept by the connections, not the frame: a second queued signal may arrive after the frame has gone.
        auto state = std::make_shared<State>();
        state->waiter = waiter;
        m_state = state;
        T* object = m_object.data();
        connectSignals(object, state, std::index_sequence_for<Signals...>{});
        state->connections.back() = QObject::connect(object, &QObject::destroyed, [state] { state->finish(kGone); });
        // Started only now, so that a signal it emits at once is not missed; moved out first, as a start that ends
        // the object resumes the waiter, whose frame holds this awaiter.
        if (auto start = std::move(m_start))
            start();
    }
    [[nodiscard]] int await_resume() const noexcept { return m_state ? m_state->fired : kGone; }

private:
    struct State
    {
        std::coroutine_handle<> waiter;
        int fired = kGone;
        std::array<QMetaObject::Connection, sizeof...(Signals) + 1> connections;

        void finish(int index)
        {
            if (!waiter)
                return;
            fired = index;
            for (const auto& connection : connections)
                QObject::disconnect(connection);
            std::exchange(waiter, {}).resume();
        }
    };

    template <std::size_t... I>
    void connectSignals(T* object, const std::shared_ptr<State>& state, std::index_sequence<I...>)
    {
        // Queued like a plain signal wait: the waiter goes on once the emitter has finished.
        ((state->connections[I] = QObject::connect(
              object, std::get<I>(m_signals), object, [state] { state->finish(static_cast<int>(I)); },
              Qt::QueuedConnection)),
         ...);
    }

    QPointer<T> m_object;
    std::function<void()> m_start;
    std::tuple<Signals...> m_signals;
    std::shared_ptr<State> m_state;
};

// Awaits a signal of an object, or the object's end: a plain signal wait would stay suspended for ever once the
// object goes, keeping every frame that awaits it. A waiter resumed by the end finds its QPointer to the object null.
template <class T, class Signal> class SignalOrGone : public FirstSignalOrGone<T, Signal>
{
public:
    SignalOrGone(T* object, Signal signal) : FirstSignalOrGone<T, Signal>(object, {}, signal) {}
    void await_resume() const noexcept {}
};

} // namespace mirvex
