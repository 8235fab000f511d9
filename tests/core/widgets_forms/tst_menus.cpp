/*
 * Tests menus from the arithmetic up: where MenuLayout puts a menu, when anchors open and close,
 * how a QML popup reacts to keys and focus, and how DropdownMenuState filters and chooses. A
 * controller passes open() and close() to its attached anchor, so setController() has to come
 * first; the anchor answers with opened and closed. The dropdown test wires those two signals back
 * into the state, which keeps both sides in step.
 */
#include "core/base/clock.h"
#include "core/responsiveness/responsiveness.h"
#include "core/widgets/menus/custom_menu_controller.h"
#include "core/widgets/menus/dropdown_menu_state.h"
#include "core/widgets/menus/menu_layout.h"
#include "qml_fixture.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// The keyboard allowance is derived from the window size, which is what separates the mobile rows
// from the desktop ones. The nested flag, the alignment and the sub-screens keep their defaults
// unless a test sets them afterwards.
MenuLayoutInput input(QSizeF window, QRectF anchor, QSizeF menu)
{
    MenuLayoutInput in;
    in.overlay = window;
    in.anchor = anchor;
    in.menu = menu;
    in.keyboardHeight = RenderBoxExt::keyboardHeight(window, 0);
    return in;
}

// Each call builds a new map, so entries with the same label are equal by value. The dropdown test
// relies on this when it names a chosen entry again.
QVariantMap entry(const QString& label)
{
    return {{QStringLiteral("label"), label}};
}

} // namespace

