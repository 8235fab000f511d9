/*
 * Drives the quick-trade confirmation dialog in a test window while a simulated exchange answers
 * its requests. The dialog gets its quote from a fake owner registered in the locator, and a
 * confirm press goes through that owner's executeQuote and a real ProTradeService to the exchange.
 * A test can therefore check three places: the dialog's task and open count, the executions the
 * owner recorded, and the last call the exchange logged. The session has to begin before the owner
 * is built, because the service is made from the session's network, and the owner's data has to be
 * set before the dialog opens.
 */
#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "core/widgets/dialog/dialog_fixture.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/quick_trade/view/quick_trade_dialogs.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;
using namespace std::chrono_literals;

namespace {

// The quick-trade form with a quote; the execution goes to the exchange the way the trading view model sends it.
class FakeQuickTrade : public IQuickTradeConfirmOwner
{
public:
    [[nodiscard]] QuickTradeConfirmData confirmData() const override { return data; }
    // The execution is taken by value, so the coroutine keeps its own copy while it is suspended
    // on the request.
    QCoro::Task<QuickTradeResult> executeQuote(QuickTradeExecution execution) override
    {
        // Recorded before the request goes out, so a refused execution counts as well: the refusal
        // test expects one entry here although the trade failed.
        executions << execution;
        CreateOrderModel order;
        // Of the execution's fields the order takes over the token alone. Side, pair, size and
        // price stay in the recorded list, which is why the tests read them there and not from the
        // request body.
        order.token = execution.token;
        auto pending = service->executeOrder(std::move(order), true);
        // Suspends until the exchange has answered. A delayed answer thus keeps the dialog's
        // confirm action pending, which the double-click test relies on.
        const ResponseModel<OrderResponseData> response = co_await std::move(pending);
        // Success is just the absence of a response error; the second member stays empty whatever
        // the answer was.
        co_return QuickTradeResult{!response.error(), std::nullopt};
    }

    QuickTradeConfirmData data;
    QList<QuickTradeExecution> executions;
    // Has to be set before a confirm press, since executeQuote dereferences it unchecked; init()
    // does so for each test.
    std::shared_ptr<IProTradeService> service;
};

// Builds the data for one direction on btc-usdt: a buy spends usdt and receives btc, a sell the
// reverse. The token is a fixed text the exchange did not issue, so tests that confirm a trade
// replace it with one from mintQuote().
QuickTradeConfirmData quote(QString spending, QString receiving, bool isBuy)
{
    QuickTradeConfirmData d;
    d.spendingCode = isBuy ? QStringLiteral("usdt") : QStringLiteral("btc");
    d.receivingCode = isBuy ? QStringLiteral("btc") : QStringLiteral("usdt");
    d.spendingText = std::move(spending);
    d.receivingText = std::move(receiving);
    d.isBuy = isBuy;
    d.symbol = QStringLiteral("btc-usdt");
    d.token = QStringLiteral("quote-demo");
    return d;
}

} // namespace

// The quote confirmation against the simulated exchange.
class TestQuickTradeConfirm : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // The same object is registered in the locator, so a test that changes its data before opening
    // the dialog changes what the dialog will show and send.
    std::shared_ptr<FakeQuickTrade> m_owner;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<FakeNavigation> m_navigation;

    // Has the exchange issue a quote that lives for the given time and returns its token. For
    // 60000 the body sent is {"expires_in_ms":60000}. The lifetime counts on the exchange's side
    // and is independent of the countdown passed to the dialog, so a test can let the two
    // disagree.
    QString mintQuote(int expiresInMs)
    {
        const QByteArray body = QByteArrayLiteral(R"({"expires_in_ms":)") + QByteArray::number(expiresInMs) + '}';
        const json::value answer =
            json::parse(m_s.sim.request("POST", QStringLiteral("/__control/quote"), body).toStdString());
        return QString::fromStdString(std::string(answer.at("token").as_string()));
    }
    // The exchange's record of the latest execute request. Its "count" shows how many arrived and
    // its "body" what was sent, an account independent of the owner's own list.
    json::object executeCall() { return m_s.sim.lastCall(QStringLiteral("/api/v2/order/execute")); }

