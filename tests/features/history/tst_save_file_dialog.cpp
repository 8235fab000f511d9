#include "../../core/network/async_result.h"
#include "test_base.h"
#include "test_registry.h"

#include "features/history/helpers/qml_save_file_dialog.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// The system's save dialog over the app's window.
class TestSaveFileDialog : public TestBase
{
    Q_OBJECT

    static QPointer<QQuickWindow> openWindow(QQmlEngine& engine)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 640; height: 480; visible: true }", QUrl());
        QPointer<QQuickWindow> window = qobject_cast<QQuickWindow*>(component.create());
        if (!window)
            return window;
        window->requestActivate();
        if (!QTest::qWaitForWindowExposed(window, 30000))
            return {};
        return window;
    }

    // The texts of the buttons shown below `item`.
    static QStringList buttonTexts(QQuickItem* item)
    {
        QStringList out;
        if (!item || !item->isVisible())
            return out;
        if (item->inherits("QQuickAbstractButton"))
            out << item->property("text").toString();
        for (QQuickItem* child : item->childItems())
            out << buttonTexts(child);
        return out;
    }

private Q_SLOTS:
    // A save is accepted with "Save", not "Open".
    void acceptButtonSaysSave()
    {
        QQmlEngine engine;
        QPointer<QQuickWindow> window = openWindow(engine);
        QVERIFY(window);
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow*>(window.data()));
        QmlSaveFileDialog dialogs;
        auto choice = startTask(dialogs.saveFilePath(QStringLiteral("Export"), QStringLiteral("history.csv")));
        QTRY_VERIFY_WITH_TIMEOUT(buttonTexts(window->contentItem()).contains(QStringLiteral("Save")), 20000);
        QVERIFY(!buttonTexts(window->contentItem()).contains(QStringLiteral("Open")));
        delete window.data();
        QTRY_VERIFY(choice->done);
    }

    // The window goes while the dialog waits for an answer: the choice ends as cancelled instead of waiting for
    // ever, and the dialog goes with the window.
    void aWindowGoingEndsTheChoice()
    {
        // The dialog's own implementation loads (its modules are installed).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("FileDialog|not installed")));
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 640; height: 480; visible: true }", QUrl());
        QPointer<QQuickWindow> window = qobject_cast<QQuickWindow*>(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window, 30000));
        // The dialog opens over the focused window.
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow*>(window.data()));

        QmlSaveFileDialog dialogs;
        auto choice = startTask(dialogs.saveFilePath(QStringLiteral("Export"), QStringLiteral("history.csv")));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!choice->done);
        delete window.data();
        QTRY_VERIFY(choice->done);
        QVERIFY(!choice->error);
        QVERIFY(!choice->value->has_value());
    }
};

MIRVEX_TEST(TestSaveFileDialog)
#include "tst_save_file_dialog.moc"
