/*
 * Checks that a focused control is activated once per key press, by Return as well as by the
 * keypad's Enter. The data function crosses five control snippets with the two keys, which makes
 * ten rows. The test splices a snippet into a small scene, focuses the control and clicks the key
 * twice. Each snippet counts its activations in the root's "pressed" property, which the test
 * reads back.
 */
#include "find_item.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace mirvex::test;

// Return and the keypad's Enter press the focused control, whichever kind it is: Qt's own buttons (a page's tabs,
// the file dialog's buttons, check boxes) as much as the kit's controls that listen for Return alone.
class TestReturnKey : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void pressesTheFocusedControl_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("key");
        // Each snippet has to name its control "control", so the test can find it, and raise
        // root.pressed on activation. The single quotes are valid QML and spare escaping in the
        // C++ strings.
        const QList<QPair<const char*, QByteArray>> controls{
            {"tab", "TabBar { TabButton { objectName: 'control'; text: 'Tab'; onClicked: root.pressed++ } }"},
            {"button", "Button { objectName: 'control'; text: 'Save'; onClicked: root.pressed++ }"},
            {"check box", "CheckBox { objectName: 'control'; text: 'Keep'; onToggled: root.pressed++ }"},
            {"kit press area", "Rectangle { width: 80; height: 30; PressArea { objectName: 'control'; name: 'Go';"
                               " onActivated: root.pressed++ } }"},
            {"item with a Return handler", "Rectangle { objectName: 'control'; width: 80; height: 30;"
                                           " activeFocusOnTab: true; Keys.onReturnPressed: root.pressed++ }"},
        };
        for (const auto& [name, qml] : controls) {
            QTest::addRow("%s, Return", name) << qml << int(Qt::Key_Return);
            QTest::addRow("%s, keypad Enter", name) << qml << int(Qt::Key_Enter);
        }
    }
    void pressesTheFocusedControl()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            import Mirvex.Widgets
            Item {
                id: root
                property int pressed: 0
                )" + control + R"(
            })",
                                              {300, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* item = findItem(root, QStringLiteral("control"));
        QVERIFY(item);
        // Key events go to the item with active focus, so without this the clicks would never
        // reach the control.
        item->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(item->hasActiveFocus());
        // Qt marks keys from the number pad with KeypadModifier, so the Enter rows send it as a
        // real keypad would.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(grabber.window(), Qt::Key(key), modifiers);
        QTRY_COMPARE(root->property("pressed").toInt(), 1);
        // Once a press, not once for the press and once for the release.
        QTest::keyClick(grabber.window(), Qt::Key(key), modifiers);
        // The count is not reset between clicks: 2 means the second click added exactly one.
        QTRY_COMPARE(root->property("pressed").toInt(), 2);
    }
};

MIRVEX_TEST(TestReturnKey)
#include "tst_return_key.moc"
