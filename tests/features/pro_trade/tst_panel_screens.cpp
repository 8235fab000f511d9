#include "find_item.h"
#include "panel_fixture.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_registry.h"

#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/widgets/text/zero_lead.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/stream/stream_session.h"
#include "features/home/stream/stream_socket_holder.h"
#include "features/pro_trade/view/order_entry_state.h"
#include "features/pro_trade/view/pro_trade_stream_wrapper.h"
#include "product/theme/theme.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QColor>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

QVariant object(QObject* o)
{
    return QVariant::fromValue(o);
}

QQuickItem* delegateAt(QQuickItem* list, int index)
{
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

// The order-book frames a connection carried, as the exchange received them.
QStringList bookFrames(SimExchange& sim)
{
    QStringList out;
    const json::object state =
        json::parse(sim.request("GET", QStringLiteral("/__control/stream/connections")).toStdString()).as_object();
    for (const json::value& c : state.at("connections").as_array()) {
        for (const json::value& f : c.at("frames").as_array()) {
            const QString frame = QString::fromStdString(std::string(f.as_string()));
            if (frame.contains(QStringLiteral("orderbook")))
                out << frame;
        }
    }
    return out;
}

// The items of a type (a C++ class or a QML file's name) drawn under an item, at any depth.
QList<QQuickItem*> itemsOfType(QQuickItem* root, const char* type)
{
    QList<QQuickItem*> out;
    for (QQuickItem* item : root->childItems()) {
        if (item->inherits(type) || QLatin1String(item->metaObject()->className()).startsWith(QLatin1String(type)))
            out << item;
        out << itemsOfType(item, type);
    }
    return out;
}

QList<QQuickItem*> textsOf(QQuickItem* root)
{
    return itemsOfType(root, "QQuickText");
}

// The text items under an item that watch the viewport. Qt 6.4 leaves a text item that never had a text doing so,
// and then every move of a row above it walks down to it and rebuilds its drawing.
QStringList viewportWatchers(QQuickItem* root)
{
    QStringList out;
    for (const QQuickItem* text : textsOf(root)) {
        if (text->flags().testFlag(QQuickItem::ItemObservesViewport))
            out << text->objectName() + QLatin1Char('"') + text->property("text").toString() + QLatin1Char('"');
    }
    return out;
}

QString bookFrame(const char* op, const char* pair)
{
    return QStringLiteral(R"({"op":"%1","args":["orderbook:%2"]})").arg(QLatin1String(op), QLatin1String(pair));
}

} // namespace

