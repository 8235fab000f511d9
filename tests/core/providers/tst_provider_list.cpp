#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroTimer>

using namespace mirvex;

namespace {

class SlowViewModel : public BaseViewModel
{
public:
    int initRuns = 0;

protected:
    QCoro::Task<> initViewModel() override
    {
        ++initRuns;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(20);
        co_await timer;
    }
};

class OtherViewModel : public BaseViewModel
{};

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
        QSignalSpy changed(vm, &BaseViewModel::changed);
        QCOMPARE(vm->viewState(), ViewStates::Uninitialized);
        QTRY_VERIFY(vm->isInitialized());
        QCOMPARE(vm->viewState(), ViewStates::Loaded);
        QCOMPARE(changed.count(), 1);
        vm->disposeView();
        QCOMPARE(vm->viewState(), ViewStates::Disposed);
        vm->reloadState();
        QCOMPARE(changed.count(), 1);
    }
};

MIRVEX_TEST(TestProviderList)
#include "tst_provider_list.moc"
