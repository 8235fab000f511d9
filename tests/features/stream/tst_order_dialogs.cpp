/*
 * Checks the order form's and open-orders panel's dialogs against fakes. The property builders are
 * fed from a view model or parsed JSON and compared with tables of expected texts, without opening
 * anything. The on-screen tests start a dialog as a task, wait for a named item to appear, click
 * it, then read the task's bool result and what the fake service, cues and screen recorded. A
 * fresh view model and fresh fakes are built before each test, so recorded lists start empty and a
 * test's settings do not reach the next one.
 */
#include "../../core/network/async_result.h"
#include "../../core/widgets/dialog/dialog_fixture.h"
#include "../pro_trade/trading_fakes.h"
#include "features/pro_trade/view/dialogs/order_dialogs.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The codes are lower case on purpose: the tests expect upper case in the dialogs but the
// unchanged lower-case code in the cancel request.
ConstantPair btcUsdt()
{
    ConstantPair p;
    p.id = 1;
    p.code = QStringLiteral("btc-usdt");
    p.pairBase = QStringLiteral("btc");
    p.pair2 = QStringLiteral("usdt");
    p.incrementPrice = 0.01;
    p.incrementSize = 0.0001;
    return p;
}

// Sets just the pair and the closing price. The pair code must stay equal to the one in btcUsdt(),
// so that store and view model speak of the same market.
TickerPair ticker(double close)
{
    TickerPair t;
    t.pair = QStringLiteral("btc-usdt");
    t.close = close;
    return t;
}

// The cancel of all orders answers as told.
class CancelService : public FakeProTradeService
{
public:
    // Read when a cancel is asked for, so a test can still change it after the view model has
    // received the service.
    bool fail = false;
    QCoro::Task<ResponseModel<DeleteOrderResponse>> cancelAllOrders(Query query) override
    {
        // Recorded before the answer is chosen, so a refused cancel is counted as well as a
        // successful one.
        cancelAlls << query;
        if (fail)
            co_return ResponseModel<DeleteOrderResponse>::failure(ErrorModel(nullptr, QStringLiteral("Bad pair")));
        co_return ResponseModel<DeleteOrderResponse>::success({});
    }
};

// A null item reads as empty text, so a missing item makes a comparison fail instead of crashing
// the test run.
QString textOf(QQuickItem* item)
{
    return item ? item->property("shownText").toString() : QString();
}

} // namespace

// The order form's and the open-orders panel's dialogs: what they show and what their buttons do.
class TestOrderDialogs : public TestBase
{
    Q_OBJECT

    std::shared_ptr<CancelService> m_service;
    std::shared_ptr<TradingStateStore> m_state;
    std::shared_ptr<FakeCues> m_cues;
    // Shares the fakes above with the test, which keeps its own pointers to steer their answers
    // and read what they recorded.
    std::unique_ptr<ProTradeViewModel> m_vm;

private Q_SLOTS:
    void init()
    {
        // The base set-up does not run by itself once this class has its own init(), so it is
        // called first; cleanup() mirrors this by calling the base last.
        TestBase::init();
        m_service = std::make_shared<CancelService>();
        m_state = std::make_shared<TradingStateStore>();
        // The price is in the store before the view model is built on it.
        m_state->setTickers({ticker(64000)});
        m_cues = std::make_shared<FakeCues>();
        m_vm = std::make_unique<ProTradeViewModel>(
            Tier{}, ProTradeViewModel::Dependencies{m_service, m_state, m_cues, nullptr,
                                                    std::make_shared<MemorySettings>(), "USDT"});
        m_vm->initView();
        m_vm->setPairs(btcUsdt(), ticker(64000));
    }
    void cleanup()
    {
        // The view model goes first, while the fakes it works with are still held by the members;
        // those are replaced in the next init().
        m_vm.reset();
        TestBase::cleanup();
    }

