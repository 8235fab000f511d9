// Cold start of the whole client to its first frame, and its resident memory on its first screen once settled,
// against the simulated exchange; the same figures for an empty Qt Quick window (bench/floor_window, nothing of the
// client linked in) started the same way in the same run are the floor. Every start is a new process with a fresh
// home folder. Run from the release build (scripts/bench); MIRVEX_BENCH_RUNS sets the number of starts (5).
// Then the client's resident memory at home with a live order book: started on the sign-in page, it enters the
// markets as a guest and is read 1.5 s after the home shell's order book has rows and its chart shows the simulated
// exchange's chart page, while the exchange pushes partials of that book. Its floors, started in turn with it in
// each round: the empty window, and the browser floor (bench/floor_browser: the empty window with one browser view
// showing the same chart page).
// Then the CPU time each spends over 10 s at rest: the client on the sign-in screen, the floor on its empty window.
// The build's programs and libraries are first dropped from the page cache, so they are mapped as installed ones are.
#include "app/startup_probe.h"
#include "bench_client.h"
#include "bench_exchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace mirvex;

namespace {

struct Sample
{
    double firstFrameMs = 0;
    qint64 rssKb = 0;
    QStringList threads;
    // At home: whether the chart's page had shown by the reading.
    bool chart = false;
    // The client said it fell back to the system font: its figures are not those of the shipped look.
    bool fontsMissing = false;
    // Resident kB per mapped file, largest first.
    QList<QPair<QString, qint64>> byFile;
};

// User and system CPU seconds the process has used so far (its threads included), or -1.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name may hold blanks: the fields start after its closing parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble(); // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts the program, lets it settle, then measures the CPU time it spends over `windowMs` at rest.
double idleCpu(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, int settleMs,
               int windowMs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return -1;
    process.waitForFinished(settleMs); // still running: the settle time has passed
    const double before = cpuSeconds(process.processId());
    process.waitForFinished(windowMs);
    const double after = cpuSeconds(process.processId());
    process.kill();
    process.waitForFinished(5000);
    return before < 0 || after < 0 ? -1 : after - before;
}

bool measure(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, Sample& out)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return false;
    bool framed = false;
    // Home waits up to 30 s for the chart after the book, silent meanwhile.
    while (process.waitForReadyRead(60000)) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line == "FIRST_FRAME") {
                out.firstFrameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                framed = true;
            } else if (line.startsWith("CHART ")) {
                out.chart = line == "CHART shown";
            } else if (line.startsWith("THREADS ")) {
                out.threads = QString::fromUtf8(line.mid(8)).split(QLatin1Char(','), Qt::SkipEmptyParts);
            } else if (line.startsWith("RSS_BY_FILE ")) {
                for (const QByteArray& part : line.mid(12).split(';')) {
                    const qsizetype eq = part.lastIndexOf('=');
                    if (eq > 0)
                        out.byFile.append({QString::fromUtf8(part.left(eq)), part.mid(eq + 1).toLongLong()});
                }
            } else if (line.startsWith("RSS_KB ")) {
                out.rssKb = line.mid(7).toLongLong();
                if (!process.waitForFinished(10000)) {
                    std::fputs("a process did not end after its measurement\n", stderr);
                    process.kill();
                    process.waitForFinished(5000);
                }
                out.fontsMissing = process.readAllStandardError().contains(" not found; using");
                return framed;
            }
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return false;
}