// The trading panels on screen: the menu button, the order book, the trades tape, the order entry with its keys,
// and the order-book subscription of the page's frame as the exchange receives it.
class TestPanelScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<PanelTheme> m_theme;

    // The book alone on black, on the fixture's view model.
    static QQuickItem* loadBareBook(ScreenGrabber& grabber, PanelFixture& f)
    {
        return grabber.loadInline(R"(
            import QtQuick
            import Mirvex.ProTrade
            Rectangle {
                property alias viewModel: book.viewModel
                color: "black"
                Orderbook { id: book; anchors.fill: parent }
            })",
                                  {520, 600}, {{QStringLiteral("viewModel"), object(f.vm.get())}});
    }

    // The tape alone, 520 × 160, over a stream that holds one sell trade of btc-usdt.
    static QQuickItem* loadBareTape(ScreenGrabber& grabber, PanelFixture& f, HomeStreamViewModel& stream)
    {
        stream.saveStreamData(json::parse(R"({"topic":"trade","action":"partial","symbol":"btc-usdt","data":[
            {"size":0.25,"price":10,"side":"sell","timestamp":"2026-12-15T07:30:00.000Z"}]})")
                                  .as_object());
        return grabber.loadInline(
            R"(
            import QtQuick
            import Mirvex.ProTrade
            Rectangle {
                property alias viewModel: tape.viewModel
                property alias stream: tape.stream
                readonly property bool flashing: tape.flashing
                readonly property var model: tape.trades
                color: "black"
                PublicSales { id: tape; anchors.fill: parent }
            })",
            {520, 160},
            {{QStringLiteral("viewModel"), object(f.vm.get())}, {QStringLiteral("stream"), object(&stream)}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = std::make_unique<PanelTheme>();
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
    }
    void cleanupTestCase() { m_theme.reset(); }
    void cleanup()
    {
        m_theme->use(QStringLiteral("dark"));
        DI::locator().reset();
    }

    void menuSearchBox_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("searchBox");
        QTest::newRow("6 entries") << 6 << false;
        QTest::newRow("7 entries") << 7 << true;
    }
    // A long menu is searchable; picking the entry already shown still reports it.
    void menuSearchBox()
    {
        QFETCH(int, entries);
        QFETCH(bool, searchBox);
        QStringList items;
        for (int i = 0; i < entries; ++i)
            items << QStringLiteral("coin%1").arg(i);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.ProTrade
            PopMenuButton { width: 160; height: 40; selected: "coin0" })",
                                              {400, 600}, {{QStringLiteral("items"), items}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QSignalSpy picked(root, SIGNAL(picked(QString)));
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(root));
        QQuickItem* overlay = grabber.window()->contentItem();
        QTRY_VERIFY(findItem(overlay, QStringLiteral("option_COIN0")));
        QCOMPARE(findItem(overlay, QStringLiteral("searchField"))->isVisible(), searchBox);
        QQuickItem* first = findItem(overlay, QStringLiteral("option_COIN0"));
        QTRY_VERIFY(first->isVisible() && first->height() > 0);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(first));
        QTRY_COMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toString(), QStringLiteral("coin0"));
    }

    void orderbookPanel_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("white");
    }
    // Ten rows a side from a deeper book, the best rows tinted, the spread, and "—" for a one-sided book.
    void orderbookPanel()
    {
        QFETCH(QString, theme);
        m_theme->use(theme);
        PanelFixture f;
        f.vm->setOrderbookResponse(deepBook(25));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.ProTrade
            Rectangle {
                property alias viewModel: book.viewModel
                color: "black"
                ProTradeCard { anchors.fill: parent; title: "ORDERBOOK"
                    Orderbook { id: book; anchors.fill: parent } }
            })",
                                              {520, 900}, {{QStringLiteral("viewModel"), object(f.vm.get())}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* asks = findItem(root, QStringLiteral("askList"));
        QQuickItem* bids = findItem(root, QStringLiteral("bidList"));
        QVERIFY(asks && bids);
        QTRY_COMPARE(asks->property("count").toInt(), 10);
        QCOMPARE(bids->property("count").toInt(), 10);
        QTRY_VERIFY(delegateAt(asks, 0) && delegateAt(bids, 1));
        QVERIFY(delegateAt(asks, 0)->property("highlighted").toBool());
        QVERIFY(delegateAt(bids, 0)->property("highlighted").toBool());
        QVERIFY(!delegateAt(bids, 1)->property("highlighted").toBool());
        // With a book there is nothing of the loading display; a row builds only what it draws: each of its
        // texts shows.
        QCOMPARE(itemsOfType(root, "LoadingIndicator").size(), 0);
        for (QQuickItem* row : {delegateAt(asks, 0), delegateAt(bids, 1)}) {
            const QList<QQuickItem*> texts = textsOf(row);
            QCOMPARE(texts.size(), 5);
            for (const QQuickItem* text : texts)
                QVERIFY2(text->isVisible(), qPrintable(text->objectName()));
        }
        // Until the keys come there is no current level: a current level's highlight glides in a UI-thread
        // animation whenever levels come or go above it.
        QCOMPARE(asks->property("highlightItem").value<QQuickItem*>(), nullptr);
        QCOMPARE(bids->property("highlightItem").value<QQuickItem*>(), nullptr);
        QQuickItem* spread = findItem(root, QStringLiteral("spread"));
        QCOMPARE(spread->property("text").toString(),
                 Translations::instance()->tr(QStringLiteral("ORDERBOOK_SPREAD"), {QStringLiteral("1")}));
        QVERIFY(!grabber.grab(QStringLiteral("orderbook_panel_") + (theme == QLatin1String("dark") ? "dark" : "light"))
                     .isEmpty());

        f.vm->setOrderbookResponse(panelBook({}, {{64249.5, 1}, {64249, 2}}));
        QTRY_COMPARE(spread->property("text").toString(),
                     Translations::instance()->tr(QStringLiteral("ORDERBOOK_SPREAD"), {QStringLiteral("—")}));
        QCOMPARE(asks->property("count").toInt(), 0);
    }

    // Each side is one Tab stop: the arrow keys pick a level and a cell, Enter and Space copy it as a tap does; the
    // side is a list on the accessibility bus and each level reads its numbers.
    void orderbookByKeyboard()
    {
        PanelFixture f;
        f.vm->setPriceText({});
        f.vm->setOrderbookResponse(panelBook({{100, 0.5}, {101, 1.5}, {102, 2}}, {{99, 1}, {98, 3}}));
        ScreenGrabber grabber;
        QQuickItem* root = loadBareBook(grabber, f);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* asks = findItem(root, QStringLiteral("askList"));
        QQuickItem* bids = findItem(root, QStringLiteral("bidList"));
        QTRY_VERIFY(delegateAt(asks, 2) && delegateAt(bids, 1));
        asks->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(asks->property("currentIndex").toInt(), 0);
        // The best ask lies at the bottom: Up goes to the next level away from the middle.
        QTest::keyClick(grabber.window(), Qt::Key_Up);
        QTest::keyClick(grabber.window(), Qt::Key_Right);
        QTRY_COMPARE(delegateAt(asks, 1)->property("hoveredColumn").toInt(), 1);
        // The ring stands around the amount cell.
        QQuickItem* ring = findItem(delegateAt(asks, 1), QStringLiteral("cellFocus"));
        QQuickItem* amount = findItem(delegateAt(asks, 1), QStringLiteral("amountCell"));
        QVERIFY(ring->property("shown").toBool());
        QVERIFY(ring->x() < amount->x() && amount->x() + amount->width() <= ring->x() + ring->width());
        QVERIFY(ring->x() > findItem(delegateAt(asks, 1), QStringLiteral("priceCell"))->x());
        QVERIFY(!grabber.grab(QStringLiteral("orderbook_keyboard")).isEmpty());
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QCOMPARE(f.vm->sizeText(), QStringLiteral("1.5"));
        QTest::keyClick(grabber.window(), Qt::Key_Left);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QCOMPARE(f.vm->priceText(), QStringLiteral("101"));
        // Tab leaves the sellers for the buyers, whose best level comes first.
        QTest::keyClick(grabber.window(), Qt::Key_Tab);
        QTRY_VERIFY(bids->hasActiveFocus());
        QCOMPARE(delegateAt(asks, 1)->property("hoveredColumn").toInt(), -1);
        QTest::keyClick(grabber.window(), Qt::Key_Down);
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QCOMPARE(f.vm->priceText(), QStringLiteral("98"));
        auto* listFace = QAccessible::queryAccessibleInterface(bids);
        QVERIFY(listFace);
        QCOMPARE(listFace->role(), QAccessible::List);
        QVERIFY(!listFace->text(QAccessible::Name).isEmpty());
        auto* rowFace = QAccessible::queryAccessibleInterface(delegateAt(bids, 1));
        QVERIFY(rowFace);
        QCOMPARE(rowFace->role(), QAccessible::ListItem);
        QVERIFY2(rowFace->text(QAccessible::Name).startsWith(QStringLiteral("98")),
                 qPrintable(rowFace->text(QAccessible::Name)));
    }

    // In a book too short for its levels, the arrow keys walk past the levels in sight and the side scrolls to keep
    // the chosen level shown.
    void orderbookKeysScrollToTheChosenLevel()
    {
        PanelFixture f;
        QList<std::pair<double, double>> bidLevels;
        for (int i = 0; i < 10; ++i)
            bidLevels.append({1000.0 - i, 1.0 + i});
        f.vm->setOrderbookResponse(panelBook({{1001, 1}}, bidLevels));
        ScreenGrabber grabber;
        QQuickItem* root = loadBareBook(grabber, f);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        root->setHeight(root->height() / 3);
        QQuickItem* bids = findItem(root, QStringLiteral("bidList"));
        QTRY_COMPARE(bids->property("count").toInt(), 10);
        QTRY_VERIFY(bids->property("contentHeight").toReal() > bids->height() * 2);
        bids->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(grabber.window(), Qt::Key_Down);
        QCOMPARE(bids->property("currentIndex").toInt(), 9);
        QTRY_VERIFY(delegateAt(bids, 9));
        const QQuickItem* chosen = delegateAt(bids, 9);
        const QRectF shown = bids->mapRectToScene(QRectF(0, 0, bids->width(), bids->height()));
        QTRY_VERIFY2(shown.contains(chosen->mapRectToScene(QRectF(0, 0, chosen->width(), chosen->height()))),
                     qPrintable(QStringLiteral("level at %1, side shows %2..%3")
                                    .arg(chosen->mapToScene(QPointF()).y())
                                    .arg(shown.top())
                                    .arg(shown.bottom())));
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QCOMPARE(f.vm->priceText(), QStringLiteral("991"));
    }

    // The pointer finds the cell it is over: hovering the amount draws it white with its faint zeros in full and
    // the rest of the row in the text colour at 80 %; a click on each cell copies that cell's number.
    void orderbookByPointer()
    {
        PanelFixture f;
        f.vm->setPriceText({});
        f.vm->setOrderbookResponse(panelBook({{100, 0.5}, {101, 1.5}}, {{99, 0.25}, {98, 3}}));
        ScreenGrabber grabber;
        QQuickItem* root = loadBareBook(grabber, f);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* bids = findItem(root, QStringLiteral("bidList"));
        QTRY_VERIFY(delegateAt(bids, 1));
        QQuickItem* row = delegateAt(bids, 1);
        // Rows move as levels come and go: none of their texts, the empty faint leads included, watches the viewport.
        for (int i : {0, 1}) {
            const QStringList watchers = viewportWatchers(delegateAt(bids, i));
            QVERIFY2(watchers.isEmpty(), qPrintable(watchers.join(QLatin1Char(' '))));
        }
        const auto at = [row](const char* cell) {
            QQuickItem* text = findItem(row, QLatin1String(cell));
            return text->mapToScene(text->boundingRect().center()).toPoint();
        };
        QTest::mouseMove(grabber.window(), at("amountCell"));
        QTRY_COMPARE(row->property("hoveredColumn").toInt(), 1);
        QVERIFY(row->property("highlighted").toBool());
        QCOMPARE(findItem(row, QStringLiteral("amountCell"))->property("color").value<QColor>(), QColor(Qt::white));
        QColor dim = Theme::instance()->textColor().value<QColor>();
        dim.setAlphaF(dim.alphaF() * 0.8);
        QCOMPARE(findItem(row, QStringLiteral("priceCell"))->property("color").value<QColor>().rgba(), dim.rgba());
        // The amount's faint zeros are in full; the total's stay faint.
        int faint = 0;
        for (const QQuickItem* text : textsOf(row))
            faint += text->property("color").value<QColor>().alphaF() < 0.5 ? 1 : 0;
        QCOMPARE(faint, 1);
        QVERIFY(!grabber.grab(QStringLiteral("orderbook_hover")).isEmpty());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, at("totalCell"));
        QTRY_COMPARE(f.vm->sizeText(), QStringLiteral("3.25"));
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, at("priceCell"));
        QTRY_COMPARE(f.vm->priceText(), QStringLiteral("98"));
        QTest::mouseMove(grabber.window(), QPoint(5, 5));
        QTRY_COMPARE(row->property("hoveredColumn").toInt(), -1);
        QVERIFY(!row->property("highlighted").toBool());
    }

    // 10, 12, 12 newest first: down, none, none. The first display does not flash; a new trade does.
    void tradesTape()
    {
        PanelFixture f;
        HomeStreamViewModel stream(HomeStreamViewModel::Dependencies{});
        stream.saveStreamData(json::parse(R"({"topic":"trade","action":"partial","symbol":"btc-usdt","data":[
            {"size":0.25,"price":10,"side":"sell","timestamp":"2026-12-15T07:30:03.000Z"},
            {"size":1.5,"price":12,"side":"buy","timestamp":"2026-12-15T07:30:02.000Z"},
            {"size":0.75,"price":12,"side":"buy","timestamp":"2026-12-15T07:30:01.000Z"}]})")
                                  .as_object());
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(
            R"(
            import QtQuick
            import Mirvex.ProTrade
            Rectangle {
                property alias viewModel: tape.viewModel
                property alias stream: tape.stream
                readonly property bool flashing: tape.flashing
                readonly property var model: tape.trades
                color: "black"
                ProTradeCard { anchors.fill: parent; title: "PUBLIC_SALES"
                    PublicSales { id: tape; anchors.fill: parent } }
            })",
            {520, 400},
            {{QStringLiteral("viewModel"), object(f.vm.get())}, {QStringLiteral("stream"), object(&stream)}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* list = findItem(root, QStringLiteral("tradeList"));
        auto* model = qobject_cast<QAbstractItemModel*>(root->property("model").value<QObject*>());
        QVERIFY(model);
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QTRY_VERIFY(delegateAt(list, 2));
        const auto arrow = [&](int row) { return findItem(delegateAt(list, row), QStringLiteral("arrow")); };
        QVERIFY(arrow(0)->isVisible());
        QCOMPARE(arrow(0)->property("text").toString(), QStringLiteral("↓"));
        QVERIFY(!arrow(1)->isVisible());
        QVERIFY(!arrow(2)->isVisible());
        QVERIFY(!root->property("flashing").toBool());
        // Three equal columns: the price after its arrow, the size ending at two thirds, the time at the right edge.
        for (int row = 0; row < 3; ++row) {
            QQuickItem* item = delegateAt(list, row);
            const auto right = [item](const char* name) {
                QQuickItem* text = findItem(item, QLatin1String(name));
                return qRound(text->mapToItem(item, QPointF(text->width(), 0)).x());
            };
            const auto left = [item](const char* name) {
                return qRound(findItem(item, QLatin1String(name))->mapToItem(item, QPointF()).x());
            };
            QVERIFY(left("tradePrice") >= right("arrowBox"));
            QVERIFY(right("tradePrice") <= qRound(item->width() / 3));
            QCOMPARE(right("sizeText"), qRound(item->width() * 2 / 3));
            QCOMPARE(right("tradeTime"), qRound(item->width()));
            QCOMPARE(findItem(item, QStringLiteral("tradeTime"))->property("text").toString(),
                     model->index(row, 0).data(model->roleNames().key("timeText")).toString());
        }
        QVERIFY(!grabber.grab(QStringLiteral("public_trades_tape")).isEmpty());

        stream.saveStreamData(json::parse(R"({"topic":"trade","action":"insert","symbol":"btc-usdt","data":[
            {"size":2,"price":13,"side":"buy","timestamp":"2026-12-15T07:30:04.000Z"}]})")
                                  .as_object());
        QTRY_COMPARE(list->property("count").toInt(), 4);
        QVERIFY(root->property("flashing").toBool());
        // Every trade moves every row: none of their texts (a size's empty faint lead included) watches the viewport.
        QTRY_VERIFY(delegateAt(list, 3));
        for (int i = 0; i < 4; ++i) {
            const QStringList watchers = viewportWatchers(delegateAt(list, i));
            QVERIFY2(watchers.isEmpty(), qPrintable(watchers.join(QLatin1Char(' '))));
        }
        // The top row during its flash (wherever the fade stands when the grab lands).
        QVERIFY(!grabber.grab(QStringLiteral("public_trades_tape_flash")).isEmpty());
        QTRY_VERIFY(!root->property("flashing").toBool());
    }

    // A new trade flashes the top row: its background, in the side's colour, fades out to nothing over one second on
    // a bounce-in-out curve, drawn on the render thread where there is one (no animation on the UI thread, so a
    // stream costs it no work per frame); for the flash's first 0.6 s the row is drawn in the text colour. A trade that
    // comes during a flash starts it again on the new top row in the new side's colour, and the row pushed down drops
    // its own at once. Checked at whatever moments a look lands on: the relation holds at every one.
    void tradesTapeFlashFadesToNothing()
    {
        PanelFixture f;
        HomeStreamViewModel stream(HomeStreamViewModel::Dependencies{});
        ScreenGrabber grabber;
        QQuickItem* root = loadBareTape(grabber, f, stream);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* list = findItem(root, QStringLiteral("tradeList"));
        QObject* textPhase = root->findChild<QObject*>(QStringLiteral("tapeTextPhase"));
        QVERIFY(textPhase);
        QTRY_VERIFY(delegateAt(list, 0));
        const auto fillOf = [](QQuickItem* row) { return findItem(row, QStringLiteral("tradeFlash")); };
        const auto flashingNow = [&](QQuickItem* row) { return fillOf(row)->property("running").toBool(); };
        QQuickItem* first = delegateAt(list, 0);
        QVERIFY(fillOf(first));
        // The first display shows no flash.
        QVERIFY(!flashingNow(first));
        QVERIFY(!root->property("flashing").toBool());
        // The fade: one second, drawn on the render thread.
        QCOMPARE(fillOf(first)->property("duration").toInt(), 1000);
        QVERIFY(fillOf(first)->inherits("mirvex::FlashFill"));

        const auto push = [&](const char* side, int price, int second) {
            stream.saveStreamData(json::parse(QStringLiteral(R"({"topic":"trade","action":"insert","symbol":"btc-usdt",
                "data":[{"size":2,"price":%1,"side":"%2","timestamp":"2026-12-15T07:30:%3.000Z"}]})")
                                                  .arg(price)
                                                  .arg(QLatin1String(side))
                                                  .arg(second, 2, 10, QLatin1Char('0'))
                                                  .toStdString())
                                      .as_object());
        };
        const auto topFading = [&] {
            QQuickItem* top = delegateAt(list, 0);
            return top && top != first && flashingNow(top);
        };
        push("buy", 13, 4);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QTRY_VERIFY(topFading());
        // No animation ticks on the UI thread for the flash, nor for a current row's highlight gliding down the tape
        // as each trade pushes that row on (the view's own animation, which the search above cannot see).
        const QStringList uiAnimations = runningUiThreadAnimations(root);
        QVERIFY2(uiAnimations.isEmpty(), qPrintable(uiAnimations.join(QLatin1Char(' '))));
        QCOMPARE(list->property("highlightItem").value<QQuickItem*>(), nullptr);
        QQuickItem* buyRow = delegateAt(list, 0);
        QCOMPARE(fillOf(buyRow)->property("color").value<QColor>().rgba(),
                 Theme::instance()->buyColor().value<QColor>().rgba());
        // The row pushed down never flashed and does not now.
        QCOMPARE(delegateAt(list, 1), first);
        QVERIFY(!flashingNow(first));

        // A sell during the buy's flash.
        push("sell", 12, 5);
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QTRY_VERIFY(delegateAt(list, 0) && delegateAt(list, 0) != buyRow && flashingNow(delegateAt(list, 0)));
        QQuickItem* top = delegateAt(list, 0);
        QCOMPARE(delegateAt(list, 1), buyRow);
        const QColor sell = Theme::instance()->sellColor().value<QColor>();
        const QColor sellText = Theme::instance()->sellTextColor();
        const QColor textColor = Theme::instance()->textColor().value<QColor>();
        QVERIFY(sellText.rgba() != textColor.rgba());
        QStringList faults;
        bool sawTextPhase = false;
        bool sawFadeAfterText = false;
        const auto look = [&] {
            const bool early = textPhase->property("running").toBool();
            const bool fading = flashingNow(top);
            sawTextPhase = sawTextPhase || early;
            sawFadeAfterText = sawFadeAfterText || (fading && !early);
            if (root->property("flashing").toBool() != early)
                faults << QStringLiteral("the tape's flashing flag is not the text phase's");
            const QColor shown = findItem(top, QStringLiteral("tradePrice"))->property("color").value<QColor>();
            if (shown.rgba() != (early ? textColor : sellText).rgba())
                faults << QStringLiteral("price %1 while the text phase %2")
                              .arg(shown.name(), early ? QStringLiteral("runs") : QStringLiteral("has ended"));
            if (fillOf(top)->property("color").value<QColor>().rgba() != sell.rgba())
                faults << QStringLiteral("the flash is not in the sell colour");
            if (flashingNow(buyRow))
                faults << QStringLiteral("the row pushed down still flashes");
            return !fading && !early;
        };
        QTRY_VERIFY_WITH_TIMEOUT(look(), 30000);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(sawTextPhase);
        if (!sawFadeAfterText)
            QSKIP("no look landed after the text phase and before the fade's end (a stalled machine)");
    }

    // A short tape under a run of trades: rows leave at the bottom and come back at the top for newer trades, and
    // every row shown still draws its own trade; only the top row carries the flash.
    void tradesTapeRowsFollowTheirTrades()
    {
        PanelFixture f;
        HomeStreamViewModel stream(HomeStreamViewModel::Dependencies{});
        ScreenGrabber grabber;
        QQuickItem* root = loadBareTape(grabber, f, stream);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* list = findItem(root, QStringLiteral("tradeList"));
        auto* model = qobject_cast<QAbstractItemModel*>(root->property("model").value<QObject*>());
        QVERIFY(model);
        const int priceRole = model->roleNames().key("priceText");
        const int sizeRole = model->roleNames().key("sizeText");
        for (int i = 1; i <= 24; ++i) {
            // Every third size with faint leading zeros, so a reused row goes from one kind to the other.
            const QString frame = QStringLiteral(R"({"topic":"trade","action":"insert","symbol":"btc-usdt","data":[
                {"size":%1,"price":%2,"side":"%3","timestamp":"2026-12-15T07:31:%4.000Z"}]})")
                                      .arg(i % 3 ? 0.5 + i : 0.001 * i)
                                      .arg(10 + i)
                                      .arg(i % 2 ? QStringLiteral("buy") : QStringLiteral("sell"))
                                      .arg(i, 2, 10, QLatin1Char('0'));
            stream.saveStreamData(json::parse(frame.toStdString()).as_object());
            QTRY_VERIFY(delegateAt(list, 0) &&
                        findItem(delegateAt(list, 0), QStringLiteral("tradePrice"))->property("text").toString() ==
                            QString::number(10 + i));
        }
        QTRY_COMPARE(list->property("count").toInt(), 25);
        int shown = 0;
        for (int row = 0; row < 25; ++row) {
            QQuickItem* item = delegateAt(list, row);
            if (!item || !item->isVisible())
                continue;
            ++shown;
            QCOMPARE(findItem(item, QStringLiteral("tradePrice"))->property("text").toString(),
                     model->index(row, 0).data(priceRole).toString());
            // The size reads whole across its faint lead and the rest, and only the zeros are faint.
            QQuickItem* rest = findItem(item, QStringLiteral("sizeText"));
            QString lead;
            for (QQuickItem* text : textsOf(findItem(item, QStringLiteral("sizeCell")))) {
                if (text != rest)
                    lead = text->property("text").toString();
            }
            const QString size = model->index(row, 0).data(sizeRole).toString();
            QCOMPARE(lead + rest->property("text").toString(), size);
            QCOMPARE(lead, ZeroLead::split(size).lead);
            if (row > 0)
                QVERIFY(!findItem(item, QStringLiteral("tradeFlash"))->property("running").toBool());
        }
        QVERIFY(shown >= 3);
    }

    // The limit tab with an order larger than the balance: the status line names it and the button is off.
    void orderEntryBalanceError()
    {
        PanelFixture f;
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(
            R"(
            import QtQuick
            import Mirvex.ProTrade
            Rectangle {
                property alias viewModel: panel.viewModel
                property alias home: panel.home
                readonly property OrderEntryState entry: panel.entry
                color: "black"
                ProTradeCard { anchors.fill: parent; title: "ORDER_ENTRY"
                    OrderType { id: panel; anchors.fill: parent } }
            })",
            {520, 1000},
            {{QStringLiteral("viewModel"), object(f.vm.get())}, {QStringLiteral("home"), object(f.home.get())}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The panel starts on the limit tab with the last close as its price.
        QTRY_COMPARE(f.vm->priceText(), QStringLiteral("64250"));
        QCOMPARE(f.vm->tabIndex(), 1);
        auto* entry = root->property("entry").value<OrderEntryState*>();
        QVERIFY(entry);
        entry->setFieldText(OrderEntryState::Size, QStringLiteral("1"));
        QQuickItem* status = findItem(root, QStringLiteral("statusLine"));
        QTRY_VERIFY(status->isVisible());
        QCOMPARE(status->property("text").toString(),
                 Translations::instance()->tr(QStringLiteral("VALIDATIONS_INSUFFICIENT_BALANCE")));
        QQuickItem* submit = findItem(root, QStringLiteral("submitButton"));
        QVERIFY(!submit->isEnabled());
        // The button has grown to its full width before the picture is taken.
        QQuickItem* box = findItem(submit, QStringLiteral("label"))->parentItem()->parentItem();
        QTRY_COMPARE(box->width(), submit->property("targetWidth").toDouble());
        QVERIFY(!grabber.grab(QStringLiteral("order_entry_limit_balance_error")).isEmpty());
    }

    void orderEntryKeys_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("form fits") << 1000 << false;
        QTest::newRow("panel shorter than the form") << 330 << true;
    }
    // Up and Down step by the increment (held keys repeat), Tab goes price, balance link, size, submit, and Enter in
    // the size field presses submit only while it is enabled. In a short panel the focused field or button is scrolled
    // into view and a scroll bar shows that the form goes on.
    void orderEntryKeys()
    {
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        PanelFixture f;
        auto dialogs = std::make_shared<FakeOrderEntryDialogs>();
        DI::locator().allowReassignment(true);
        DI::locator().registerInstance<IOrderEntryDialogs>(dialogs);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(
            R"(
            import QtQuick
            import Mirvex.ProTrade
            OrderType { }
            )",
            {520, height},
            {{QStringLiteral("viewModel"), object(f.vm.get())}, {QStringLiteral("home"), object(f.home.get())}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_COMPARE(f.vm->priceText(), QStringLiteral("64250"));
        QQuickItem* price = findItem(findItem(root, QStringLiteral("priceField")), QStringLiteral("orderField"));
        QQuickItem* size = findItem(findItem(root, QStringLiteral("sizeField")), QStringLiteral("orderField"));
        QQuickItem* submit = findItem(root, QStringLiteral("submitButton"));
        QVERIFY(price && size && submit);
        price->forceActiveFocus();
        QTRY_VERIFY(price->hasActiveFocus());
        QTest::keyClick(grabber.window(), Qt::Key_Down);
        QCOMPARE(f.vm->priceText(), QStringLiteral("64249.99"));
        // Tab goes on in reading order: the balance link on the size label's line, then the size.
        QTest::keyClick(grabber.window(), Qt::Key_Tab);
        QTRY_VERIFY(findItem(root, QStringLiteral("balanceLinkPress"))->hasActiveFocus());
        QTest::keyClick(grabber.window(), Qt::Key_Tab);
        QTRY_VERIFY(size->hasActiveFocus());
        // Enter with an empty size: the button is off and nothing opens.
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QCOMPARE(dialogs->checks, 0);
        QTest::keyClick(grabber.window(), Qt::Key_Up);
        QCOMPARE(f.vm->sizeText(), QStringLiteral("0.001"));
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(grabber.window(), &held);
        QCoreApplication::sendEvent(grabber.window(), &held);
        QCOMPARE(f.vm->sizeText(), QStringLiteral("0.003"));
        // Shift+Up is not a step.
        QTest::keyClick(grabber.window(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(f.vm->sizeText(), QStringLiteral("0.003"));
        QTRY_VERIFY(submit->isEnabled());
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QTRY_COMPARE(dialogs->checks, 1);
        QTRY_VERIFY(!f.vm->sizeText().isEmpty());
        size->forceActiveFocus();
        QTRY_VERIFY(submit->isEnabled());
        QTest::keyClick(grabber.window(), Qt::Key_Tab);
        QTRY_VERIFY(submit->hasActiveFocus());
        QQuickItem* scroll = findItem(root, QStringLiteral("entryScroll"));
        QVERIFY(scroll);
        const auto inView = [scroll](QQuickItem* item) {
            const QRectF r = item->mapRectToItem(scroll, QRectF(0, 0, item->width(), item->height()));
            return r.top() >= -0.5 && r.bottom() <= scroll->height() + 0.5;
        };
        QVERIFY(inView(submit));
        QCOMPARE(findItem(root, QStringLiteral("entryScrollBar"))->isVisible(), scrolls);
        QCOMPARE(scroll->property("contentY").toDouble() > 0, scrolls);
        if (scrolls)
            QVERIFY(!grabber.grab(QStringLiteral("order_entry_short_panel")).isEmpty());
        // Back to the price field: a scrolled form scrolls up to it.
        price->forceActiveFocus();
        QTRY_VERIFY(inView(price));
    }

    // Tab in an empty size field (the submit button off) moves on to the next control instead of staying, and
    // Shift+Tab comes back.
    void tabLeavesAnEmptySizeField()
    {
        PanelFixture f;
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(
            R"(
            import QtQuick
            import Mirvex.ProTrade
            OrderType { }
            )",
            {520, 1000},
            {{QStringLiteral("viewModel"), object(f.vm.get())}, {QStringLiteral("home"), object(f.home.get())}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* size = findItem(findItem(root, QStringLiteral("sizeField")), QStringLiteral("orderField"));
        QQuickItem* submit = findItem(root, QStringLiteral("submitButton"));
        QVERIFY(size && submit);
        QCOMPARE(size->property("text").toString(), QString());
        QVERIFY(!submit->isEnabled());
        size->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(size->hasActiveFocus());
        QTest::keyClick(grabber.window(), Qt::Key_Tab);
        QTRY_VERIFY(!size->hasActiveFocus());
        QVERIFY(grabber.window()->activeFocusItem() != nullptr);
        QTest::keyClick(grabber.window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(size->hasActiveFocus());
    }

    // The page's frame keeps one order-book subscription: the first catalogue pair in lower case with a refresh
    // on showing, a move on a pair change, a refresh, and an unsubscribe when it goes.
    void streamWrapperFrames()
    {
        SimExchange sim;
        QVERIFY(sim.start());
        Clock::setIntervalScale(0.01);
        auto holder = std::make_shared<StreamSocketHolder>();
        auto catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        ConstantPair btc;
        btc.id = 1;
        btc.code = QStringLiteral("BTC-USDT");
        ConstantPair eth;
        eth.id = 2;
        eth.code = QStringLiteral("eth-usdt");
        constants.pairs = {btc, eth};
        catalogue->setConstants(constants);
        DI::locator().allowReassignment(true);
        DI::locator().registerInstance<StreamSocketHolder>(holder);
        DI::locator().registerInstance<CatalogueStore>(catalogue);
        HomeViewModel home(std::make_shared<AccountStore>(), catalogue);
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(sim.port()));
        options.storedToken = [] { return std::optional<QString>(QStringLiteral("tok-live")); };
        StreamSession session(
            holder.get(), [](const QString&) {}, options);
        auto opening = session.createCancelableStream();
        QTRY_VERIFY(holder->channel() && holder->channel()->status() == ConnectionStatus::connected);

        auto grabber = std::make_unique<ScreenGrabber>();
        QQuickItem* root = grabber->loadInline(R"(
            import QtQuick
            import Mirvex.Home
            import Mirvex.ProTrade
            ProTradeStreamWrapper {
                pairId: home ? home.selectedPairId : -1
                Rectangle { width: 100; height: 100; color: "grey" }
            })",
                                               {400, 400}, {{QStringLiteral("home"), object(&home)}});
        QVERIFY2(root, qPrintable(grabber->lastError()));
        QTRY_COMPARE(home.selectedPairId(), 1);
        QTRY_COMPARE(bookFrames(sim),
                     (QStringList{bookFrame("unsubscribe", "btc-usdt"), bookFrame("subscribe", "btc-usdt")}));
        home.selectPair(2);
        QTRY_COMPARE(bookFrames(sim).size(), 4);
        QCOMPARE(bookFrames(sim).mid(2),
                 (QStringList{bookFrame("unsubscribe", "btc-usdt"), bookFrame("subscribe", "eth-usdt")}));
        QObject* subscription = root->property("subscription").value<QObject*>();
        QMetaObject::invokeMethod(subscription, "refresh");
        QTRY_COMPARE(bookFrames(sim).size(), 6);
        QCOMPARE(bookFrames(sim).mid(4),
                 (QStringList{bookFrame("unsubscribe", "eth-usdt"), bookFrame("subscribe", "eth-usdt")}));
        grabber.reset();
        QTRY_COMPARE(bookFrames(sim).size(), 7);
        QCOMPARE(bookFrames(sim).last(), bookFrame("unsubscribe", "eth-usdt"));
        Clock::setIntervalScale(1.0);
        holder->setChannel(nullptr);
    }

    // The desktop page keeps its subscription object while the pair list shows: going back to the list ends the
    // pair's subscription and sends nothing bare, the next pair picked is held and subscribed, and a pair change
    // during a refresh's pause leaves only the new pair subscribed.
    void streamWrapperThroughThePairList()
    {
        SimExchange sim;
        QVERIFY(sim.start());
        auto holder = std::make_shared<StreamSocketHolder>();
        auto catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        ConstantPair btc;
        btc.id = 1;
        btc.code = QStringLiteral("btc-usdt");
        ConstantPair eth;
        eth.id = 2;
        eth.code = QStringLiteral("eth-usdt");
        constants.pairs = {btc, eth};
        catalogue->setConstants(constants);
        HomeViewModel home(std::make_shared<AccountStore>(), catalogue);
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(sim.port()));
        options.storedToken = [] { return std::optional<QString>(QStringLiteral("tok-live")); };
        StreamSession session(
            holder.get(), [](const QString&) {}, options);
        auto opening = session.createCancelableStream();
        QTRY_VERIFY(holder->channel() && holder->channel()->status() == ConnectionStatus::connected);

        // As the desktop page holds it: bound to the selected pair, started when the trading screen loads.
        ProTradeStreamWrapperState state(&home, catalogue, holder);
        const auto follow = [&state, &home] {
            state.setPairId(home.selectedPairId());
            if (home.selectedPairId() != -1)
                state.start();
        };
        connect(&home, &HomeViewModel::changed, &state, follow);
        home.selectPair(1);
        QTRY_COMPARE(bookFrames(sim),
                     (QStringList{bookFrame("unsubscribe", "btc-usdt"), bookFrame("subscribe", "btc-usdt")}));

        home.assignDefaultPair(true);
        QTRY_COMPARE(bookFrames(sim).size(), 3);
        QCOMPARE(bookFrames(sim).last(), bookFrame("unsubscribe", "btc-usdt"));
        QCOMPARE(state.heldPairCode(), QString());

        home.selectPair(2);
        QTRY_COMPARE(state.heldPairCode(), QStringLiteral("eth-usdt"));
        QTRY_COMPARE(bookFrames(sim).size(), 5);
        QCOMPARE(bookFrames(sim).mid(3),
                 (QStringList{bookFrame("unsubscribe", "eth-usdt"), bookFrame("subscribe", "eth-usdt")}));

        // A refresh, and the pair moves during its pause; a second refresh on the new pair ends after the first's
        // pause, so once its subscribe is in, the first refresh has had its turn.
        state.refresh();
        home.selectPair(1);
        state.refresh();
        QTRY_VERIFY(bookFrames(sim).size() >= 10 && bookFrames(sim).last() == bookFrame("subscribe", "btc-usdt"));
        QCOMPARE(bookFrames(sim).mid(5),
                 (QStringList{bookFrame("unsubscribe", "eth-usdt"), bookFrame("unsubscribe", "btc-usdt"),
                              bookFrame("unsubscribe", "eth-usdt"), bookFrame("subscribe", "btc-usdt"),
                              bookFrame("subscribe", "btc-usdt")}));
        disconnect(&home, nullptr, &state, nullptr);
        holder->setChannel(nullptr);
    }
};

MIRVEX_TEST(TestPanelScreens)
#include "tst_panel_screens.moc"
