#pragma once

namespace mirvex {

// For bench/bench_pages: with MIRVEX_BENCH_SCREEN=page, the start that lands on the sign-in page signs in with
// MIRVEX_BENCH_EMAIL and MIRVEX_BENCH_PASSWORD once the catalogue has arrived and opens the home page
// MIRVEX_BENCH_PAGE (summary, markets, wallet, trading on MIRVEX_BENCH_PAIR, or history). The trading page first
// waits for its chart to show its page (at most 60 s; "CHART shown" or "CHART not-shown" says which). After
// MIRVEX_BENCH_SETTLE_MS (3000) it prints "PAGE_ITEMS all=… shown=…" (the items under the window, and those not
// hidden; MIRVEX_BENCH_ITEM_TREE names a file for the tree of the shown ones) and reads the UI thread's CPU time in
// windows of MIRVEX_BENCH_WINDOW_MS (100: one pushed message each at 10 a second) for MIRVEX_BENCH_MEASURE_MS (10000)
// and prints one line: "PAGE_STATS windows=N trades=T p50_ms=… p99_ms=… ui_cpu_pct=… process_cpu_pct=… missed=M
// frames=F", where trades counts the public-trade messages applied and missed the frames a 60 Hz display would lose to
// the UI thread's busy windows. The process stays up; the bench ends it.
class BenchPage
{
public:
    [[nodiscard]] static bool enabled();
    static void start();
};

} // namespace mirvex
