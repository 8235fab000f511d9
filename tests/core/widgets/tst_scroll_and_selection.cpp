#include "core/widgets/scroll/focus_scroller.h"
#include "core/widgets/scroll/scroll_helpers.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "test_registry.h"
#include "widget_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// A scroll frame 300 px high over 2000 px of content; the row at 1200 (100 px high) stands under "summary".
const QByteArray kScrollPage = R"(
    import QtQuick
    import Mirvex.Widgets
    Item {
        BaseSingleChildScrollView {
            objectName: "scroll"
            width: 400; height: 300
            Column {
                width: 400
                Rectangle { width: 400; height: 1200; color: "#203040" }
                Rectangle {
                    id: target
                    objectName: "target"; width: 400; height: 100; color: "orange"
                    Component.onCompleted: ScrollHelpers.registerKey(target, "summary")
                }
                Rectangle { width: 400; height: 700; color: "#405060" }
            }
        }
    })";

// Twenty rows that take Tab, 100 px each, in a frame 300 px high.
const QByteArray kFocusPage = R"(
    import QtQuick
    Flickable {
        objectName: "scroll"
        width: 400; height: 300
        contentHeight: rows.height
        Column {
            id: rows
            width: 400
            Repeater {
                model: 20
                Rectangle {
                    required property int index
                    objectName: "row" + index
                    width: 400; height: 100
                    activeFocusOnTab: true
                    color: activeFocus ? "orange" : "#203040"
                }
            }
        }
    })";

// A list 300 px high of twenty rows 80 px high, each with a button in its middle that takes Tab and the arrows.
const QByteArray kButtonRows = R"(
    import QtQuick
    ListView {
        id: list
        objectName: "list"
        width: 400; height: 300
        clip: true
        model: 20
        delegate: Item {
            id: row
            required property int index
            objectName: "row" + index
            width: 400; height: 80
            Rectangle {
                objectName: "button" + row.index
                x: 300; y: 25; width: 80; height: 30
                activeFocusOnTab: true
                color: activeFocus ? "orange" : "#203040"
                Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
    })";

// Menu rows live in the window's overlay, not under the text.
QQuickItem* findAnywhere(QQuickWindow* window, const char* name)
{
    QQuickItem* top = window->contentItem();
    while (top->parentItem())
        top = top->parentItem();
    QList<QQuickItem*> queue{top};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (item->objectName() == QLatin1String(name))
            return item;
        if (auto* found = item->findChild<QQuickItem*>(QLatin1String(name)))
            return found;
        queue << item->childItems();
    }
    return nullptr;
}

} // namespace

