#include "app/startup_probe.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace mirvex {

bool StartupProbe::enabled()
{
    return !qEnvironmentVariableIsEmpty("MIRVEX_BENCH_FIRST_FRAME");
}

qint64 StartupProbe::residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // /proc files report no size, so read them whole rather than testing for their end.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void StartupProbe::watch(QQuickWindow* window, int settleMs)
{
    if (!window)
        return;
    auto seen = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [seen, settleMs] {
        if (*seen)
            return;
        *seen = true;
        std::fputs("FIRST_FRAME\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(settleMs, [] {
            std::printf("RSS_KB %lld\n", static_cast<long long>(residentKb()));
            std::fflush(stdout);
            // exit(), not quit(): quit() asks the window, whose close confirmation would refuse.
            QCoreApplication::exit(0);
        });
    });
}

} // namespace mirvex
