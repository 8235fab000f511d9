/*
 * Tests the searchable dropdown from its parts up to the whole widget. Filtering, anchor and
 * pop-up geometry are checked as plain functions with tables of numbers, and SelectionState is
 * driven directly to check when its delayed filter runs happen. The remaining tests load
 * CustomDropdownSearch into a window and use mouse and keys: a click or key opens the pop-up,
 * typing narrows the list, and a chosen row comes back through the changed signal or the form
 * value. Because opening, filtering and closing finish in the event loop, those results are
 * awaited with QTRY macros.
 */
#include "core/base/clock.h"
#include "core/widgets/dropdown_search/dropdown_search_layout.h"
#include "core/widgets/dropdown_search/selection_state.h"
#include "core/widgets/fields/custom_form.h"
#include "qml_fixture.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

class TestDropdownSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The interval scale is global, so it is shortened before each test function or data row and
    // put back to 1.0 afterwards; otherwise later suites in the same process would run with it.
    void init() { Clock::setIntervalScale(0.02); }
    void cleanup() { Clock::setIntervalScale(1.0); }

    // "All" stands second in the options but is expected first and only once, even for "btc" and
    // "xyz", which it does not contain. The other options keep their order and match on any part
    // of the text: "btc" finds both "BTC-USDT" and "eth-btc".
    void pinnedOptionAppearsOnceWhateverTheSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << "" << QStringList{"All", "BTC-USDT", "ETH-USDT", "eth-btc"};
        QTest::newRow("matching, any case") << "ETH" << QStringList{"All", "ETH-USDT", "eth-btc"};
        QTest::newRow("pinned does not match") << "btc" << QStringList{"All", "BTC-USDT", "eth-btc"};
        QTest::newRow("nothing matches") << "xyz" << QStringList{"All"};
    }
    void pinnedOptionAppearsOnceWhateverTheSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const QVariantList all{"BTC-USDT", "All", "ETH-USDT", "eth-btc"};
        QStringList got;
        for (const QVariant& v : SelectionState::filter(all, {"All"}, text))
            got << v.toString();
        QCOMPARE(got, expected);
    }

    void everyKeystrokeGetsItsOwnDelayedRun()
    {
        SelectionState state;
        // Attached while the model is still empty, so the tester checks each later change of rows
        // for consistent model signals. Declared after the state, it is destroyed before the model
        // it watches.
        QAbstractItemModelTester tester(state.items());
        state.setOptions({"Limit", "Market", "Stop Limit", "Stop Market"});
        QSignalSpy filtered(&state, &SelectionState::filtered);
        state.start();
        // No event loop has run since start(), so the first filter run is still pending here.
        QCOMPARE(state.listState(), SelectionState::ListState::Waiting);
        QTRY_COMPARE(filtered.size(), 1);
        QCOMPARE(state.items()->count(), 4);

        // A burst of three keys: nothing runs at once, then one run per key, each with the text current then.
        state.searchChanged(QStringLiteral("s"));
        state.searchChanged(QStringLiteral("st"));
        state.searchChanged(QStringLiteral("sto"));
        // The three calls return without an event loop turn in between, so the count still holds
        // only the run from the opening.
        QCOMPARE(filtered.size(), 1);
        QTRY_COMPARE(filtered.size(), 4);
        // Entry 1 is the run caused by "s", yet it reports "sto": a run reads the text when it
        // fires, not when it was scheduled.
        QCOMPARE(filtered.at(1).first().toString(), QStringLiteral("sto"));
        // One run from start() plus one for each of the three keys. "sto" leaves "Stop Limit" and
        // "Stop Market", hence two rows.
        QCOMPARE(state.filterRuns(), 4);
        QCOMPARE(state.items()->count(), 2);
        QCOMPARE(state.items()->entryAt(0).toString(), QStringLiteral("Stop Limit"));
    }

    void noDataWhenNothingMatches()
    {
        SelectionState state;
        state.setOptions({"Limit", "Market"});
        QSignalSpy filtered(&state, &SelectionState::filtered);
        state.start();
        // The run from the opening has to pass first; otherwise the second count could not be put
        // down to the search text.
        QTRY_COMPARE(filtered.size(), 1);
        state.searchChanged(QStringLiteral("zzz"));
        QTRY_COMPARE(filtered.size(), 2);
        QCOMPARE(state.listState(), SelectionState::ListState::Empty);
    }

    void closedPopupPublishesNothing()
    {
        SelectionState state;
        state.setOptions({"Limit", "Market"});
        QSignalSpy filtered(&state, &SelectionState::filtered);
        state.start();
        QTRY_COMPARE(filtered.size(), 1);
        state.searchChanged(QStringLiteral("zzz"));
        state.close();
        // A run scheduled after the closed one has come: the closed one's time has passed.
        SelectionState later;
        QSignalSpy laterRuns(&later, &SelectionState::filtered);
        // This state was never started and has no options, but a search still schedules a run,
        // which is all that is needed to measure the delay.
        later.searchChanged(QStringLiteral("zzz"));
        QTRY_COMPARE(laterRuns.size(), 1);
        QCOMPARE(filtered.size(), 1);
        // The two rows of the opening run remain; had the cancelled search been applied, "zzz"
        // would have left none.
        QCOMPARE(state.items()->count(), 2);
    }

    // The anchor ends at the field's top, y = 300, and rises by a quarter of a row per option, at
    // most two rows: 2 options give 20, 4 give 40, 8 give 80, and 20 stay at 80. Its width is the
    // field's, or the minimum width if that is larger.
    void anchorRect_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QRectF>("field");
        QTest::addColumn<double>("minWidth");
        QTest::addColumn<double>("maxRight");
        QTest::addColumn<QRectF>("expected");
        const double h = 40;
        QTest::newRow("2 options: half a row up")
            << 2 << QRectF(100, 300, 200, 30) << 0.0 << 1000.0 << QRectF(100, 300 - h / 2, 200, h / 2);
        QTest::newRow("8 options: two rows up")
            << 8 << QRectF(100, 300, 200, 30) << 0.0 << 1000.0 << QRectF(100, 300 - 2 * h, 200, 2 * h);
        QTest::newRow("20 options: still two rows")
            << 20 << QRectF(100, 300, 200, 30) << 0.0 << 1000.0 << QRectF(100, 300 - 2 * h, 200, 2 * h);
        QTest::newRow("narrow field: minimum width")
            << 4 << QRectF(100, 300, 50, 30) << 240.0 << 1000.0 << QRectF(100, 300 - h, 240, h);
        // The widened anchor ends at the field's left edge instead of starting there: it spans
        // 1100 - 240 = 860 to 1100.
        QTest::newRow("no room to the right: leftwards")
            << 4 << QRectF(1100, 300, 50, 30) << 240.0 << 100.0 << QRectF(1100 - 240, 300 - h, 240, h);
    }
    void anchorRect()
    {
        QFETCH(int, options);
        QFETCH(QRectF, field);
        QFETCH(double, minWidth);
        QFETCH(double, maxRight);
        QFETCH(QRectF, expected);
        // The row height 40 must stay equal to h in the data function, from which the expected
        // rectangles are built.
        QCOMPARE(DropdownSearchLayout::anchorRect(field, options, 40, minWidth, 1280, maxRight, false), expected);
    }

    void popupPlacement_data()
    {
        QTest::addColumn<QSizeF>("overlay");
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<double>("content");
        QTest::addColumn<QRectF>("expected");
        // Unit 5: 4 units keep 20 clear of the edge, the pop-up sits 2 lower than its anchor.
        QTest::newRow("fits below") << QSizeF(1280, 720) << QRectF(100, 100, 300, 40) << 200.0
                                    << QRectF(100, 102, 300, 200);
        // The room below is 720 - 20 - 640 = 60, counted from the anchor's bottom; a content
        // height of 50 fits, so the list does not flip.
        QTest::newRow("near the bottom, short list stays below")
            << QSizeF(1280, 720) << QRectF(100, 600, 300, 40) << 50.0 << QRectF(100, 602, 300, 50);
        // 60 below the field's top, 620 above it.
        QTest::newRow("near the bottom, long list opens upward")
            << QSizeF(1280, 720) << QRectF(100, 600, 300, 40) << 350.0 << QRectF(100, 640 - 350, 300, 350);
        // With the anchor's bottom at 140, there is 200 - 20 - 140 = 40 below and 140 - 20 = 120
        // above. The larger side wins and limits the height, so the pop-up spans 20 to 140.
        QTest::newRow("upward, cut to the room above")
            << QSizeF(1280, 200) << QRectF(100, 100, 300, 40) << 350.0 << QRectF(100, 20, 300, 120);
        // The anchor's bottom is at 240: 720 - 20 - 240 = 460 below against 240 - 20 = 220 above.
        // The content of 600 fits neither, so the pop-up stays below with height 460.
        QTest::newRow("more room below: cut to it")
            << QSizeF(1280, 720) << QRectF(100, 200, 300, 40) << 600.0 << QRectF(100, 202, 300, 460);
    }
    void popupPlacement()
    {
        QFETCH(QSizeF, overlay);
        QFETCH(QRectF, anchor);
        QFETCH(double, content);
        QFETCH(QRectF, expected);
        DropdownSearchLayout::Input in;
        in.overlay = overlay;
        in.anchor = anchor;
        in.contentHeight = content;
        in.unit = 5;
        QCOMPARE(DropdownSearchLayout::popupRect(in), expected);
    }

    void openDropdownWithPinnedOption()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
