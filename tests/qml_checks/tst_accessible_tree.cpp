#include "accessible_tree.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace mirvex::test;

// The walker itself, over the kit's pressable widgets: it must flag what a screen reader cannot name or press.
class TestAccessibleTree : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void flagsAnUnnamedPressable()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            Item { Rectangle { width: 40; height: 40; Accessible.role: Accessible.Button } })",
                                              {200, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        const QStringList faults = unnamedControls(grabber.window());
        QVERIFY2(faults.join(QLatin1Char('\n')).contains(QStringLiteral("without a name")),
                 qPrintable(faults.join(',')));
    }
};

MIRVEX_TEST(TestAccessibleTree)
#include "tst_accessible_tree.moc"
