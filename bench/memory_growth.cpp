// The client's resident memory over a long stay at home, against the same process at its first minute: the
// simulated exchange pushes 50 book partials and 20 trades a second of the shown pair, and the client, signed in to
// the exchange's demo account, shows that pair's live book and chart. Resident memory is read from outside
// (/proc/<pid>/status) every minute; after the stay the client switches pairs, and the reading a minute after the
// last switch is compared with the first minute too.
//   memory_growth [--minutes M (60, readings at minutes 1 to M)] [--switches N (200)] [--pause-ms P (1000)]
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

struct Reading
{
    double minute = 0;
    qint64 rssKb = 0;
    qint64 anonKb = 0;
    qint64 fileKb = 0;
    int threads = 0;
    qint64 childrenKb = 0; // the browser's helper processes
    int children = 0;
};

qint64 statusField(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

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
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray& child : readAll(tasks.filePath(task + QStringLiteral("/children"))).split(' ')) {
            if (child.trimmed().isEmpty())
                continue;
            const qint64 id = child.trimmed().toLongLong();
            out << id << descendants(id);
        }
    }
    return out;
}

Reading read(qint64 pid, double minute)
{
    Reading r;
    r.minute = minute;
    const QByteArray status = readAll(QStringLiteral("/proc/%1/status").arg(pid));
    r.rssKb = statusField(status, "VmRSS");
    r.anonKb = statusField(status, "RssAnon");
    r.fileKb = statusField(status, "RssFile") + statusField(status, "RssShmem");
    r.threads = static_cast<int>(statusField(status, "Threads"));
    for (const qint64 child : descendants(pid)) {
        r.childrenKb += statusField(readAll(QStringLiteral("/proc/%1/status").arg(child)), "VmRSS");
        ++r.children;
    }
    return r;
}

double mib(qint64 kb)
{
    return static_cast<double>(kb) / 1024.0;
}

