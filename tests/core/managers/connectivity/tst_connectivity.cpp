/*
 * Drives a real ConnectivityManager with a scripted platform and checks what it caches, publishes
 * and logs. Fixture wires the two together with a recording log; a report then changes the
 * platform's list and emits the signal within one call, so most checks can follow it directly. The
 * first list handed to a new subscriber comes through the event loop instead, so those checks wait
 * with QTRY macros or call processEvents. The last tests put DataReloader and
 * ConnectivityFutureMixin on top and count their loads.
 */
#include "../log/log_test_fixtures.h"
#include "core/managers/connectivity/connectivity_future_mixin.h"
#include "core/managers/connectivity/connectivity_manager.h"
#include "core/managers/connectivity/qt_network_connectivity.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace mirvex;
using namespace mirvex::test;
using Kinds = QList<ConnectivityResultType>;

namespace {

// The query and the signal give the same list, unless a test writes current directly to make them
// differ.
class FakePlatform : public IConnectivityPlatform
{
public:
    QStringList current{QStringLiteral("wifi")};
    bool backend = true;
    int queries = 0;

    // Does not suspend, so the answer is ready when the call returns; checks that follow a query
    // without waiting depend on this.
    QCoro::Task<QStringList> checkConnectivity() override
    {
        ++queries;
        co_return current;
    }
    [[nodiscard]] bool hasBackend() const override { return backend; }
    // Sets current before emitting, so a slot that queries the platform sees the new list.
    void report(const QStringList& kinds)
    {
        current = kinds;
        Q_EMIT connectivityChanged(kinds);
    }
};

// The subscription captures this and writes to published. Members are destroyed in reverse order,
// so context goes before published and the manager.
struct Fixture
{
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    std::shared_ptr<RecordingLogManager> log = std::make_shared<RecordingLogManager>();
    std::unique_ptr<ConnectivityManager> manager;
    std::vector<Kinds> published;
    QObject context;

    explicit Fixture(const QStringList& initial = {QStringLiteral("wifi")}, bool backend = true)
    {
        // Both values must be in place before the manager is built, because tests read its cache
        // straight after construction.
        platform->current = initial;
        platform->backend = backend;
        manager = std::make_unique<ConnectivityManager>(platform, log);
        manager->monitorConnection(&context, [this](const Kinds& k) { published.push_back(k); });
    }
};

using C = ConnectivityResultType;

// Counts before it can throw, so a failed load still shows in loads. The pointer must outlive the
// task.
QCoro::Task<> countedLoad(int* loads, bool fail)
{
    ++*loads;
    if (fail)
        throw std::runtime_error("load failed");
    co_return;
}

} // namespace

