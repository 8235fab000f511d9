/*
 * Opens dialogs through a DialogBuilder, drives them with clicks, keys and direct calls, and
 * checks when each flow ends and with what value. startTask turns a dialog's task into a shared
 * result whose done, value and error the tests poll while the event loop runs. WorkGate holds a
 * confirm's work in flight: its options go into the dialog, a click starts gatedWork, and the
 * released signal ends it well or with an error. The dialog view model is reached through a static
 * call and carries the busy state and flags across the dialogs of a test. Other tests cover the
 * view model alone, layout, blur, notices and teardown.
 */
#include "core/network/async_result.h"
#include "core/widgets/dialog/dialog_helpers.h"
#include "dialog_fixture.h"
#include "qml_checks/accessible_tree.h"
#include "test_registry.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSGRendererInterface>
#include <QSignalSpy>

#include <QCoro/QCoroSignal>

#include <memory>
#include <stdexcept>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Holds a confirm work until the test lets it end, well or with an error.
class WorkGate : public QObject
{
    Q_OBJECT
public:
    // Counts the starts of gatedWork, not its completions, so a test can tell a swallowed press
    // from a work that is still waiting.
    int runs = 0;
    DialogRouteOptions options();
Q_SIGNALS:
    // Nothing stores this signal: it resumes only work that is already waiting. Emit it after the
    // click that starts the work, or the work waits for the next emission.
    void released(bool ok);
};

// The pointer is taken by value, so it lives in the coroutine's own frame across the wait and does
// not depend on the lambda that made the call.
QCoro::Task<> gatedWork(QPointer<WorkGate> gate)
{
    // Counted before the first suspension. A QCoro task starts running when it is called, so the
    // count is already up when the caller gets the task back.
    ++gate->runs;
    const bool ok = co_await qCoro(gate.data(), &WorkGate::released);
    // The exception is kept in the task and thrown again at whoever awaits it, which is how the
    // dialog sees a failed confirm.
    if (!ok)
        throw std::runtime_error("failed on purpose");
}

DialogRouteOptions WorkGate::options()
{
    DialogRouteOptions options;
    // The lambda is no coroutine itself; it only hands a copy of the pointer to gatedWork. Options
    // made by several calls share this one gate, so runs adds up over all dialogs opened with
    // them.
    options.confirmWork = [gate = QPointer<WorkGate>(this)] { return gatedWork(gate); };
    return options;
}

} // namespace

