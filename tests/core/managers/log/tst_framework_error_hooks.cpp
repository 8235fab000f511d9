/*
 * Tests FrameworkErrorHooks in two ways: by calling its entry points directly, and by installing
 * it and sending messages through Qt's logging. The entry points take a callback that passes the
 * error on, and counting its calls beside the log entries tells dropped, passed on and logged
 * errors apart. Installing changes state for the whole process, so those tests uninstall before
 * their first check, because a failed check returns early.
 */
#include "core/managers/log/framework_error_hooks.h"
#include "log_test_fixtures.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Expected to be dropped in any letter case and also when it is part of a longer message.
const QString kKeyEvent =
    QStringLiteral("A KeyDownEvent is dispatched, but the state shows that the physical key is already pressed.");

} // namespace

class TestFrameworkErrorHooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ignoredTextIsDropped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("as is") << kKeyEvent;
        QTest::newRow("upper case") << kKeyEvent.toUpper();
        QTest::newRow("lower case inside other text")
            << QStringLiteral("Error: ") + kKeyEvent.toLower() + QStringLiteral(" (x)");
    }
    void ignoredTextIsDropped()
    {
        QFETCH(QString, text);
        RecordingLogManager log;
        const FrameworkErrorHooks hooks(&log);
        int passedOn = 0;
        hooks.onFrameworkError(FrameworkErrorDetails{text, std::nullopt, false}, [&] { ++passedOn; });
        // A dropped text still returns true, so it counts as handled although neither the callback
        // nor the log saw it.
        QVERIFY(hooks.onPlatformError(text, std::nullopt, [&] { ++passedOn; }));
        QCOMPARE(passedOn, 0);
        QVERIFY(log.calls.empty());
    }

    void frameworkErrorIsLoggedThenPassedOn()
    {
        RecordingLogManager log;
        const FrameworkErrorHooks hooks(&log);
        // The callback notes how many entries the log holds when it runs: previous:1 means logging
        // came first, previous:0 would mean the reverse.
        std::vector<QString> order;
        hooks.onFrameworkError(
            FrameworkErrorDetails{QStringLiteral("TypeError: x is null"), QStringLiteral("Main.qml:3"), false},
            [&] { order.push_back(QStringLiteral("previous:") + QString::number(log.calls.size())); });
        QCOMPARE(log.calls.size(), size_t(1));
        QCOMPARE(log.calls[0].message, QStringLiteral("Framework Error: TypeError: x is null"));
        QCOMPARE(log.calls[0].error, std::optional<QString>(QStringLiteral("TypeError: x is null")));
        QCOMPARE(log.calls[0].stackTrace, std::optional<QString>(QStringLiteral("Main.qml:3")));
        QVERIFY(log.calls[0].reportError);
        QCOMPARE(order, std::vector<QString>{QStringLiteral("previous:1")}); // passed on after logging
    }

    void silentFrameworkErrorIsPassedOnNotLogged()
    {
        RecordingLogManager log;
        const FrameworkErrorHooks hooks(&log);
        int passedOn = 0;
        // The true in the last field marks the error as silent, which keeps it out of the log but
        // not from the callback.
        hooks.onFrameworkError(FrameworkErrorDetails{QStringLiteral("minor"), std::nullopt, true}, [&] { ++passedOn; });
        QCOMPARE(passedOn, 1);
        QVERIFY(log.calls.empty());
    }

    void platformErrorIsLoggedAndHandled()
    {
        RecordingLogManager log;
        const FrameworkErrorHooks hooks(&log);
        int passedOn = 0;
        // Unlike the ignored text, this error reaches both the callback and the log, and the
        // result is true as well.
        QVERIFY(hooks.onPlatformError(QStringLiteral("bad_alloc"), QStringLiteral("#0 f"), [&] { ++passedOn; }));
        QCOMPARE(passedOn, 1);
        QCOMPARE(log.calls.size(), size_t(1));
        QCOMPARE(log.calls[0].message, QStringLiteral("Platform Dispatcher Error: bad_alloc"));
        QCOMPARE(log.calls[0].stackTrace, std::optional<QString>(QStringLiteral("#0 f")));
    }

    // Of the four messages one is logged: the second is the ignored text, the third has a category
    // other than qml, and the fourth comes after uninstall.
    void qmlWarningsReachTheLogThroughTheMessageHandler()
    {
        RecordingLogManager log;
        FrameworkErrorHooks::install(&log);
        QMessageLogger("qrc:/qt/qml/Mirvex/App/Main.qml", 12, nullptr, "qml")
            .warning("ReferenceError: foo is not defined");
        // Passed as an argument to %s, so the text itself is not read as a format string.
        QMessageLogger("qrc:/qt/qml/Mirvex/App/Main.qml", 13, nullptr, "qml")
            .warning("%s", kKeyEvent.toUtf8().constData());
        QMessageLogger(nullptr, 0, nullptr, "mirvex.other").warning("not from QML");
        // The hooks were given a pointer to the local log, so they must be removed before it goes
        // out of scope.
        FrameworkErrorHooks::uninstall(&log);
        QVERIFY(!FrameworkErrorHooks::isInstalledFor(&log));
        QMessageLogger("x.qml", 1, nullptr, "qml").warning("after uninstall");
        QCOMPARE(log.calls.size(), size_t(1));
        QCOMPARE(log.calls[0].message, QStringLiteral("Framework Error: ReferenceError: foo is not defined"));
    }

    // Qt's own start-up notes never reach the console; everything else still does.
    void qtNoiseIsDroppedBeforeTheConsole()
    {
        // Static because a lambda used as a plain function pointer cannot capture. It keeps its
        // content between runs, hence the clear.
        static QStringList printed;
        printed.clear();
        // Installed before the hooks, so it receives what they pass on. The two are removed in
        // reverse order, the hooks first and then this handler.
        const QtMessageHandler before = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { printed.append(text); });
        RecordingLogManager log;
        FrameworkErrorHooks::install(&log);
        // Messages one and two are dropped. Three shares its category with two but is a warning,
        // and four shares its wording with one but names another type; both must get through, so
        // neither category nor phrase alone may decide.
        QMessageLogger().warning("QWebEngineLoadingInfo is neither a QObject, nor default- and copy-constructible. "
                                 "You should not use it as a QML type.");
        QMessageLogger(nullptr, 0, nullptr, "qt.webenginecontext").info("GL Type: desktop");
        QMessageLogger(nullptr, 0, nullptr, "qt.webenginecontext").warning("the engine could not start");
        QMessageLogger().warning("MyType is neither a QObject, nor default- and copy-constructible.");
        FrameworkErrorHooks::uninstall(&log);
        qInstallMessageHandler(before);
        QCOMPARE(printed,
                 (QStringList{QStringLiteral("the engine could not start"),
                              QStringLiteral("MyType is neither a QObject, nor default- and copy-constructible.")}));
        QVERIFY(log.calls.empty());
    }
};

MIRVEX_TEST(TestFrameworkErrorHooks)
#include "tst_framework_error_hooks.moc"
