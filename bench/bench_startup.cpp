// Cold start of the whole client to its first frame, and its resident memory once settled, against the simulated
// exchange; the same figures for an empty Qt Quick window in the same run are the floor. Each start is a new
// process. Run from the release build (scripts/bench); MIRVEX_BENCH_RUNS sets the number of starts (5).
// Then the CPU time each spends over 10 s at rest: the client on the sign-in screen, the floor on its empty window.
#include "app/startup_probe.h"
#include "bench_exchange.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/settings_local_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace mirvex;

namespace {

struct Sample
{
    double firstFrameMs = 0;
    qint64 rssKb = 0;
};

int runEmptyWindow(int argc, char** argv, bool stay)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 720; visible: true }");
    if (engine.rootObjects().isEmpty())
        return 1;
    if (!stay)
        StartupProbe::watch(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()));
    return QGuiApplication::exec();
}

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

QCoro::Task<> writeFirstOpenDone(std::shared_ptr<int> result)
{
    try {
        co_await SettingsLocalManager::instance().initStorage();
        co_await SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::isFirstOpen,
                                                              QStringLiteral("false"));
        *result = 1;
    } catch (...) {
        *result = 0;
    }
}

// The first-open flag stored, so the client starts on the sign-in screen rather than the walkthrough.
bool storeFirstOpenDone(const QString& home)
{
    // The client's documents folder under that home, found the way the client finds it.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", home.toUtf8());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    BoxStore::instance().init(
        BoxStore::rootFolderFor(documents, QStringLiteral("Mirvex"), QDateTime::currentDateTimeUtc()));
    auto result = std::make_shared<int>(-1);
    auto task = writeFirstOpenDone(result);
    (void)QTest::qWaitFor([result] { return *result >= 0; }, 20000);
    BoxStore::instance().closeAll();
    return *result == 1;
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
    while (process.waitForReadyRead(30000)) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line == "FIRST_FRAME") {
                out.firstFrameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                framed = true;
            } else if (line.startsWith("RSS_KB ")) {
                out.rssKb = line.mid(7).toLongLong();
                if (!process.waitForFinished(10000)) {
                    std::fputs("a process did not end after its measurement\n", stderr);
                    process.kill();
                    process.waitForFinished(5000);
                }
                return framed;
            }
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return false;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return runEmptyWindow(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--empty-window-stay") == 0)
        return runEmptyWindow(argc, argv, true);

    QCoreApplication app(argc, argv);
    // Other arguments (scripts/bench passes the benchmark library's flags to every program) are ignored.
    const int runs = std::max(1, qEnvironmentVariableIntValue("MIRVEX_BENCH_RUNS") > 0
                                     ? qEnvironmentVariableIntValue("MIRVEX_BENCH_RUNS")
                                     : 5);
    const QString build = benchBuildDir();
    BenchExchange exchange;
    if (!exchange.start(build)) {
        std::fputs("sim_exchange did not start\n", stderr);
        return 1;
    }
    QTemporaryDir home;
    const QString envFile = home.filePath(QStringLiteral(".env"));
    QFile f(envFile);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=127.0.0.1:%1/api\nSENTRY_DSN=\n").arg(exchange.port).toUtf8());
    f.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("MIRVEX_ENV_FILE"), envFile);
    env.insert(QStringLiteral("MIRVEX_EXTRA_CA_FILE"), build + QStringLiteral("/certs/ca.pem"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::vector<double> appMs, floorMs;
    std::vector<qint64> appKb, floorKb;
    for (int i = 0; i < runs; ++i) {
        Sample floor, client;
        if (!measure(QCoreApplication::applicationFilePath(), {QStringLiteral("--empty-window")}, env, floor) ||
            !measure(build + QStringLiteral("/src/mirvex"), {}, env, client)) {
            std::fputs("a start did not reach its first frame\n", stderr);
            return 1;
        }
        floorMs.push_back(floor.firstFrameMs);
        floorKb.push_back(floor.rssKb);
        appMs.push_back(client.firstFrameMs);
        appKb.push_back(client.rssKb);
    }
    const double ms = median(appMs), floorMsMedian = median(floorMs);
    const double mb = static_cast<double>(median(appKb)) / 1024.0;
    const double floorMb = static_cast<double>(median(floorKb)) / 1024.0;
    std::printf("runs: %d (medians)\n", runs);
    std::printf("| figure | client | empty Qt Quick window | ratio |\n|---|---|---|---|\n");
    std::printf("| cold start to first frame | %.0f ms | %.0f ms | %.2f |\n", ms, floorMsMedian, ms / floorMsMedian);
    std::printf("| resident memory | %.1f MiB | %.1f MiB | %.2f |\n", mb, floorMb, mb / floorMb);

    // At rest: the same environment without the first-frame probe, so both stay up.
    if (!storeFirstOpenDone(home.path())) {
        std::fputs("the first-open flag could not be stored\n", stderr);
        return 1;
    }
    env.remove(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"));
    constexpr int settleMs = 8000, windowMs = 10000;
    const double floorCpu = idleCpu(QCoreApplication::applicationFilePath(), {QStringLiteral("--empty-window-stay")},
                                    env, settleMs, windowMs);
    const double clientCpu = idleCpu(build + QStringLiteral("/src/mirvex"), {}, env, settleMs, windowMs);
    if (floorCpu < 0 || clientCpu < 0) {
        std::fputs("an idle measurement failed\n", stderr);
        return 1;
    }
    std::printf("| CPU over 10 s at rest (sign-in screen) | %.2f s | %.2f s | %.2f |\n", clientCpu, floorCpu,
                floorCpu > 0 ? clientCpu / floorCpu : 0.0);
    return 0;
}
