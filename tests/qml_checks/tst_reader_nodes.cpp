#include "find_item.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace mirvex::test;

namespace {

// Everything the accessibility layer is told while a test runs, as text, for checking that a secret never goes out.
QStringList g_events;

void recordEvent(QAccessibleEvent* event)
{
    QString line = QString::number(int(event->type()), 16);
    if (event->type() == QAccessible::TextUpdated) {
        auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        line += QLatin1Char(' ') + update->textInserted() + QLatin1Char('|') + update->textRemoved();
    } else if (event->type() == QAccessible::TextInserted) {
        line += QLatin1Char(' ') + static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::TextRemoved) {
        line += QLatin1Char(' ') + static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
    } else if (event->type() == QAccessible::ValueChanged) {
        line += QLatin1Char(' ') + static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    } else if (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged) {
        if (QAccessibleInterface* node = event->accessibleInterface())
            line += QLatin1Char(' ') + node->text(QAccessible::Name) + QLatin1Char('|') +
                    node->text(QAccessible::Description);
    }
    g_events << line;
}

// Every text a reader can get from a node: its name, description, value, help and its text interface's whole text.
QStringList everyText(QAccessibleInterface* node)
{
    QStringList texts;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
        texts << node->text(t);
    if (QAccessibleTextInterface* text = node->textInterface()) {
        texts << text->text(0, text->characterCount());
        int start = 0;
        int end = 0;
        texts << text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    }
    return texts;
}

} // namespace