class TestMenus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test, also a failed one, so the shortened intervals of the dropdown test
    // cannot leak into others.
    void cleanup() { Clock::setIntervalScale(1.0); }

    void placement_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<QSizeF>("menu");
        QTest::addColumn<QPointF>("expected");
        // Mobile-shaped: 400 x 900. A 200-high menu under an anchor ending at 400 would come within 346 of the
        // bottom (400 + 200 + 346 > 900), so it opens above.
        QTest::newRow("mobile near bottom opens above")
            << QSizeF(400, 900) << QRectF(20, 360, 200, 40) << QSizeF(200, 200) << QPointF(20, 160);
        // The anchor ends at 140, and 140 + 200 + 346 = 686 fits in 900, so the menu starts right
        // at the anchor's lower edge.
        QTest::newRow("mobile with room below stays below")
            << QSizeF(400, 900) << QRectF(20, 100, 200, 40) << QSizeF(200, 200) << QPointF(20, 140);
        // The same place on a desktop window keeps no keyboard allowance.
        QTest::newRow("desktop stays below")
            << QSizeF(1600, 900) << QRectF(20, 360, 200, 40) << QSizeF(200, 200) << QPointF(20, 400);
        // Below does not fit, as 140 + 500 + 346 = 986 exceeds 900, and above would start at 100 -
        // 500 = -400. The menu is then placed at 900 - 500 = 400, this time without the keyboard
        // allowance.
        QTest::newRow("no room above: bottom meets region bottom")
            << QSizeF(400, 900) << QRectF(20, 100, 200, 40) << QSizeF(200, 500) << QPointF(20, 400);
        // Starting at 1500 the menu would end at 1800, so it moves left to 1600 - 300 = 1300.
        QTest::newRow("off the right edge")
            << QSizeF(1600, 900) << QRectF(1500, 100, 80, 40) << QSizeF(300, 200) << QPointF(1300, 140);
        // No shift can make 1700 fit into 1600, so the left edge wins and the overflow falls on
        // the right.
        QTest::newRow("wider than the region")
            << QSizeF(1600, 900) << QRectF(500, 100, 80, 40) << QSizeF(1700, 200) << QPointF(0, 140);
    }
    void placement()
    {
        QFETCH(QSizeF, window);
        QFETCH(QRectF, anchor);
        QFETCH(QSizeF, menu);
        QFETCH(QPointF, expected);
        QCOMPARE(MenuLayout::position(input(window, anchor, menu)), expected);
    }

    void nestedMenuTriesTheOtherSide()
    {
        MenuLayoutInput in = input({1600, 900}, {1400, 100, 150, 40}, {300, 200});
        in.nested = true;
        // This alignment starts the submenu at the anchor's top right corner, 1400 + 150 = 1550,
        // where it would end at 1850. Flipping gives 1400 - 300 = 1100; merely pushing it back to
        // 1300 would cover the anchor.
        in.alignment = {1.0, 0.0};
        // Off the right edge: left of the anchor.
        QCOMPARE(MenuLayout::position(in), QPointF(1100, 100));
    }

    void subScreenNearestTheAnchor()
    {
        MenuLayoutInput in = input({1600, 900}, {900, 100, 100, 40}, {300, 200});
        // Two halves with a gap from 790 to 810. The anchor spans 900 to 1000, inside the second
        // half, so the menu is confined to that one.
        in.subScreens = {QRectF(0, 0, 790, 900), QRectF(810, 0, 790, 900)};
        QCOMPARE(MenuLayout::region(in), QRectF(810, 0, 790, 900));
    }

    void openCloseRules()
    {
        CustomMenuController controller;
        CustomMenuAnchorState anchor;
        anchor.setController(&controller);
        QSignalSpy opened(&anchor, &CustomMenuAnchorState::opened);
        QSignalSpy closed(&anchor, &CustomMenuAnchorState::closed);

        // Closing a menu that is not open must be silent, or on-close handlers would run without a
        // matching open.
        controller.close();
        QCOMPARE(closed.size(), 0);
        controller.open();
        controller.open();
        QCOMPARE(opened.size(), 1);
        QVERIFY(controller.isOpen());

        // A resize closes the tree and calls on-close.
        anchor.windowResized(800, 600);
        // The first size reported is only a starting point, with nothing to compare it to; the
        // different width that follows counts as a resize.
        QVERIFY(controller.isOpen());
        anchor.windowResized(900, 600);
        QVERIFY(!controller.isOpen());
        QCOMPARE(closed.size(), 1);
        // dismiss() returns false when nothing was open to close.
        QVERIFY(!anchor.dismiss());
    }

    void siblingsNeverStayOpenTogether()
    {
        CustomMenuAnchorState parent;
        CustomMenuAnchorState first;
        CustomMenuAnchorState second;
        first.setParentAnchor(&parent);
        second.setParentAnchor(&parent);
        parent.open();
        first.open();
        second.open();
        // No call was made on first itself: opening its sibling under the same parent closed it.
        QVERIFY(!first.isOpen());
        QVERIFY(second.isOpen());
        // Closing the parent closes its children first; the dismiss key closes the root.
        QVERIFY(second.dismiss());
        QVERIFY(!parent.isOpen());
        QVERIFY(!second.isOpen());
    }

    void controllerWithoutAnchorIsReportedNotCrashed()
    {
        CustomMenuController controller;
        // ignoreMessage has to come before the call it covers and takes one message. The test
        // fails if that message never appears, so this also checks that the error is reported.
        QTest::ignoreMessage(QtCriticalMsg, "CustomMenuController::open called without an attached anchor");
        controller.open();
        QTest::ignoreMessage(QtCriticalMsg, "CustomMenuController::isOpen called without an attached anchor");
        QVERIFY(!controller.isOpen());
    }

    void escapeClosesOnlyWithFocusInside()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
