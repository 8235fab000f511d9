// Each home page of the release client under a stream of public trades, against the same page with nothing pushed
// (its floor, measured in the same run). The client signs in to the simulated exchange's demo account, opens the
// page and, after settling, reads its UI thread's CPU time in windows of one message each (100 ms at 10 trades a
// second, 20 ms at 50) over 10 s; the trading page also gets the book's partials at the same rate, each half-way
// between two trades, and its windows are half as long. Per page and rate: the UI thread's time per window (p50,
// p99) and per applied trade (with its partial on the trading page) over the floor, the UI thread's and the
// process's share of a core, and the frames a 60 Hz display would miss to the UI thread's busy windows.
// On this virtual machine the UI thread's clock gains steps of several milliseconds in windows in which it did
// nothing, more the busier the machine, and no stolen time is reported: the floor's p99 shows them. Take figures on
// a quiet machine.
// The trading page is measured once its chart shows the chart page rather than its loading placeholder; offscreen
// the browser engine draws nothing, so that page's fair figure comes from a display (--display: the client runs on
// the X display DISPLAY names, e.g. an Xvfb started for the run).
//   bench_pages [--pages summary,markets,wallet,trading,history] [--rates 10,50] [--measure-ms 10000] [--display]
#include "bench_client.h"
#include "bench_exchange.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace mirvex;

