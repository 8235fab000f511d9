#pragma once

#include <functional>

namespace mirvex {

// For bench/bench_startup's figure at home: with MIRVEX_BENCH_SCREEN=home, the start that lands on the sign-in
// page enters the markets as a guest (what its "view the markets" link does) once the catalogue has arrived, and
// the measurement waits for the home shell with an order book that has rows.
class BenchHomeEntry
{
public:
    [[nodiscard]] static bool enabled();
    // Calls `measure` once the home shell shows a filled order book.
    static void whenHomeBookIsLive(std::function<void()> measure);
};

} // namespace mirvex