    void marketOrderTexts_data()
    {
        // Tab 0 gives a market order and tab 1 a limit order.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("buy");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("priceText"); // empty: no price row
        // Typed "1234.5000" is shown as "1,234.5 BTC": thousands are grouped, zeros at the end of
        // the fraction are dropped and the base code is raised to upper case.
        QTest::newRow("market buy") << 0 << true << "1234.5000"
                                    << ""
                                    << "Market Buy"
                                    << "1,234.5 BTC"
                                    << "";
        QTest::newRow("limit sell") << 1 << false << "0.250"
                                    << "64000.10"
                                    << "Limit Sell"
                                    << "0.25 BTC"
                                    << "64,000.1 USDT";
        // Guards the zero trimming: without a decimal point "100" must not shrink to "1". The
        // price is typed with its grouping comma, so "1,000" also has to be read as one thousand.
        QTest::newRow("whole numbers keep their zeros") << 1 << true << "100"
                                                        << "1,000"
                                                        << "Limit Buy"
                                                        << "100 BTC"
                                                        << "1,000 USDT";
    }
    void marketOrderTexts()
    {
        QFETCH(int, tab);
        QFETCH(bool, buy);
        QFETCH(QString, size);
        QFETCH(QString, price);
        m_vm->setTabIndex(tab);
        m_vm->setIsBuy(buy);
        m_vm->setSizeText(size);
        m_vm->setPriceText(price);
        // Takes the texts straight from the view model's form state, so no dialog fixture is
        // needed here.
        const QVariantMap p = OrderDialogs::marketOrderProperties(*m_vm);
        QTEST(p.value("typeText").toString(), "type");
        QTEST(p.value("sizeText").toString(), "sizeText");
        QFETCH(QString, priceText);
        // The expected price text doubles as the flag: a row that expects a price expects a limit
        // order too.
        QCOMPARE(p.value("isLimit").toBool(), !priceText.isEmpty());
        QCOMPARE(p.value("priceText").toString(), priceText);
    }