Rectangle {
    color: "#14161F"
    property alias dropdown: dropdown
    CustomDropdownSearch {
        id: dropdown
        objectName: "dropdown"
        x: 60; y: 60; width: 360; height: 48
        title: "Order type"
        translated: false
        options: ["Limit", "Market", "Stop Limit", "Stop Market", "Take Profit", "Trailing Stop"]
        pinnedOptions: ["All"]
        showSearchBox: true
        searchHint: "Search"
        minPopupWidth: 300
        decoration: Component { Rectangle { color: "transparent"; border.color: "#8A8FA3"; radius: 5 } }
    }
}
)"));
        auto* dropdown = f.find("dropdown");
        QVERIFY(dropdown);
        // The widget is only known as a QQuickItem here, so the spy connects to its signal by
        // signature instead of by member pointer.
        QSignalSpy changed(dropdown, SIGNAL(changed(QVariant)));
        f.click(dropdown);
        auto* popup = dropdown->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* list = f.find("selectionList");
        QVERIFY(list);
        // Six options and the pinned "All".
        QTRY_COMPARE(list->property("count").toInt(), 7);

        auto* search = f.find("searchField");
        QVERIFY(search);
        QObject* state = nullptr;
        // The state object is not an item, and it hangs on some ancestor of the list. Climbing
        // from the list and looking at direct children only finds the state that belongs to this
        // list.
        for (QQuickItem* up = list; up && !state; up = up->parentItem())
            state = up->findChild<QObject*>(QStringLiteral("selectionState"), Qt::FindDirectChildrenOnly);
        QVERIFY(state);
        // Created after the opening run has filled the list, so it counts only the runs caused by
        // typing.
        QSignalSpy filtered(state, SIGNAL(filtered(QString)));
        search->forceActiveFocus();
        f.type(QStringLiteral("stop"));
        // "All" stays, and "Stop Limit", "Stop Market" and "Trailing Stop" contain the text in any
        // case.
        QTRY_COMPARE(list->property("count").toInt(), 4);
        // One filter run per keystroke; the runs are due together, so a slow machine may deliver them in turns.
        QTRY_COMPARE(filtered.size(), 4);
        QCOMPARE(filtered.last().first().toString(), QStringLiteral("stop"));
        QVERIFY(!f.grabber->grab(QStringLiteral("dropdown_search_pinned")).isEmpty());

        // A row tap closes the pop-up and reports the option.
        auto* row = f.find("option_Stop Limit");
        QVERIFY(row);
        f.click(row);
        // Waits for visible rather than opened: a Qt Quick pop-up stays visible until its closing
        // transition has ended, and the next click must not reach a closing pop-up.
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("Stop Limit"));

        // An outside tap closes without a report. Every opening starts with an empty search.
        f.click(dropdown);
        QTRY_VERIFY(popup->property("opened").toBool());
        // The pointer comes from the first opening, so the same search field must still exist and
        // have been cleared.
        QCOMPARE(search->property("text").toString(), QString());
        QTRY_COMPARE(list->property("count").toInt(), 7);
        // This point lies inside the 1280 x 720 window but away from both the field and the
        // pop-up.
        QTest::mouseClick(f.window(), Qt::LeftButton, {}, QPoint(1200, 700));
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(changed.size(), 1);
    }

    // A field near the window's bottom: the pop-up opens above it with its rows, whatever the list's own height
    // is before it has been laid out.
    void dropdownNearTheBottomShowsItsRows()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