// The client's starts, through MIRVEX_BENCH_CLIENT_WRAPPER when set (a heap profiler: "heaptrack -o <file>", whose
// file the last start writes); the figures of a wrapped start are the profiler's, not the client's.
bool measureClient(const QString& client, const QProcessEnvironment& env, Sample& out)
{
    QStringList wrapper =
        qEnvironmentVariable("MIRVEX_BENCH_CLIENT_WRAPPER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (wrapper.isEmpty())
        return measure(client, {}, env, out);
    const QString program = wrapper.takeFirst();
    return measure(program, wrapper << client, env, out);
}

// "name ×n" for each distinct name.
QString countedNames(const QStringList& names)
{
    QStringList out;
    for (qsizetype i = 0; i < names.size();) {
        qsizetype j = i;
        while (j < names.size() && names[j] == names[i])
            ++j;
        out << (j - i > 1 ? QStringLiteral("%1 x%2").arg(names[i]).arg(j - i) : names[i]);
        i = j;
    }
    return out.join(QStringLiteral(", "));
}

// The largest resident parts of the client beside the floor's figure for the same file.
void printResidentParts(const Sample& client, const Sample& floor, int rows)
{
    QHash<QString, qint64> floorKb;
    for (const auto& [name, kb] : floor.byFile)
        floorKb.insert(name, kb);
    std::printf("| resident, by mapping (last start) | client MiB | floor MiB |\n|---|---|---|\n");
    for (qsizetype i = 0; i < client.byFile.size() && i < rows; ++i) {
        const auto& [name, kb] = client.byFile.at(i);
        std::printf("| %s | %.1f | %.1f |\n", qPrintable(name), static_cast<double>(kb) / 1024.0,
                    static_cast<double>(floorKb.value(name)) / 1024.0);
    }
    const auto libraries = [](const Sample& s) {
        return std::count_if(s.byFile.cbegin(), s.byFile.cend(),
                             [](const auto& part) { return part.first.contains(QStringLiteral(".so")); });
    };
    std::printf("shared objects with resident pages: client %lld, floor %lld\n",
                static_cast<long long>(libraries(client)), static_cast<long long>(libraries(floor)));
}

// Files the linker has just written sit in the page cache in pieces of up to 2 MiB, and the kernel maps a whole
// piece into a process that touches any byte of it: the client's library would count almost whole in its resident
// memory. An installed program's files are read in, and mapped 64 KiB around the pages used, like the floor's Qt
// libraries. Dropped from the cache once, the build's files are read back that way. Returns how many were dropped.
int readBackFromDisk(const QStringList& files)
{
    int dropped = 0;
    for (const QString& path : files) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0)
            ++dropped;
        ::close(fd);
    }
    return dropped;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

} // namespace

