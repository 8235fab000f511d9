#include "core/base/base_view_model.h"
#include "core/base/signal_or_gone.h"
#include "core/providers/provider_list.h"
#include "core/providers/providers.h"
#include "core/responsiveness/responsive.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroSignal>

using namespace mirvex;

namespace {

// A view model whose initialisation waits until the test releases it; it can start the cancellable operation.
class GatedViewModel : public BaseViewModel
{
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;

    void release() { Q_EMIT released(); }
    CancelTokenPtr startOperation() { return beginOperation(); }
    void endOperation(const CancelTokenPtr& token) { finishOperation(token); }
    void failInit() { m_fail = true; }

    int initViews = 0;
    int disposeViews = 0;

    Q_INVOKABLE void initView() override { ++initViews; }
    Q_INVOKABLE void disposeView() override
    {
        ++disposeViews;
        BaseViewModel::disposeView();
    }

Q_SIGNALS:
    void released();

protected:
    QCoro::Task<> initViewModel() override
    {
        QPointer<GatedViewModel> self(this);
        co_await SignalOrGone(this, &GatedViewModel::released);
        if (self && m_fail)
            throw std::runtime_error("init failed");
    }

private:
    bool m_fail = false;
};

QCoro::Task<> noteInitialized(BaseViewModel* vm, bool* done)
{
    co_await vm->waitInitialized();
    *done = true;
}

// Counts its resumptions; the awaiter lives in the frame, which goes as soon as the task ends.
QCoro::Task<> awaitRename(QObject* object, int* resumed)
{
    co_await SignalOrGone(object, &QObject::objectNameChanged);
    ++*resumed;
}

} // namespace