class TestConnectivity : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the rule: none overrides a real kind beside it, bluetooth alone is no
    // connection, and an unknown name counts as other and so as connected.
    void verdict_data()
    {
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<bool>("connected");
        QTest::newRow("empty list") << QStringList{} << false;
        QTest::newRow("none") << QStringList{"none"} << false;
        QTest::newRow("wifi with none") << QStringList{"wifi", "none"} << false;
        QTest::newRow("bluetooth alone") << QStringList{"bluetooth"} << false;
        QTest::newRow("vpn alone") << QStringList{"vpn"} << true;
        QTest::newRow("other") << QStringList{"other"} << true;
        QTest::newRow("mobile") << QStringList{"mobile"} << true;
        QTest::newRow("ethernet and bluetooth") << QStringList{"ethernet", "bluetooth"} << true;
        QTest::newRow("unknown platform kind maps to other") << QStringList{"satellite"} << true;
    }
    void verdict()
    {
        QFETCH(QStringList, report);
        QFETCH(bool, connected);
        QCOMPARE(hasConnection(toConnectivityResultList(report)), connected);
        Fixture f(report);
        QCOMPARE(f.manager->cachedHasConnection(), connected);
        // Forces the cache to false first, so in rows that expect true the value must come from
        // the second report and not from construction.
        f.platform->report({QStringLiteral("none")});
        f.platform->report(report);
        QCOMPARE(f.manager->cachedHasConnection(), connected);
    }

    void textForms()
    {
        QCOMPARE(connectivityResultTypeToString(C::wifi), QStringLiteral("ConnectivityResultType.wifi"));
        QCOMPARE(toConnectivityResultList({QStringLiteral("satellite")}), Kinds{C::other});
    }

    // The reordered second report must change nothing: published stays at 2 (the replayed [none],
    // then [wifi, ethernet]), the stored order keeps wifi first, and one debug entry is written.
    void sameKindsInAnotherOrderPublishOnce()
    {
        Fixture f({QStringLiteral("none")});
        QTRY_COMPARE(f.published.size(), size_t(1)); // the first query's list, replayed
        // Drops what start-up logged, so the count below covers the two reports alone.
        f.log->calls.clear();
        f.platform->report({QStringLiteral("wifi"), QStringLiteral("ethernet")});
        f.platform->report({QStringLiteral("ethernet"), QStringLiteral("wifi")});
        QCOMPARE(f.published.size(), size_t(2));
        QCOMPARE(f.published.back(), (Kinds{C::wifi, C::ethernet}));
        QCOMPARE(f.manager->lastKinds(), (Kinds{C::wifi, C::ethernet}));
        QCOMPARE(f.log->calls.size(), size_t(1));
        QCOMPARE(f.log->calls[0].level, QStringLiteral("debug"));
        QCOMPARE(f.log->calls[0].message,
                 QStringLiteral(
                     "Connectivity changed:\n\n          Old Connections: [ConnectivityResultType.none]"
                     "\n\n          New Connections: [ConnectivityResultType.wifi, ConnectivityResultType.ethernet]"));
    }

    void lateListenerGetsTheLastList()
    {
        Fixture f({QStringLiteral("wifi")});
        f.platform->report({QStringLiteral("mobile")});
        QObject context;
        std::vector<Kinds> got;
        f.manager->monitorConnection(&context, [&](const Kinds& k) { got.push_back(k); });
        QVERIFY(got.empty()); // delivered on the event loop
        QTRY_COMPARE(got.size(), size_t(1));
        QCOMPARE(got[0], Kinds{C::mobile});
        f.platform->report({QStringLiteral("vpn")});
        QCOMPARE(got.size(), size_t(2));
        QCOMPARE(got[1], Kinds{C::vpn});
        // Flushes anything still queued; a second replay would bring the count to 3.
        QCoreApplication::processEvents();
        QCOMPARE(got.size(), size_t(2));
    }

    void asksThePlatformNotTheCache()
    {
        Fixture f({QStringLiteral("wifi")});
        f.platform->current = {QStringLiteral("none")}; // changed without a report
        // Starts as true, so a false below proves that the callback ran and got the platform's
        // answer.
        bool connected = true;
        QObject context;
        QCoro::connect(f.manager->hasConnection(), &context, [&](bool c) { connected = c; });
        QVERIFY(!connected);
        QVERIFY(f.manager->cachedHasConnection());
    }

    void withoutBackendCountsAsConnectedAndSaysSoOnce()
    {
        Fixture f({QStringLiteral("other")}, false);
        QVERIFY(f.manager->cachedHasConnection());
        // Gives the manager a second occasion to write the note; the count below must still be 1.
        f.platform->report({QStringLiteral("other")});
        int notes = 0;
        for (const auto& c : f.log->calls)
            notes += c.message.contains(QStringLiteral("No network information backend")) ? 1 : 0;
        QCOMPARE(notes, 1);

        QtNetworkConnectivity real;
        // The rest needs a machine where Qt finds no backend. The checks above have run by then,
        // but QSKIP still marks the whole test as skipped.
        if (real.hasBackend())
            QSKIP("this machine has a network information backend");
        QStringList kinds;
        QCoro::connect(real.checkConnectivity(), &real, [&](const QStringList& k) { kinds = k; });
        QCOMPARE(kinds, QStringList{QStringLiteral("other")});
    }

    void reloadsOnlyWhenTheConnectionComesBack()
    {
        Fixture g({QStringLiteral("none")});
        int reloads = 0;
        QObject context;
        // The event loop does not run until the end of the test, so the replay queued by this
        // subscription is still pending while the four reports go out.
        DataReloader::reloadIfConnected(*g.manager, &context, [&] { ++reloads; });
        g.platform->report({QStringLiteral("wifi")}); // none -> wifi
        QCOMPARE(reloads, 1);
        g.platform->report({QStringLiteral("ethernet")}); // connected -> connected
        QCOMPARE(reloads, 1);
        g.platform->report({QStringLiteral("none")});
        g.platform->report({QStringLiteral("vpn")});
        QCOMPARE(reloads, 2);
        QCoreApplication::processEvents(); // a stale replay must not count again
        QCOMPARE(reloads, 2);
    }

    void replayedConnectedListReloadsAtOnce()
    {
        Fixture f({QStringLiteral("none")});
        // A report changes the list but the subscriber still remembers "not connected".
        int reloads = 0;
        QObject context;
        const bool before = f.manager->cachedHasConnection();
        QVERIFY(!before);
        DataReloader::reloadIfConnected(*f.manager, &context, [&] { ++reloads; });
        // With its signals blocked, the manager takes in [wifi] without telling the reloader. The
        // pending replay then has to carry the list as it stands at delivery, and the step from
        // none to wifi gives one reload.
        f.manager->blockSignals(true);
        f.platform->report({QStringLiteral("wifi")});
        f.manager->blockSignals(false);
        QTRY_COMPARE(reloads, 1); // the replayed [wifi]
    }

    // A screen's load runs once at start and again on each return of the connection, never twice for one
    // subscription, and not after dispose.
    void futureMixinReloadsWhenTheConnectionReturns()
    {
        Fixture f({QStringLiteral("none")});
        int loads = 0;
        bool fail = false;
        // The empty deleter leaves ownership with the fixture. The mixin is declared after f and
        // the captured locals, so it is destroyed before them.
        ConnectivityFutureMixin mixin(std::shared_ptr<IConnectivityManager>(f.manager.get(), [](auto*) {}),
                                      [&loads, &fail] { return countedLoad(&loads, fail); });
        // Must exist before initState, since a load that does not suspend may finish inside that
        // call.
        QSignalSpy finished(&mixin, &ConnectivityFutureMixin::loadFinished);
        mixin.initState();
        // Each call starts a load, hence 2. A second subscription would show at the wifi report
        // below, taking the count to 4 instead of 3.
        mixin.initState(); // subscribed once
        QCOMPARE(loads, 2);
        QTRY_COMPARE(finished.size(), 2);
        QVERIFY(!mixin.loading());

        f.platform->report({QStringLiteral("wifi")}); // none -> wifi
        QCOMPARE(loads, 3);
        f.platform->report({QStringLiteral("ethernet")}); // connected -> connected
        QCOMPARE(loads, 3);
        fail = true;
        f.platform->report({QStringLiteral("none")});
        f.platform->report({QStringLiteral("vpn")});
        QCOMPARE(loads, 4);
        QTRY_COMPARE(finished.size(), 4);
        QCOMPARE(finished.last().at(0).toBool(), true); // a failed load ends the loading too
        QVERIFY(!mixin.loading());

        mixin.dispose();
        // Unsubscribing may complete after dispose returns, so wait for it before sending the
        // none-to-wifi change that must no longer load.
        QTRY_VERIFY(!mixin.isSubscribed());
        f.platform->report({QStringLiteral("none")});
        f.platform->report({QStringLiteral("wifi")});
        QCOMPARE(loads, 4);
    }
};

MIRVEX_TEST(TestConnectivity)
#include "tst_connectivity.moc"