// Every frame the simulated exchange's stream has received so far, oldest first.
QStringList streamFrames(QNetworkAccessManager& network, quint16 port)
{
    const auto body = getBody(network, QStringLiteral("https://127.0.0.1:%1/__control/stream/frames").arg(port));
    QStringList out;
    if (!body)
        return out;
    const QJsonArray frames = QJsonDocument::fromJson(*body).object().value(QStringLiteral("frames")).toArray();
    for (const QJsonValue& frame : frames)
        out << frame.toString();
    return out;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Other arguments (scripts/bench passes the benchmark library's flags to every program) are ignored.
    const int runs = std::max(1, qEnvironmentVariableIntValue("MIRVEX_BENCH_RUNS") > 0
                                     ? qEnvironmentVariableIntValue("MIRVEX_BENCH_RUNS")
                                     : 5);
    const QString build = benchBuildDir();
    const QString floorProgram = build + QStringLiteral("/bench/floor_window");
    const QString client = build + QStringLiteral("/src/mirvex");
    QStringList buildFiles{client, floorProgram, build + QStringLiteral("/bench/floor_browser")};
    for (const QFileInfo& library : QDir(build + QStringLiteral("/src")).entryInfoList({QStringLiteral("*.so")}))
        buildFiles << library.filePath();
    std::printf("build files dropped from the page cache, to be read back as installed files are: %d\n",
                readBackFromDisk(buildFiles));
    BenchExchange exchange;
    if (!exchange.start(build)) {
        std::fputs("sim_exchange did not start\n", stderr);
        return 1;
    }

    std::vector<double> appMs, floorMs;
    std::vector<qint64> appKb, floorKb;
    QStringList appThreads, floorThreads;
    Sample lastClient, lastFloor;
    for (int i = 0; i < runs; ++i) {
        // Each start, the floor's too, gets a home folder of its own: no cache, store or settings of an earlier run.
        FreshHome floorHome(exchange.port), clientHome(exchange.port);
        Sample floor, sample;
        if (!floorHome.ok() || !clientHome.ok()) {
            std::fputs("a home folder could not be made\n", stderr);
            return 1;
        }
        if (!measure(floorProgram, {}, floorHome.environment(build), floor) ||
            !measureClient(client, clientHome.environment(build), sample)) {
            std::fputs("a start did not reach its first frame\n", stderr);
            return 1;
        }
        floorMs.push_back(floor.firstFrameMs);
        floorKb.push_back(floor.rssKb);
        appMs.push_back(sample.firstFrameMs);
        appKb.push_back(sample.rssKb);
        if (i == runs - 1) {
            appThreads = sample.threads;
            floorThreads = floor.threads;
            lastClient = sample;
            lastFloor = floor;
        }
    }
    const double ms = median(appMs), floorMsMedian = median(floorMs);
    const double mb = static_cast<double>(median(appKb)) / 1024.0;
    const double floorMb = static_cast<double>(median(floorKb)) / 1024.0;
    std::printf("runs: %d (medians)\n", runs);
    if (lastClient.fontsMissing)
        std::printf("the client did not find its fonts (Raleway, Open Sans): the build has no fonts folder\n");
    std::printf("| figure | client | empty Qt Quick window | ratio | over the floor |\n|---|---|---|---|---|\n");
    std::printf("| cold start to first frame | %.0f ms | %.0f ms | %.2f | %+.0f ms |\n", ms, floorMsMedian,
                ms / floorMsMedian, ms - floorMsMedian);
    std::printf("| resident memory, first screen | %.1f MiB | %.1f MiB | %.2f | %+.1f MiB |\n", mb, floorMb,
                mb / floorMb, mb - floorMb);

    std::printf("| threads, first screen | %lld | %lld | | |\n", static_cast<long long>(appThreads.size()),
                static_cast<long long>(floorThreads.size()));
    std::printf("client threads: %s\nfloor threads: %s\n", qPrintable(countedNames(appThreads)),
                qPrintable(countedNames(floorThreads)));
    printResidentParts(lastClient, lastFloor, 16);

    // The first-open flag stored once: the starts below copy this store, so they begin on the sign-in page.
    FreshHome signInStore(exchange.port);
    if (!signInStore.ok() || !storeFirstOpenDone(signInStore.environment(build))) {
        std::fputs("the first-open flag could not be stored\n", stderr);
        return 1;
    }

    // At home with a live order book: an exchange that answers every subscribe with its partials and pushes new
    // partials of the book all the time.
    BenchExchange live;
    if (!live.start(build, {QStringLiteral("--stream-partials")})) {
        std::fputs("the second sim_exchange did not start\n", stderr);
        return 1;
    }
    trustExchangeAuthority(build);
    QNetworkAccessManager network;
    const QString rateUrl = QStringLiteral("https://127.0.0.1:%1/__control/orderbook/rate").arg(live.port);
    if (!postJson(network, rateUrl, R"({"symbol":"btc-usdt","per_second":10,"levels":50})"))
        return 1;
    // Each round starts the empty window, the browser floor (the empty window with one browser view showing the
    // chart page) and the client, in turn.
    std::vector<qint64> homeKb, homeFloorKb, browserFloorKb;
    int homeMisses = 0;
    int withChart = 0;
    Sample lastHome, lastHomeFloor, lastBrowserFloor;
    const QString browserFloorProgram = build + QStringLiteral("/bench/floor_browser");
    const bool browserFloor = QFileInfo::exists(browserFloorProgram);
    for (int i = 0; i < runs; ++i) {
        FreshHome floorHome(live.port), browserHome(live.port), clientHome(live.port);
        Sample floor, browser, sample;
        QProcessEnvironment env = clientHome.environment(build);
        env.insert(QStringLiteral("MIRVEX_BENCH_SCREEN"), QStringLiteral("home"));
        QProcessEnvironment browserEnv = browserHome.environment(build);
        // The chart's browser engine has a sandbox that refuses to run as root (as here).
        if (geteuid() == 0) {
            env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
            browserEnv.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        }
        if (!floorHome.ok() || !browserHome.ok() || !clientHome.ok() ||
            !copyStore(signInStore.path(), clientHome.path()) || !clientHome.trustSimulatedExchange(build) ||
            !browserHome.trustSimulatedExchange(build)) {
            std::fputs("a home folder could not be made\n", stderr);
            return 1;
        }
        if (!measure(floorProgram, {}, floorHome.environment(build), floor) ||
            (browserFloor && !measure(browserFloorProgram, {chartPage(live.port)}, browserEnv, browser))) {
            std::fputs("a floor did not reach its measurement\n", stderr);
            return 1;
        }
        const qsizetype framesBefore = streamFrames(network, live.port).size();
        if (!measureClient(client, env, sample)) {
            // Counted and left out: the other starts still give the figure. What the start sent to the stream tells
            // where it stopped.
            ++homeMisses;
            clientHome.keep();
            std::printf("start %d missed home with a live book (its home folder, kept: %s); its stream frames:\n",
                        i + 1, qPrintable(clientHome.path()));
            const QStringList frames = streamFrames(network, live.port);
            for (qsizetype f = framesBefore; f < frames.size(); ++f)
                std::printf("  %s\n", qPrintable(frames.at(f)));
            continue;
        }
        homeFloorKb.push_back(floor.rssKb);
        if (browserFloor)
            browserFloorKb.push_back(browser.rssKb);
        homeKb.push_back(sample.rssKb);
        withChart += sample.chart ? 1 : 0;
        lastHome = sample;
        lastHomeFloor = floor;
        lastBrowserFloor = browser;
    }
    (void)postJson(network, rateUrl, R"({"symbol":"btc-usdt","per_second":0})");
    if (homeKb.empty()) {
        std::fputs("no start reached home with a live order book\n", stderr);
        return 1;
    }
    std::printf("starts that reached home with a live order book: %d of %d; the chart's page had shown in %d\n",
                runs - homeMisses, runs, withChart);
    if (lastHome.fontsMissing)
        std::printf("the client at home did not find its fonts (Raleway, Open Sans)\n");
    const double homeMb = static_cast<double>(median(homeKb)) / 1024.0;
    const double homeFloorMb = static_cast<double>(median(homeFloorKb)) / 1024.0;
    std::printf("| figure | client | floor | ratio | over the floor |\n|---|---|---|---|---|\n");
    std::printf("| resident memory, home with a live book, against the empty window | %.1f MiB | %.1f "
                "MiB | %.2f | %+.1f MiB |\n",
                homeMb, homeFloorMb, homeMb / homeFloorMb, homeMb - homeFloorMb);
    if (browserFloor) {
        const double browserMb = static_cast<double>(median(browserFloorKb)) / 1024.0;
        std::printf("| resident memory, home with a live book, against the browser floor | %.1f MiB | "
                    "%.1f MiB | %.2f | %+.1f MiB |\n",
                    homeMb, browserMb, homeMb / browserMb, homeMb - browserMb);
    }
    std::printf("| threads, home | %lld | %lld (browser floor %lld) | | |\n",
                static_cast<long long>(lastHome.threads.size()), static_cast<long long>(lastHomeFloor.threads.size()),
                static_cast<long long>(lastBrowserFloor.threads.size()));
    printResidentParts(lastHome, browserFloor ? lastBrowserFloor : lastHomeFloor, 20);

    // At rest: the same environment without the first-frame probe, so both stay up.
    FreshHome idleHome(exchange.port);
    QProcessEnvironment env = idleHome.environment(build);
    if (!idleHome.ok() || !copyStore(signInStore.path(), idleHome.path())) {
        std::fputs("the first-open flag could not be stored\n", stderr);
        return 1;
    }
    env.remove(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"));
    constexpr int settleMs = 8000, windowMs = 10000;
    const double floorCpu = idleCpu(floorProgram, {QStringLiteral("--stay")}, env, settleMs, windowMs);
    const double clientCpu = idleCpu(client, {}, env, settleMs, windowMs);
    if (floorCpu < 0 || clientCpu < 0) {
        std::fputs("an idle measurement failed\n", stderr);
        return 1;
    }
    std::printf("| CPU over 10 s at rest (sign-in screen) | %.2f s | %.2f s | %.2f | |\n", clientCpu, floorCpu,
                floorCpu > 0 ? clientCpu / floorCpu : 0.0);
    return 0;
}
