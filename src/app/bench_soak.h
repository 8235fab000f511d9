#pragma once

namespace mirvex {

// For bench/bench_growth: with MIRVEX_BENCH_SCREEN=soak, the start that lands on the sign-in page signs in with
// MIRVEX_BENCH_EMAIL and MIRVEX_BENCH_PASSWORD (as a guest without them) once the catalogue has arrived, opens
// MIRVEX_BENCH_PAIR (else the first pair) and prints "HOME_LIVE chart" once its order book has rows and its chart shows
// the chart page ("HOME_LIVE no-chart" when the page has not shown 30 s after the book). With
// MIRVEX_BENCH_PAIR_SWITCHES=N it then waits MIRVEX_BENCH_SWITCH_DELAY_S seconds (60) and switches pairs N times, each
// switch MIRVEX_BENCH_SWITCH_PAUSE_MS (1000) after the last pair's book has rows, printing "SWITCHED n" at each and
// "SWITCHES_DONE" once the last pair's book has rows. The process stays up; the bench reads its memory from outside.
class BenchSoak
{
public:
    [[nodiscard]] static bool enabled();
    static void start();
};

} // namespace mirvex
