/*
 * Keeps a replaceable source of the current time and a scale for intervals in function-local
 * statics, created at first use.
 */
#include "core/base/clock.h"

#include <cmath>

namespace mirvex {

Clock::NowFn& Clock::nowFn()
{
    static NowFn fn;
    return fn;
}

double& Clock::scaleRef()
{
    static double scale = 1.0;
    return scale;
}

QDateTime Clock::now()
{
    const auto& fn = nowFn();
    return fn ? fn() : QDateTime::currentDateTime();
}

void Clock::setNow(NowFn fn)
{
    nowFn() = std::move(fn);
}

std::chrono::milliseconds Clock::interval(std::chrono::milliseconds nominal)
{
    // Rounded to whole milliseconds: 5 ms at scale 0.5 is 2.5 and gives 3.
    return std::chrono::milliseconds(
        static_cast<long long>(std::llround(static_cast<double>(nominal.count()) * scaleRef())));
}

void Clock::setIntervalScale(double scale)
{
    scaleRef() = scale > 0 ? scale : 1.0;
}

} // namespace mirvex