// The dialog view model and the frame's busy protocol, close paths and results.
class TestDialogFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void viewModelFlagsAndNotifications()
    {
        DialogViewModel vm(nullptr);
        // With no completer set the view model counts as completed, so "not busy" is the starting
        // state.
        QVERIFY(vm.isCompleted());
        QVERIFY(!vm.isActive() && !vm.isExpired() && !vm.buyCryptoAgreed());
        QSignalSpy spy(&vm, &DialogViewModel::stateChanged);

        // A change without notification shows nothing; the same value again with notification does nothing.
        vm.setIsExpired(true, false);
        QVERIFY(vm.isExpired());
        // The silent call above already stored true, so this one finds no change and stays quiet
        // although it asks for a notification. A silent change is therefore not announced later by
        // repeating it.
        vm.setIsExpired(true, true);
        QCOMPARE(spy.count(), 0);
        vm.setIsActive(true, false);
        QCOMPARE(spy.count(), 0);
        // Notification is on when the second argument is left out. The value goes from the
        // silently set true to false, which is a real change and the first one the spy sees.
        vm.setIsActive(false);
        QCOMPARE(spy.count(), 1);

        QVERIFY(vm.setBuyCryptoAgreed(true));
        QCOMPARE(spy.count(), 2);
        QVERIFY(vm.setBuyCryptoAgreed(true)); // unchanged: true, no notification
        QCOMPARE(spy.count(), 2);

        // setDefault puts all but isExpired back, silently.
        vm.setIsActive(true);
        // The setIsActive(true) just before notifies. Clearing the spy here leaves only what
        // setDefault itself sends to be counted.
        spy.clear();
        vm.setDefault();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!vm.isActive() && !vm.buyCryptoAgreed() && vm.isExpired());
    }

    // Two completers are set one after the other, and the busy state is one flag for both, not a
    // count of running actions: the first completion clears it, whichever completer is current.
    void overlappingBusyActionsEndAtTheFirstCompletion()
    {
        DialogViewModel vm(nullptr);
        QSignalSpy spy(&vm, &DialogViewModel::stateChanged);
        DialogCompleter* first = vm.createCompleter();
        DialogCompleter* second = vm.createCompleter();
        vm.setCompleter(first);
        QVERIFY(!vm.isCompleted());
        QCOMPARE(spy.count(), 1);
        vm.setCompleter(second);
        QCOMPARE(vm.completer(), second);
        first->complete(); // the earlier action ends while the later one runs
        QVERIFY(vm.isCompleted());
        // The late completion must neither fail nor make the state busy again, though the state
        // was already cleared by the other completer.
        second->complete();
        QVERIFY(vm.isCompleted());
        // One notification came from the first setCompleter. The second one and the two
        // completions together add two more, so one of these three steps is silent.
        QCOMPARE(spy.count(), 3);
    }

    void busyConfirmLocksCloseMarkAndBack()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        DialogViewModel* vm = DialogFixture::viewModel();
        // The flag serves as a marker for the rest of the test: it must survive an error dialog, a
        // failed work and a successful confirm, and fall only when the close mark resets the
        // state.
        vm->setBuyCryptoAgreed(true);
        WorkGate gate;
        auto result = startTask(f.builder->platformSpecific(dialogCase("BusyCase.qml"), {}, gate.options()));
        QTRY_VERIFY(f.item("confirmAction"));
        // The named action is a wrapper; the item that takes the press and carries the loading
        // property is its inner actionButton.
        QQuickItem* confirm = f.item("confirmAction")->findChild<QQuickItem*>(QStringLiteral("actionButton"));

        // A double press starts the work once and makes the dialog state busy; the button spins.
        f.click(confirm);
        // Nothing is waited for between the two presses, so the guard against a second start has
        // to be up as soon as the first press is handled.
        f.click(confirm);
        QCOMPARE(gate.runs, 1);
        QVERIFY(!vm->isCompleted());
        QVERIFY(confirm->property("loading").toBool());

        // Close mark and back do nothing while it runs.
        f.click(f.item("closeMark"));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        // Lets queued work run before the checks that nothing happened; without it a close that
        // was merely queued would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!result->done);

        // An error dialog over it can be closed at once and leaves the busy state alone.
        auto error =
            startTask(f.builder->textDialog({QStringLiteral("An Error Occurred!"), QStringLiteral("x"), false}));
        QTRY_COMPARE(f.builder->openDialogs(), 2);
        QTRY_VERIFY(f.item("closeMark"));
        f.click(f.item("closeMark"));
        QTRY_VERIFY(error->done);
        // A text dialog closed by its mark answers true, the same as its confirm.
        QCOMPARE(error->value, std::optional<bool>(true));
        QVERIFY(!vm->isCompleted());
        QVERIFY(vm->buyCryptoAgreed());

        // When the work fails the busy state still ends, the dialog stays open and the action can run again.
        Q_EMIT gate.released(false);
        QTRY_VERIFY(vm->isCompleted());
        // The error reaches the button through the event loop, so both flags are polled. The next
        // click waits for them, or it could land on a button that still counts as pressed or
        // loading.
        QTRY_VERIFY(!f.item("confirmAction")->property("pressedFlag").toBool());
        QTRY_VERIFY(!confirm->property("loading").toBool());
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!result->done);
        f.click(confirm);
        // One run from the double press and one from this retry make two.
        QCOMPARE(gate.runs, 2);

        // A work that ends well closes the dialog with the confirm's value and leaves the flags as they were.
        Q_EMIT gate.released(true);
        QTRY_VERIFY(result->done);
        // The outer optional tells that the flow has finished, the inner one whether the dialog
        // gave a value. Here both are filled.
        QCOMPARE(*result->value, std::optional<QVariant>(QStringLiteral("confirmed")));
        QVERIFY(vm->isCompleted());
        QVERIFY(vm->buyCryptoAgreed());

        // Not busy: the close mark resets the dialog state and closes without a value.
        auto again = startTask(f.builder->platformSpecific(dialogCase("BusyCase.qml"), {}, gate.options()));
        QTRY_VERIFY(f.item("closeMark"));
        f.click(f.item("closeMark"));
        QTRY_VERIFY(again->done);
        // The outer optional is filled and the inner one empty: the flow ended, but without an
        // answer. A plain empty value would mean it had not ended.
        QCOMPARE(again->value, std::optional<std::optional<QVariant>>(std::optional<QVariant>()));
        QVERIFY(!vm->buyCryptoAgreed());
        QCOMPARE(gate.runs, 2);
    }

    // A busy dialog takes no tap outside and no Esc. Closed from outside while its work runs, it goes, but whoever
    // waits on it goes on only once the work has ended; that end closes nothing else.
    void aBusyDialogEndsWithItsWork()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // This dialog is the witness: if the end of the work closed whatever is on top by then, it
        // would be the one to go.
        auto below = startTask(f.builder->textDialog({QStringLiteral("Below"), QStringLiteral("x"), false}));
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        WorkGate gate;
        auto busy = startTask(f.builder->platformSpecific(dialogCase("BusyCase.qml"), {}, gate.options()));
        // A box with a height has been laid out, so the click and the tap outside that follow land
        // where they are meant to.
        QTRY_VERIFY(f.item("busyKind") && f.item("alertBox")->height() > 0);
        f.click(f.item("confirmAction")->findChild<QQuickItem*>(QStringLiteral("actionButton")));
        QCOMPARE(gate.runs, 1);
        f.tapBarrier();
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(f.builder->openDialogs(), 2);
        QVERIFY(!busy->done);

        // A direct close from code is not held back by the busy state, unlike the tap and the key
        // above. The route leaves the count at once or soon after, while the flow stays
        // unfinished.
        f.builder->closeTopDialog();
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!busy->done);
        Q_EMIT gate.released(true);
        QTRY_VERIFY(busy->done);
        // The work ended well, yet there is no value: the dialog was already closed from outside,
        // and that decides the result.
        QVERIFY(!busy->value->has_value());
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        // Gives a second close, if the end of the work had queued one, the chance to run before
        // the dialog below is checked.
        QCoreApplication::processEvents();
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!below->done);
    }

    // A confirm whose work fails leaves its dialog open with the button usable again; a later success closes it.
    void aFailedConfirmKeepsTheDialogOpen()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        int runs = 0;
        TextDialogOptions options{QStringLiteral("Sure?"), QStringLiteral("x"), false};
        // The co_return below makes this lambda a coroutine, so the throw ends up in the returned
        // task and not in the code that calls it. The captured reference is read before any
        // suspension, and runs outlives the dialog's flow.
        options.actionCallback = [&runs]() -> QCoro::Task<> {
            if (++runs == 1)
                throw std::runtime_error("refused");
            co_return;
        };
        auto result = startTask(f.builder->textDialog(options));
        QTRY_VERIFY(f.item("confirmAction"));
        QQuickItem* confirm = f.item("confirmAction")->findChild<QQuickItem*>(QStringLiteral("actionButton"));
        // A screen reader finds the dialog by its title and names its controls.
        const QStringList faults = unnamedControls(f.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The whole list is compared, so a second item with the dialog role, or a dialog with
        // another name, fails as well.
        QCOMPARE(accessibleNames(f.window(), QAccessible::Dialog), QStringList{QStringLiteral("Sure?")});
        f.click(confirm);
        QTRY_COMPARE(runs, 1);
        QTRY_VERIFY(!f.item("confirmAction")->property("pressedFlag").toBool());
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!result->done);
        QTRY_VERIFY(!confirm->property("loading").toBool());
        f.click(confirm);
        QTRY_VERIFY(result->done);
        // The refused first run and the successful second one. A button that stayed locked after
        // the error would leave this at 1.
        QCOMPARE(runs, 2);
        QCOMPARE(result->value, std::optional<bool>(true));
    }

    // While a dialog shows, a screen reader is given the dialog alone: the page it blocks leaves the reader's view
    // and comes back when it closes.
    void theReaderKeepsToTheDialog()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QQmlComponent page(f.grabber().engine());
        page.setData(R"(
            import QtQuick
            Rectangle {
                width: 80; height: 30; activeFocusOnTab: true
                Accessible.role: Accessible.Button; Accessible.name: "Behind"
            })",
                     QUrl());
        auto* behind = qobject_cast<QQuickItem*>(page.create());
        QVERIFY2(behind, qPrintable(page.errorString()));
        // Only the visual parent is set, which puts the page in the scene but gives it no owner;
        // the test deletes it at the end.
        behind->setParentItem(f.root());
        // Reads the accessible tree afresh on each call, so the checks before, during and after
        // the dialog see the current state.
        const auto buttons = [&f] { return accessibleNames(f.window(), QAccessible::Button); };
        // Proves that the reader does find the page's button without a dialog; otherwise its
        // absence later would mean nothing.
        QVERIFY(buttons().contains(QStringLiteral("Behind")));
        auto result = startTask(f.builder->textDialog({QStringLiteral("Sure?"), QStringLiteral("x"), false}));
        QTRY_VERIFY(f.item("confirmAction"));
        // Waits until the dialog's own buttons are listed. An empty list would also lack "Behind"
        // and let the next check pass too early.
        QTRY_VERIFY(!buttons().isEmpty());
        QVERIFY2(!buttons().contains(QStringLiteral("Behind")), qPrintable(buttons().join(QLatin1Char(','))));
        QCOMPARE(accessibleNames(f.window(), QAccessible::Dialog), QStringList{QStringLiteral("Sure?")});
        f.builder->closeTopDialog();
        QTRY_VERIFY(buttons().contains(QStringLiteral("Behind")));
        delete behind;
    }

    // The page under a dialog is blurred where the renderer runs shaders; the software renderer keeps the dim alone.
    void dialogOverBlurredPage()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QQmlComponent page(f.grabber().engine());
        page.setData(R"(
            import QtQuick
            Grid {
                columns: 8
                Repeater {
                    model: 96
                    Rectangle {
                        required property int index
                        width: 160; height: 60
                        color: index % 3 === 0 ? "#f0a030" : index % 3 === 1 ? "#3070c0" : "#20a070"
                        Text { anchors.centerIn: parent; text: "Page " + parent.index; color: "white"
                               font.pixelSize: 22 }
                    }
                }
            })",
                     QUrl());
        auto* grid = qobject_cast<QQuickItem*>(page.create());
        QVERIFY2(grid, qPrintable(page.errorString()));
        // The object parent owns the grid and deletes it with the root; the item parent on the
        // next line is what makes it show. Either one alone does not do the other's job.
        grid->setParent(f.root());
        grid->setParentItem(f.root());
        auto result =
            startTask(f.builder->textDialog({QStringLiteral("Blurred"), QStringLiteral("Over the page"), false}));
        QTRY_VERIFY(f.item("confirmAction"));
        QQuickItem* blur = f.item("backdropBlur");
        QVERIFY(blur);
        // The expected visibility follows from the backend the test happens to run on, so the same
        // check holds with and without a GPU.
        const bool shaders = f.window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
        QCOMPARE(blur->isVisible(), shaders);
        QTRY_VERIFY(f.item("alertBox")->height() > 0);
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_blurred_page")).isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
    }

    // The blurs build their effect from a file of their own, and only while shown: a wrong address would leave the
    // page unblurred without a word.
    void backdropBlursBuildTheirEffectOnlyWhileShown_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("type");
        QTest::newRow("app bar") << QStringLiteral("Mirvex.Widgets") << QStringLiteral("BackdropBlurLite");
        QTest::newRow("dialog") << QStringLiteral("Mirvex.Dialogs") << QStringLiteral("BackdropBlur");
    }

    void backdropBlursBuildTheirEffectOnlyWhileShown()
    {
        QFETCH(QString, module);
        QFETCH(QString, type);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QQmlComponent component(f.grabber().engine());
        // The blur starts hidden, so the first check can see the loader empty before anything has
        // built the effect.
        component.setData(QStringLiteral("import QtQuick\nimport %1\n%2 { width: 200; height: 100; visible: false }")
                              .arg(module, type)
                              .toUtf8(),
                          QUrl());
        // The item has no parent, so the pointer owns it. Being declared after the fixture and the
        // component, it is destroyed before both, while the engine still lives.
        std::unique_ptr<QQuickItem> blur(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(blur, qPrintable(component.errorString()));
        QQuickItem* loader = nullptr;
        for (QQuickItem* child : blur->childItems()) {
            // The loader's C++ class is private to Qt Quick, so it is recognised by its class name
            // and its item is read as a property.
            if (child->inherits("QQuickLoader"))
                loader = child;
        }
        QVERIFY(loader);
        QVERIFY(!loader->property("item").value<QObject*>());

        blur->setVisible(true);
        // A wrong address for the effect's file shows here: the loader would stay empty and the
        // wait would run out.
        QTRY_VERIFY(loader->property("item").value<QObject*>());
        auto* effect = qobject_cast<QQuickItem*>(loader->property("item").value<QObject*>());
        QVERIFY(effect);
        bool gaussian = false;
        // A type written in QML gets a class name with a generated suffix, hence startsWith.
        // Walking up the base classes also accepts a type that builds on GaussianBlur.
        for (const QMetaObject* m = effect->metaObject(); m && !gaussian; m = m->superClass())
            gaussian = QByteArray(m->className()).startsWith("GaussianBlur");
        QVERIFY(gaussian);
        QCOMPARE(effect->property("deviation").toReal(), 3.0);
        QVERIFY(effect->property("source").value<QObject*>());
        // The effect has to fill the blur, whose width was set to 200 above.
        QCOMPARE(effect->width(), 200.0);

        blur->setVisible(false);
        QTRY_VERIFY(!loader->property("item").value<QObject*>());
    }

    void actionsShareTheRow()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto result = startTask(f.builder->platformSpecific(dialogCase("BusyCase.qml"), {{"actions", 2}}));
        QTRY_VERIFY(f.item("secondAction"));
        QQuickItem* a = f.item("secondAction");
        QQuickItem* b = f.item("confirmAction");
        QTRY_VERIFY(a->width() > 0);
        // One pixel of difference is allowed, since an odd width cannot be halved into whole
        // pixels.
        QVERIFY(qAbs(a->width() - b->width()) <= 1);
        // A third leaves room for padding and the gap: in a box 300 wide each action must be wider
        // than 100, which a button shrunk to its text could miss.
        QVERIFY(a->width() > f.item("alertBox")->width() / 3); // each takes about half of the row
        // Positions are compared in scene coordinates, because each item's own x counts from its
        // parent and the two may have different ones.
        QVERIFY(a->mapToScene({0, 0}).x() < b->mapToScene({0, 0}).x());
        f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
    }

    void closePathsGiveTheKindsResults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // "true", "false", "none", "open"
        // A text dialog has a single answer: its four ways out all give true.
        QTest::newRow("text: confirm") << "text"
                                       << "confirmAction"
                                       << "true";
        QTest::newRow("text: close mark") << "text"
                                          << "closeMark"
                                          << "true";
        QTest::newRow("text: barrier") << "text"
                                       << "barrier"
                                       << "true";
        QTest::newRow("text: back") << "text"
                                    << "escape"
                                    << "true";
        // The too-many-requests dialog also has a single answer, but it is false on each path.
        QTest::newRow("429: okay") << "429"
                                   << "okAction"
                                   << "false";
        QTest::newRow("429: barrier") << "429"
                                      << "barrier"
                                      << "false";
        QTest::newRow("429: close mark") << "429"
                                         << "closeMark"
                                         << "false";
        QTest::newRow("exit: barrier ignored") << "exit"
                                               << "barrier"
                                               << "open";
        QTest::newRow("exit: back button") << "exit"
                                           << "cancelAction"
                                           << "false";
        QTest::newRow("exit: confirm") << "exit"
                                       << "confirmAction"
                                       << "true";
        // The back key gives no value where the back button gives false, so the caller can tell a
        // dismissed question from a refused one.
        QTest::newRow("exit: back key") << "exit"
                                        << "escape"
                                        << "none";
        // Neither the barrier nor the key closes the loading indicator; only the call from its
        // opener does, and that carries no value.
        QTest::newRow("loading: barrier ignored") << "loading"
                                                  << "barrier"
                                                  << "open";
        QTest::newRow("loading: back ignored") << "loading"
                                               << "escape"
                                               << "open";
        QTest::newRow("loading: opener closes") << "loading"
                                                << "closeTop"
                                                << "none";
    }
    void closePathsGiveTheKindsResults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));

        bool done = false;
        // The three kinds return different types. Their answers are brought to this one form,
        // where empty means closed without a value.
        std::optional<QVariant> value;
        std::shared_ptr<AsyncResult<bool>> boolResult;
        std::shared_ptr<AsyncResult<std::optional<bool>>> exitResult;
        std::shared_ptr<AsyncResult<std::optional<QVariant>>> loadingResult;
        // Just one of the three results is set per row; the others stay null, and finished()
        // relies on that to find the one to read.
        if (kind == QLatin1String("text"))
            boolResult = startTask(f.builder->textDialog({QStringLiteral("t"), QStringLiteral("m"), false}));
        else if (kind == QLatin1String("429"))
            boolResult = startTask(f.builder->tooManyRequests());
        else if (kind == QLatin1String("exit"))
            exitResult = startTask(f.builder->confirmExitApp(false));
        else
            loadingResult = startTask(f.builder->loadingIndicator());
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        QTRY_VERIFY(f.item("alertBox") && f.item("alertBox")->height() > 0);

        if (path == QLatin1String("barrier")) {
            f.tapBarrier();
        } else if (path == QLatin1String("escape")) {
            QTest::keyClick(f.window(), Qt::Key_Escape);
        } else if (path == QLatin1String("closeTop")) {
            f.builder->closeTopDialog();
        } else {
            // Any other path is the object name of the item to click.
            QQuickItem* target = f.item(qPrintable(path));
            QVERIFY(target);
            // Actions wrap an inner button that takes the press; an item without one, such as a
            // plain mark, is clicked itself.
            if (QQuickItem* button = target->findChild<QQuickItem*>(QStringLiteral("actionButton")))
                target = button;
            f.click(target);
        }

        auto finished = [&] {
            if (boolResult && boolResult->done) {
                value = *boolResult->value;
                return true;
            }
            if (exitResult && exitResult->done) {
                // This asks whether there is an answer, not whether the answer is true: a false
                // still goes into value, and only a missing one leaves it empty.
                if (*exitResult->value)
                    value = **exitResult->value;
                return true;
            }
            if (loadingResult && loadingResult->done) {
                value = *loadingResult->value;
                return true;
            }
            return false;
        };
        if (expected == QLatin1String("open")) {
            // Staying open can't be waited for, so pending events are run once and then nothing
            // may have finished or closed.
            QCoreApplication::processEvents();
            QVERIFY(!finished());
            QCOMPARE(f.builder->openDialogs(), 1);
            return;
        }
        // Each poll calls finished(), and the call that returns true has also filled value for the
        // comparison below.
        QTRY_VERIFY(done = finished());
        if (expected == QLatin1String("none"))
            QVERIFY(!value.has_value());
        else
            QCOMPARE(value, std::optional<QVariant>(expected == QLatin1String("true")));
        // The result may arrive before the route has left the count, so the count is polled too.
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }

    void noNavigatorCompletesAtOnce()
    {
        // The builder is given no item to open dialogs on. The cast gives the lambda an item
        // pointer as its return type.
        DialogBuilder builder([] { return static_cast<QQuickItem*>(nullptr); });
        auto text = startTask(builder.textDialog({}));
        auto exit = startTask(builder.confirmExitApp(false));
        auto tooMany = startTask(builder.tooManyRequests());
        // Checked without running the event loop: the tasks must be done on return, or callers
        // would hang with no page to show a dialog on.
        QVERIFY(text->done && exit->done && tooMany->done);
        // With nowhere to show, each kind gives what dismissing it would give: true for text, no
        // value for exit, false for too many requests.
        QCOMPARE(text->value, std::optional<bool>(true));
        QVERIFY(!exit->value->has_value());
        QCOMPARE(tooMany->value, std::optional<bool>(false));
    }

    void brokenKindClosesAtOnce()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The pattern takes whatever warning the failed load prints. Qt Test also fails the test
        // if no warning comes, so the load must complain.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        auto result = startTask(f.builder->platformSpecific(dialogCase("Missing.qml"), {}));
        QTRY_VERIFY(result->done);
        QVERIFY(!result->value->has_value());
        QCOMPARE(f.builder->openDialogs(), 0);
    }

    // A route torn down while its flow waits (deleted with its window, or on its own) ends the flow without a value,
    // and nothing its view had queued runs against the gone view.
    void aRouteTornDownEndsItsFlow()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // From here on a warning with any text fails the test, which catches a queued binding or
        // call that still reaches for the deleted view.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        auto loading = startTask(f.builder->loadingIndicator());
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        // Deletes the route directly, past the builder's own close, so the builder has to notice
        // the loss by itself to finish the flow and correct its count.
        delete f.builder->topRoute();
        QTRY_VERIFY(loading->done);
        // The teardown must look like a plain close without a value, not like an exception in the
        // flow.
        QVERIFY(!loading->error);
        QVERIFY(!loading->value->has_value());
        QCOMPARE(f.builder->openDialogs(), 0);
    }

    void newRootPageClosesDialogs()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto exit = startTask(f.builder->confirmExitApp(true));
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        // Signing in or out makes a new root page; every dialog goes with the old pages.
        NavigationManager::instance()->setInitialRoutePath(ScreenConfig::walkthrough());
        // The navigation manager is shared by the process and may hold either path already;
        // setting two different ones makes sure that a change takes place.
        NavigationManager::instance()->setInitialRoutePath(ScreenConfig::login());
        QTRY_VERIFY(exit->done);
        QVERIFY(!exit->value->has_value());
    }

    // Views given for the title and the content stand in for the title text and the message; an info row splits
    // its width 4 to 9 with 4 px between title and value, and a custom title view follows the title.
    void textDialogViewsAndInfoRows()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The plain texts are still filled in, so the hidden titleText and messageText below show
        // that the views win over them.
        TextDialogOptions options{QStringLiteral("Plain title"), QStringLiteral("Plain message"), false};
        options.titleWidget = dialogCase("TitleCase.qml");
        options.contentWidget = dialogCase("InfoRowsCase.qml");
        auto result = startTask(f.builder->textDialog(options));
        QTRY_VERIFY(f.item("amountRow") && f.item("amountRow")->width() > 0);
        QVERIFY(f.item("customTitle")->isVisible());
        QVERIFY(!f.item("titleText")->isVisible());
        QVERIFY(!f.item("messageText")->isVisible());

        QQuickItem* row = f.item("amountRow");
        QQuickItem* value = f.item("amountValue");
        // The 4 px gap comes off first, then the rest is cut into 13 parts. A row 264 wide leaves
        // 260, so the title gets 80 and the value starts at 84.
        const qreal titlePart = (row->width() - 4) * 4 / 13;
        QCOMPARE(qRound(value->mapToItem(row, QPointF(0, 0)).x()), qRound(titlePart + 4));
        QVERIFY(row->findChild<QQuickItem*>(QStringLiteral("infoRowTitleText"))->property("shownText").toString() ==
                QStringLiteral("Amount: "));
        QQuickItem* mark = f.item("addressMark");
        QVERIFY(mark && mark->isVisible());
        const qreal markX = mark->mapToItem(f.item("addressRow"), QPointF(0, 0)).x();
        // The mark must start after some title text and end inside the title's share, with one
        // pixel for rounding. The share was computed from the amount row, so this counts on both
        // rows being equally wide.
        QVERIFY(markX > 0 && markX + mark->width() <= titlePart + 1);
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_text_views_info_rows")).isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
    }

    // The notice stands at the top over everything and takes no input; it goes by itself. Whether a dialog or a
    // later route covers a view.
    void snackbarAndDialogAbove()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QVERIFY(!DialogHelpers::isShowingDialog(f.root()));
        // Having no view counts as being covered, so code whose view is gone does not take itself
        // for the top one.
        QVERIFY(DialogHelpers::isShowingDialog(nullptr));

        // The long shownFor keeps the notice up while its place is measured and the picture is
        // taken.
        QQuickItem* notice = DialogHelpers::showSnackbar(
            f.root(), QStringLiteral("Transaction id copied"),
            {{QStringLiteral("title"), QStringLiteral("Copied")}, {QStringLiteral("shownFor"), 60000}});
        QVERIFY(notice);
        QTRY_VERIFY(notice->property("shown").toBool());
        const QSizeF window = f.window()->size();
        // The top margin is 2% of the window's height: 16 px in a window 800 high.
        QCOMPARE(qRound(notice->y()), qRound(window.height() * 0.02)); // desktop-shaped window
        // The width may reach 40% of the window, plus half a pixel for rounding: 400.5 at most in
        // a window 1000 wide.
        QVERIFY(notice->width() <= window.width() * 0.40 + 0.5);
        QCOMPARE(qRound(notice->x() + notice->width() / 2), qRound(window.width() / 2));
        QVERIFY(!f.grabber().grab(QStringLiteral("snackbar_notice")).isEmpty());
        // A notice is no dialog: the page stays on top.
        QVERIFY(!DialogHelpers::isShowingDialog(f.root()));

        auto text = startTask(f.builder->textDialog({QStringLiteral("Above"), QStringLiteral("Message"), false}));
        QTRY_VERIFY(f.item("confirmAction"));
        QVERIFY(DialogHelpers::isShowingDialog(f.root()));
        QPointer<QQuickItem> firstConfirm = f.item("confirmAction");
        // A view inside the top dialog is not covered by its own dialog; the question is whether
        // something lies above the view asked about.
        QVERIFY(!DialogHelpers::isShowingDialog(firstConfirm));
        auto second = startTask(f.builder->textDialog({QStringLiteral("Second"), QStringLiteral("Message"), false}));
        QTRY_COMPARE(f.builder->openDialogs(), 2);
        // The same button, unchanged, is now covered because a second dialog opened over the
        // first. The lookup by name below finds the button of the new top dialog.
        QVERIFY(DialogHelpers::isShowingDialog(firstConfirm));
        QVERIFY(!DialogHelpers::isShowingDialog(f.item("confirmAction")));
        f.builder->closeTopDialog();
        f.builder->closeTopDialog();
        QTRY_VERIFY(text->done && second->done);
        QVERIFY(!DialogHelpers::isShowingDialog(f.root()));

        // The notice deletes itself once its time is over, so the caller must not keep a plain
        // pointer. The guarded one turns null then, which is what the wait looks for.
        QPointer<QQuickItem> shortNotice =
            DialogHelpers::showSnackbar(f.root(), QStringLiteral("Short"),
                                        {{QStringLiteral("shownFor"), 10}, {QStringLiteral("slideDuration"), 10}});
        QVERIFY(shortNotice);
        QTRY_VERIFY(!shortNotice);
    }

    // Takes one picture per kind. Each dialog is closed and its flow finished before the next
    // opens, so no picture shows two of them.
    void screenshots()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto text = startTask(f.builder->textDialog(
            {QStringLiteral("An Error Occurred!"), QStringLiteral("Insufficient balance for this order."), false}));
        // Waits for the message to have a height, so the picture is not taken before the text is
        // laid out.
        QTRY_VERIFY(f.item("messageText") && f.item("messageText")->height() > 0);
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_text_error")).isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(text->done);

        auto tooMany = startTask(f.builder->tooManyRequests());
        QTRY_VERIFY(f.item("description") && f.item("description")->height() > 0);
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_too_many_requests")).isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(tooMany->done);

        auto exit = startTask(f.builder->confirmExitApp(false));
        QTRY_VERIFY(f.item("confirmAction"));
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_confirm_exit")).isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(exit->done);
    }
};

// The classes with Q_OBJECT are declared in this source file and not in a header, so their
// generated code is included below, after the full definitions.
MIRVEX_TEST(TestDialogFrame)
#include "tst_dialog_frame.moc"
