#pragma once

#include <QTimer>

#include <functional>

namespace mirvex {

// Runs only the last action of a burst, 500 ms after that last call.
class Debouncer
{
public:
    Debouncer();
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void call(std::function<void()> action);
    // Cancels the pending action; a disposed debouncer never runs it.
    void dispose();
    [[nodiscard]] bool isPending() const { return m_timer && m_timer->isActive(); }

private:
    QTimer* m_timer = nullptr;
};

} // namespace mirvex
