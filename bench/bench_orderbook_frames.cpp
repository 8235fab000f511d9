// Frames of the order-book panel while the simulated exchange pushes 50 order-book partials of 2 x 500 levels a
// second: the UI thread's time per snapshot (the stream's handler road into the trading view model, its grouping
// and row models, and the panel's bindings) and the frames a 60 Hz display would have missed, set against the
// bare JSON parse of the same frames measured in the same run. The longest frame interval is broken down into the
// snapshots handled in it, its frame's sync and render, and the UI thread's CPU time; the book's first display
// (its rows are created then, once) comes before the measured time and is reported on its own.
//
// MIRVEX_BENCH_SECONDS sets the measured time (default 30); the window renders offscreen with the software
// scene graph unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise.
#include "bench_exchange.h"
#include "bench_frames.h"
#include "qml_plugins.h"

#include "core/base/heap_tuning.h"
#include "core/extensions/i_provider_settings.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace mirvex;

namespace {

class NoSettings : public IProviderSettings
{
public:
    [[nodiscard]] std::optional<QString> get(SettingsStorageKeys) const override { return std::nullopt; }
    QCoro::Task<void> put(SettingsStorageKeys, QString) override { co_return; }
};

// The stream's listener as the app wires it: order-book partials go to the trading view model.
class BookListener : public IStreamListeners
{
public:
    explicit BookListener(ProTradeViewModel* vm) : m_vm(vm) {}
    void setOrderbookResponse(const json::object& message) override
    {
        m_vm->setOrderbookResponse(OrderbookResponse::fromJson(message));
    }
    void setOrders(const std::optional<QList<OrderResponseData>>&) override {}
    void setTrades(const std::optional<QList<UsertradeData>>&) override {}
    void setBalances(const QList<WalletData>&) override {}
    [[nodiscard]] bool openOrdersShowSelectedPair() const override { return false; }
    void animateOpenOrderInsert(int) override {}
    void animateOpenOrderRemoval(int, const OrderResponseData&) override {}

private:
    ProTradeViewModel* m_vm;
};

// The calling thread's CPU time: unlike the wall time it leaves out the moments another process held the core.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    keepHeapForStreaming(); // as the client's entry does
    QGuiApplication app(argc, argv);
    const int seconds =
        qEnvironmentVariableIsSet("MIRVEX_BENCH_SECONDS") ? qEnvironmentVariableIntValue("MIRVEX_BENCH_SECONDS") : 30;

    const QString build = benchBuildDir();
    BenchExchange exchange;
    if (!exchange.start(build)) {
        std::fprintf(stderr, "sim_exchange did not start\n");
        return 1;
    }
    trustExchangeAuthority(build);
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(exchange.port);

