// The history list of 1,000 deposits, filtered and shown: the rows made from the records that pass a status filter
// (what a filter change leads to once its answer is in) and the list drawn with those rows, each time until the
// frame is rendered; against the floor of the same list with one plain text per row, measured in the same run.
//
// MIRVEX_BENCH_ROUNDS sets the number of timed rounds (default 20), MIRVEX_BENCH_RECORDS the records (1,000); the
// window renders offscreen with the software scene graph unless QT_QPA_PLATFORM / QT_QUICK_BACKEND say otherwise.
#include "qml_plugins.h"

#include "features/history/view/history_rows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace mirvex;

namespace {

QList<DepositWithdrawData> benchRecords(int n)
{
    static const char* coins[] = {"btc", "eth", "usdt"};
    QList<DepositWithdrawData> out;
    const QDateTime start(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    for (int i = 1; i <= n; ++i) {
        DepositWithdrawData d;
        d.id = i;
        d.currency = QString::fromLatin1(coins[i % 3]);
        d.network = d.currency;
        d.amount = 0.5 * i;
        d.fee = 0.001;
        d.address = QStringLiteral("addr-%1").arg(i);
        d.transactionId = QStringLiteral("tx-%1").arg(i);
        d.status = i % 9 != 0;
        d.type = QStringLiteral("deposit");
        d.category = QStringLiteral("deposit");
        d.createdAt = start.addSecs(-60LL * i);
        out << d;
    }
    return out;
}

QList<ConstantCoin> benchCoins()
{
    QList<ConstantCoin> out;
    for (const char* code : {"btc", "eth", "usdt"}) {
        ConstantCoin c;
        c.code = QString::fromLatin1(code);
        c.fullnameField = c.code->toUpper();
        out << c;
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct ListWindow
{
    QQuickWindow window;
    std::unique_ptr<QObject> root;
    QQuickItem* item = nullptr;
};

bool load(QQmlEngine& engine, ListWindow& w, const char* delegate)
{
    QQmlComponent component(&engine);
    const QByteArray qml = QByteArray(R"(
        import QtQuick
        import Mirvex.Widgets
        import Mirvex.History
        PagedList {
            width: 1280
            property int kind: 0
            itemBuilder: Component { )") +
                           delegate + " }\n}";
    component.setData(qml, QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/HistoryBench.qml")));
    w.root.reset(component.create());
    w.item = qobject_cast<QQuickItem*>(w.root.get());
    if (!w.item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    w.window.resize(1280, 900);
    w.item->setParentItem(w.window.contentItem());
    w.window.show();
    return true;
}

// Milliseconds from handing the rows over to the rendered frame.
double show(ListWindow& w, const QVariantList& rows)
{
    QElapsedTimer t;
    t.start();
    w.item->setProperty("items", rows);
    const QImage frame = w.window.grabWindow();
    (void)frame;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    w.item->setProperty("items", QVariant());
    (void)w.window.grabWindow();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const int rounds =
        qEnvironmentVariableIsSet("MIRVEX_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("MIRVEX_BENCH_ROUNDS") : 20;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ListWindow rowsWindow;
    ListWindow floorWindow;
    if (!load(engine, rowsWindow, "DepositWithdrawItem { screenState: null; listType: 2 }") ||
        !load(engine, floorWindow,
              "Text { property var rowItem: null; property int rowIndex: 0; "
              "text: rowItem ? rowItem.amount : \"Amount\" }"))
        return 1;

    const int count =
        qEnvironmentVariableIsSet("MIRVEX_BENCH_RECORDS") ? qEnvironmentVariableIntValue("MIRVEX_BENCH_RECORDS") : 1000;
    const QList<DepositWithdrawData> all = benchRecords(count);
    const QList<ConstantCoin> catalogue = benchCoins();
    std::vector<double> filterMs, showMs, floorMs;
    qsizetype shown = 0;
    for (int round = 0; round < rounds + 2; ++round) {
        QElapsedTimer t;
        t.start();
        QList<DepositWithdrawData> kept;
        for (const DepositWithdrawData& d : all) {
            if (HistoryRows::statusKey(d) == QLatin1String("complete"))
                kept << d;
        }
        const QVariantList rows = HistoryRows::transfers(kept, catalogue);
        const double made = double(t.nsecsElapsed()) / 1e6;
        shown = rows.size();
        const double drawn = show(rowsWindow, rows);
        const double floor = show(floorWindow, rows);
        if (round < 2)
            continue; // the first rounds compile the components and warm the caches
        filterMs.push_back(made);
        showMs.push_back(drawn);
        floorMs.push_back(floor);
    }
    const double f = median(filterMs), s = median(showMs), fl = median(floorMs);
    std::printf("history list: %lld of %d rows kept by the filter, %d rounds (medians)\n", (long long)shown, count,
                rounds);
    std::printf("  rows made from the records:        %8.2f ms\n", f);
    std::printf("  rows shown (to the rendered frame): %8.2f ms\n", s);
    std::printf("  floor (one plain text per row):     %8.2f ms\n", fl);
    std::printf("  filtered and shown / floor:         %8.2f\n", fl > 0 ? (f + s) / fl : 0.0);
    return 0;
}
