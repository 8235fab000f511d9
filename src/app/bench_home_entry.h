#pragma once

#include <functional>

namespace mirvex {

// For bench/bench_startup's figure at home: with MIRVEX_BENCH_SCREEN=home, the start that lands on the sign-in
// page enters the markets as a guest (what its "view the markets" link does) once the catalogue has arrived, and
// the measurement waits for the home shell with an order book that has rows and the chart's page shown (at most 30 s
// after the book; "CHART shown" or "CHART not-shown" says which, before the reading).
class BenchHomeEntry
{
public:
    [[nodiscard]] static bool enabled();
    // Calls `measure` once the home shell shows a filled order book and the chart's page (or 30 s after the book).
    static void whenHomeBookIsLive(std::function<void()> measure);
    // The trading page's chart shows its page (always true in a build without the browser engine).
    [[nodiscard]] static bool chartShown();
};

} // namespace mirvex