private Q_SLOTS:
    // The exchange is started once for the whole class; what a single test needs is set up in
    // init().
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }
    // Runs before each test and each data row. The session begins first because its network and
    // navigation exist for use only afterwards, and the owner gets its service before it is
    // registered, so whoever resolves it finds it ready to execute.
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\n")));
        m_network = m_s.network;
        m_navigation = m_s.navigation;
        DI::locator().registerInstance<INetworkManager>(m_network);
        m_owner = std::make_shared<FakeQuickTrade>();
        m_owner->service = std::make_shared<ProTradeService>(m_network);
        m_owner->data = quote(QStringLiteral("1,000"), QStringLiteral("0.0125"), true);
        DI::locator().registerInstance<IQuickTradeConfirmOwner>(m_owner);
        QVERIFY(m_s.storeToken(QStringLiteral("t-qt")));
    }
    // Takes the set-up down in reverse: the test's own references go before the session ends, and
    // the base class comes last.
    void cleanup()
    {
        m_owner.reset();
        m_network.reset();
        m_navigation.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // The dialog opens with the focus on BACK, and Return presses the focused control: on CONFIRM it executes the
    // quote once, on BACK (the keypad's Enter too) it closes without trading. The release of the Return whose
    // press opened the dialog from the trade button does nothing.
    void returnPressesTheFocusedControl()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // One minute on the exchange, well beyond the dialog's own 30 seconds, so the quote cannot
        // expire there while the keys are being tried.
        m_owner->data.token = mintQuote(60000);
        auto shown = startTask(QuickTradeDialogs::quickOrderConfirm(30s, 30s));
        QTRY_VERIFY(f.item("confirmAction"));
        // The named item is a wrapper; the control that takes focus and clicks is the one in its
        // actionButton property.
        QQuickItem* back = f.item("backAction")->property("actionButton").value<QQuickItem*>();
        QQuickItem* confirm = f.item("confirmAction")->property("actionButton").value<QQuickItem*>();
        // Keys go to whatever has the focus, so the test waits for it to reach BACK before sending
        // any.
        QTRY_COMPARE(f.window()->activeFocusItem(), back);
        // A release without a press, as it arrives when Return was pressed before the dialog
        // existed. The letter key after it checks that an unrelated key does not act either.
        QTest::keyRelease(f.window(), Qt::Key_Return);
        QTest::keyClick(f.window(), Qt::Key_A);
        // Lets a close that either key might have caused take effect, so the two checks below
        // would notice it.
        QCoreApplication::processEvents();
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!shown->done);
        QTest::keyClick(f.window(), Qt::Key_Tab);
        QCOMPARE(f.window()->activeFocusItem(), confirm);
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(shown->done);
        // The task yields false although the trade went through, so the value does not tell a
        // confirm from a BACK. The execution counts below do that.
        QVERIFY(!*shown->value);
        QCOMPARE(m_owner->executions.size(), 1);
        QCOMPARE(executeCall().at("count").as_int64(), 1);
        // Waits until the first confirm is fully finished before a second dialog is opened on the
        // same owner.
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());

        auto second = startTask(QuickTradeDialogs::quickOrderConfirm(30s, 30s));
        QTRY_VERIFY(f.item("backAction"));
        QTRY_COMPARE(f.window()->activeFocusItem(),
                     f.item("backAction")->property("actionButton").value<QQuickItem*>());
        // The keypad's Enter has its own key code, distinct from Return, and needs its own check.
        // The execution count must remain at the 1 left by the first dialog.
        QTest::keyClick(f.window(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(second->done);
        QVERIFY(!*second->value);
        QCOMPARE(m_owner->executions.size(), 1);

        QCOMPARE(f.builder->openDialogs(), 0);
    }

    // Confirm sends the token alone, once however often it is pressed, and the dialog closes.
    void confirmExecutesTheQuoteOnce()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_owner->data.token = mintQuote(60000);
        // Holds the answer back for 600 ms, so that the second click falls while the first request
        // is still under way.
        m_s.sim.delayNext(QStringLiteral("/api/v2/order/execute"), 600);
        auto shown = startTask(QuickTradeDialogs::quickOrderConfirm(30s, 30s));
        QTRY_VERIFY(f.item("confirmAction"));
        QQuickItem* confirm = f.item("confirmAction")->property("actionButton").value<QQuickItem*>();
        f.click(confirm);
        // The view model turning incomplete shows that the first click has been taken up; the
        // second click is only a meaningful test of repetition after that.
        QTRY_VERIFY(!DialogFixture::viewModel()->isCompleted());
        f.click(confirm);
        QTRY_VERIFY(shown->done);
        QVERIFY(!*shown->value);
        QCOMPARE(f.builder->openDialogs(), 0);
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QCOMPARE(m_owner->executions.size(), 1);
        const json::object call = executeCall();
        QCOMPARE(call.at("count").as_int64(), 1);
        const json::object body = json::parse(call.at("body").as_string()).as_object();
        // Exactly one key in the body: side and pair are known to the execution, as checked below,
        // but do not travel with the request.
        QCOMPARE(body.size(), 1u);
        QCOMPARE(QString::fromStdString(std::string(body.at("token").as_string())), m_owner->data.token);
        QCOMPARE(m_owner->executions.first().side, QStringLiteral("buy"));
        QCOMPARE(m_owner->executions.first().pairCode, QStringLiteral("btc-usdt"));
    }

    // An execution the exchange refuses leaves the dialog open with its quote; the request layer reports it.
    void refusedExecutionKeepsTheDialog()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // Sends the request layer's dialogs to the same builder as the quote, so that the error is
        // stacked on top of it and counted with it.
        m_navigation->dialogs = f.builder;
        // Expired on the exchange from the start, while the dialog is given 30 seconds. Confirm
        // thus stays enabled and the refusal comes from the exchange.
        m_owner->data.token = mintQuote(0);
        auto shown = startTask(QuickTradeDialogs::quickOrderConfirm(30s, 30s));
        QTRY_VERIFY(f.item("confirmAction"));
        // A QPointer turns null if the route is destroyed, so the later check can tell a closed
        // quote dialog without touching freed memory.
        QPointer<DialogRoute> quoteRoute = f.builder->topRoute();
        f.click(f.item("confirmAction")->property("actionButton").value<QQuickItem*>());
        QTRY_COMPARE(f.builder->openDialogs(), 2); // the error dialog over it
        QVERIFY(f.builder->topRoute()->kindUrl().fileName() == QLatin1String("TextDialog.qml"));
        f.builder->closeTopDialog();
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(quoteRoute && quoteRoute->isOpen());
        QVERIFY(!shown->done);
        QCOMPARE(m_owner->executions.size(), 1);
    }

    // A quote already expired, or running out while shown: faded amounts, confirm disabled, the dialog stays.
    void expiryFadesAndDisablesConfirm_data()
    {
        // The two ways to expiry: the owner's flag already set with no time left, or the flag
        // unset and a 400 ms countdown that ends while the dialog is shown.
        QTest::addColumn<bool>("expiredAtOpen");
        QTest::addColumn<int>("leftMs");
        QTest::newRow("expired when opened") << true << 0;
        QTest::newRow("runs out while open") << false << 400;
    }
    void expiryFadesAndDisablesConfirm()
    {
        QFETCH(bool, expiredAtOpen);
        QFETCH(int, leftMs);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_owner->data.quoteExpired = expiredAtOpen;
        auto shown = startTask(QuickTradeDialogs::quickOrderConfirm(std::chrono::milliseconds(leftMs), 30s));
        QTRY_VERIFY(f.item("amounts"));
        // Only the row that starts unexpired has a normal state to see first: full opacity and
        // confirm enabled.
        if (!expiredAtOpen) {
            QCOMPARE(f.item("amounts")->opacity(), 1.0);
            QVERIFY(f.item("confirmAction")->isEnabled());
        }
        QTRY_COMPARE(f.item("amounts")->opacity(), 0.6);
        QTRY_VERIFY(!f.item("confirmAction")->isEnabled());
        // The wrapper and the inner button are checked separately, because clicks and keys go to
        // the inner one.
        QVERIFY(!f.item("confirmAction")->property("actionButton").value<QQuickItem*>()->isEnabled());
        QTRY_VERIFY(f.item("countdown")->property("expired").toBool());
        QVERIFY(!f.grabber().grab(QStringLiteral("quick_trade_confirm_expired")).isEmpty());
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!shown->done);
    }

    // The dialog counting down, in both themes.
    void countingDownScreens()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto shown = startTask(QuickTradeDialogs::quickOrderConfirm(25s, 30s));
        QTRY_VERIFY(f.item("spendingText"));
        QCOMPARE(f.item("spendingText")->property("shownText").toString(), QStringLiteral("1,000"));
        QCOMPARE(f.item("receivingText")->property("shownText").toString(), QStringLiteral("0.0125"));
        // Each coin's picture stands beside its amount, not over it, and the coin's code follows the amount.
        for (const char* side : {"spending", "receiving"}) {
            const QByteArray name(side);
            QQuickItem* icon = f.item(name + "Icon");
            QQuickItem* amount = f.item(name + "Text");
            QQuickItem* code = f.item(name + "Code");
            QVERIFY(icon && amount && code);
            // Maps an item's rectangle to scene coordinates, which makes edges comparable even
            // between items with different parents.
            const auto scene = [](const QQuickItem* item) {
                return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            };
            // Once laid out: picture, amount and code side by side, in this order.
            QTRY_VERIFY2(icon->width() > 0 && amount->width() > 0 && scene(icon).right() <= scene(amount).left() &&
                             scene(amount).right() <= scene(code).left(),
                         name.constData());
        }
        // The owner's data holds the codes in lower case; the dialog shows them in upper case.
        QCOMPARE(f.item("spendingCode")->property("shownText").toString(), QStringLiteral("USDT"));
        QCOMPARE(f.item("receivingCode")->property("shownText").toString(), QStringLiteral("BTC"));
        QVERIFY(!f.grabber().grab(QStringLiteral("quick_trade_confirm_dark")).isEmpty());
        // Switches the theme under the dialog that is already open, so the second picture also
        // shows that it follows the change without being reopened.
        ThemeFixture light;
        light.use(QStringLiteral("white"));
        QVERIFY(!f.grabber().grab(QStringLiteral("quick_trade_confirm_light")).isEmpty());
    }

    // Size, price and side from the field texts.
    void executionFromTheFields_data()
    {
        // The size is the btc amount and the price is usdt per btc, so both directions of the same
        // trade agree: 1,000 for 0.5 gives 1000 / 0.5 = 2000 whether bought or sold. The grouping
        // comma must not stop the parsing.
        QTest::addColumn<QString>("spending");
        QTest::addColumn<QString>("receiving");
        QTest::addColumn<bool>("isBuy");
        QTest::addColumn<double>("size");
        QTest::addColumn<std::optional<double>>("price");
        QTest::newRow("buy: receiving is the size") << "1,000"
                                                    << "0.5" << true << 0.5 << std::optional<double>(2000);
        QTest::newRow("sell: spending is the size") << "0.5"
                                                    << "1,000" << false << 0.5 << std::optional<double>(2000);
        // Dividing 0.3 by 0.1 as doubles gives 2.9999999999999996. The optional prices are
        // compared exactly, so this row needs the division to be done in decimals to reach 3.
        QTest::newRow("exact decimals") << "0.3"
                                        << "0.1" << true << 0.1 << std::optional<double>(3);
        // This row and the next two have a size of zero, whether empty, unparsable or written as
        // 0. There is no price then, as it would be a division by zero.
        QTest::newRow("empty size: no price") << "1,000"
                                              << "" << true << 0.0 << std::optional<double>();
        QTest::newRow("unparsable size") << "abc"
                                         << "100" << false << 0.0 << std::optional<double>();
        QTest::newRow("zero size") << "1,000"
                                   << "0" << true << 0.0 << std::optional<double>();
        // An unreadable counter amount counts as 0 while the size is valid, so a price exists and
        // is 0 / 2 = 0, unlike the empty price of the rows above.
        QTest::newRow("unparsable other") << "x"
                                          << "2" << true << 2.0 << std::optional<double>(0);
    }
    void executionFromTheFields()
    {
        QFETCH(QString, spending);
        QFETCH(QString, receiving);
        QFETCH(bool, isBuy);
        QFETCH(double, size);
        QFETCH(std::optional<double>, price);
        QuickTradeConfirmData data = quote(spending, receiving, isBuy);
        // Computed from the data alone; neither a dialog nor the exchange takes part.
        const QuickTradeExecution e = QuickTradeDialogs::executionOf(data);
        QCOMPARE(e.size, size);
        QCOMPARE(e.price, price);
        QCOMPARE(e.side, isBuy ? QStringLiteral("buy") : QStringLiteral("sell"));
        QCOMPARE(e.token, QStringLiteral("quote-demo"));
    }

    // Without a size the quote still executes by its token.
    void zeroSizeStillExecutes()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // For a buy the receiving text is the size, so leaving it empty gives size 0 and no price.
        // The order carries just the token, so it can still be executed.
        m_owner->data = quote(QStringLiteral("1,000"), QString(), true);
        m_owner->data.token = mintQuote(60000);
        auto shown = startTask(QuickTradeDialogs::quickOrderConfirm(30s, 30s));
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction")->property("actionButton").value<QQuickItem*>());
        QTRY_VERIFY(shown->done);
        QCOMPARE(executeCall().at("count").as_int64(), 1);
        QVERIFY(!m_owner->executions.first().price);
    }
};

MIRVEX_TEST(TestQuickTradeConfirm)
#include "tst_quick_trade_confirm.moc"
