#include "app/startup_probe.h"

#include <QCoreApplication>
#include <QDir>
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

QStringList StartupProbe::threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    names.sort();
    return names;
}

void StartupProbe::watch(QQuickWindow* window, WhenReady whenReady, int settleMs)
{
    if (!window)
        return;
    auto seen = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [seen, whenReady, settleMs] {
        if (*seen)
            return;
        *seen = true;
        std::fputs("FIRST_FRAME\n", stdout);
        std::fflush(stdout);
        const auto measure = [settleMs] {
            QTimer::singleShot(settleMs, [] {
                std::printf("THREADS %s\n", threadNames().join(QLatin1Char(',')).toUtf8().constData());
                std::printf("RSS_KB %lld\n", static_cast<long long>(residentKb()));
                std::fflush(stdout);
                // exit(), not quit(): quit() asks the window, whose close confirmation would refuse.
                QCoreApplication::exit(0);
            });
        };
        if (whenReady)
            whenReady(measure);
        else
            measure();
    });
}

} // namespace mirvex