Item {
    property alias anchor: anchor
    property alias other: other
    CustomMenuAnchor {
        id: anchor
        objectName: "anchor"
        x: 20; y: 560; width: 300; height: 40
        controller: CustomMenuController {}
        menuContent: Column { Repeater { model: 4; delegate: Text { required property int index; text: "Row " + index; height: 40 } } }
        TextField { objectName: "anchorField"; anchors.fill: parent }
    }
    TextField { id: other; objectName: "other"; x: 500; y: 20; width: 200 }
}
)",
                       {400, 900}));
        auto* anchor = f.find("anchor");
        auto* controller = qvariant_cast<CustomMenuController*>(anchor->property("controller"));
        QVERIFY(controller);
        auto* popup = anchor->findChild<QObject*>(QStringLiteral("menuPopup"));
        QVERIFY(popup);

        // Escape with focus elsewhere leaves the menu open.
        f.find("other")->forceActiveFocus();
        // The controller opens at once, but a popup's opened property turns true only after its
        // enter transition, hence the wait below.
        controller->open();
        QTRY_VERIFY(popup->property("opened").toBool());
        // The anchor ends 600 px down a 900 px mobile window: the menu opens above it.
        QVERIFY(popup->property("y").toDouble() < 0);
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(controller->isOpen());

        auto* field = f.find("anchorField");
        field->forceActiveFocus();
        QTest::keyClick(f.window(), Qt::Key_Tab);
        // Tab must not move the focus out while the menu is open; otherwise the Escape below would
        // no longer come from inside.
        QVERIFY(field->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(!controller->isOpen());
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    void dropdownMenuFiltersAndChooses()
    {
        // Filtering waits for a timer after typing; scaling the intervals down keeps the test
        // short.
        Clock::setIntervalScale(0.02);
        CustomMenuController controller;
        CustomMenuAnchorState anchor;
        anchor.setController(&controller);
        DropdownMenuState state;
        // Watches the model for the whole test and checks its consistency on every change that
        // filtering and resetting cause.
        QAbstractItemModelTester tester(state.searchedItems());
        // Passing the anchor's own signals back means the state also learns of openings and
        // closings it did not start.
        connect(&anchor, &CustomMenuAnchorState::opened, &state, [&state] { state.onTapSwitch(true); });
        connect(&anchor, &CustomMenuAnchorState::closed, &state, [&state] { state.onTapSwitch(false); });
        state.setController(&controller);
        // The empty map is a deliberate edge case: it counts among the 4 unfiltered entries but
        // must not match a search.
        state.setEntries({entry("Bitcoin (BTC)"), entry("Tether (USDT)"), entry("Ethereum (ETH)"), QVariantMap{}});
        state.setInitialSelection(entry("Tether (USDT)"));
        QSignalSpy selected(&state, &DropdownMenuState::selected);
        QSignalSpy filtered(&state, &DropdownMenuState::filtered);

        state.onTapSwitch();
        QVERIFY(state.isOpen());
        QVERIFY(controller.isOpen());
        // While open, the field is cleared for searching and the current choice moves to the hint.
        QCOMPARE(state.fieldText(), QString());
        QCOMPARE(state.hintText(), QStringLiteral("Tether (USDT)"));

        state.textChanged(QStringLiteral("e"));
        state.textChanged(QStringLiteral("eT"));
        // Two quick edits give one filtered signal, since the second replaces the first before the
        // wait is over. "eT" matches the "et" in Tether and Ethereum, whatever the case.
        QTRY_COMPARE(filtered.size(), 1);
        QCOMPARE(state.searchedItems()->count(), 2); // Tether, Ethereum

        // Choosing the chosen entry only closes.
        state.selectItem(entry("Tether (USDT)"));
        QVERIFY(!state.isOpen());
        QCOMPARE(selected.size(), 0);
        QCOMPARE(state.fieldText(), QStringLiteral("Tether (USDT)"));
        // Closing also drops the search, so the next opening starts from all 4 entries again.
        QCOMPARE(state.searchedItems()->count(), 4);

        state.onTapSwitch();
        state.selectItem(entry("Bitcoin (BTC)"));
        // The spy has been counting since before the first choice, so a total of 1 confirms that
        // choosing the same entry again added nothing.
        QCOMPARE(selected.size(), 1);
        QVERIFY(!state.isOpen());
        QVERIFY(!controller.isOpen());
        QCOMPARE(state.fieldText(), QStringLiteral("Bitcoin (BTC)"));
    }

    void dropdownMenuWithoutChoiceHintsSelect()
    {
        DropdownMenuState state;
        state.setEntries({entry("A")});
        // Setting entries does not select the first one, so the hint falls back to its default and
        // the field stays empty. No controller is needed for this.
        QCOMPARE(state.hintText(), QStringLiteral("Select"));
        QCOMPARE(state.fieldText(), QString());
    }
};

MIRVEX_TEST(TestMenus)
#include "tst_menus.moc"