// The screen reader's view of the kit's own fields and texts.
class TestReaderNodes : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // A masked password field gives a reader its mask at most, never the typed text: not through its value, its
    // text, its name nor the change events of its typing; shown by the eye button, it reads as typed.
    void maskedFieldKeepsItsText()
    {
        QAccessible::setActive(true);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Widgets
            Item {
                ObscuredTextFormField { objectName: "password"; width: 400; labelText: "form_fields_password_label" }
            })",
                                              {600, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* field = findItem(root, QStringLiteral("password"));
        auto* input = field->property("input").value<QQuickItem*>();
        QVERIFY(input);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(input);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::EditableText);

        g_events.clear();
        QAccessible::installUpdateHandler(recordEvent);
        input->forceActiveFocus();
        for (const char c : QByteArrayLiteral("Secret-42"))
            QTest::keyClick(grabber.window(), c);
        QAccessible::installUpdateHandler(nullptr);
        QTRY_COMPARE(input->property("text").toString(), QStringLiteral("Secret-42"));

        QVERIFY(node->state().passwordEdit);
        const QStringList texts = everyText(node);
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QLatin1String("Sec")), qPrintable(texts.join(QLatin1Char(','))));
        for (const QString& event : std::as_const(g_events))
            QVERIFY2(!event.contains(QLatin1String("Sec")) && !event.contains(QLatin1Char('4')), qPrintable(event));

        // Shown: the reader reads what the user sees.
        QMetaObject::invokeMethod(field, "changeVisibility");
        QTRY_VERIFY(!node->state().passwordEdit);
        QCOMPARE(node->text(QAccessible::Value), QStringLiteral("Secret-42"));
        // And masked again, the mask only.
        QMetaObject::invokeMethod(field, "changeVisibility");
        QTRY_VERIFY(node->state().passwordEdit);
        QVERIFY(!node->text(QAccessible::Value).contains(QLatin1String("Sec")));
        // The eye button inside the field stays in the reader's tree, below the field.
        QAccessibleInterface* eye =
            QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("visibilityButton")));
        QVERIFY(eye);
        QVERIFY(node->indexOfChild(eye) >= 0);
        QCOMPARE(eye->parent(), node);
    }

    // A plain text is one node with nothing below it: its press area, hidden while the text is not clickable, was
    // listed under it as a second, hidden link of the same name. A clickable text is read once, as its link.
    void aTextIsReadOnce()
    {
        QAccessible::setActive(true);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Widgets
            Item {
                BaseText { objectName: "plain"; text: "Price"; translated: false }
                BaseText { objectName: "link"; y: 40; text: "Open"; translated: false; clickAction: () => {} }
                NotFittedText { objectName: "wrapped"; y: 80; width: 200; text: "Volume"; translated: false }
            })",
                                              {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("plain")));
        QVERIFY(plain);
        QCOMPARE(plain->role(), QAccessible::StaticText);
        QCOMPARE(plain->childCount(), 0);

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(grabber.window());
        QVERIFY(window);
        const auto nodesNamed = [window](const QString& name) {
            int found = 0;
            std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
                for (int i = 0; i < node->childCount(); ++i) {
                    QAccessibleInterface* child = node->child(i);
                    if (!child)
                        continue;
                    found += child->text(QAccessible::Name) == name ? 1 : 0;
                    walk(child);
                }
            };
            walk(window);
            return found;
        };
        QCOMPARE(nodesNamed(QStringLiteral("Price")), 1);
        QCOMPARE(nodesNamed(QStringLiteral("Open")), 1);
        QCOMPARE(nodesNamed(QStringLiteral("Volume")), 1);
    }

    // The kit's nodes by role and state: a plain label is static text a reader does not offer as a stop; the
    // terms box is a check box that says whether it is checked; a dialog frame is a modal dialog.
    void nodesByRoleAndState()
    {
        QAccessible::setActive(true);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import QtQuick.Layouts
            import Mirvex.Widgets
            import Mirvex.Dialogs
            Item {
                // As Qt Quick makes every text item a node once a reader is active.
                Text { objectName: "label"; text: "Price"; Accessible.role: Accessible.StaticText; Accessible.name: text }
                CustomCheckbox { objectName: "box"; y: 40; accessibleName: "I agree" }
                DialogFrame {
                    objectName: "frame"; y: 100; width: 600; height: 300; showClose: false
                    accessibleName: "Notice"
                    contentData: [ Text { objectName: "body"; text: "Session ended"; Accessible.role: Accessible.StaticText } ]
                }
            })",
                                              {800, 500});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("label")));
        QVERIFY(label);
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Price"));
        QVERIFY(!label->state().focusable);

        QQuickItem* boxItem = findItem(root, QStringLiteral("box"));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(boxItem);
        QVERIFY(box);
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("I agree"));
        QVERIFY(box->state().checkable && !box->state().checked);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          boxItem->mapToScene(QPointF(boxItem->width() / 2, boxItem->height() / 2)).toPoint());
        QTRY_VERIFY(boxItem->property("checked").toBool());
        QVERIFY(box->state().checked);

        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("frame")));
        QVERIFY(frame);
        QCOMPARE(frame->role(), QAccessible::Dialog);
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Notice"));
        QVERIFY(frame->state().modal);
        QTRY_COMPARE(frame->text(QAccessible::Description), QStringLiteral("Session ended"));
        // Its body is read inside it.
        QAccessibleInterface* body = QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("body")));
        QVERIFY(body);
        QAccessibleInterface* up = body->parent();
        while (up && up != frame && up->role() != QAccessible::Window)
            up = up->parent();
        QCOMPARE(up, frame);
    }

    // A press area reads as unavailable, and is no stop, when it is switched off itself or when the control it
    // fills is; otherwise it is on offer.
    void pressAreaReadsDisabledWhenSwitchedOff_data()
    {
        QTest::addColumn<bool>("ownEnabled");
        QTest::addColumn<bool>("controlEnabled");
        QTest::newRow("on") << true << true;
        QTest::newRow("itself off") << false << true;
        QTest::newRow("control off") << true << false;
    }

    void pressAreaReadsDisabledWhenSwitchedOff()
    {
        QFETCH(bool, ownEnabled);
        QFETCH(bool, controlEnabled);
        QAccessible::setActive(true);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Widgets
            Item {
                property bool ownEnabled: true
                property bool controlEnabled: true
                Rectangle {
                    width: 120; height: 40
                    enabled: parent.controlEnabled
                    PressArea { objectName: "press"; name: "Send"; enabled: parent.parent.ownEnabled }
                }
            })",
                                              {300, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        root->setProperty("ownEnabled", ownEnabled);
        root->setProperty("controlEnabled", controlEnabled);
        QAccessibleInterface* press = QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("press")));
        QVERIFY(press);
        QCOMPARE(press->text(QAccessible::Name), QStringLiteral("Send"));
        const bool on = ownEnabled && controlEnabled;
        QCOMPARE(bool(press->state().disabled), !on);
        QCOMPARE(bool(press->state().focusable), on);
        QCOMPARE(press->actionInterface()->actionNames().isEmpty(), !on);
    }
};

MIRVEX_TEST(TestReaderNodes)
#include "tst_reader_nodes.moc"
