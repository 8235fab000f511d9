/*
 * Checks how the provider list creates, shares and rebuilds view models, and how a proxy view
 * model is fed from two others. Each test declares factories on the list and then looks instances
 * up by type. The list is one shared object, so it is cleared before and after each test.
 */
#include "core/base/base_view_model.h"
#include "core/providers/provider_proxy.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroTimer>

using namespace mirvex;

namespace {

// Its initialisation stays suspended for 20 ms, which leaves a test time to see the state before
// it ends.
class SlowViewModel : public BaseViewModel
{
public:
    int initRuns = 0;

protected:
    QCoro::Task<> initViewModel() override
    {
        // Counted before the first suspension, so the run is visible as soon as the lookup
        // returns.
        ++initRuns;
        // Lives in the coroutine frame and so outlasts the suspension.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(20);
        co_await timer;
    }
};

// Never declared to the list, so that a lookup of it must give null.
class OtherViewModel : public BaseViewModel
{};

// Stand-ins for the home and stream view models that proxies read.
class SourceViewModel : public BaseViewModel
{
public:
    int value = 0;
    void set(int v)
    {
        value = v;
        Q_EMIT changed();
    }
};

class StreamSourceViewModel : public BaseViewModel
{
public:
    QStringList balances;
    void push(QStringList list)
    {
        balances = std::move(list);
        Q_EMIT changed();
    }
};

class FedViewModel : public BaseViewModel
{
public:
    explicit FedViewModel(int start) : createdWith(start) {}
    int createdWith;
    // Starts at -1 to tell a proxy that was never updated from one that copied a 0 from its
    // source.
    int value = -1;
    QStringList balances;
    int updates = 0;
};

} // namespace

class TestProviderList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { ProviderList::instance().clear(); }
    void cleanup() { ProviderList::instance().clear(); }

    void lookupsShareOneInstanceUntilRebuild()
    {
        auto& list = ProviderList::instance();
        list.declare<SlowViewModel>([] { return new SlowViewModel; });
        SlowViewModel* first = list.get<SlowViewModel>();
        QVERIFY(first);
        QCOMPARE(list.get<SlowViewModel>(), first);
        QCOMPARE(first->initRuns, 1);
        QVERIFY(!list.get<OtherViewModel>());

        // Turns null when the old instance is destroyed. That may happen later than the rebuild,
        // so the check below keeps the event loop running until it does.
        QPointer<SlowViewModel> guard(first);
        list.rebuild();
        SlowViewModel* second = list.get<SlowViewModel>();
        QVERIFY(second != first);
        QTRY_VERIFY(guard.isNull());
    }

    void initialisationEndsLoadedEvenAfterTheScreenWent()
    {
        auto& list = ProviderList::instance();
        list.declare<SlowViewModel>([] { return new SlowViewModel; });
        SlowViewModel* vm = list.get<SlowViewModel>();
        // Attached while the initialisation still waits for its timer, so it catches the one
        // signal sent at the end.
        QSignalSpy changed(vm, &BaseViewModel::changed);
        QCOMPARE(vm->viewState(), ViewStates::Uninitialized);
        QTRY_VERIFY(vm->isInitialized());
        QCOMPARE(vm->viewState(), ViewStates::Loaded);
        QCOMPARE(changed.count(), 1);
        vm->disposeView();
        QCOMPARE(vm->viewState(), ViewStates::Disposed);
        // After disposal a reload must stay silent: the count remains 1.
        vm->reloadState();
        QCOMPARE(changed.count(), 1);
    }

    // A proxy is built from its sources, updated right after and again on each notification of either source;
    // after a rebuild the new proxy follows the new sources only.
    void aProxyFollowsItsSourcesUntilRebuild()
    {
        auto& list = ProviderList::instance();
        list.declare<SourceViewModel>([] { return new SourceViewModel; });
        list.declare<StreamSourceViewModel>([] { return new StreamSourceViewModel; });
        declareProxy<FedViewModel, SourceViewModel, StreamSourceViewModel>(
            list, [](SourceViewModel& home, StreamSourceViewModel&) { return new FedViewModel(home.value); },
            [](SourceViewModel& home, StreamSourceViewModel& stream, FedViewModel& fed) {
                ++fed.updates;
                fed.value = home.value;
                fed.balances = stream.balances;
            });

        // Set before the first lookup of the proxy, which is built only then and so starts with 7
        // instead of 0.
        list.get<SourceViewModel>()->set(7);
        FedViewModel* fed = list.get<FedViewModel>();
        QVERIFY(fed);
        QCOMPARE(list.get<FedViewModel>(), fed);
        QCOMPARE(fed->createdWith, 7);
        QCOMPARE(fed->updates, 1);

        list.get<StreamSourceViewModel>()->push({QStringLiteral("BTC")});
        QCOMPARE(fed->balances, QStringList{QStringLiteral("BTC")});
        list.get<SourceViewModel>()->set(9);
        QCOMPARE(fed->value, 9);
        // One update at creation, one for the pushed balances and one for the 9.
        QCOMPARE(fed->updates, 3);

        QPointer<SourceViewModel> oldHome(list.get<SourceViewModel>());
        list.rebuild();
        FedViewModel* next = list.get<FedViewModel>();
        QVERIFY(next && next != fed);
        // The rebuilt source starts at 0 again; neither the 9 nor the 11 set below on the old
        // source may reach the new proxy.
        QCOMPARE(next->createdWith, 0);
        if (oldHome)
            oldHome->set(11); // released, not yet deleted: no longer a source
        QCOMPARE(next->value, 0);
        QCOMPARE(next->updates, 1);
    }
};

MIRVEX_TEST(TestProviderList)
#include "tst_provider_list.moc"
