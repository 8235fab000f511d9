#include "core/managers/network/interceptor.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

QCoro::Task<void> passThrough(Turnstile* gate, QStringList* order, QString name)
{
    co_await gate->enter();
    *order << name;
    gate->leave();
}

} // namespace

// The one-at-a-time gate of the queued interceptors.
class TestTurnstile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Waiters go through once each, in arrival order, also when each leaves at once: then two leaves come before
    // the last waiters' turn, which must not wake a waiter twice or after its wait has ended.
    void waitersGoThroughOnceInOrder()
    {
        Turnstile gate;
        QStringList order;
        auto first = gate.enter();
        QVERIFY(first.isReady());
        auto b = passThrough(&gate, &order, QStringLiteral("b"));
        auto c = passThrough(&gate, &order, QStringLiteral("c"));
        auto d = passThrough(&gate, &order, QStringLiteral("d"));
        QVERIFY(order.isEmpty());
        QVERIFY(gate.busy());
        gate.leave();
        QTRY_COMPARE(order, QStringList({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        QVERIFY(!gate.busy());
        // Whatever the leaves posted runs now, with every waiter ended.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(order.size(), 3);
        QVERIFY(gate.enter().isReady());
    }
};

MIRVEX_TEST(TestTurnstile)
#include "tst_turnstile.moc"
