#include "panel_fixture.h"
#include "test_registry.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/view/order_entry_state.h"
#include "features/pro_trade/view/order_form_steps.h"
#include "features/pro_trade/view/orderbook_panel_state.h"
#include "features/pro_trade/view/pair_card_info.h"
#include "features/pro_trade/view/public_trades_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

using Levels = QList<std::pair<double, double>>;

// The panels' logic over the trading view model: the order book's spread, grouping labels and taps, the trades
// tape's rows and arrivals, the order fields' arrow steps and the order entry's states and submit road.
class TestProTradePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DI::locator().reset(); }

    void spread_data()
    {
        QTest::addColumn<Levels>("asks");
        QTest::addColumn<Levels>("bids");
        QTest::addColumn<QString>("spread");
        QTest::newRow("both sides") << Levels{{101.25, 1}, {102, 1}} << Levels{{100, 2}} << QStringLiteral("1.25");
        QTest::newRow("bids only") << Levels{} << Levels{{100, 2}, {99, 1}} << QStringLiteral("—");
        QTest::newRow("asks only") << Levels{{101, 1}} << Levels{} << QStringLiteral("—");
        QTest::newRow("empty book") << Levels{} << Levels{} << QStringLiteral("—");
    }
    void spread()
    {
        QFETCH(Levels, asks);
        QFETCH(Levels, bids);
        QFETCH(QString, spread);
        PanelFixture f;
        OrderbookPanelState panel;
        panel.setViewModel(f.vm.get());
        QVERIFY(!panel.hasBook());
        f.vm->setOrderbookResponse(panelBook(asks, bids));
        QVERIFY(panel.hasBook());
        QCOMPARE(panel.spreadText(), spread);
    }

    // The spread follows the grouping: asks round up and bids down to the step.
    void spreadOnGroupedPrices()
    {
        PanelFixture f;
        OrderbookPanelState panel;
        panel.setViewModel(f.vm.get());
        f.vm->setOrderbookResponse(panelBook({{100.37, 1}}, {{99.81, 1}}));
        QCOMPARE(panel.spreadText(), QStringLiteral("0.56"));
        QSignalSpy book(&panel, &OrderbookPanelState::bookChanged);
        panel.selectGrouping(3);
        QCOMPARE(panel.groupingIndex(), 3);
        QVERIFY(!book.isEmpty());
        QVERIFY(panel.spreadText() != QStringLiteral("0.56"));
        QCOMPARE(panel.spreadText(),
                 OrderHelpers::fixedValue((OrderHelpers::exact(f.vm->askRows()->rows().first().price) -
                                           OrderHelpers::exact(f.vm->bidRows()->rows().first().price))
                                              .toDouble(),
                                          0.01));
    }

    // A snapshot that changes nothing the panel's own bindings read notifies nothing; a new larger total only
    // moves the rows' depth shares, in the side models; a new spread notifies once.
    void sameSnapshotNotifiesNothing()
    {
        PanelFixture f;
        OrderbookPanelState panel;
        panel.setViewModel(f.vm.get());
        f.vm->setOrderbookResponse(panelBook({{101, 1}}, {{99, 2}}));
        QSignalSpy book(&panel, &OrderbookPanelState::bookChanged);
        // Snapshots move only the book: the form's bindings hear nothing of them.
        QSignalSpy form(f.vm.get(), &BaseViewModel::changed);
        f.vm->setOrderbookResponse(panelBook({{101, 1}}, {{99, 2}}));
        f.vm->setPriceText(QStringLiteral("100"));
        QCOMPARE(book.count(), 0);
        QCOMPARE(form.count(), 1);
        auto share = [](OrderbookListModel* side) {
            return side->data(side->index(0), OrderbookListModel::AmountShareRole).toInt();
        };
        QCOMPARE(share(panel.asks()), 50);
        f.vm->setOrderbookResponse(panelBook({{101, 1}}, {{99, 3}}));
        QCOMPARE(book.count(), 0);
        QCOMPARE(share(panel.asks()), 33);
        QCOMPARE(share(panel.bids()), 100);
        f.vm->setOrderbookResponse(panelBook({{100.5, 1}}, {{99, 3}}));
        QCOMPARE(book.count(), 1);
        QCOMPARE(panel.spreadText(), QStringLiteral("1.5"));
        QCOMPARE(form.count(), 1);
    }

    // The middle row's last price follows each trade of the pair, and says so only when its text moves.
    void lastPriceFollowsTheTicker()
    {
        PanelFixture f;
        OrderbookPanelState panel;
        panel.setViewModel(f.vm.get());
        QCOMPARE(panel.lastPriceText(), QStringLiteral("64,250"));
        QSignalSpy price(&panel, &OrderbookPanelState::lastPriceChanged);
        TickerPair ticker = f.vm->selectedTicker();
        ticker.close = 64251.5;
        f.vm->setPairs(panelPair(), ticker);
        QCOMPARE(price.count(), 1);
        QCOMPARE(panel.lastPriceText(), QStringLiteral("64,251.5"));
        // Another trade at the same price moves the volume only.
        ticker.volume = ticker.volume.value_or(0) + 1;
        f.vm->setPairs(panelPair(), ticker);
        QCOMPARE(price.count(), 1);
    }

    void groupingLabels_data()
    {
        QTest::addColumn<std::optional<double>>("increment");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("0.01") << std::optional<double>(0.01) << QStringList{"0.01", "0.1", "1.0", "10.0"};
        QTest::newRow("no increment") << std::optional<double>() << QStringList{"0.0", "0.0", "0.0", "0.0"};
        QTest::newRow("0.5") << std::optional<double>(0.5) << QStringList{"0.5", "5.0", "50.0", "500.0"};
    }
    void groupingLabels()
    {
        QFETCH(std::optional<double>, increment);
        QFETCH(QStringList, labels);
        QCOMPARE(OrderbookPanelState::labelsFor(increment), labels);
    }

    // A tap on a level fills the form; a total in the quote coin still fills the size with the base amount.
    void tapOnLevel_data()
    {
        QTest::addColumn<bool>("totalsInBase");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("size");
        QTest::newRow("price cell") << true << 0 << QStringLiteral("101") << QStringLiteral("");
        QTest::newRow("amount cell") << true << 1 << QStringLiteral("") << QStringLiteral("1.5");
        QTest::newRow("total cell, totals in base") << true << 2 << QStringLiteral("") << QStringLiteral("2");
        QTest::newRow("total cell, totals in quote") << false << 2 << QStringLiteral("") << QStringLiteral("2");
    }
    void tapOnLevel()
    {
        QFETCH(bool, totalsInBase);
        QFETCH(int, column);
        QFETCH(QString, price);
        QFETCH(QString, size);
        PanelFixture f;
        f.vm->setPriceText({});
        OrderbookPanelState panel;
        panel.setViewModel(f.vm.get());
        f.vm->setOrderbookResponse(panelBook({{100, 0.5}, {101, 1.5}}, {{99, 1}}));
        panel.selectTotal(totalsInBase ? QStringLiteral("btc") : QStringLiteral("USDT"));
        QCOMPARE(panel.totalInBase(), totalsInBase);
        const auto cell = [&f](int role) { return f.vm->askRows()->data(f.vm->askRows()->index(1), role).toString(); };
        QCOMPARE(cell(OrderbookListModel::TotalLeadRole) + cell(OrderbookListModel::TotalRestRole),
                 totalsInBase ? QStringLiteral("2") : QStringLiteral("201.5"));
        panel.tapCell(false, 1, column);
        QCOMPARE(f.vm->priceText(), price);
        QCOMPARE(f.vm->sizeText(), size);
        QTRY_COMPARE(f.cues->played.size(), 1);
        QCOMPARE(f.cues->played.first(), AudioCuesItem::orderbookClick);
    }

    // Newest first: 10 below 12 shows down, equal prices none, the oldest row compares with itself.
    void tradeDirectionsAndSizes()
    {
        PublicTradesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setIncrementPrice(0.01);
        model.setTrades(QList<TradeData>{trade(10, 0.5, "sell", 3), trade(12, 2, "buy", 2), trade(12, 1, {}, 1)});
        const auto at = [&model](int row, int role) { return model.data(model.index(row), role); };
        QCOMPARE(at(0, PublicTradesModel::DirectionRole).toInt(), -1);
        QCOMPARE(at(1, PublicTradesModel::DirectionRole).toInt(), 0);
        QCOMPARE(at(2, PublicTradesModel::DirectionRole).toInt(), 0);
        QCOMPARE(at(2, PublicTradesModel::IsBuyRole).toBool(), true);
        // Each row reads its own second, in whatever order the rows are read.
        for (int row : {0, 2, 1, 0})
            QCOMPARE(at(row, PublicTradesModel::TimeTextRole).toString(), hms(model.trades().at(row).timestamp));
        QVERIFY(at(0, PublicTradesModel::TimeTextRole) != at(1, PublicTradesModel::TimeTextRole));
        QCOMPARE(model.maxSize(), 2.0);
        QCOMPARE(at(0, PublicTradesModel::SizeTextRole).toString(), QStringLiteral("0.5"));
        model.setTrades(QList<TradeData>{trade(20000.5, 0.5, "buy", 3)});
        model.setInBase(false);
        // 0.5 x 20,000.5 = 10,000.25, floored to the price increment's decimals.
        QCOMPARE(at(0, PublicTradesModel::SizeTextRole).toString(), QStringLiteral("10,000.25"));
        QCOMPARE(at(0, PublicTradesModel::SizeRole).toDouble(), 0.5);
    }

    // A new trade on top is one inserted row, and the row it pushes down is told only that it is no longer the
    // newest; the first display and a repeat of the same trades announce nothing.
    void newTradesInsertOnTop()
    {
        PublicTradesModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy arrived(&model, &PublicTradesModel::tradeArrived);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const QList<TradeData> first{trade(12, 1, "buy", 2), trade(11, 1, "buy", 1)};
        model.setTrades(first);
        QCOMPARE(arrived.size(), 0);
        QVERIFY(model.hasTrades());
        model.setTrades(first);
        QCOMPARE(arrived.size(), 0);
        inserted.clear();
        changed.clear();
        model.setTrades(QList<TradeData>{trade(9, 3, "sell", 4)} + first);
        QCOMPARE(arrived.size(), 1);
        QVERIFY(!model.newestIsBuy());
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 0);
        QCOMPARE(inserted.first().at(2).toInt(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{PublicTradesModel::NewestRole});
        QVERIFY(model.data(model.index(0), PublicTradesModel::NewestRole).toBool());
        QVERIFY(!model.data(model.index(1), PublicTradesModel::NewestRole).toBool());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.maxSize(), 3.0);
        // The stream's cap drops the oldest: one row goes and the new oldest compares with itself.
        model.setTrades(QList<TradeData>{trade(8, 1, "buy", 5), trade(9, 3, "sell", 4), trade(12, 1, "buy", 2)});
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(2), PublicTradesModel::DirectionRole).toInt(), 0);
        QCOMPARE(arrived.size(), 2);
    }

    void tradesFollowTheStream()
    {
        PanelFixture f;
        HomeStreamViewModel stream(HomeStreamViewModel::Dependencies{});
        PublicTradesModel model;
        model.setStream(&stream);
        model.setViewModel(f.vm.get());
        QCOMPARE(model.pairCode(), QStringLiteral("btc-usdt"));
        QVERIFY(!model.hasTrades());
        QSignalSpy arrived(&model, &PublicTradesModel::tradeArrived);
        stream.saveStreamData(json::parse(R"({"topic":"trade","action":"partial","symbol":"btc-usdt","data":[
            {"size":0.5,"price":64250.5,"side":"buy","timestamp":"2026-12-15T07:30:00.000Z"}]})")
                                  .as_object());
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(arrived.size(), 0);
        stream.saveStreamData(json::parse(R"({"topic":"trade","action":"insert","symbol":"btc-usdt","data":[
            {"size":0.2,"price":64249,"side":"sell","timestamp":"2026-12-15T07:30:01.000Z"}]})")
                                  .as_object());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(model.data(model.index(0), PublicTradesModel::DirectionRole).toInt(), -1);
        // The size menu's choice lives in the view model and survives the pair.
        model.chooseInBase(false);
        QVERIFY(!f.vm->isPublicSalesInBase());
        QVERIFY(!model.inBase());
    }

    void arrowSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("increment");
        QTest::addColumn<std::optional<double>>("min");
        QTest::addColumn<std::optional<double>>("max");
        QTest::addColumn<bool>("sellTrigger");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        using N = std::optional<double>;
        QTest::newRow("empty size, min above increment")
            << QStringLiteral("") << N(0.001) << N(0.01) << N(50) << false << true << QStringLiteral("0.01");
        QTest::newRow("up by the increment")
            << QStringLiteral("0.1") << N(0.001) << N(0.01) << N(50) << false << true << QStringLiteral("0.101");
        QTest::newRow("down to the lower bound")
            << QStringLiteral("0.01") << N(0.001) << N(0.01) << N(50) << false << false << QStringLiteral("0.01");
        QTest::newRow("at the maximum, up")
            << QStringLiteral("50") << N(0.001) << N(0.01) << N(50) << false << true << QStringLiteral("50");
        QTest::newRow("above the maximum, down")
            << QStringLiteral("60") << N(0.001) << N(0.01) << N(50) << false << false << QStringLiteral("60");
        QTest::newRow("sell trigger at 0, down")
            << QStringLiteral("0") << N(0.01) << N() << N() << true << false << QStringLiteral("0");
        QTest::newRow("buy trigger below the close")
            << QStringLiteral("100") << N(0.01) << N(64250) << N(1e308) << false << true << QStringLiteral("64250");
        QTest::newRow("no increment moves into bounds")
            << QStringLiteral("") << N() << N(5) << N(50) << false << true << QStringLiteral("5");
        QTest::newRow("not a number steps from 0")
            << QStringLiteral("abc") << N(1) << N() << N(50) << false << true << QStringLiteral("1");
        QTest::newRow("bounds contradict")
            << QStringLiteral("3") << N(1) << N(60) << N(50) << false << true << QStringLiteral("3");
    }
    void arrowSteps()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, increment);
        QFETCH(std::optional<double>, min);
        QFETCH(std::optional<double>, max);
        QFETCH(bool, sellTrigger);
        QFETCH(bool, up);
        QFETCH(QString, result);
        QCOMPARE(OrderFormSteps::stepped(text, OrderFieldStep{increment, min, max, sellTrigger}, up), result);
    }

    void orderPriceText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << QStringLiteral("12.0");
        QTest::newRow("fraction") << 0.5 << QStringLiteral("0.5");
        QTest::newRow("tiny") << 1e-7 << QStringLiteral("1e-7");
        QTest::newRow("huge") << 1e21 << QStringLiteral("1e+21");
        QTest::newRow("ordinary") << 6425.05 << QStringLiteral("6425.05");
    }
    void orderPriceText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(OrderEntryState::shortestText(value), text);
    }

    // The status line and the submit button: the balance test comes first; an unfillable order with enough
    // balance keeps the button; a guest sees neither.
    void statusAndSubmit_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("limit within balance")
            << true << 1 << QStringLiteral("100") << QStringLiteral("2") << QStringLiteral("") << true;
        QTest::newRow("limit over the balance") << true << 1 << QStringLiteral("100") << QStringLiteral("20")
                                                << QStringLiteral("VALIDATIONS_INSUFFICIENT_BALANCE") << false;
        QTest::newRow("market the book cannot fill") << true << 0 << QStringLiteral("") << QStringLiteral("0.5")
                                                     << QStringLiteral("QUICK_TRADE_ORDER_NOT_FILLED") << true;
        QTest::newRow("guest") << false << 1 << QStringLiteral("100") << QStringLiteral("20") << QStringLiteral("")
                               << false;
        QTest::newRow("empty size") << true << 1 << QStringLiteral("100") << QStringLiteral("") << QStringLiteral("")
                                    << false;
    }
    void statusAndSubmit()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, tab);
        QFETCH(QString, price);
        QFETCH(QString, size);
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        PanelFixture f;
        f.account->setLoggedIn(loggedIn);
        // An empty ask side: a market buy cannot be priced.
        f.vm->setOrderbookResponse(panelBook({}, {{64000, 1}}));
        OrderEntryState entry;
        entry.setViewModel(f.vm.get());
        entry.setHome(f.home.get());
        entry.setTab(tab);
        entry.setFieldText(OrderEntryState::Price, price);
        entry.setFieldText(OrderEntryState::Size, size);
        QTRY_COMPARE(entry.submitEnabled(), enabled);
        QCOMPARE(entry.statusVisible(), !status.isEmpty());
        if (!status.isEmpty())
            QCOMPARE(entry.statusText(), Translations::instance()->tr(status));
        QCOMPARE(entry.orderPriceText(),
                 tab == 1 ? OrderEntryState::shortestText(price.toDouble() * size.toDouble()) + QStringLiteral(" USDT")
                          : Translations::instance()->tr(QStringLiteral("UP_TO_MARKET")));
    }

    // A trade moves the last price alone: the form's bindings stay asleep, but a shown trigger message still
    // follows the new close (a buy's trigger must stay above it).
    void aTradeMovesOnlyTheTriggerMessage()
    {
        PanelFixture f;
        f.account->setLoggedIn(true);
        OrderEntryState entry;
        entry.setViewModel(f.vm.get());
        entry.setHome(f.home.get());
        entry.pickOrderType(QStringLiteral("STOPS"));
        entry.setFieldText(OrderEntryState::TriggerPrice, QStringLiteral("64300"));
        QCOMPARE(entry.fieldMessage(OrderEntryState::TriggerPrice), QString());

        QSignalSpy vmChanged(f.vm.get(), &BaseViewModel::changed);
        QSignalSpy entryChanged(&entry, &OrderEntryState::changed);
        QSignalSpy revision(&entry, &OrderEntryState::revisionChanged);
        const auto trade = [&f](double close) {
            TickerPair ticker = f.vm->selectedTicker();
            ticker.close = close;
            f.state->setTickers({ticker});
            f.vm->setPairs(panelPair(), ticker);
        };
        trade(64400);
        QCOMPARE(vmChanged.size(), 0);
        QCOMPARE(entryChanged.size(), 0);
        QCOMPARE(revision.size(), 1);
        QCOMPARE(entry.fieldMessage(OrderEntryState::TriggerPrice),
                 Translations::instance()
                     ->tr(QStringLiteral("VALIDATIONS_MIN_VALUE_NE"))
                     .replace(QStringLiteral("{0}"), NumberExtensions::valueString(64400.0)));

        // A limit order has no trigger: a trade touches nothing of the form.
        entry.pickOrderType(QStringLiteral("REGULAR"));
        revision.clear();
        entryChanged.clear();
        trade(64500);
        QCOMPARE(revision.size(), 0);
        QCOMPARE(entryChanged.size(), 0);
    }

    // The user's order-check setting decides between the check dialog and the order at once.
    void submitRoad_data()
    {
        QTest::addColumn<std::optional<bool>>("confirmation");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("orders");
        QTest::newRow("no settings") << std::optional<bool>() << 1 << 0;
        QTest::newRow("check on") << std::optional<bool>(true) << 1 << 0;
        QTest::newRow("check off") << std::optional<bool>(false) << 0 << 1;
    }
    void submitRoad()
    {
        QFETCH(std::optional<bool>, confirmation);
        QFETCH(int, checks);
        QFETCH(int, orders);
        PanelFixture f;
        auto dialogs = std::make_shared<FakeOrderEntryDialogs>();
        DI::locator().allowReassignment(true);
        DI::locator().registerInstance<IOrderEntryDialogs>(dialogs);
        if (confirmation) {
            GetUserResponse user;
            Settings settings;
            NotificationItem notification;
            notification.popupOrderConfirmation = confirmation;
            settings.notification = notification;
            user.settings = settings;
            f.account->setUser(user);
        }
        OrderEntryState entry;
        entry.setViewModel(f.vm.get());
        entry.setHome(f.home.get());
        entry.setFieldText(OrderEntryState::Price, QStringLiteral("100"));
        entry.setFieldText(OrderEntryState::Size, QStringLiteral("2"));
        QTRY_VERIFY(entry.submitEnabled());
        QSignalSpy done(&entry, &OrderEntryState::submitted);
        entry.submit();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(dialogs->checks, checks);
        QCOMPARE(f.service->created.size(), orders);
        QVERIFY(!entry.busy());
    }

    // Every change of a field validates the form, however it came: CLEAR, a book tap, a pair change. A press
    // right after such a change places nothing the form would refuse.
    void everyFieldChangeValidates()
    {
        PanelFixture f;
        f.account->setLoggedIn(true);
        auto dialogs = std::make_shared<FakeOrderEntryDialogs>();
        DI::locator().allowReassignment(true);
        DI::locator().registerInstance<IOrderEntryDialogs>(dialogs);
        f.vm->setOrderbookResponse(panelBook({{64260, 3}}, {{64240, 60}}));
        OrderEntryState entry;
        entry.setViewModel(f.vm.get());
        entry.setHome(f.home.get());
        OrderbookPanelState book;
        book.setViewModel(f.vm.get());
        const auto fill = [&entry] {
            entry.setFieldText(OrderEntryState::Price, QStringLiteral("100"));
            entry.setFieldText(OrderEntryState::Size, QStringLiteral("2"));
            QTRY_VERIFY(entry.submitEnabled());
        };

        fill();
        f.vm->clearOrderType();
        QVERIFY(!entry.submitEnabled());
        entry.submit();
        QCOMPARE(dialogs->checks, 0);

        // A tapped size above the pair's maximum (50) is refused at once.
        fill();
        book.tapCell(true, 0, 1);
        QCOMPARE(f.vm->sizeText(), QStringLiteral("60"));
        entry.submit();
        QCOMPARE(dialogs->checks, 0);
        QTRY_VERIFY(!entry.submitEnabled());

        // A form completed by a price tap can be sent.
        f.vm->clearOrderType();
        entry.setFieldText(OrderEntryState::Size, QStringLiteral("0.01"));
        QVERIFY(!entry.submitEnabled());
        book.tapCell(false, 0, 0);
        QCOMPARE(f.vm->priceText(), QStringLiteral("64260"));
        QTRY_VERIFY(entry.submitEnabled());

        // Another pair empties the size: nothing to send.
        ConstantPair eth = panelPair();
        eth.code = QStringLiteral("eth-usdt");
        f.vm->setPairs(eth, TickerPair{});
        QTRY_VERIFY(!entry.submitEnabled());
        entry.submit();
        QCOMPARE(dialogs->checks, 0);
        QVERIFY(f.service->created.isEmpty());
    }

    // Messages show under a field once it was edited or the form validated, and start afresh for another pair.
    void fieldMessages()
    {
        PanelFixture f;
        OrderEntryState entry;
        entry.setViewModel(f.vm.get());
        entry.setHome(f.home.get());
        QCOMPARE(entry.fieldMessage(OrderEntryState::Price), QString());
        entry.setFieldText(OrderEntryState::Price, QStringLiteral("2000000"));
        QCOMPARE(entry.fieldMessage(OrderEntryState::Price),
                 Translations::instance()
                     ->tr(QStringLiteral("VALIDATIONS_MAX_VALUE"))
                     .replace(QStringLiteral("{0}"), QStringLiteral("1,000,000")));
        QCOMPARE(entry.fieldMessage(OrderEntryState::Size), QString());
        ConstantPair eth = panelPair();
        eth.code = QStringLiteral("eth-usdt");
        f.vm->setPairs(eth, TickerPair{});
        QCOMPARE(entry.fieldMessage(OrderEntryState::Price), QString());
    }

    // The 24-hour card can be shown before the prices arrive (a guest opens the trading page at once): it follows
    // the catalogue, not only the home screen.
    void pairCardFollowsTheCatalogue()
    {
        PanelFixture f;
        f.catalogue->setTickers(GetTickersResponse{});
        PairCardInfo card;
        card.setHome(f.home.get());
        card.setPairCode(QStringLiteral("btc-usdt"));
        QCOMPARE(card.changePercent(), 0.0);
        const QString subtitle = card.subtitle();
        QCOMPARE(card.quoteCode(), QStringLiteral("USDT"));
        QSignalSpy changed(&card, &PairCardInfo::changed);
        QSignalSpy prices(&card, &PairCardInfo::pricesChanged);
        TickerPair ticker;
        ticker.pair = QStringLiteral("btc-usdt");
        ticker.open = 60000;
        ticker.close = 66000;
        GetTickersResponse tickers;
        tickers.tickers = {ticker};
        f.catalogue->setTickers(tickers);
        QCOMPARE(prices.size(), 1);
        QCOMPARE(card.changeText(), QStringLiteral("+10%"));
        // A trade moves the prices alone: the card's names and icon are not told, and a ticker that reads the same
        // tells nothing.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(card.subtitle(), subtitle);
        f.catalogue->setTickers(tickers);
        QCOMPARE(prices.size(), 1);
        // Another pair reads its own names.
        card.setPairCode(QStringLiteral("eth-usdt"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(card.subtitle() != subtitle);
        QCOMPARE(card.quoteCode(), QString());
        // Without its home the card reads no pair.
        card.setPairCode(QStringLiteral("btc-usdt"));
        QCOMPARE(card.quoteCode(), QStringLiteral("USDT"));
        f.home.reset();
        QCOMPARE(card.quoteCode(), QString());
        QCOMPARE(card.lastPriceText(), QString());
    }
};

MIRVEX_TEST(TestProTradePanels)
#include "tst_pro_trade_panels.moc"
