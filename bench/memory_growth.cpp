// The client's resident memory over a long stay at home, against the same process at its first minute: the
// simulated exchange pushes 50 book partials and 20 trades a second of the shown pair, and the client, signed in to
// the exchange's demo account, shows that pair's live book and chart. Resident memory is read from outside
// (/proc/<pid>/status and smaps) every minute; after the stay the client switches pairs, is read every N switches and
// every few seconds after the last, and the last reading is compared with the first minute too. Each reading splits
// the anonymous memory by kind (main heap, malloc's other arenas, thread stacks, the rest); the end lists the
// mappings that grew most.
//   memory_growth [--minutes M (60, readings at minutes 1 to M)] [--switches N (200)] [--pause-ms P (1000)]
//                 [--read-every N (20)] [--after-s S (60)] [--after-every-s S (10)] [--partials N] [--trades N]
//                 [--switch-delay-s S] [--wrapper heaptrack]
// Not run by scripts/bench (it takes the hour): run it from the release build by hand.
#include "bench_client.h"
#include "bench_exchange.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace mirvex;

namespace {

// One anonymous mapping's resident pages.
struct Mapping
{
    QByteArray kind; // heap, arena, stack, other
    qint64 sizeKb = 0;
    // Pages actually held, which can be far below sizeKb: a 64 MiB arena reservation of which 3
    // MiB were touched has about 3072 here.
    qint64 anonKb = 0;
};

// The anonymous memory by kind, read from /proc/<pid>/smaps: the main heap, the heaps of malloc's other arenas (a
// 64 MiB-aligned reservation, its used part writable), thread stacks (a writable mapping right above a guard), and
// the rest (large allocations, the script engine's and the browser's own pools).
struct AnonymousParts
{
    qint64 heapKb = 0;
    qint64 arenaKb = 0;
    // Counts mappings shaped like an arena heap that hold pages, so an arena that has grown over
    // two such reservations counts twice.
    int arenas = 0;
    qint64 stackKb = 0;
    qint64 otherKb = 0;
    // Overlaps the kinds above instead of adding to them: it is the share of the same memory that
    // transparent huge pages back.
    qint64 hugeKb = 0;
    QMap<quint64, Mapping> mappings; // by start address
};

// One sample of the client, filled by read(). Sizes stay in KiB, the unit the kernel prints, and
// become MiB through mib() when they are printed.
struct Reading
{
    // Minutes since home went live, not since the process started.
    double minute = 0;
    qint64 rssKb = 0;
    qint64 anonKb = 0;
    qint64 fileKb = 0;
    int threads = 0;
    qint64 childrenKb = 0; // the browser's helper processes
    int children = 0;
    AnonymousParts parts;
    // Threads may share a name, so each name has a count, which threadChange() compares between
    // two readings.
    QMap<QString, int> threadNames;
};

// Takes the first word after the name and its colon, so "VmRSS:   123456 kB" gives 123456. A
// missing field gives 0, as does the empty text of a process that has already ended.
qint64 statusField(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Processes and threads can end between being listed and being read, so a file that does not open
// counts as empty, not as an error.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every descendant of `pid`.
QList<qint64> descendants(qint64 pid)
{
    QList<qint64> out;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    // The kernel lists children under the thread that created them, so each thread's list has to
    // be read, not just the main thread's.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray& child : readAll(tasks.filePath(task + QStringLiteral("/children"))).split(' ')) {
            if (child.trimmed().isEmpty())
                continue;
            const qint64 id = child.trimmed().toLongLong();
            // Depth first: a child comes before its own descendants, so a search through the list
            // meets a parent before the processes it started.
            out << id << descendants(id);
        }
    }
    return out;
}

