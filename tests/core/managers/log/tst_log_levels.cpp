/*
 * Checks the log level table and the pretty printer that uses it. The data-driven test sends each
 * row's level through the application's severity, label and text helpers, then casts the same
 * integer to the package's enum, so both enums are held to one numbering. The remaining tests look
 * at the sign of a comparison and at the exact borders, box rules and content lines of the
 * printer. None of them needs a running logger or shared state.
 */
#include "core/managers/log/custom_pretty_printer.h"
#include "core/managers/log/log_level.h"
#include "packages/log_manager/log_levels.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

class TestLogLevels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void table_data()
    {
        // Levels travel as plain integers so that table() can cast one value to either enum.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("label");
        QTest::newRow("all") << int(LogLevel::all) << 1000 << QStringLiteral("🔄");
        QTest::newRow("trace") << int(LogLevel::trace) << 600 << QStringLiteral("🔍");
        QTest::newRow("debug") << int(LogLevel::debug) << 500 << QStringLiteral("🐛");
        QTest::newRow("info") << int(LogLevel::info) << 400 << QStringLiteral("ℹ️");
        QTest::newRow("warning") << int(LogLevel::warning) << 300 << QStringLiteral("⚠️");
        QTest::newRow("error") << int(LogLevel::error) << 200 << QStringLiteral("❌");
        QTest::newRow("fatal") << int(LogLevel::fatal) << 100 << QStringLiteral("💣");
        QTest::newRow("off") << int(LogLevel::off) << 0 << QStringLiteral("🚫");
    }
    void table()
    {
        QFETCH(int, level);
        QFETCH(int, severity);
        QFETCH(QString, label);
        const auto l = static_cast<LogLevel>(level);
        QCOMPARE(logLevelSeverity(l), severity);
        QCOMPARE(logLevelLabel(l), label);
        // The colour is taken from logLevelColour() itself, so this checks the layout of the text
        // and not which colour a level has.
        QCOMPARE(logLevelToString(l),
                 QStringLiteral("LogLevel(%1, %2, %3)").arg(severity).arg(label).arg(logLevelColour(l)));
        // The package's twin keeps the same order and marks.
        const auto p = static_cast<log_manager::LogLevels>(level);
        QCOMPARE(log_manager::logLevelsSeverity(p), severity);
        QCOMPARE(log_manager::logLevelsLabel(p), label);
    }

    void severityFallsFromAllToOff()
    {
        // The sign follows the severity numbers: all (1000) against trace (600) is positive, error
        // (200) against warning (300) is negative.
        QVERIFY(compareLogLevels(LogLevel::all, LogLevel::trace) > 0);
        QVERIFY(compareLogLevels(LogLevel::error, LogLevel::warning) < 0);
        QCOMPARE(compareLogLevels(LogLevel::info, LogLevel::info), 0);
    }

    void printerBordersAndBoxes()
    {
        const DefaultPrettyPrinter printer;
        QCOMPARE(printer.lineLength(), 100);
        // One corner and 99 line characters add up to the 100 of lineLength().
        QCOMPARE(printer.topBorder(), QStringLiteral("┌") + QString(99, QChar(0x2500)));
        QCOMPARE(printer.middleBorder(), QStringLiteral("├") + QString(99, QChar(0x2504)));
        QCOMPARE(printer.bottomBorder(), QStringLiteral("└") + QString(99, QChar(0x2500)));
        QVERIFY(printer.includesBox(LogLevel::debug) && printer.includesBox(LogLevel::off));

        CustomPrettyPrinter::Settings s;
        s.noBoxingByDefault = true;
        s.excludeBox.insert(LogLevel::error, false); // false: boxed after all
        s.excludeBox.insert(LogLevel::info, true);
        const CustomPrettyPrinter custom(s);
        // Debug has no entry in excludeBox, so noBoxingByDefault decides for it; an entry
        // overrides that default.
        QVERIFY(!custom.includesBox(LogLevel::debug));
        QVERIFY(custom.includesBox(LogLevel::error));
        QVERIFY(!custom.includesBox(LogLevel::info));

        const QStringList lines = printer.log(LogEvent{
            LogLevel::error, QStringLiteral("boom"), QStringLiteral("E"), QStringLiteral("#0 main at app.cpp:1"), {}});
        // The borders are checked by position and the content by presence, so other lines may
        // stand between them.
        QCOMPARE(lines.first(), printer.topBorder());
        QCOMPARE(lines.last(), printer.bottomBorder());
        QVERIFY(lines.contains(QStringLiteral("│ ❌ boom")));
        QVERIFY(lines.contains(QStringLiteral("│ #0 main at app.cpp:1")));
    }
};

MIRVEX_TEST(TestLogLevels)
#include "tst_log_levels.moc"