Rectangle {
    color: "#14161F"
    CustomDropdownSearch {
        objectName: "dropdown"
        x: 60; y: 660; width: 300; height: 40
        title: "Pair"
        translated: false
        options: ["A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12"]
        pinnedOptions: ["All"]
        showSearchBox: true
    }
}
)"));
        auto* dropdown = f.find("dropdown");
        QVERIFY(dropdown);
        f.click(dropdown);
        auto* popup = dropdown->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* list = f.find("selectionList");
        // Twelve options plus the pinned one; the row lookups below need the list to be filled
        // first.
        QTRY_COMPARE(list->property("count").toInt(), 13);
        // The list may first have a provisional height, so wait until it has room for more than
        // three rows before checking three of them.
        QTRY_VERIFY(list->height() > 3 * f.find("option_All")->height());
        for (const char* name : {"option_All", "option_A1", "option_A2"}) {
            QQuickItem* row = f.find(name);
            QVERIFY2(row && row->isVisible() && row->height() > 0, name);
            const QRectF rect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            // The field starts at y = 660. Rows ending at or above that line, and not above the
            // window's top, prove that the list opened upward and is really on screen.
            QVERIFY2(rect.top() >= 0 && rect.bottom() <= 660, name);
        }
        QVERIFY(popup->property("y").toReal() + popup->property("height").toReal() <= 660);
        QVERIFY(!f.grabber->grab(QStringLiteral("dropdown_search_near_bottom")).isEmpty());
    }

    // The enclosing form holds the chosen option once the frame after the choice has passed; the coin picture is
    // drawn in the text colour unless the default colours are forced; hovering shows the hover colour.
    void formValueIconAndTapColours()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