// Works in two passes. The first collects the address ranges in the order of the file, the second
// sorts them into kinds, which needs the ranges on both sides: an arena is recognised by what
// follows it and a thread stack by what lies just below it.
AnonymousParts anonymousParts(qint64 pid)
{
    constexpr quint64 kArenaReservation = 64ull << 20;
    struct Range
    {
        quint64 start = 0;
        quint64 end = 0;
        QByteArray perms;
        QByteArray path;
        qint64 anonKb = 0;
        qint64 hugeKb = 0;
    };
    QList<Range> ranges;
    for (const QByteArray& line : readAll(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
        if (line.isEmpty())
            continue;
        // Attribute lines follow the header line of their mapping, so the value belongs to the
        // range added last. The 10 is the length of "Anonymous:", as 14 is that of
        // "AnonHugePages:" below.
        if (line.startsWith("Anonymous:")) {
            if (!ranges.isEmpty())
                ranges.back().anonKb = line.mid(10).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        if (line.startsWith("AnonHugePages:")) {
            if (!ranges.isEmpty())
                ranges.back().hugeKb = line.mid(14).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        // A header line starts with its range, such as "7f10a000-7f10c000 rw-p ...": a hex digit
        // first and a dash before the first space. The remaining attribute lines fail this test
        // and are skipped.
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash <= 0 || space <= dash || !std::isxdigit(static_cast<unsigned char>(line.at(0))))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool okStart = false;
        bool okEnd = false;
        Range r;
        r.start = line.left(dash).toULongLong(&okStart, 16);
        r.end = line.mid(dash + 1, space - dash - 1).toULongLong(&okEnd, 16);
        if (!okStart || !okEnd || fields.size() < 5)
            continue;
        r.perms = fields.at(1);
        // The first five fields are range, permissions, offset, device and inode. A sixth is there
        // just for named mappings, and a name may contain spaces, so the rest is joined again.
        r.path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
        ranges << r;
    }
    AnonymousParts parts;
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges.at(i);
        parts.hugeKb += r.hugeKb;
        // Guards and untouched reservations hold no anonymous pages and are not counted, but they
        // stay in ranges because their neighbours are judged by them.
        if (r.anonKb == 0)
            continue;
        Mapping m;
        m.sizeKb = static_cast<qint64>((r.end - r.start) >> 10);
        m.anonKb = r.anonKb;
        const bool writable = r.perms.startsWith("rw");
        const Range* next = i + 1 < ranges.size() ? &ranges.at(i + 1) : nullptr;
        const Range* before = i > 0 ? &ranges.at(i - 1) : nullptr;
        // Two shapes count: one writable range that fills the whole 64 MiB, or a writable part
        // followed at once by an inaccessible rest that completes it. For example 3 MiB of rw-p
        // and then 61 MiB of ---p, starting on a 64 MiB boundary, is an arena; the same pair with
        // a rest of 40 MiB is not.
        const bool arenaShape = writable && r.path.isEmpty() && r.start % kArenaReservation == 0 &&
                                ((r.end - r.start) == kArenaReservation ||
                                 (next && next->start == r.end && next->perms.startsWith("---") &&
                                  next->path.isEmpty() && next->end - r.start == kArenaReservation));
        if (r.path == "[heap]") {
            m.kind = "heap";
            parts.heapKb += r.anonKb;
        } else if (arenaShape) {
            m.kind = "arena";
            parts.arenaKb += r.anonKb;
            ++parts.arenas;
        } else if (r.path == "[stack]" || (writable && r.path.isEmpty() && before && before->end == r.start &&
                                           before->perms.startsWith("---") && before->end - before->start <= 65536)) {
            // The guard must touch the stack from below and be at most 65536 bytes, so a usual 4
            // KiB guard fits and the large inaccessible rest of an arena does not. The arena test
            // comes first, so an arena that lies above a small guard is still an arena.
            m.kind = "stack";
            parts.stackKb += r.anonKb;
        } else {
            // A named mapping, such as a library's written data, keeps its path as its kind so
            // that the table of changes can show it, while its pages are added to the same sum as
            // the unnamed rest.
            m.kind = r.path.isEmpty() ? QByteArray("other") : r.path;
            parts.otherKb += r.anonKb;
        }
        // The start address is the key by which printMappingChange() finds the same mapping in
        // another reading.
        parts.mappings.insert(r.start, m);
    }
    return parts;
}

QMap<QString, int> threadNames(qint64 pid)
{
    QMap<QString, int> names;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ++names[QString::fromUtf8(readAll(tasks.filePath(task + QStringLiteral("/comm"))).trimmed())];
    return names;
}

// "name ×n" for each thread name whose count differs between two readings, gone ones with a minus.
QString threadChange(const QMap<QString, int>& before, const QMap<QString, int>& after)
{
    // Two more threads named worker read as "+2 worker", one gone as "-1 worker"; the names are
    // sorted, so rows are easy to compare.
    QStringList out;
    QStringList names = before.keys() + after.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names) {
        // value() gives 0 for a name that a reading lacks, so new, gone and changed names need no
        // separate cases.
        const int change = after.value(name) - before.value(name);
        if (change != 0)
            out << QStringLiteral("%1%2 %3").arg(change > 0 ? QStringLiteral("+") : QString()).arg(change).arg(name);
    }
    return out.join(QStringLiteral(", "));
}

