/*
 * Measures the process at start-up and then ends it. After the window's first frame, and once an
 * optional readiness hook agrees, it waits a settling time, reads memory and thread names from
 * /proc, prints them to stdout and leaves the event loop. The reading functions hold no state, and
 * residentByFile works on text passed to it.
 */
#include "app/startup_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace mirvex {

namespace {

// /proc files report no size, so they are read whole rather than tested for their end.
QByteArray readProcFile(const QString& path)
{
    // A file that cannot be opened gives empty text, which the callers turn into 0 or leave out.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool StartupProbe::enabled()
{
    // Any non-empty value switches the probe on, even 0.
    return !qEnvironmentVariableIsEmpty("MIRVEX_BENCH_FIRST_FRAME");
}

qint64 StartupProbe::residentKb()
{
    const QList<QByteArray> lines = readProcFile(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray& line : lines) {
        // The prefix is 6 characters long; "VmRSS:   51234 kB" leaves "51234 kB" and gives 51234.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Adds up the resident kB of mappings that share a file name. A library mapped in two pieces of
// 100 and 20 kB becomes one entry of 120; files of the same name in different directories also
// merge.
StartupProbe::ResidentParts StartupProbe::residentByFile(const QByteArray& smaps)
{
    QHash<QString, qint64> byName;
    QString current;
    for (const QByteArray& line : smaps.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields.first().isEmpty())
            continue;
        // Field lines start with a name ending in a colon, such as "Rss:", while a header starts
        // with an address range. The header's name applies to the fields up to the next header.
        if (!fields.first().endsWith(':')) {
            // A mapping's header: range, permissions, offset, device, inode, then the path (which may hold blanks).
            QString path;
            for (qsizetype i = 5; i < fields.size(); ++i)
                path += (i > 5 ? QStringLiteral(" ") : QString()) + QString::fromUtf8(fields.at(i));
            if (path.isEmpty())
                current = QStringLiteral("[anonymous]");
            else if (path.startsWith(QLatin1Char('/')))
                current = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            else
                current = path;
            continue;
        }
        if (fields.first() == "Rss:" && !current.isEmpty())
            byName[current] += fields.value(1).toLongLong();
    }
    ResidentParts parts;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it.value() > 0)
            parts.append({it.key(), it.value()});
    }
    // Largest first, with ties by name, because QHash has no fixed order and equal sizes could
    // otherwise change places between runs.
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return parts;
}

QStringList StartupProbe::threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray name = readProcFile(tasks.filePath(task + QStringLiteral("/comm"))).trimmed();
        // A thread can end between the listing and this read, which leaves its name empty.
        if (!name.isEmpty())
            names << QString::fromUtf8(name);
    }
    names.sort();
    return names;
}

void StartupProbe::watch(QQuickWindow* window, WhenReady whenReady, int settleMs)
{
    if (!window)
        return;
    // frameSwapped comes with every frame, so this flag lets only the first one through.
    auto seen = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [seen, whenReady, settleMs] {
        if (*seen)
            return;
        *seen = true;
        std::fputs("FIRST_FRAME\n", stdout);
        std::fflush(stdout);
        // Holds only a copy of settleMs, so whenReady may keep it and call it long after this
        // callback has returned.
        const auto measure = [settleMs] {
            QTimer::singleShot(settleMs, [] {
                // The total first: reading the per-file figures allocates.
                const qint64 resident = residentKb();
                std::printf("THREADS %s\n", threadNames().join(QLatin1Char(',')).toUtf8().constData());
                QStringList parts;
                for (const auto& [name, kb] : residentByFile(readProcFile(QStringLiteral("/proc/self/smaps"))))
                    parts << QStringLiteral("%1=%2").arg(name).arg(kb);
                std::printf("RSS_BY_FILE %s\n", parts.join(QLatin1Char(';')).toUtf8().constData());
                std::printf("RSS_KB %lld\n", static_cast<long long>(resident));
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