// Scrolling a keyed view into place, dragging scroll views with the mouse, and the copy menu of selectable texts.
class TestScrollAndSelection : public QObject
{
    Q_OBJECT
    std::unique_ptr<ThemeFixture> m_theme;

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = std::make_unique<ThemeFixture>();
        setWindowSize(400, 800);
    }
    void cleanupTestCase() { m_theme.reset(); }

    void scrollTargets_data()
    {
        QTest::addColumn<double>("alignment");
        QTest::addColumn<double>("contentY");
        QTest::newRow("leading edge") << 0.0 << 1200.0;
        QTest::newRow("centre") << 0.5 << 1100.0;
        QTest::newRow("trailing edge") << 1.0 << 1000.0;
    }
    void scrollTargets()
    {
        QFETCH(double, alignment);
        QFETCH(double, contentY);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(kScrollPage, {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* scroll = namedChild(root, "scroll");
        ScrollHelpers::instance()->scrollTo(QStringLiteral("summary"), alignment);
        QTRY_COMPARE(scroll->property("contentY").toDouble(), contentY);
        // A key no view holds changes nothing.
        ScrollHelpers::instance()->scrollTo(QStringLiteral("nobody"));
        QCOMPARE(scroll->property("contentY").toDouble(), contentY);
    }

    // The scroll range bounds the target: near the end the view stops at the last full page.
    void targetOffsetStaysInRange()
    {
        QCOMPARE(ScrollHelpers::targetOffset(1900, 100, 300, 0, 0, 1700), 1700.0);
        QCOMPARE(ScrollHelpers::targetOffset(50, 100, 300, 1, 0, 1700), 0.0);
        QCOMPARE(ScrollHelpers::targetOffset(50, 100, 300, 0, 0, -10), 0.0);
    }

    // Tab onto a row below the fold scrolls it into view with a margin, the last row stops the frame at its end,
    // and Shift+Tab back up scrolls up again; a row already shown moves nothing.
    void focusedRowIsScrolledIntoView()
    {
        FocusScroller::install();
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(kFocusPage, {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        QQuickItem* scroll = root;
        const auto contentY = [scroll] { return scroll->property("contentY").toDouble(); };

        findItem(root, QStringLiteral("row1"))->forceActiveFocus(Qt::TabFocusReason);
        QTRY_COMPARE(contentY(), 0.0);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(findItem(root, QStringLiteral("row2"))->hasActiveFocus());
        QTRY_COMPARE(contentY(), 316.0 - 300.0);
        findItem(root, QStringLiteral("row19"))->forceActiveFocus(Qt::TabFocusReason);
        QTRY_COMPARE(contentY(), 2000.0 - 300.0);
        findItem(root, QStringLiteral("row3"))->forceActiveFocus(Qt::BacktabFocusReason);
        QTRY_COMPARE(contentY(), 300.0 - 16.0);
    }

    // A button in a row that Tab or an arrow reaches shows with its whole row, the row partly below the fold first,
    // then rows wholly below it, and back up again.
    void focusedRowShowsWhole()
    {
        FocusScroller::install();
        ScreenGrabber grabber;
        QQuickItem* list = grabber.loadInline(kButtonRows, {400, 300});
        QVERIFY2(list, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        const auto whole = [list, window](int index) {
            QQuickItem* row = findItem(list, QStringLiteral("row%1").arg(index));
            QQuickItem* focused = window->activeFocusItem();
            if (!row || !focused || focused->objectName() != QStringLiteral("button%1").arg(index))
                return false;
            const QRectF at = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            return at.top() >= 0 && at.bottom() <= list->height();
        };
        findItem(list, QStringLiteral("button2"))->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(whole(2));
        QTest::keyClick(window, Qt::Key_Tab); // row 3 stands half below the fold
        QTRY_VERIFY_WITH_TIMEOUT(whole(3), 20000);
        for (int i = 4; i <= 7; ++i) {
            QTest::keyClick(window, Qt::Key_Down);
            QTRY_VERIFY_WITH_TIMEOUT(whole(i), 20000);
        }
        for (int i = 6; i >= 2; --i) {
            QTest::keyClick(window, i % 2 ? Qt::Key_Up : Qt::Key_Backtab);
            QTRY_VERIFY_WITH_TIMEOUT(whole(i), 20000);
        }
        QVERIFY(!grabber.grab(QStringLiteral("focused_row_whole")).isEmpty());
    }

    // A mouse drag scrolls the frame, as a finger would.
    void mouseDragScrolls()
    {
        QVERIFY(
            CustomScrollBehavior::dragsWith(QInputDevice::DeviceType::Mouse, QPointingDevice::PointerType::Generic));
        QVERIFY(
            CustomScrollBehavior::dragsWith(QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Eraser));
        QVERIFY(!CustomScrollBehavior::dragsWith(QInputDevice::DeviceType::Keyboard,
                                                 QPointingDevice::PointerType::Unknown));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(kScrollPage, {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* scroll = namedChild(root, "scroll");
        QQuickWindow* window = grabber.window();
        QPoint p(200, 250);
        QTest::mousePress(window, Qt::LeftButton, {}, p);
        for (int i = 0; i < 10; ++i) {
            p.ry() -= 20;
            QTest::mouseMove(window, p);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, p);
        QTRY_VERIFY(scroll->property("contentY").toDouble() > 100);
    }

    // A right click opens the copy menu; "Copy" copies the selection and is off without one; "Select all" selects
    // the whole text.
    void selectableTextCopyMenu_data()
    {
        QTest::addColumn<QString>("component");
        QTest::newRow("highlighted") << "HighlightedSelectableText";
        QTest::newRow("wrapper") << "ScrollabilitySelectableWrapper";
    }
    void selectableTextCopyMenu()
    {
        QFETCH(QString, component);
        ScreenGrabber grabber;
        const QByteArray qml = "import QtQuick\nimport Mirvex.Widgets\nItem {\n" + component.toUtf8() +
                               " { objectName: \"text\"; width: 300; text: \"REF-CODE-42\" }\n}";
        QQuickItem* root = grabber.loadInline(qml, {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* text = namedChild(root, "text");
        QGuiApplication::clipboard()->clear();
        const QPoint at = text->mapToScene(QPointF(10, text->height() / 2)).toPoint();

        QTest::mouseClick(grabber.window(), Qt::RightButton, {}, at);
        QObject* menu = text->findChild<QObject*>(QStringLiteral("selectableTextMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        auto* copy = findAnywhere(grabber.window(), "copyItem");
        auto* selectAll = findAnywhere(grabber.window(), "selectAllItem");
        QVERIFY(copy && selectAll);
        QVERIFY(!copy->isEnabled()); // nothing selected yet
        QVERIFY(!grabber.grab(QStringLiteral("selectable_text_menu_") + component).isEmpty());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(selectAll));
        QCOMPARE(text->property("selectedText").toString(), QStringLiteral("REF-CODE-42"));
        QTRY_VERIFY(!menu->property("opened").toBool());

        QTest::mouseClick(grabber.window(), Qt::RightButton, {}, at);
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(copy->isEnabled());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(copy));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("REF-CODE-42"));
    }
};

MIRVEX_TEST(TestScrollAndSelection)
#include "tst_scroll_and_selection.moc"