// The files are read one after another while the client runs on, so the parts from smaps need not
// add up exactly to the anonymous total from status.
Reading read(qint64 pid, double minute)
{
    Reading r;
    r.minute = minute;
    const QByteArray status = readAll(QStringLiteral("/proc/%1/status").arg(pid));
    r.rssKb = statusField(status, "VmRSS");
    r.anonKb = statusField(status, "RssAnon");
    // Shared memory is counted with the file pages, so anonKb and fileKb together make up the
    // resident set.
    r.fileKb = statusField(status, "RssFile") + statusField(status, "RssShmem");
    r.threads = static_cast<int>(statusField(status, "Threads"));
    for (const qint64 child : descendants(pid)) {
        // Each process's resident figure includes pages it shares with others, so this sum counts
        // a shared page once per helper.
        r.childrenKb += statusField(readAll(QStringLiteral("/proc/%1/status").arg(child)), "VmRSS");
        ++r.children;
    }
    r.parts = anonymousParts(pid);
    r.threadNames = threadNames(pid);
    return r;
}

double mib(qint64 kb)
{
    return static_cast<double>(kb) / 1024.0;
}

// Growth is measured against the first reading, but thread changes against the previous one, so a
// thread that came and stayed is noted once. For the first row all three readings are the same,
// which gives zero growth and no thread note. The columns must keep the order of the header
// printed in main().
void printRow(const Reading& r, const Reading& first, const Reading& previous, int switches, const QString& note)
{
    const AnonymousParts& p = r.parts;
    QString notes = note;
    const QString threads = threadChange(previous.threadNames, r.threadNames);
    if (!threads.isEmpty())
        notes += (notes.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("threads ") + threads;
    std::printf("| %.2f | %d | %.1f | %+.1f | %.1f | %+.1f | %.1f | %.1f (%d) | %.1f | %.1f | %.1f | %.1f | %d | %.1f "
                "(%d) | %s |\n",
                r.minute, switches, mib(r.rssKb), mib(r.rssKb - first.rssKb), mib(r.anonKb),
                mib(r.anonKb - first.anonKb), mib(p.heapKb), mib(p.arenaKb), p.arenas, mib(p.stackKb), mib(p.otherKb),
                mib(p.hugeKb), mib(r.fileKb), r.threads, mib(r.childrenKb), r.children, qPrintable(notes));
    // Output to a file or pipe is buffered in blocks; flushing per row lets a long run be followed
    // and keeps its rows if it is killed.
    std::fflush(stdout);
}

// The anonymous mappings whose resident part changed most between two readings.
void printMappingChange(const Reading& from, const Reading& to, const char* title)
{
    struct Change
    {
        quint64 start;
        QByteArray kind;
        qint64 sizeKb;
        qint64 beforeKb;
        qint64 afterKb;
    };
    std::vector<Change> changes;
    // Mappings are paired by start address alone, so one whose start moved appears twice: once as
    // gone and once as new.
    QList<quint64> starts = from.parts.mappings.keys() + to.parts.mappings.keys();
    std::sort(starts.begin(), starts.end());
    // unique() drops neighbouring duplicates only, so the sort before it is needed for an address
    // present in both readings to be compared once.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (const quint64 start : starts) {
        // An address absent from a reading yields an empty Mapping with 0 KiB, so a new mapping
        // grows from 0 and a released one falls to 0.
        const Mapping before = from.parts.mappings.value(start);
        const Mapping after = to.parts.mappings.value(start);
        // The later kind is preferred; a mapping that is gone by then has none and keeps its
        // earlier one.
        if (before.anonKb != after.anonKb)
            changes.push_back({start, after.kind.isEmpty() ? before.kind : after.kind,
                               std::max(before.sizeKb, after.sizeKb), before.anonKb, after.anonKb});
    }
    // Ordered by the size of the change whatever its sign, so a release of 30 MiB stands above a
    // growth of 10 MiB.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::abs(a.afterKb - a.beforeKb) > std::abs(b.afterKb - b.beforeKb);
    });
    // Summed over all changed mappings, not just the twelve rows printed, so the rows may add up
    // to a different figure.
    qint64 total = 0;
    for (const Change& c : changes)
        total += c.afterKb - c.beforeKb;
    std::printf("\n%s (minute %.2f to %.2f): anonymous %+.1f MiB over %zu mappings; the largest:\n"
                "| start | kind | size MiB | before MiB | after MiB | change MiB |\n|---|---|---|---|---|---|\n",
                title, from.minute, to.minute, mib(total), changes.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(changes.size(), 12); ++i) {
        const Change& c = changes[i];
        std::printf("| %llx | %s | %.1f | %.1f | %.1f | %+.1f |\n", static_cast<unsigned long long>(c.start),
                    c.kind.constData(), mib(c.sizeKb), mib(c.beforeKb), mib(c.afterKb), mib(c.afterKb - c.beforeKb));
    }
    std::fflush(stdout);
}

} // namespace