class TestBaseView : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        test::importQmlModules();
    }
    void init()
    {
        TestBase::init();
        ProviderList::instance().clear();
        ProviderList::instance().declare<GatedViewModel>([] { return new GatedViewModel(); });
        Responsive::instance()->setWindowSize(QSizeF(400, 800));
    }
    void cleanup()
    {
        ProviderList::instance().clear();
        TestBase::cleanup();
    }

    // Two signals before the queued wake runs: the waiter goes on once, and the second wake finds nothing of the
    // ended wait to touch.
    void aSignalTwiceResumesTheWaiterOnce()
    {
        QObject object;
        int resumed = 0;
        {
            QCoro::Task<> wait = awaitRename(&object, &resumed);
            object.setObjectName(QStringLiteral("a"));
            object.setObjectName(QStringLiteral("b"));
            QTRY_COMPARE(resumed, 1);
        }
        // The second wake was posted: run it now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(resumed, 1);
    }

    void leavingBeforeTheEndOfInitialisationCancelsOnceItEnds()
    {
        auto* vm = ProviderList::instance().get<GatedViewModel>();
        const CancelTokenPtr pending = vm->startOperation();
        vm->disposeView();
        vm->customDispose();
        QCoreApplication::processEvents();
        QVERIFY(!pending->isCancelled());
        vm->release();
        QTRY_VERIFY(pending->isCancelled());
        QVERIFY(!vm->hasPendingOperation());
        // The view state still follows the end of initialisation, silently.
        QCOMPARE(vm->viewState(), ViewStates::Disposed);
    }

    void aFailedInitialisationStillReleasesItsWaiters()
    {
        auto* vm = ProviderList::instance().get<GatedViewModel>();
        vm->failInit();
        const CancelTokenPtr pending = vm->startOperation();
        vm->customDispose();
        vm->release();
        QTRY_VERIFY(pending->isCancelled());
        QVERIFY(vm->isInitialized());
        QCOMPARE(vm->viewState(), ViewStates::Uninitialized);
    }

    // Released before its initialisation ends (a rebuild), a view model lets whoever waits for it go.
    void aReleasedViewModelLetsItsWaitersGo()
    {
        auto* vm = new GatedViewModel();
        vm->start();
        bool done = false;
        noteInitialized(vm, &done);
        QCoreApplication::processEvents();
        QVERIFY(!done);
        delete vm;
        QVERIFY(done);
    }

    void aNewActionCancelsThePreviousOne()
    {
        auto* vm = ProviderList::instance().get<GatedViewModel>();
        const CancelTokenPtr first = vm->startOperation();
        const CancelTokenPtr second = vm->startOperation();
        QVERIFY(first->isCancelled());
        QVERIFY(!second->isCancelled());
    }

    // Busy follows the one operation: a superseded run ending late neither clears it nor signals.
    void busyFollowsTheOperationAndSignalsOnlyOnChange()
    {
        auto* vm = ProviderList::instance().get<GatedViewModel>();
        QSignalSpy spy(vm, &BaseViewModel::busyChanged);
        const CancelTokenPtr first = vm->startOperation();
        QVERIFY(vm->isBusy());
        const CancelTokenPtr second = vm->startOperation();
        QCOMPARE(spy.count(), 1);
        vm->endOperation(first);
        QVERIFY(vm->isBusy());
        vm->endOperation(second);
        QVERIFY(!vm->isBusy());
        QCOMPARE(spy.count(), 2);
        vm->endOperation(second);
        QCOMPARE(spy.count(), 2);
    }

    void baseViewRunsTheHooksAndWaitsForTheViewModelAndItsCallback()
    {
        test::ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Widgets
Item {
    id: holder
    property bool shown: true
    property var resolveInit: null
    function finishInit() { holder.resolveInit(); }
    Component {
        id: content
        Rectangle { objectName: "content"; color: "#3d7eff" }
    }
    Component {
        id: screen
        BaseView {
            objectName: "view"
            viewModelName: "GatedViewModel"
            showLoadingUntilReady: true
            mobile: content
            initialise: function(item) { return new Promise(resolve => { holder.resolveInit = resolve; }); }
        }
    }
    Loader {
        anchors.fill: parent
        active: holder.shown
        sourceComponent: screen
    }
}
)",
                                              QSize(400, 800));
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* vm = ProviderList::instance().get<GatedViewModel>();
        QTRY_COMPARE(vm->initViews, 1);
        auto content = [root] { return root->findChild<QQuickItem*>(QStringLiteral("content")); };
        QVERIFY(!content());
        vm->release();
        QTRY_COMPARE(vm->viewState(), ViewStates::Loaded);
        QCoreApplication::processEvents();
        // The view model is ready, the screen's own callback is not.
        QVERIFY(!content());
        QMetaObject::invokeMethod(root, "finishInit");
        QTRY_VERIFY(content());

        // The screen's busy state is its view model's.
        auto* view = root->findChild<QQuickItem*>(QStringLiteral("view"));
        QVERIFY(view && !view->property("busy").toBool());
        const CancelTokenPtr pending = vm->startOperation();
        QVERIFY(view->property("busy").toBool());
        root->setProperty("shown", false);
        QTRY_VERIFY(pending->isCancelled());
        QCOMPARE(vm->disposeViews, 1);
        QCOMPARE(vm->viewState(), ViewStates::Disposed);
    }

    // A screen whose layout is built again shows only the new one at once: the old one's destruction waits for the
    // event loop, and until then it must neither show over or under the new one nor take the keyboard's focus.
    void aRebuiltLayoutLeavesNoOldCopyShown()
    {
        test::ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Widgets
Item {
    id: holder
    property bool second: false
    Component {
        id: first
        Rectangle { objectName: "firstLayout"; color: "#3d7eff"; activeFocusOnTab: true }
    }
    Component {
        id: other
        Rectangle { objectName: "secondLayout"; color: "#ff7e3d"; activeFocusOnTab: true }
    }
    BaseView {
        anchors.fill: parent
        viewModelName: "GatedViewModel"
        mobile: holder.second ? other : first
    }
}
)",
                                              QSize(400, 800));
        QVERIFY2(root, qPrintable(grabber.lastError()));
        const auto shown = [root](const char* name) {
            auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
            return item && item->isVisible();
        };
        QTRY_VERIFY(shown("firstLayout"));
        root->setProperty("second", true);
        // No event loop has run since: the first layout still exists, but only the second shows.
        QVERIFY(shown("secondLayout"));
        QVERIFY(!shown("firstLayout"));
        QTRY_VERIFY(!root->findChild<QQuickItem*>(QStringLiteral("firstLayout")));
    }
};

MIRVEX_TEST(TestBaseView)
#include "tst_base_view.moc"