namespace {

struct PageRun
{
    bool ok = false;
    int windows = 0;
    int trades = 0;
    double p50 = 0;
    double p99 = 0;
    double uiPct = 0;
    double processPct = 0;
    long missed = 0;
    int frames = 0;
    int items = 0;
    int itemsShown = 0;
    // "shown", "not-shown", or empty where the page has no chart.
    QByteArray chart;
};

double field(const QByteArray& line, const QByteArray& name)
{
    for (const QByteArray& part : line.split(' ')) {
        if (part.startsWith(name + '='))
            return part.mid(name.size() + 1).toDouble();
    }
    return 0;
}

PageRun runPage(const QString& client, QProcessEnvironment env, const QString& page, int windowMs, int measureMs)
{
    env.insert(QStringLiteral("MIRVEX_BENCH_SCREEN"), QStringLiteral("page"));
    env.insert(QStringLiteral("MIRVEX_BENCH_PAGE"), page);
    env.insert(QStringLiteral("MIRVEX_BENCH_WINDOW_MS"), QString::number(windowMs));
    env.insert(QStringLiteral("MIRVEX_BENCH_MEASURE_MS"), QString::number(measureMs));
    env.insert(QStringLiteral("MIRVEX_BENCH_EMAIL"), QStringLiteral("demo@mirvex.example"));
    env.insert(QStringLiteral("MIRVEX_BENCH_PASSWORD"), QStringLiteral("Demo-Passw0rd"));
    env.insert(QStringLiteral("MIRVEX_BENCH_PAIR"), QStringLiteral("btc-usdt"));
    env.remove(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"));
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(env);
    // The client's own warnings go to the bench's error output, beside the table.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(client, {});
    PageRun run;
    if (!process.waitForStarted(10000))
        return run;
    while (!run.ok && process.waitForReadyRead(120000)) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("CHART ") || line.startsWith("PAGE_"))
                std::fprintf(stderr, "%s: %s\n", qPrintable(page), line.constData());
            if (line.startsWith("CHART "))
                run.chart = line.mid(6);
            if (line.startsWith("PAGE_ITEMS ")) {
                run.items = static_cast<int>(field(line, "all"));
                run.itemsShown = static_cast<int>(field(line, "shown"));
            }
            if (!line.startsWith("PAGE_STATS "))
                continue;
            run.ok = true;
            run.windows = static_cast<int>(field(line, "windows"));
            run.trades = static_cast<int>(field(line, "trades"));
            run.p50 = field(line, "p50_ms");
            run.p99 = field(line, "p99_ms");
            run.uiPct = field(line, "ui_cpu_pct");
            run.processPct = field(line, "process_cpu_pct");
            run.missed = static_cast<long>(field(line, "missed"));
            run.frames = static_cast<int>(field(line, "frames"));
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return run;
}

// The signed-in store, and the exchange's authority in the browser's store so the chart page loads.
bool prepareHome(const FreshHome& home, const FreshHome& signIn, const QString& build)
{
    return home.ok() && copyStore(signIn.path(), home.path()) && home.trustSimulatedExchange(build);
}

QProcessEnvironment clientEnvironment(const FreshHome& home, const QString& build, bool display)
{
    QProcessEnvironment env = home.environment(build);
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // With no session bus, one would be started for the display, and its keyring would ask for a password on
        // screen: the client keeps its secrets as it does offscreen.
        if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    }
    return env;
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("pages"), QStringLiteral("Pages, comma-separated."), QStringLiteral("list"),
                        QStringLiteral("summary,markets,wallet,trading,history")},
                       {QStringLiteral("rates"), QStringLiteral("Trades a second, comma-separated."),
                        QStringLiteral("list"), QStringLiteral("10,50")},
                       {QStringLiteral("measure-ms"), QStringLiteral("Measured stretch per run."), QStringLiteral("ms"),
                        QStringLiteral("10000")},
                       {QStringLiteral("display"), QStringLiteral("Run the client on the X display DISPLAY names.")}});
    // Other arguments (scripts/bench passes the benchmark library's flags to every program) are ignored.
    (void)parser.parse(app.arguments());
    const QStringList pages = parser.value(QStringLiteral("pages")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<int> rates;
    for (const QString& r : parser.value(QStringLiteral("rates")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        rates << std::max(1, r.toInt());
    const int measureMs = std::max(1000, parser.value(QStringLiteral("measure-ms")).toInt());
    const bool display = parser.isSet(QStringLiteral("display"));
    if (display && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("--display needs DISPLAY\n", stderr);
        return 1;
    }

    const QString build = benchBuildDir();
    const QString client = build + QStringLiteral("/src/mirvex");
    BenchExchange exchange;
    if (!exchange.start(build, {QStringLiteral("--stream-partials")})) {
        std::fputs("sim_exchange did not start\n", stderr);
        return 1;
    }
    trustExchangeAuthority(build);
    QNetworkAccessManager network;
    const QString rateUrl = QStringLiteral("https://127.0.0.1:%1/__control/orderbook/rate").arg(exchange.port);
    FreshHome signInStore(exchange.port);
    if (!signInStore.ok() || !storeFirstOpenDone(signInStore.environment(build))) {
        std::fputs("the first-open flag could not be stored\n", stderr);
        return 1;
    }
    std::printf("load average at the start: %s; %ld cores\n", loadAverage().constData(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf(
        "| page | trades/s | UI ms per window p50 / p99 (floor) | UI ms per trade over the floor | UI thread "
        "%% of a core (floor) | process %% of a core (floor) | frames missed at 60 Hz (floor) | frames drawn (floor) "
        "| trades applied | items shown / all | chart |\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    int failures = 0;
    for (const QString& page : pages) {
        // One message per window: the trading page gets a partial between each two trades.
        const int streams = page == QLatin1String("trading") ? 2 : 1;
        const auto windowMs = [streams](int rate) { return std::max(1, 1000 / (rate * streams)); };
        // The floor: the same page, nothing pushed, read in windows of the busiest rate's message spacing.
        std::map<int, PageRun> floors;
        for (int rate : rates) {
            (void)postJson(network, rateUrl, R"({"symbol":"btc-usdt","per_second":0,"trades_per_second":0})");
            FreshHome home(exchange.port);
            if (!prepareHome(home, signInStore, build)) {
                std::fputs("a home folder could not be made\n", stderr);
                return 1;
            }
            floors[rate] = runPage(client, clientEnvironment(home, build, display), page, windowMs(rate), measureMs);
        }
        for (int rate : rates) {
            const int partials = page == QLatin1String("trading") ? rate : 0;
            (void)postJson(network, rateUrl,
                           QStringLiteral(R"({"symbol":"btc-usdt","per_second":%1,"levels":50,"trades_per_second":%2})")
                               .arg(partials)
                               .arg(rate)
                               .toUtf8());
            FreshHome home(exchange.port);
            if (!prepareHome(home, signInStore, build)) {
                std::fputs("a home folder could not be made\n", stderr);
                return 1;
            }
            const PageRun run =
                runPage(client, clientEnvironment(home, build, display), page, windowMs(rate), measureMs);
            const PageRun& floor = floors[rate];
            if (!run.ok || !floor.ok) {
                std::printf("| %s | %d | did not reach its measurement | | | | | | | | |\n", qPrintable(page), rate);
                ++failures;
                continue;
            }
            const double overFloorMs =
                run.trades > 0 ? (run.uiPct - floor.uiPct) / 100.0 * measureMs / run.trades : 0.0;
            // A chart that never showed is said in the row: the page measured is then not the page a user sees.
            const QByteArray chart = run.chart.isEmpty()        ? QByteArray("–")
                                     : run.chart == floor.chart ? run.chart
                                                                : run.chart + " (floor " + floor.chart + ")";
            std::printf("| %s | %d | %.2f / %.2f (%.2f / %.2f) | %.2f | %.1f (%.1f) | %.1f (%.1f) | %ld (%ld) | %d "
                        "(%d) | %d | %d / %d | %s |\n",
                        qPrintable(page), rate, run.p50, run.p99, floor.p50, floor.p99, overFloorMs, run.uiPct,
                        floor.uiPct, run.processPct, floor.processPct, run.missed, floor.missed, run.frames,
                        floor.frames, run.trades, run.itemsShown, run.items, chart.constData());
            std::fflush(stdout);
            if (run.chart == "not-shown" || floor.chart == "not-shown") {
                std::fprintf(stderr, "%s at %d a second: the chart never showed its page\n", qPrintable(page), rate);
                ++failures;
            }
        }
    }
    (void)postJson(network, rateUrl, R"({"symbol":"btc-usdt","per_second":0,"trades_per_second":0})");
    std::printf("load average at the end: %s\n", loadAverage().constData());
    return failures == 0 ? 0 : 1;
}
