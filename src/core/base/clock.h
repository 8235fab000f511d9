#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

namespace mirvex {

// The one source of "now" and of the long timer intervals, so tests can move time and shorten waits.
class Clock
{
public:
    using NowFn = std::function<QDateTime()>;

    [[nodiscard]] static QDateTime now();
    [[nodiscard]] static qint64 nowMs() { return now().toMSecsSinceEpoch(); }
    // Tests: replace the source of now; an empty function restores the system clock.
    static void setNow(NowFn fn);

    // A named interval scaled for tests (1.0 in the product).
    [[nodiscard]] static std::chrono::milliseconds interval(std::chrono::milliseconds nominal);
    static void setIntervalScale(double scale);

private:
    static NowFn& nowFn();
    static double& scaleRef();
};

} // namespace mirvex