    void orderFilledMessage_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        // An upper-case "BUY" still gives "bought", so the side is matched whatever its case.
        QTest::newRow("buy") << R"({"side":"BUY","symbol":"btc-usdt","size":0.5})"
                             << "You have successfully bought 0.5 BTC.";
        QTest::newRow("sell without size") << R"({"side":"sell","symbol":"eth-usdt"})"
                                           << "You have successfully sold 0 ETH.";
        // Without a symbol the coin is blank, which leaves the two spaces before the full stop.
        // The size is grouped: 1200 becomes "1,200".
        QTest::newRow("no symbol") << R"({"side":"buy","size":1200})"
                                   << "You have successfully bought 1,200  .";
    }
    void orderFilledMessage()
    {
        QFETCH(QString, order);
        const QVariantMap p = OrderDialogs::orderFilledProperties(
            OrderResponseData::fromJson(json::parse(order.toStdString()).as_object()));
        QTEST(p.value("message").toString(), "message");
    }

    // The order form asks for the check unless the user switched the pop-up off.
    void asksOrderConfirmation_data()
    {
        QTest::addColumn<QString>("settings"); // empty: a guest
        QTest::addColumn<bool>("asks");
        QTest::newRow("guest") << "" << true;
        QTest::newRow("no notification block") << R"({"language":"en"})" << true;
        // The block exists but holds another switch. Only an explicit false of
        // popup_order_confirmation turns the question off; a missing one counts as on.
        QTest::newRow("switch missing") << R"({"notification":{"popup_order_completed":false}})" << true;
        QTest::newRow("switched off") << R"({"notification":{"popup_order_confirmation":false}})" << false;
    }
    void asksOrderConfirmation()
    {
        QFETCH(QString, settings);
        // The settings change after the view model was built, so the answer has to follow the
        // store and not a value taken at construction.
        m_state->setUserSettings(
            settings.isEmpty() ? std::nullopt
                               : std::optional(Settings::fromJson(json::parse(settings.toStdString()).as_object())));
        QTEST(m_vm->asksOrderConfirmation(), "asks");
    }

    // Confirm cancels the pair's orders; the cue sounds only when the cancel went through; true either way.
    void cancelOrders_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("cancelled") << false;
        QTest::newRow("refused") << true;
    }
    void cancelOrders()
    {
        QFETCH(bool, fail);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_service->fail = fail;
        m_vm->setOpenOrdersPair(btcUsdt());
        // The task runs on while the test continues; it ends once a button has been pressed in the
        // dialog.
        auto asked = startTask(OrderDialogs::cancelOrders(m_vm.get()));
        QTRY_VERIFY(f.item("confirmAction"));
        QVERIFY(textOf(f.item("infoText")).contains(QStringLiteral("BTC-USDT")));
        // The refusal comes after the press, so both rows show the same dialog and one picture is
        // enough.
        if (!fail)
            QVERIFY(!f.grabber().grab(QStringLiteral("order_cancel_orders")).isEmpty());
        f.click(f.item("confirmAction"));
        QTRY_VERIFY(asked->done);
        QVERIFY(*asked->value);
        QCOMPARE(m_service->cancelAlls.size(), 1);
        // The request carries the pair's code as stored, not the upper-case form shown in the
        // dialog.
        QCOMPARE(m_service->cancelAlls.first(),
                 (IProTradeService::Query{{QStringLiteral("symbol"), QStringLiteral("btc-usdt")}}));
        QCOMPARE(m_cues->played, fail ? QList<AudioCuesItem>{} : QList<AudioCuesItem>{AudioCuesItem::canceledOrder});
        // The dialog must be gone after a refusal as well.
        QCOMPARE(f.builder->openDialogs(), 0);
    }

    void cancelOrdersBackAndNoPair()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto declined = startTask(OrderDialogs::cancelOrders(m_vm.get()));
        QTRY_VERIFY(f.item("backAction"));
        f.click(f.item("backAction"));
        QTRY_VERIFY(declined->done);
        QVERIFY(!*declined->value);
        QVERIFY(m_service->cancelAlls.isEmpty());
        // No pair chosen: the text shows none and no request cancels anything.
        m_vm->setOpenOrdersPair(std::nullopt);
        auto confirmed = startTask(OrderDialogs::cancelOrders(m_vm.get()));
        QTRY_VERIFY(f.item("confirmAction"));
        // The dialog still opens without a pair, with an empty code.
        QCOMPARE(f.item("cancelOrdersDialog")->property("pairCode").toString(), QString());
        f.click(f.item("confirmAction"));
        QTRY_VERIFY(confirmed->done);
        // True tells that the user confirmed, even though no request was sent.
        QVERIFY(*confirmed->value);
        QVERIFY(m_service->cancelAlls.isEmpty());
        QVERIFY(m_cues->played.isEmpty());
    }

    // Confirm closes the check and places the order from the form; the filled answer goes to the screen's dialog.
    void marketOrderPlacesTheOrder()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The limit tab is what makes the price row appear and the created order carry the type
        // "limit".
        m_vm->setTabIndex(1);
        m_vm->setPriceText(QStringLiteral("64000"));
        m_vm->setSizeText(QStringLiteral("0.5"));
        OrderResponseData filled;
        filled.id = QStringLiteral("o-1");
        filled.status = QStringLiteral("filled");
        filled.price = 64000;
        m_service->orderAnswer = ResponseModel<OrderResponseData>::success(filled);
        auto screen = std::make_shared<FakeOrderScreen>();
        auto checked = startTask(OrderDialogs::marketOrder(m_vm.get(), screen));
        QTRY_VERIFY(f.item("priceRow"));
        QVERIFY(f.item("priceRow")->isVisible());
        QVERIFY(!f.grabber().grab(QStringLiteral("order_market_order_check")).isEmpty());
        f.click(f.item("confirmAction"));
        QTRY_VERIFY(checked->done);
        // Confirming also ends this task with false, so the result does not tell whether an order
        // was placed; the service's list of created orders does.
        QVERIFY(!*checked->value);
        // Polled, because the order may be sent after the dialog's task has ended.
        QTRY_COMPARE(m_service->created.size(), 1);
        QCOMPARE(m_service->created.first().type, std::optional<QString>(QStringLiteral("limit")));
        QCOMPARE(m_service->created.first().size, Decimal::parse(QStringLiteral("0.5")));
        QTRY_COMPARE(screen->dialogs.size(), 1);
        QCOMPARE(screen->closes, 0);

        // Back places nothing.
        auto declined = startTask(OrderDialogs::marketOrder(m_vm.get(), screen));
        QTRY_VERIFY(f.item("backAction"));
        f.click(f.item("backAction"));
        QTRY_VERIFY(declined->done);
        // Still the one order from the first run.
        QCOMPARE(m_service->created.size(), 1);
    }

    // Covers the three ways out: the wallet button gives true, while the close button and a tap
    // outside give false. Each run is finished before the next starts, since items are found by
    // name and the dialogs share those names.
    void orderFilledResults()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        OrderResponseData order = OrderResponseData::fromJson(
            json::parse(R"({"side":"buy","symbol":"btc-usdt","size":0.5,"status":"filled"})").as_object());
        auto toWallet = startTask(OrderDialogs::orderFilled(order));
        QTRY_VERIFY(f.item("walletAction"));
        QCOMPARE(textOf(f.item("titleText")), QStringLiteral("TRADE SUCCESSFUL"));
        QVERIFY(!f.grabber().grab(QStringLiteral("order_filled_at_once")).isEmpty());
        f.click(f.item("walletAction"));
        QTRY_VERIFY(toWallet->done);
        QVERIFY(*toWallet->value);

        auto closed = startTask(OrderDialogs::orderFilled(order));
        QTRY_VERIFY(f.item("closeAction"));
        f.click(f.item("closeAction"));
        QTRY_VERIFY(closed->done);
        QVERIFY(!*closed->value);

        auto dismissed = startTask(OrderDialogs::orderFilled(order));
        QTRY_VERIFY(f.item("closeAction"));
        f.tapBarrier();
        QTRY_VERIFY(dismissed->done);
        QVERIFY(!*dismissed->value);
    }
};

// Q_OBJECT in a source file needs the generated moc file included after the class.
MIRVEX_TEST(TestOrderDialogs)
#include "tst_order_dialogs.moc"