void printRow(const Reading& r, const Reading& first, const char* note)
{
    std::printf("| %.1f | %.1f | %+.1f | %.1f | %.1f | %d | %.1f (%d) | %s |\n", r.minute, mib(r.rssKb),
                mib(r.rssKb - first.rssKb), mib(r.anonKb), mib(r.fileKb), r.threads, mib(r.childrenKb), r.children,
                note);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOptions({{QStringLiteral("minutes"), QStringLiteral("Minutes at home after the first."),
                         QStringLiteral("M"), QStringLiteral("60")},
                        {QStringLiteral("switches"), QStringLiteral("Pair switches after the stay."),
                         QStringLiteral("N"), QStringLiteral("200")},
                        {QStringLiteral("pause-ms"), QStringLiteral("Time on each pair once its book has rows."),
                         QStringLiteral("P"), QStringLiteral("1000")},
                        {QStringLiteral("partials"), QStringLiteral("Book partials pushed a second."),
                         QStringLiteral("N"), QStringLiteral("50")},
                        {QStringLiteral("trades"), QStringLiteral("Public trades pushed a second."),
                         QStringLiteral("N"), QStringLiteral("20")},
                        {QStringLiteral("cap-mib"), QStringLiteral("Resident memory at which the run stops."),
                         QStringLiteral("MiB"), QStringLiteral("4096")}});
    options.process(app);
    const int minutes = options.value(QStringLiteral("minutes")).toInt();
    const int switches = options.value(QStringLiteral("switches")).toInt();

    const QString build = benchBuildDir();
    BenchExchange live;
    if (!live.start(build, {QStringLiteral("--stream-partials")})) {
        std::fputs("sim_exchange did not start\n", stderr);
        return 1;
    }
    trustExchangeAuthority(build);
    QNetworkAccessManager network;
    const QString rateUrl = QStringLiteral("https://127.0.0.1:%1/__control/orderbook/rate").arg(live.port);
    if (!postJson(network, rateUrl, R"({"symbol":"btc-usdt","per_second":50,"levels":50,"trades_per_second":20})"))
        return 1;

    FreshHome signInStore(live.port), clientHome(live.port);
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
    env.insert(QStringLiteral("MIRVEX_BENCH_PAIR_SWITCHES"), QString::number(switches));
    // The switches start after the stay's last reading (the first minute's, when there is no stay).
    env.insert(QStringLiteral("MIRVEX_BENCH_SWITCH_DELAY_S"), QString::number(std::max(minutes, 1) * 60 + 5));
    env.insert(QStringLiteral("MIRVEX_BENCH_SWITCH_PAUSE_MS"), options.value(QStringLiteral("pause-ms")));
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));

    // The signed-in client keeps its session in the desktop's secret store: it runs on a session bus of its own with
    // an unlocked keyring, as the tests do, so no prompt of the desktop's keyring can stop it.
    const QString runner = clientHome.path() + QStringLiteral("/run-client.sh");
    {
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
    client.setProcessChannelMode(QProcess::SeparateChannels);
    client.setStandardErrorFile(clientHome.path() + QStringLiteral("/client.log"));
    const QString program = build + QStringLiteral("/src/mirvex");
    client.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), runner, program});
    if (!client.waitForStarted(10000)) {
        std::fputs("the client did not start\n", stderr);
        return 1;
    }
    // The client is the session's child that runs the client's program.
    qint64 pid = 0;
    for (int tries = 0; tries < 200 && pid == 0; ++tries) {
        for (const qint64 child : descendants(client.processId())) {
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

    QElapsedTimer sinceLive;
    std::vector<Reading> readings;
    bool switchesDone = false;
    int switchTimeouts = 0;
    QTimer minuteTimer;
    QTimer settle;
    settle.setSingleShot(true);
    const auto header = [] {
        std::printf("| minute | VmRSS MiB | growth MiB | anonymous MiB | file MiB | threads | browser helpers MiB "
                    "(processes) | note |\n|---|---|---|---|---|---|---|---|\n");
    };
    const auto sample = [&](const char* note) {
        readings.push_back(read(pid, static_cast<double>(sinceLive.elapsed()) / 60000.0));
        if (readings.size() == 1)
            header();
        printRow(readings.back(), readings.front(), note);
    };
    const auto goLive = [&](const QByteArray& how) {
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
        if (body && body->contains(R"(\"subscribe\",\"args\":[\"orderbook:btc-usdt\"])")) {
            subscribed.stop();
            goLive("the client subscribed to the pushed book; its own report may follow");
        }
    });
    if (switches == 0)
        subscribed.start(1000);
    // A client that grows without end is stopped at the cap, so it cannot take the machine's memory.
    const qint64 capKb = options.value(QStringLiteral("cap-mib")).toLongLong() * 1024;
    bool capped = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (!sinceLive.isValid() || read(pid, 0).rssKb < capKb)
            return;
        capped = true;
        sample("stopped: over the cap");
        QCoreApplication::exit(0);
    });
    guard.start(5000);
    QObject::connect(&minuteTimer, &QTimer::timeout, [&] {
        sample(switchesDone ? "after switches" : (readings.empty() ? "first minute" : ""));
        if (readings.back().minute >= std::max(minutes, 1) - 0.05 && switches == 0)
            QCoreApplication::exit(0);
    });
    QObject::connect(&settle, &QTimer::timeout, [&] {
        sample("a minute after the last switch");
        QCoreApplication::exit(0);
    });
    QObject::connect(&client, &QProcess::readyReadStandardOutput, [&] {
        while (client.canReadLine()) {
            const QByteArray line = client.readLine().trimmed();
            if (line.startsWith("HOME_LIVE")) {
                const QByteArray how = line.endsWith("no-chart") ? "the client's report; the chart's page did not show"
                                                                 : "the client's report; the chart's page shown";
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
            } else if (line == "SWITCHES_DONE") {
                switchesDone = true;
                std::printf("%d switches done at %s (%d waited for a book that did not fill)\n", switches,
                            qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)), switchTimeouts);
                std::fflush(stdout);
                minuteTimer.stop();
                settle.start(60000);
            }
        }
    });
    QObject::connect(&client, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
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
    QObject::disconnect(&client, nullptr, nullptr, nullptr);
    if (rc == 0 && readings.size() > 1) {
        const Reading& first = readings.front();
        std::printf("\n| figure | resident | the same process at its first minute | growth |\n|---|---|---|---|\n");
        Reading stay = readings.back();
        if (switches > 0 && readings.size() >= 2) {
            // The stay's last reading is the one before the switches began.
            for (const Reading& r : readings) {
                if (r.minute <= std::max(minutes, 1) + 0.05)
                    stay = r;
            }
        }
        if (capped)
            std::printf("(stopped at minute %.1f: resident memory over the cap)\n", readings.back().minute);
        if (minutes > 0)
            std::printf("| after %.0f minutes at home with a live book | %.1f MiB | %.1f MiB | %+.1f MiB |\n",
                        stay.minute, mib(stay.rssKb), mib(first.rssKb), mib(stay.rssKb - first.rssKb));
        if (switches > 0)
            std::printf("| after %d pair switches (a minute after the last) | %.1f MiB | %.1f MiB | %+.1f MiB |\n",
                        switches, mib(readings.back().rssKb), mib(first.rssKb),
                        mib(readings.back().rssKb - first.rssKb));
    }
    // Ending the client ends its session bus and keyring.
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    if (!client.waitForFinished(10000)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        client.waitForFinished(10000);
    }
    return rc;
}
