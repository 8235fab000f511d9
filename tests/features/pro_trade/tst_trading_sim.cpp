/*
 * Runs the trading service and its view model against a simulated exchange and checks both ends:
 * the result handed to the caller and the request the simulator logged. The simulator session
 * starts once for the class, while begin() and end() enclose each test, which gets its own
 * service, dialog recorder and stored token. Refusals come either from failNext(), which scripts
 * an answer, or from requests the simulator rejects by its own checks. The longest test also opens
 * a stream channel and passes the received books to the view model by hand.
 */
#include "../../core/navigation/fake_dialog_builder.h"
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"
#include "trading_fakes.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/socket/socket_channel.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/storage_keys.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "memory_settings.h"

#include <QCoro/QCoroTask>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The log keeps a request body as JSON text inside the JSON record, hence the second parse. A
// member that is not in the record throws, which fails the test instead of comparing against
// nothing.
json::object parsed(const json::object& call, const char* member)
{
    return json::parse(std::string(call.at(member).as_string())).as_object();
}

// A JSON object here iterates in insertion order, so comparing this list checks the order in which
// the fields were sent as well as their names.
QStringList keysOf(const json::object& o)
{
    QStringList keys;
    for (const auto& kv : o)
        keys << QString::fromStdString(std::string(kv.key()));
    return keys;
}

// An absent header gives an empty string, which is how a test shows that no token was sent. Names
// are matched exactly, so they must be in the lower case the log uses.
QString headerOf(const json::object& call, const char* name)
{
    const auto* v = call.at("headers").as_object().if_contains(name);
    return v ? QString::fromStdString(std::string(v->as_string())) : QString();
}

} // namespace

