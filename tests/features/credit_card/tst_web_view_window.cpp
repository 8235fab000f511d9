/*
 * Checks that a script started through QmlWebViewWindow ends its task however the wait ends. A
 * small QML window with a runScript function and a scriptFinished signal takes the browser's
 * place, and each data row plays one ending. The task must be pending before that ending and
 * finished after it, with the page's value or an invalid QVariant.
 */
#include "core/managers/web_view/web_view_windows.h"
#include "test_registry.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace mirvex;

// A separate web-view window's script wait, with a plain window standing in for the browser page.
class TestWebViewWindow : public QObject
{
    Q_OBJECT

    enum class Ending
    {
        Answer,
        WindowCloses,
        WindowGoes,
        HandleGoes
    };

private Q_SLOTS:
    // However the wait ends, the script's task ends: a page that navigates away never answers, and a wait that
    // outlived its window kept its frame and every caller's frame for ever.
    void scriptWaitEnds_data()
    {
        QTest::addColumn<int>("ending");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("the page answers") << int(Ending::Answer) << QVariant(42);
        QTest::newRow("the window is closed") << int(Ending::WindowCloses) << QVariant();
        QTest::newRow("the window is destroyed") << int(Ending::WindowGoes) << QVariant();
        QTest::newRow("the handle is released") << int(Ending::HandleGoes) << QVariant();
    }
    void scriptWaitEnds()
    {
        QFETCH(int, ending);
        QFETCH(QVariant, expected);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n"
                          "Window { width: 100; height: 100; signal scriptFinished(var result)\n"
                          "  property string lastScript\n"
                          "  function runScript(script: string): void { lastScript = script } }",
                          QUrl());
        // The QPointer turns null when the window is destroyed, so the delete at the end does
        // nothing after the row that already destroyed it.
        QPointer<QQuickWindow> window = qobject_cast<QQuickWindow*>(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        window->show();
        auto handle = std::make_unique<QmlWebViewWindow>(window, 1);

        bool done = false;
        // Starts as a text no row expects, so an untouched result cannot pass for the invalid
        // QVariant.
        QVariant result(QStringLiteral("unset"));
        auto task = handle->runScript(QStringLiteral("1 + 1"));
        task.then([&](const QVariant& value) {
            result = value;
            done = true;
        });
        // The script has reached the page before any ending is played, so the rows test the wait
        // and not the start.
        QCOMPARE(window->property("lastScript").toString(), QStringLiteral("1 + 1"));
        QVERIFY(!done);

        switch (Ending(ending)) {
        case Ending::Answer:
            QMetaObject::invokeMethod(window, "scriptFinished", Q_ARG(QVariant, QVariant(42)));
            break;
        case Ending::WindowCloses:
            handle->close();
            break;
        case Ending::WindowGoes:
            delete window.data();
            break;
        case Ending::HandleGoes:
            handle.reset();
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QCOMPARE(result, expected);
        // The handle goes before the window it refers to; where a row has already released it,
        // this has no effect.
        handle.reset();
        delete window.data();
    }
};

MIRVEX_TEST(TestWebViewWindow)
#include "tst_web_view_window.moc"