    ConstantPair pair;
    pair.id = 1;
    pair.code = QStringLiteral("btc-usdt");
    pair.name = QStringLiteral("btc-usdt");
    pair.pairBase = QStringLiteral("btc");
    pair.pair2 = QStringLiteral("usdt");
    pair.incrementPrice = 0.01;
    pair.incrementSize = 0.0001;
    ProTradeViewModel::Dependencies deps;
    deps.settings = std::make_shared<NoSettings>();
    deps.nativeCurrency = QStringLiteral("USDT");
    ProTradeViewModel vm(Tier{}, deps);
    vm.setPairs(pair, TickerPair{});
    HomeStreamViewModel::Dependencies streamDeps;
    streamDeps.listeners = std::make_shared<BookListener>(&vm);
    HomeStreamViewModel stream(streamDeps);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(520, 900);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Mirvex.ProTrade
        Rectangle {
            property alias viewModel: book.viewModel
            anchors.fill: parent
            color: "black"
            Orderbook { id: book; anchors.fill: parent }
            // Keeps the window drawing every frame, as a display would.
            Rectangle { width: 2; height: 2; NumberAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite } }
        })",
                      QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/Frames.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&vm))}}));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    item->setParentItem(window.contentItem());
    window.show();

    std::vector<double> uiMs;
    std::vector<double> uiCpuMs;
    std::vector<double> floorMs;
    std::vector<double> frameMs;
    bool measuring = false;
    QElapsedTimer sinceFrame;
    QElapsedTimer clock;
    clock.start();
    auto nowMs = [&] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    // A frame interval, and what the UI thread spent in it: snapshots handled, the frame's own sync and render, and
    // its CPU time in all (the rest is other work on the thread).
    struct Interval
    {
        double length = 0, snapshots = 0, render = 0, cpu = 0;
    };
    Interval worst;
    Interval current;
    Interval firstDisplay; // the frame that shows the first book: its rows are created then, once
    bool firstSnapshotSeen = false;
    bool firstDisplayDone = false;
    double syncStartMs = 0;
    double cpuAtFrame = threadCpuMs();
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { syncStartMs = nowMs(); }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        current.length = sinceFrame.isValid() ? static_cast<double>(sinceFrame.nsecsElapsed()) / 1e6 : 0;
        current.render = nowMs() - syncStartMs;
        current.cpu = threadCpuMs() - cpuAtFrame;
        if (firstSnapshotSeen && !firstDisplayDone) {
            firstDisplay = current;
            firstDisplayDone = true;
        } else if (measuring && sinceFrame.isValid()) {
            frameMs.push_back(current.length);
            if (current.length > worst.length)
                worst = current;
        }
        current = {};
        cpuAtFrame = threadCpuMs();
        sinceFrame.restart();
    });

    QWebSocket socket;
    // Snapshots are handled from the first one on, so the book is up before the measured time starts.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString& text) {
        if (!text.contains(QLatin1String("\"orderbook\"")))
            return;
        QElapsedTimer t;
        t.start();
        const QByteArray utf8 = text.toUtf8();
        boost::json::value parsed = boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())));
        const double parseMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        (void)parsed;
        t.restart();
        const double cpu = threadCpuMs();
        stream.handleFrame(text);
        const double handled = static_cast<double>(t.nsecsElapsed()) / 1e6;
        current.snapshots += handled;
        firstSnapshotSeen = true;
        if (!measuring)
            return;
        floorMs.push_back(parseMs);
        uiMs.push_back(handled);
        uiCpuMs.push_back(threadCpuMs() - cpu);
    });
    QEventLoop opened;
    QObject::connect(&socket, &QWebSocket::connected, &opened, &QEventLoop::quit);
    QObject::connect(&socket, &QWebSocket::disconnected, &opened, &QEventLoop::quit);
    socket.open(QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(exchange.port)));
    opened.exec();
    if (socket.state() != QAbstractSocket::ConnectedState) {
        std::fprintf(stderr, "stream did not open: %s\n", qPrintable(socket.errorString()));
        return 1;
    }

    QNetworkAccessManager network;
    // MIRVEX_BENCH_PARTIALS_PER_SECOND=0 gives the floor: the same window drawing with nothing pushed, so the frames
    // the machine itself misses are told apart from the client's.
    const int perSecond = qEnvironmentVariableIsSet("MIRVEX_BENCH_PARTIALS_PER_SECOND")
                              ? qEnvironmentVariableIntValue("MIRVEX_BENCH_PARTIALS_PER_SECOND")
                              : 50;
    if (!postJson(network, base + QStringLiteral("/__control/orderbook/rate"),
                  QStringLiteral(R"({"symbol":"btc-usdt","per_second":%1,"levels":500})").arg(perSecond).toUtf8()))
        return 1;
    // A second of warm-up, then the measured time.
    QTimer::singleShot(1000, &app, [&] {
        measuring = true;
        sinceFrame.invalidate();
    });
    QTimer::singleShot(1000 + seconds * 1000, &app, [&] {
        measuring = false;
        app.quit();
    });
    app.exec();
    (void)postJson(network, base + QStringLiteral("/__control/orderbook/rate"),
                   R"({"symbol":"btc-usdt","per_second":0})");

    const long dropped = bench::droppedFrames(frameMs);
    const double uiP50 = bench::percentile(uiMs, 0.5);
    const double floorP50 = bench::percentile(floorMs, 0.5);
    std::printf("order-book frames: %d s, %zu snapshots (%.1f per second), %zu frames drawn\n", seconds, uiMs.size(),
                static_cast<double>(uiMs.size()) / seconds, frameMs.size());
    std::printf("UI time per snapshot: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", uiP50, bench::percentile(uiMs, 0.99),
                bench::percentile(uiMs, 1.0));
    std::printf("UI thread CPU time per snapshot: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                bench::percentile(uiCpuMs, 0.5), bench::percentile(uiCpuMs, 0.99), bench::percentile(uiCpuMs, 1.0));
    std::printf("floor (bare JSON parse of the same frame): p50 %.3f ms; ratio p50 %.2f\n", floorP50,
                floorP50 > 0 ? uiP50 / floorP50 : 0.0);
    std::printf("frame interval: p50 %.2f ms, p99 %.2f ms, max %.2f ms; dropped frames at 60 Hz: %ld\n",
                bench::percentile(frameMs, 0.5), bench::percentile(frameMs, 0.99), bench::percentile(frameMs, 1.0),
                dropped);
    const auto printInterval = [](const char* what, const Interval& i) {
        std::printf(
            "%s: %.2f ms; snapshots handled in it %.2f ms, its sync and render %.2f ms, UI thread CPU %.2f ms\n", what,
            i.length, i.snapshots, i.render, i.cpu);
    };
    printInterval("longest frame interval", worst);
    if (firstDisplayDone)
        printInterval("first display of the book (its rows are created; before the measured time)", firstDisplay);
    return 0;
}
