#pragma once

#include <QString>

class QQuickWindow;

namespace mirvex {

// Start-up measurement for bench/bench_startup: with MIRVEX_BENCH_FIRST_FRAME set, prints "FIRST_FRAME" at the
// window's first frame and, once the process has settled, "RSS_KB <resident kB>", then quits. Inert otherwise.
class StartupProbe
{
public:
    [[nodiscard]] static bool enabled();
    static void watch(QQuickWindow* window, int settleMs = 1500);
    // VmRSS of this process in kB (0 when unknown).
    [[nodiscard]] static qint64 residentKb();
};

} // namespace mirvex