// Prepares the exchange and a home folder, starts the client in a session of its own and finds its
// process. From then on everything happens in the event loop: timers and the client's output lines
// trigger readings, and the value given to exit() decides whether the summary is printed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions(
        {{QStringLiteral("minutes"), QStringLiteral("Minutes at home after the first."), QStringLiteral("M"),
          QStringLiteral("60")},
         {QStringLiteral("switches"), QStringLiteral("Pair switches after the stay."), QStringLiteral("N"),
          QStringLiteral("200")},
         {QStringLiteral("pause-ms"), QStringLiteral("Time on each pair once its book has rows."), QStringLiteral("P"),
          QStringLiteral("1000")},
         {QStringLiteral("partials"), QStringLiteral("Book partials pushed a second."), QStringLiteral("N"),
          QStringLiteral("50")},
         {QStringLiteral("trades"), QStringLiteral("Public trades pushed a second."), QStringLiteral("N"),
          QStringLiteral("20")},
         {QStringLiteral("cap-mib"), QStringLiteral("Resident memory at which the run stops."), QStringLiteral("MiB"),
          QStringLiteral("4096")},
         {QStringLiteral("read-every"), QStringLiteral("A reading every N switches."), QStringLiteral("N"),
          QStringLiteral("20")},
         {QStringLiteral("after-s"), QStringLiteral("Seconds after the last switch to the last reading."),
          QStringLiteral("S"), QStringLiteral("60")},
         {QStringLiteral("after-every-s"), QStringLiteral("A reading every S seconds after the last switch."),
          QStringLiteral("S"), QStringLiteral("10")},
         {QStringLiteral("switch-delay-s"),
          QStringLiteral("Seconds at home before the first switch (the stay's minutes and 5 s)."), QStringLiteral("S")},
         {QStringLiteral("wrapper"),
          QStringLiteral("A program the client runs under, e.g. heaptrack (its output in the working folder)."),
          QStringLiteral("program")}});
    options.process(app);
    // Used below as at least 1, because the first minute is the reference for the growth figures.
    // By default 60 minutes put the first switch at 60 * 60 + 5 = 3605 s, and 0 minutes put it at
    // 65 s.
    const int minutes = options.value(QStringLiteral("minutes")).toInt();
    const int switches = options.value(QStringLiteral("switches")).toInt();
    // At least 1, since it is a divisor in the count of switches below. The two values after it
    // become timer intervals, where 0 would fire without a pause.
    const int readEvery = std::max(1, options.value(QStringLiteral("read-every")).toInt());
    const int afterS = std::max(1, options.value(QStringLiteral("after-s")).toInt());
    const int afterEveryS = std::max(1, options.value(QStringLiteral("after-every-s")).toInt());

    const QString build = benchBuildDir();
    BenchExchange live;
    if (!live.start(build, {QStringLiteral("--stream-partials")})) {
        std::fputs("sim_exchange did not start\n", stderr);
        return 1;
    }
    trustExchangeAuthority(build);
    QNetworkAccessManager network;
    const QString rateUrl = QStringLiteral("https://127.0.0.1:%1/__control/orderbook/rate").arg(live.port);
    // The pair named here must match the one given to the client and the subscription text
    // searched for below, or the pushed book would not be the one shown.
    const QByteArray rate =
        QStringLiteral(R"({"symbol":"btc-usdt","per_second":%1,"levels":50,"trades_per_second":%2})")
            .arg(options.value(QStringLiteral("partials")).toInt())
            .arg(options.value(QStringLiteral("trades")).toInt())
            .toUtf8();
    if (!postJson(network, rateUrl, rate))
        return 1;

    FreshHome signInStore(live.port), clientHome(live.port);
    // The conditions run from left to right and stop at the first failure. Their order matters:
    // the store is opened in the first home before it is copied into the second, which is the one
    // the client runs in.
    if (!signInStore.ok() || !clientHome.ok() || !storeFirstOpenDone(signInStore.environment(build)) ||
        !copyStore(signInStore.path(), clientHome.path()) || !clientHome.trustSimulatedExchange(build)) {
        std::fputs("the client's home folder could not be made\n", stderr);
        return 1;
    }
    QProcessEnvironment env = clientHome.environment(build);
    env.remove(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"));
    env.insert(QStringLiteral("MIRVEX_BENCH_SCREEN"), QStringLiteral("soak"));
    // The simulated exchange's demo account.
    env.insert(QStringLiteral("MIRVEX_BENCH_EMAIL"),
               qEnvironmentVariable("MIRVEX_BENCH_EMAIL", QStringLiteral("demo@mirvex.example")));
    env.insert(QStringLiteral("MIRVEX_BENCH_PASSWORD"),
               qEnvironmentVariable("MIRVEX_BENCH_PASSWORD", QStringLiteral("Demo-Passw0rd")));
    env.insert(QStringLiteral("MIRVEX_BENCH_PAIR"), QStringLiteral("btc-usdt"));
    // The client makes the switches itself; this program follows them through the lines the client
    // prints.
    env.insert(QStringLiteral("MIRVEX_BENCH_PAIR_SWITCHES"), QString::number(switches));
    // The switches start after the stay's last reading (the first minute's, when there is no stay).
    env.insert(QStringLiteral("MIRVEX_BENCH_SWITCH_DELAY_S"), options.isSet(QStringLiteral("switch-delay-s"))
                                                                  ? options.value(QStringLiteral("switch-delay-s"))
                                                                  : QString::number(std::max(minutes, 1) * 60 + 5));
    env.insert(QStringLiteral("MIRVEX_BENCH_SWITCH_PAUSE_MS"), options.value(QStringLiteral("pause-ms")));
    // The browser engine refuses to run as root with its sandbox on, so the sandbox is turned off
    // in that case alone.
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));

    // The signed-in client keeps its session in the desktop's secret store: it runs on a session bus of its own with
    // an unlocked keyring, as the tests do, so no prompt of the desktop's keyring can stop it.
    const QString runner = clientHome.path() + QStringLiteral("/run-client.sh");
    {
        // The inner block closes the file before the client starts: its text has to be written
        // out, and Linux does not execute a file that is still open for writing.
        QFile script(runner);
        if (!script.open(QIODevice::WriteOnly) ||
            script.write("#!/bin/sh\n"
                         "export XDG_RUNTIME_DIR=\"$HOME/run\"\n"
                         "mkdir -p \"$XDG_RUNTIME_DIR\" && chmod 700 \"$XDG_RUNTIME_DIR\"\n"
                         "printf 'mirvex-bench' | gnome-keyring-daemon --daemonize --login >/dev/null 2>&1\n"
                         "eval \"$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)\"\n"
                         "export GNOME_KEYRING_CONTROL\n"
                         "exec \"$@\"\n") < 0) {
            std::fputs("the client's start script could not be written\n", stderr);
            return 1;
        }
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    QProcess client;
    client.setProcessEnvironment(env);
    // Standard output carries the marker lines parsed below, so the log goes to a file of its own
    // and cannot mix with them.
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.setStandardErrorFile(clientHome.path() + QStringLiteral("/client.log"));
    const QString program = build + QStringLiteral("/src/mirvex");
    // The "--" ends the options of dbus-run-session. The whole command reads: dbus-run-session,
    // the script, the wrapper if one is given, then the client; the script replaces itself with
    // whatever follows it.
    QStringList command{QStringLiteral("--"), runner};
    if (options.isSet(QStringLiteral("wrapper")))
        command << options.value(QStringLiteral("wrapper"));
    client.start(QStringLiteral("dbus-run-session"), command << program);
    if (!client.waitForStarted(10000)) {
        std::fputs("the client did not start\n", stderr);
        return 1;
    }
    // The client is the session's child that runs the client's program.
    qint64 pid = 0;
    // The process started here is dbus-run-session, so the client has to be looked for among its
    // descendants. It appears after the script has prepared the keyring, hence up to 200 tries 50
    // ms apart, about 10 s.
    for (int tries = 0; tries < 200 && pid == 0; ++tries) {
        for (const qint64 child : descendants(client.processId())) {
            // The exe link names the program a process runs now, so the shell and a wrapper do not
            // match. Both paths are made canonical because the build folder may be reached through
            // a symbolic link.
            if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).canonicalFilePath() ==
                QFileInfo(program).canonicalFilePath()) {
                pid = child;
                break;
            }
        }
        if (pid == 0)
            QThread::msleep(50);
    }
    if (pid == 0) {
        std::fputs("the client's process was not found\n", stderr);
        return 1;
    }
    std::printf("client pid %lld, started %s; its log: %s\n", static_cast<long long>(pid),
                qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)),
                qPrintable(clientHome.path() + QStringLiteral("/client.log")));
    std::fflush(stdout);

    // Doubles as the flag for home being live: it is invalid until goLive() starts it, and the
    // handlers below test that.
    QElapsedTimer sinceLive;
    std::vector<Reading> readings;
    int switchTimeouts = 0;
    QTimer minuteTimer;
    QTimer settle;
    settle.setSingleShot(true);
    QTimer afterTimer;
    QElapsedTimer sinceLastSwitch;
    int switchesMade = 0;
    // 0 means that the switches did not finish, as index 0 is the reference reading.
    std::size_t lastDuring = 0; // the last reading before the switches ended
    const auto header = [] {
        std::printf(
            "| minute | switches | VmRSS MiB | growth MiB | anonymous MiB | anonymous growth | heap | other "
            "arenas (count) | stacks | other anonymous | of it in huge pages | file MiB | threads | browser "
            "helpers MiB (processes) | note |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    };
    const auto sample = [&](const QString& note) {
        // Stored before the references for printRow() are taken, because growing the vector may
        // move its elements.
        readings.push_back(read(pid, static_cast<double>(sinceLive.elapsed()) / 60000.0));
        if (readings.size() == 1)
            header();
        printRow(readings.back(), readings.front(), readings.at(readings.size() > 1 ? readings.size() - 2 : 0),
                 switchesMade, note);
    };
    const auto goLive = [&](const QByteArray& how) {
        // Both the subscription check and the client's own report end up here; the first one
        // starts the clock and later calls change nothing.
        if (sinceLive.isValid())
            return;
        sinceLive.start();
        std::printf("home with a live book at %s (%s)\n",
                    qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)), how.constData());
        std::fflush(stdout);
        minuteTimer.start(60000);
    };
    // Seen from outside too: a client whose event loop falls behind the stream may never report home itself. Its
    // subscription to the pushed book counts as home with a live book.
    QTimer subscribed;
    QObject::connect(&subscribed, &QTimer::timeout, [&] {
        const auto body =
            getBody(network, QStringLiteral("https://127.0.0.1:%1/__control/stream/frames").arg(live.port));
        // The backslashes are part of the searched text: the reply holds the frames as strings
        // inside JSON, so their own quotes arrive escaped.
        if (body && body->contains(R"(\"subscribe\",\"args\":[\"orderbook:btc-usdt\"])")) {
            subscribed.stop();
            goLive("the client subscribed to the pushed book; its own report may follow");
        }
    });
    // When switches are asked for, this check stays off and the clock starts with the client's own
    // report.
    if (switches == 0)
        subscribed.start(1000);
    // A client that grows without end is stopped at the cap, so it cannot take the machine's memory.
    const qint64 capKb = options.value(QStringLiteral("cap-mib")).toLongLong() * 1024;
    bool capped = false;
    QTimer guard;
    // Does nothing until home is live. Over the cap it takes a last reading and exits with 0, so
    // the summary is still printed.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (!sinceLive.isValid() || read(pid, 0).rssKb < capKb)
            return;
        capped = true;
        sample(QStringLiteral("stopped: over the cap"));
        QCoreApplication::exit(0);
    });
    guard.start(5000);
    QObject::connect(&minuteTimer, &QTimer::timeout, [&] {
        sample(readings.empty() ? QStringLiteral("first minute") : QString());
        // The 0.05 minutes are 3 s of slack for a tick that comes a little early: with a stay of
        // 60 minutes a reading at 59.97 ends it. With switches the run goes on until they are
        // done.
        if (readings.back().minute >= std::max(minutes, 1) - 0.05 && switches == 0)
            QCoreApplication::exit(0);
    });
    QObject::connect(&settle, &QTimer::timeout, [&] {
        // By default the sixth tick of this timer falls due together with the 60 s of settle;
        // stopping it here keeps the reading below the last one.
        afterTimer.stop();
        sample(QStringLiteral("%1 s after the last switch").arg(afterS));
        QCoreApplication::exit(0);
    });
    QObject::connect(&afterTimer, &QTimer::timeout, [&] {
        sample(QStringLiteral("%1 s after the last switch").arg(sinceLastSwitch.elapsed() / 1000));
    });
    QObject::connect(&client, &QProcess::readyReadStandardOutput, [&] {
        // One signal may bring several lines, and an unfinished line stays buffered until its
        // newline arrives.
        while (client.canReadLine()) {
            const QByteArray line = client.readLine().trimmed();
            if (line.startsWith("HOME_LIVE")) {
                const QByteArray how = line.endsWith("no-chart") ? "the client's report; the chart's page did not show"
                                                                 : "the client's report; the chart's page shown";
                // Holds when the subscription was seen first: the report is then printed for the
                // record and goLive() returns at once.
                if (sinceLive.isValid()) {
                    std::printf("the client reported home with a live book at minute %.1f (%s)\n",
                                static_cast<double>(sinceLive.elapsed()) / 60000.0, how.constData());
                    std::fflush(stdout);
                }
                goLive(how);
            } else if (line.startsWith("SOAK ")) {
                // Where the client's start stands, until home is live.
                if (!sinceLive.isValid()) {
                    std::printf("%s\n", line.constData());
                    std::fflush(stdout);
                }
            } else if (line.startsWith("SWITCH_TIMEOUT")) {
                ++switchTimeouts;
            } else if (line.startsWith("SWITCHED ")) {
                // The number follows the nine characters of "SWITCHED ", so "SWITCHED 40" gives 40
                // and, with a reading every 20 switches, causes one.
                switchesMade = line.mid(9).toInt();
                if (switchesMade == 1) {
                    // From the first switch on, readings follow the count of switches and no
                    // longer the minutes.
                    minuteTimer.stop();
                    sample(QStringLiteral("first switch"));
                } else if (switchesMade % readEvery == 0) {
                    sample(QString());
                }
            } else if (line == "SWITCHES_DONE") {
                std::printf("%d switches done at %s (%d waited for a book that did not fill)\n", switches,
                            qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)), switchTimeouts);
                std::fflush(stdout);
                minuteTimer.stop();
                sample(QStringLiteral("the last switch's book shown"));
                // Remembers the reading just taken, so that the summary can show what changed
                // after the switching stopped.
                lastDuring = readings.size() - 1;
                sinceLastSwitch.start();
                afterTimer.start(afterEveryS * 1000);
                settle.start(afterS * 1000);
            }
        }
    });
    QObject::connect(&client, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
        // Any end of the client while the loop runs fails the run, even with code 0. The home
        // folder is kept because the client's log lies in it.
        clientHome.keep();
        std::fprintf(stderr, "the client ended before the run did (%s, code %d); home folder kept: %s\n",
                     status == QProcess::CrashExit ? "crashed" : "exited", code, qPrintable(clientHome.path()));
        QCoreApplication::exit(1);
    });
    // A client that never shows the live book fails the run.
    QTimer::singleShot(120000, [&] {
        if (!sinceLive.isValid()) {
            clientHome.keep();
            std::fprintf(stderr, "no live book at home after 2 minutes; home folder kept: %s\n",
                         qPrintable(clientHome.path()));
            QCoreApplication::exit(1);
        }
    });
    const int rc = QCoreApplication::exec();
    // Without this, the client's end brought about below would reach the finished handler and be
    // reported as a failure.
    QObject::disconnect(&client, nullptr, nullptr, nullptr);
    // A single reading is its own reference, so there is nothing to compare and no summary.
    if (rc == 0 && readings.size() > 1) {
        const Reading& first = readings.front();
        std::printf("\n| figure | resident | the same process at its first minute | growth |\n|---|---|---|---|\n");
        Reading stay = readings.back();
        if (switches > 0 && readings.size() >= 2) {
            // The stay's last reading is the one before the switches began.
            for (const Reading& r : readings) {
                // Later matches overwrite earlier ones, leaving the last reading within the stay.
                // For 60 minutes the limit is 60.05, which by default leaves out the first switch
                // at about minute 60.08.
                if (r.minute <= std::max(minutes, 1) + 0.05)
                    stay = r;
            }
        }
        if (capped)
            std::printf("(stopped at minute %.1f: resident memory over the cap)\n", readings.back().minute);
        if (minutes > 0)
            std::printf("| after %.0f minutes at home with a live book | %.1f MiB | %.1f MiB | %+.1f MiB |\n",
                        stay.minute, mib(stay.rssKb), mib(first.rssKb), mib(stay.rssKb - first.rssKb));
        if (switches > 0) {
            std::printf("| after %d pair switches (%d s after the last) | %.1f MiB | %.1f MiB | %+.1f MiB |\n",
                        switches, afterS, mib(readings.back().rssKb), mib(first.rssKb),
                        mib(readings.back().rssKb - first.rssKb));
            std::printf("| its anonymous part | %.1f MiB | %.1f MiB | %+.1f MiB |\n", mib(readings.back().anonKb),
                        mib(first.anonKb), mib(readings.back().anonKb - first.anonKb));
            printMappingChange(first, readings.back(), "From the first minute to the last reading");
            if (lastDuring > 0)
                printMappingChange(readings.at(lastDuring), readings.back(),
                                   "From the last switch to the last reading");
        }
    }
    // Ending the client ends its session bus and keyring.
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    // The signal went to the client itself, while this waits for dbus-run-session, which ends
    // after the command it runs. A client that has not ended within 10 s is killed.
    if (!client.waitForFinished(10000)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        client.waitForFinished(10000);
    }
    // 0 after a complete run or one stopped at the cap, 1 when the client ended early or home did
    // not go live in time.
    return rc;
}