CustomForm {
    width: 600; height: 400
    CustomDropdownSearch {
        objectName: "dropdown"
        x: 60; y: 60; width: 360; height: 48
        title: "Coin"
        translated: false
        options: ["BTC", "ETH"]
        icon: "icons/material/info_outline.svg"
        textColor: "#ff8800"
        hoverColor: "#332266ff"
    }
    CustomDropdownSearch {
        objectName: "plain"
        x: 60; y: 160; width: 360; height: 48
        title: "Coin"
        translated: false
        options: ["BTC"]
        icon: "icons/material/info_outline.svg"
        forceDefaultIconColor: true
    }
}
)"));
        auto* dropdown = f.find("dropdown");
        QVERIFY(dropdown);
        // The snippet's outermost element is the form, so the loaded root itself is cast.
        auto* form = qobject_cast<CustomForm*>(f.root);
        QVERIFY(form);
        // Both dropdowns have registered with the form that encloses them.
        QCOMPARE(form->fieldCount(), 2);
        QVERIFY(form->customValidate()); // no validation of its own

        // A coin path relative to the shipped pictures is found and drawn, tinted or in its own colours.
        auto* tinted = dropdown->findChild<QQuickItem*>(QStringLiteral("dropdownIcon"));
        QVERIFY(tinted && tinted->isVisible());
        auto* tintedPicture = tinted->property("picture").value<QQuickItem*>();
        // The picture may become ready only after loading, so this is awaited before its tint and
        // width are read.
        QTRY_VERIFY(tintedPicture && tintedPicture->property("ready").toBool());
        // QColor built from a plain RGB number is opaque, which matches "#ff8800".
        QCOMPARE(tintedPicture->property("tint").value<QColor>(), QColor(0xff8800));
        QVERIFY(tintedPicture->width() > 0);
        auto* plainIcon = f.find("plain")->findChild<QQuickItem*>(QStringLiteral("dropdownIcon"));
        QVERIFY(plainIcon && plainIcon->isVisible());
        auto* plainPicture = plainIcon->property("picture").value<QQuickItem*>();
        QTRY_VERIFY(plainPicture && plainPicture->property("ready").toBool());
        // An invalid colour means no tint, so the picture keeps its own colours.
        QVERIFY(!plainPicture->property("tint").value<QColor>().isValid());

        auto* effect = dropdown->findChild<QQuickItem*>(QStringLiteral("tapEffect"));
        QCOMPARE(effect->property("color").value<QColor>().alpha(), 0);
        QTest::mouseMove(f.window(), dropdown->mapToScene(QPointF(20, 20)).toPoint());
        // QML reads eight hex digits as alpha first: "#332266ff" has alpha 0x33 and colour 2266ff.
        // fromRgba keeps that alpha, while the QColor constructor taking a number would drop it.
        QTRY_COMPARE(effect->property("color").value<QColor>(), QColor::fromRgba(0x332266ff));

        // Before a choice the value may arrive as an invalid or as a null variant; both count as
        // empty.
        QVERIFY(!dropdown->property("formValue").isValid() || dropdown->property("formValue").isNull());
        f.click(dropdown);
        auto* row = f.find("option_ETH");
        QTRY_VERIFY(row && row->isVisible());
        f.click(row);
        QTRY_COMPARE(dropdown->property("formValue").toString(), QStringLiteral("ETH"));
    }

    // Tab reaches the field and Enter opens it; typing filters at once, Down and Enter choose a row, and the focus
    // comes back to the field. Without a search box the arrows work the list straight away; Esc closes.
    void keyboardOnly()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
