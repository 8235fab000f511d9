#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QQuickWindow;

namespace mirvex {

// Start-up measurement for bench/bench_startup: with MIRVEX_BENCH_FIRST_FRAME set, prints "FIRST_FRAME" at the
// window's first frame and, once the screen it waits for is up and has settled, "THREADS <names>",
// "RSS_BY_FILE <name>=<kB>;..." and "RSS_KB <resident kB>", then quits. Inert otherwise.
class StartupProbe
{
public:
    // Calls its argument once the screen to measure is up.
    using WhenReady = std::function<void(std::function<void()>)>;
    using ResidentParts = QList<QPair<QString, qint64>>;

    [[nodiscard]] static bool enabled();
    // Without whenReady the memory is read settleMs after the first frame.
    static void watch(QQuickWindow* window, WhenReady whenReady = {}, int settleMs = 1500);
    // The names of this process's threads, sorted.
    [[nodiscard]] static QStringList threadNames();
    // VmRSS of this process in kB (0 when unknown).
    [[nodiscard]] static qint64 residentKb();
    // Resident kB per mapped file (its base name) in the text of /proc/<pid>/smaps, largest first; mappings of no
    // file count under their kind ("[heap]", "[stack]") or as "[anonymous]".
    [[nodiscard]] static ResidentParts residentByFile(const QByteArray& smaps);
};

} // namespace mirvex