// Trading against the simulated exchange over real TLS: what the service sends, and one order's whole road.
class TestTradingSim : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;

    // Shared with the session's navigation, so dialogs opened by the application code can be
    // counted from the test.
    std::shared_ptr<FakeDialogBuilder> m_dialogs;
    std::shared_ptr<ProTradeService> m_service;

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // When this check fails, Qt Test runs none of the test functions, so they never meet a
        // simulator that did not start.
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir()));
        m_dialogs = std::make_shared<FakeDialogBuilder>();
        m_s.navigation->dialogs = m_dialogs;
        m_service = std::make_shared<ProTradeService>(m_s.network);
        // Calls that need authorization take their token from this store. Without it they would go
        // the way of the rows further down that expect 401.
        QVERIFY(m_s.storeToken());
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init(): the service was built on the session's
        // network, so it goes before the session does.
        m_service.reset();
        m_s.end();
        TestBase::cleanup();
    }

    void serviceBodiesInTheRequestLog()
    {
        CreateOrderModel order;
        order.symbol = QStringLiteral("btc-usdt");
        order.type = QStringLiteral("limit");
        order.side = QStringLiteral("buy");
        // Parsed from text because 0.01 has no exact binary floating-point value.
        order.size = Decimal::parse(QStringLiteral("0.01"));
        order.price = Decimal(50000);
        MIRVEX_AWAIT(placed, m_service->createOrder(order, false));
        QVERIFY(!placed->value->error());
        QCOMPARE(placed->value->data()->status, std::optional<QString>(QStringLiteral("new")));
        const json::object call = m_s.sim.lastCall(QStringLiteral("/api/v2/order"));
        // Exactly the five fields that were set go out. The unset token is left out rather than
        // sent as null, which matters because the exchange refuses null values.
        QCOMPARE(keysOf(parsed(call, "body")), (QStringList{"symbol", "type", "side", "size", "price"}));
        QCOMPARE(headerOf(call, "authorization"), QStringLiteral("Bearer t-1"));

        // Executing a quote needs nothing but its token, so the body must shrink to that single
        // field.
        CreateOrderModel quote;
        quote.token = QStringLiteral("q-1");
        MIRVEX_AWAIT(executed, m_service->executeOrder(quote, false));
        QVERIFY(!executed->value->error());
        QCOMPARE(keysOf(parsed(m_s.sim.lastCall(QStringLiteral("/api/v2/order/execute")), "body")),
                 QStringList{"token"});

        // The bare list of cancelled orders arrives under "orders".
        MIRVEX_AWAIT(all, m_service->cancelAllOrders({{QStringLiteral("symbol"), QStringLiteral("btc-usdt")}}));
        QVERIFY(!all->value->error());
        QCOMPARE(all->value->data()->orders.size(), 1);
        QCOMPARE(all->value->data()->orders.first().status, std::optional<QString>(QStringLiteral("canceled")));
        // The log files a call under its path alone and keeps the query apart, so the lookup key
        // carries no symbol.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/order/all")).at("query").as_string(), "symbol=btc-usdt");

        MIRVEX_AWAIT(prices, m_service->getPrices({{"assets", "btc,eth"}, {"quote", "usdt"}, {"amount", "1"}}));
        QVERIFY(!prices->value->error());
        QCOMPARE(prices->value->data()->prices.size(), 2);
        QCOMPARE(prices->value->data()->prices.first().coin, QStringLiteral("btc"));
        // A token is stored at this point, so the empty header means that the price request leaves
        // it out, not that there was none to send.
        QVERIFY(headerOf(m_s.sim.lastCall(QStringLiteral("/api/v2/oracle/prices")), "authorization").isEmpty());
    }

    void executeShowsItsErrorDialogWhateverTheFlag()
    {
        // Both requests below pass false and both are answered with 400, yet the dialog count goes
        // from 0 to 1 after the execute and stays at 1 after the plain order. Only the order
        // form's call honours the flag.
        m_s.sim.failNext(QStringLiteral("/api/v2/order/execute"), 400, R"({"message":"Quote expired"})");
        CreateOrderModel quote;
        quote.token = QStringLiteral("q-2");
        MIRVEX_AWAIT(r, m_service->executeOrder(quote, false));
        QCOMPARE(r->value->error()->message(), QStringLiteral("Quote expired"));
        // Waits, because the dialog may open after the awaited call has already returned.
        QTRY_COMPARE(m_dialogs->textDialogs.size(), 1);

        m_s.sim.failNext(QStringLiteral("/api/v2/order"), 400, R"({"message":"Invalid price"})");
        CreateOrderModel order;
        order.symbol = QStringLiteral("btc-usdt");
        MIRVEX_AWAIT(form, m_service->createOrder(order, false));
        QVERIFY(form->value->error());
        QCOMPARE(m_dialogs->textDialogs.size(), 1);
    }

    // These requests go straight to the simulator without the service, so no stored token is
    // added. They show that the simulator really insists on authorization; otherwise the
    // successful calls in the other tests would say nothing about the header. The prices row is
    // the counterpart that must pass.
    void exchangeChecksWhatItIsSent_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("order without token")
            << QByteArray("POST") << "/api/v2/order" << QByteArray(R"({"symbol":"btc-usdt"})") << 401;
        QTest::newRow("execute without token")
            << QByteArray("POST") << "/api/v2/order/execute" << QByteArray(R"({"token":"q"})") << 401;
        QTest::newRow("cancel without token")
            << QByteArray("DELETE") << "/api/v2/order?order_id=1" << QByteArray() << 401;
        QTest::newRow("cancel-all without token")
            << QByteArray("DELETE") << "/api/v2/order/all?symbol=btc-usdt" << QByteArray() << 401;
        QTest::newRow("prices need no token")
            << QByteArray("GET") << "/api/v2/oracle/prices?assets=btc&quote=usdt" << QByteArray() << 200;
    }
    void exchangeChecksWhatItIsSent()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Zero is no HTTP status, so a request that never gets an answer cannot match a row by
        // accident.
        int got = 0;
        (void)m_s.sim.request(method, path, body, &got);
        QCOMPARE(got, status);
    }

    // The message is compared as well as the failure, so a row cannot pass because the order was
    // refused for some other reason. The post-only buy at 90000 is priced to match existing offers
    // at once, which contradicts an order that may only rest in the book.
    void exchangeRefusesMalformedOrders_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("null value") << R"({"symbol":"btc-usdt","type":"limit","side":"buy","size":1,"price":null})"
                                    << "Null value is not allowed";
        QTest::newRow("post-only market")
            << R"({"symbol":"btc-usdt","type":"market","side":"buy","size":0.01,"meta":{"post_only":true}})"
            << "Post only is for limit orders only";
        QTest::newRow("post-only that would fill")
            << R"({"symbol":"btc-usdt","type":"limit","side":"buy","size":0.01,"price":90000,"meta":{"post_only":true}})"
            << "Post only order would be filled";
        QTest::newRow("unknown pair") << R"({"symbol":"x-y","type":"market","side":"buy","size":1})"
                                      << "Invalid symbol";
    }
    void exchangeRefusesMalformedOrders()
    {
        QFETCH(QString, body);
        QFETCH(QString, message);
        const json::object o = json::parse(body.toStdString()).as_object();
        // Sent as raw JSON through the service's HTTP layer, with the stored token.
        SendOptions options;
        options.body = o;
        // The refusal is the expected outcome here, so no dialog is asked for.
        options.showErrorDialog = false;
        MIRVEX_AWAIT(r, m_s.network->send(QStringLiteral("/order"), MethodTypes::post, OrderResponseData{}, options));
        QVERIFY(r->value->error());
        QCOMPARE(r->value->error()->message(), message);
        // Does not depend on the row: an empty symbol is an error, and must not be taken as a wish
        // to cancel the orders of all pairs.
        MIRVEX_AWAIT(all, m_service->cancelAllOrders({{QStringLiteral("symbol"), QString()}}));
        QCOMPARE(all->value->error()->message(), QStringLiteral("symbol is required"));
    }

    // Follows two buys. The one at 60000 rests in the book, the one at 70000 fills at once, and
    // then the first is cancelled. The view model is not connected to the stream, so its book
    // changes just when feed() is called.
    void limitOrderThroughTheViewModel()
    {
        // The channel's callback holds a reference to this list, so it is declared before the
        // channel and thereby destroyed after it.
        QStringList messages;
        SocketChannel::Callbacks callbacks;
        callbacks.onMessage = [&messages](const QString& m) { messages << m; };
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(m_s.sim.port()));
        options.storedToken = [] { return std::optional<QString>(QStringLiteral("t-1")); };
        options.log = m_s.log;
        std::unique_ptr<SocketChannel> channel = QCoro::waitFor(SocketChannel::create(
            QStringLiteral(R"({"op":"subscribe","args":["order","orderbook:btc-usdt"]})"), callbacks, options));
        // Events sent before the exchange knows this client could be missed, so no order is placed
        // until the simulator counts the connection.
        QTRY_COMPARE(m_s.sim.streamState().at("clients").as_int64(), 1);

        auto screen = std::make_shared<FakeOrderScreen>();
        auto cues = std::make_shared<FakeCues>();
        ProTradeViewModel vm(Tier{}, {m_service, std::make_shared<TradingStateStore>(), cues, nullptr,
                                      std::make_shared<MemorySettings>(), QStringLiteral("USDT")});
        ConstantPair pair;
        pair.code = QStringLiteral("btc-usdt");
        pair.pairBase = QStringLiteral("btc");
        pair.pair2 = QStringLiteral("usdt");
        pair.incrementPrice = 0.01;
        pair.incrementSize = 0.0001;
        TickerPair ticker;
        ticker.pair = pair.code;
        // Lies between the two limit prices used below, 60000 and 70000, in keeping with one buy
        // that rests and one that crosses.
        ticker.close = 64250.5;
        vm.initView();
        vm.setPairs(pair, ticker);
        vm.setOrderbookDepth(100);
        // The stream feeds the book as the home stream does.
        auto feed = [&vm, &messages](qsizetype from) {
            // The start index lets a caller replay just what arrived after a certain point.
            // Messages of other topics, and book messages that are not partial, are passed over.
            for (qsizetype i = from; i < messages.size(); ++i) {
                const json::object m = json::parse(messages.at(i).toStdString()).as_object();
                const OrderbookResponse r = OrderbookResponse::fromJson(m);
                if (r.topic == QStringLiteral("orderbook") && r.isPartial())
                    vm.setOrderbookResponse(r);
            }
        };
        auto bidPrices = [&vm] {
            QList<double> out;
            for (const SingleOrderData& row : vm.bidRows()->rows())
                out << *row.price;
            return out;
        };

        vm.setPriceText(QStringLiteral("60000"));
        vm.setSizeText(QStringLiteral("0.01"));
        // This is the order's total, not its unit price: 60000 * 0.01 = 600.
        QCOMPARE(vm.orderPrice(), std::optional<double>(600));
        MIRVEX_AWAIT(placed, vm.createOrderAndPopup(screen, {}));
        QVERIFY(*placed->value);
        const json::object body = parsed(m_s.sim.lastCall(QStringLiteral("/api/v2/order")), "body");
        QCOMPARE(body.at("type").as_string(), "limit");
        // No special option was chosen, so the whole meta member must be missing rather than
        // empty.
        QVERIFY(!body.contains("meta"));
        // The stream's insert of the resting order, then the book with it.
        QTRY_VERIFY(messages.filter(QStringLiteral(R"("topic":"order","action":"insert")")).size() == 1);
        // A plain substring search on the raw text, so it depends on the exchange's compact
        // spacing; the searches that name two members also depend on their order.
        QVERIFY(messages.filter(QStringLiteral(R"("status":"new")")).size() == 1);
        QTRY_VERIFY(messages.filter(QStringLiteral(R"("topic":"orderbook")")).size() >= 1);
        feed(0);
        QVERIFY(bidPrices().contains(60000));
        // An order that merely rests already plays this one cue, but it opens no dialog.
        QCOMPARE(cues->played, QList<AudioCuesItem>{AudioCuesItem::fullyFilledOrder});
        QVERIFY(screen->dialogs.isEmpty());

        // A crossing order fills: the dialog and the cue follow, and the fills come over the stream.
        vm.setPriceText(QStringLiteral("70000"));
        // The price alone was typed anew, so the form must still hold the size from the first
        // order.
        MIRVEX_AWAIT(filled, vm.createOrderAndPopup(screen, {}));
        QVERIFY(*filled->value);
        QCOMPARE(screen->dialogs.size(), 1);
        QCOMPARE(screen->dialogs.first().status, std::optional<QString>(QStringLiteral("filled")));
        QCOMPARE(cues->played.size(), 2);
        // The topics may arrive in any order and after the reply, so each gets its own wait over
        // the whole list.
        QTRY_VERIFY(!messages.filter(QStringLiteral(R"("topic":"usertrade")")).isEmpty());
        QTRY_VERIFY(!messages.filter(QStringLiteral(R"("topic":"wallet")")).isEmpty());
        QTRY_VERIFY(!messages.filter(QStringLiteral(R"("topic":"trade")")).isEmpty());

        // Cancelling the resting order takes it out of the book.
        const json::object first =
            json::parse(messages.filter(QStringLiteral(R"("status":"new")")).first().toStdString()).as_object();
        // Filtering keeps arrival order, so the first match is the resting buy and not the later
        // one. The order itself sits in an array under "data".
        const QString id = QString::fromStdString(std::string(first.at("data").as_array().at(0).at("id").as_string()));
        // Taken before the cancel. Older books in the list still contain the 60000 level, so both
        // the wait and the replay must look past this point.
        const qsizetype before = messages.size();
        MIRVEX_AWAIT(cancelled, vm.cancelOrder(id));
        QCOMPARE(cancelled->value->data()->status, std::optional<QString>(QStringLiteral("canceled")));
        QTRY_VERIFY(messages.size() > before &&
                    !messages.mid(before).filter(QStringLiteral(R"("topic":"orderbook")")).isEmpty());
        feed(before);
        QVERIFY(!bidPrices().contains(60000));
        // Cancelling is not repeatable: the order is already gone, so the second attempt reports
        // an error.
        MIRVEX_AWAIT(again, vm.cancelOrder(id));
        QVERIFY(again->value->error());
        // Closes the stream while the message list and the simulator session still exist;
        // cleanup() ends the session right afterwards.
        QCoro::waitFor(channel->dispose());
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file rather than a header.
MIRVEX_TEST(TestTradingSim)
#include "tst_trading_sim.moc"