Rectangle {
    color: "#14161F"
    TextField { objectName: "before"; x: 60; y: 10; width: 200; focus: true }
    CustomDropdownSearch {
        objectName: "dropdown"
        x: 60; y: 60; width: 360; height: 48
        title: "Pair"
        translated: false
        options: ["BTC-USDT", "ETH-USDT", "ETH-BTC", "LTC-USDT"]
        pinnedOptions: ["All"]
        showSearchBox: true
    }
    CustomDropdownSearch {
        objectName: "short"
        x: 60; y: 160; width: 360; height: 48
        title: "Side"
        translated: false
        options: ["Buy", "Sell"]
    }
}
)"));
        auto* dropdown = f.find("dropdown");
        QSignalSpy changed(dropdown, SIGNAL(changed(QVariant)));
        QTRY_VERIFY(f.find("before")->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QTRY_VERIFY(dropdown->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Return);
        auto* popup = dropdown->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* search = popup->findChild<QQuickItem*>(QStringLiteral("searchField"));
        // Keys go to whichever item has focus, so typing has to wait until the search field holds
        // it.
        QTRY_VERIFY(search->hasActiveFocus());
        f.type(QStringLiteral("eth"));
        QCOMPARE(search->property("text").toString(), QStringLiteral("eth"));
        auto* list = popup->findChild<QQuickItem*>(QStringLiteral("selectionList"));
        // "All", "ETH-USDT" and "ETH-BTC". Waiting for the filtered rows makes the arrow steps
        // below land on known entries.
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QTest::keyClick(f.window(), Qt::Key_Down); // to the list: "All"
        QTRY_VERIFY(list->hasActiveFocus());
        // From "All" the two Downs reach "ETH-USDT" and "ETH-BTC", and Up returns to "ETH-USDT",
        // which Enter then chooses.
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Up);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("ETH-USDT"));
        QTRY_VERIFY(dropdown->hasActiveFocus());

        auto* shortList = f.find("short");
        // Tab starts from the first dropdown, so this step relies on the focus having come back to
        // it.
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QTRY_VERIFY(shortList->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Space);
        auto* shortPopup = shortList->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QTRY_VERIFY(shortPopup->property("opened").toBool());
        // Without a search box the list takes the focus itself on opening.
        QTRY_VERIFY(shortPopup->findChild<QQuickItem*>(QStringLiteral("selectionList"))->hasActiveFocus());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QTRY_VERIFY(!shortPopup->property("visible").toBool());
        QTRY_VERIFY(shortList->hasActiveFocus());
        QCOMPARE(changed.size(), 1);
    }

    // Down from the search box works on the rows of what was typed, even before the delayed run has come.
    void downBeforeTheDelayedRunUsesTheTypedText()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
CustomDropdownSearch {
    objectName: "dropdown"
    x: 20; y: 20; width: 360; height: 48
    title: "Pair"
    translated: false
    searchDelayMs: 100000
    options: ["BTC-USDT", "ETH-USDT", "ETH-BTC", "LTC-USDT"]
    pinnedOptions: ["All"]
    showSearchBox: true
}
)"));
        auto* dropdown = f.find("dropdown");
        QSignalSpy changed(dropdown, SIGNAL(changed(QVariant)));
        f.click(dropdown);
        auto* popup = dropdown->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* search = popup->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QTRY_VERIFY(search->hasActiveFocus());
        auto* list = popup->findChild<QQuickItem*>(QStringLiteral("selectionList"));
        // Four options and the pinned one, still unfiltered.
        QTRY_COMPARE(list->property("count").toInt(), 5);
        // The long searchDelayMs keeps the runs for these keys pending while the arrow keys
        // arrive.
        f.type(QStringLiteral("ltc"));
        QTest::keyClick(f.window(), Qt::Key_Down); // "All"
        // On the filtered rows the entry after "All" is "LTC-USDT"; on the unfiltered list it
        // would be "BTC-USDT", so the reported value shows which rows were used.
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("LTC-USDT"));
    }

    void disabledDropdownDoesNotOpen()
    {
        test::QmlFixture f;
        QVERIFY(f.load("CustomDropdownSearch { x: 20; y: 20; width: 200; height: 40; enabled: false; options: [\"A\"]; "
                       "title: \"T\" }"));
        auto* arrow = f.root->findChild<QQuickItem*>(QStringLiteral("dropdownArrow"));
        QVERIFY(arrow);
        // A disabled dropdown also hides its arrow.
        QVERIFY(!arrow->isVisible());
        f.click(f.root);
        // Gives an opening that was only queued by the click the chance to happen, so that the
        // check below would notice it.
        QCoreApplication::processEvents();
        auto* popup = f.root->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QVERIFY(!popup->property("visible").toBool());
    }
};

MIRVEX_TEST(TestDropdownSearch)
#include "tst_dropdown_search.moc"
