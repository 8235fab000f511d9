/*
 * Feeds the stream view model with messages and checks the state it keeps and what it tells the
 * views, the ticker and the alerts. Most tests hand a parsed object to saveStreamData();
 * handleFrame() is used where the raw text or the emitted signals matter. Each test gets a new
 * view model with its own fakes and a catalogue of two pairs, with usdt as the native currency.
 * Open orders change row by row with short waits between, so those checks poll with the QTRY
 * macros, while the others compare right after the message. Further tests cover the subscription
 * frames the client sends.
 */
#include "core/base/clock.h"
#include "core/managers/log/log_test_fixtures.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/app_sleep_mixin.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/stream/public_trade_book.h"
#include "features/home/stream/stream_socket_holder.h"
#include "stream_fakes.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The text must have an object at its top level, as each stream message does.
json::object parse(const char* text)
{
    return json::parse(text).as_object();
}

// Builds an order message whose orders differ only in id and status. Time, size and side are the
// same for all, so a row's place in the list can come only from the order within the message. Two
// entries with the same id and status are equal in full unless the caller changes one.
json::object orderMessage(const QString& action, const QList<std::pair<QString, QString>>& orders)
{
    json::array data;
    for (const auto& [id, status] : orders)
        data.push_back(json::object{{"id", id.toStdString()},
                                    {"side", "buy"},
                                    {"symbol", "btc-usdt"},
                                    {"size", 1.0},
                                    {"status", status.toStdString()},
                                    {"created_at", "2024-10-25T10:00:00.000Z"}});
    return json::object{{"topic", "order"}, {"action", action.toStdString()}, {"data", data}};
}

// Gives an empty list both for absent orders and for a list without rows. A test that has to tell
// the two apart must check has_value() as well.
QStringList ids(const std::optional<OrderStreamResponse>& orders)
{
    QStringList out;
    if (orders) {
        for (const OrderResponseData& o : orders->orders)
            out << o.id.value_or(QString());
    }
    return out;
}

} // namespace

// The stream's state: what each topic does to balances, orders and trades, and the frames the client sends.
class TestHomeStream : public TestBase
{
    Q_OBJECT

    std::shared_ptr<FakeStreamHome> m_home;
    // The fakes are shared with the view model, so a test can read here what the view model did
    // and change what it will be told.
    std::shared_ptr<FakeStreamListeners> m_listeners;
    std::shared_ptr<FakeStreamAlerts> m_alerts;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<RecordingLogManager> m_log;
    std::unique_ptr<HomeStreamViewModel> m_vm;

    // Can return before the open-orders list has taken in the whole message, so checks on its rows
    // have to poll.
    void apply(const json::object& message) { m_vm->saveStreamData(message); }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // The open-orders list waits 2 ms between rows instead of 200.
        Clock::setIntervalScale(0.01);
    }
    // The scale is static; left at 0.01 it would also shorten the waits of test classes that run
    // later in the same process.
    void cleanupTestCase() { Clock::setIntervalScale(1.0); }
    void init()
    {
        TestBase::init();
        m_home = std::make_shared<FakeStreamHome>();
        m_listeners = std::make_shared<FakeStreamListeners>();
        m_alerts = std::make_shared<FakeStreamAlerts>();
        m_catalogue = std::make_shared<CatalogueStore>();
        // Two pairs are enough for both price cases: btc-usdt is quoted in the native currency and
        // gives btc a price, while eth-btc is not and gives eth none.
        GetConstantsResponse constants;
        ConstantPair btc;
        btc.code = QStringLiteral("btc-usdt");
        btc.pairBase = QStringLiteral("btc");
        btc.pair2 = QStringLiteral("usdt");
        ConstantPair eth;
        eth.code = QStringLiteral("eth-btc");
        eth.pairBase = QStringLiteral("eth");
        eth.pair2 = QStringLiteral("btc");
        constants.pairs = {btc, eth};
        m_catalogue->setConstants(constants);
        m_log = std::make_shared<RecordingLogManager>();
        // The last value is the native currency, which decides whether a trade sets a coin price.
        m_vm = std::make_unique<HomeStreamViewModel>(HomeStreamViewModel::Dependencies{
            m_home, m_listeners, m_alerts, m_catalogue, m_log, QStringLiteral("usdt")});
    }
    void cleanup()
    {
        // The view model goes first. The fakes stay until the next init() replaces them, so they
        // outlive the object that uses them.
        m_vm.reset();
        TestBase::cleanup();
    }

    void frames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("topics");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("frame");
        // The enums go through the data table as plain integers and are cast back in frames().
        const auto t = [](TopicTypes topic) { return static_cast<int>(topic); };
        // Without a pair the topics stand bare in the frame, in the order given.
        QTest::newRow("home subscribe")
            << static_cast<int>(SubscriptionType::subscribe)
            << QList<int>{t(TopicTypes::trade), t(TopicTypes::order), t(TopicTypes::wallet), t(TopicTypes::deposit),
                          t(TopicTypes::usertrade)}
            << QString() << R"({"op":"subscribe","args":["trade","order","wallet","deposit","usertrade"]})";
        // The pair is put into lower case and joined to the topic with a colon.
        QTest::newRow("order book of a pair")
            << static_cast<int>(SubscriptionType::unsubscribe) << QList<int>{t(TopicTypes::orderbook)}
            << QStringLiteral("BTC-USDT") << R"({"op":"unsubscribe","args":["orderbook:btc-usdt"]})";
        // One pair applies to each topic of the call, so two topics give two arguments for
        // xht-usdt.
        QTest::newRow("two topics, one pair")
            << static_cast<int>(SubscriptionType::subscribe)
            << QList<int>{t(TopicTypes::trade), t(TopicTypes::orderbook)} << QStringLiteral("XHT-Usdt")
            << R"({"op":"subscribe","args":["trade:xht-usdt","orderbook:xht-usdt"]})";
    }
    void frames()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, topics);
        QFETCH(QString, pair);
        QFETCH(QString, frame);
        QList<TopicTypes> list;
        for (int topic : topics)
            list << static_cast<TopicTypes>(topic);
        // The frame is compared as text, so the order of the keys and the lack of spaces count
        // too. An empty pair in the table stands for no pair.
        QCOMPARE(AppSleepMixin::sinkMessage(static_cast<SubscriptionType>(type), list,
                                            pair.isEmpty() ? std::nullopt : std::optional(pair)),
                 frame);
    }

    // Sending is skipped both for a holder that has no socket and for a null holder. Neither case
    // may crash or leave a log entry, as a caller can ask for a subscription before a connection
    // exists.
    void addToSinkWithoutSocketDoesNothing()
    {
        StreamSocketHolder holder;
        AppSleepMixin::addToSink(&holder, m_log, SubscriptionType::subscribe, {TopicTypes::orderbook},
                                 QStringLiteral("btc-usdt"));
        AppSleepMixin::addToSink(nullptr, m_log, SubscriptionType::subscribe, {TopicTypes::trade});
        QVERIFY(m_log->calls.empty());
    }

    // An update is merged into the held coins instead of replacing them, and a coin keeps the
    // place where it first appeared.
    void walletMergeKeepsCoinOrder()
    {
        apply(parse(R"({"topic":"wallet","action":"partial","user_id":1,
            "data":{"usdt_balance":10,"usdt_available":5,"btc_balance":1,"btc_available":1}})"));
        // The update names eth first, yet usdt stays in row 0 with its new numbers (12 and 7
        // instead of 10 and 5), btc is left untouched in row 1, and the unknown eth is added at
        // the end.
        apply(parse(R"({"topic":"wallet","action":"update","user_id":1,
            "data":{"eth_balance":3,"eth_available":2,"usdt_balance":12,"usdt_available":7}})"));
        const QList<WalletData> data = m_vm->walletState()->data();
        QCOMPARE(data.size(), 3);
        QCOMPARE(data.at(0).coin, QStringLiteral("usdt"));
        QCOMPARE(data.at(0).balance, 12.0);
        QCOMPARE(data.at(0).available, 7.0);
        QCOMPARE(data.at(1).coin, QStringLiteral("btc"));
        QCOMPARE(data.at(2).coin, QStringLiteral("eth"));
        // Every notification hands the balances on.
        QCOMPARE(m_listeners->balances, data);
        // One call for each of the two messages.
        QCOMPARE(m_listeners->balanceCalls, 2);
    }

    void orderPartialReversesAndAnimates()
    {
        // Each order of the message goes in at row 0, so B pushes A down: A, B in the message
        // becomes B, A in the list, and both inserts are reported for row 0.
        apply(orderMessage(QStringLiteral("partial"), {{"A", "new"}, {"B", "new"}}));
        QTRY_COMPARE(ids(m_vm->openOrders()), (QStringList{"B", "A"}));
        QTRY_COMPARE(m_listeners->inserts, (QList<int>{0, 0}));
        // A second partial without A: A's row (the last) fades out, C comes in at the top.
        apply(orderMessage(QStringLiteral("partial"), {{"B", "new"}, {"C", "new"}}));
        QTRY_COMPARE(ids(m_vm->openOrders()), (QStringList{"C", "B"}));
        // The list held B in row 0 and A in row 1, so A leaves from row 1. The removal is reported
        // before C is in the list, so no further wait is needed here.
        QCOMPARE(m_listeners->removals, (QList<std::pair<int, QString>>{{1, "A"}}));
        // The views can get the final list later than the state has it, hence the polling;
        // value_or covers the time before the first call.
        QTRY_COMPARE(m_listeners->orders.value_or(QList<OrderResponseData>{}).size(), 2);
    }

    // Each row applies one message to the same starting list and gives the ids expected after it,
    // the number of pop-ups and the audio cues.
    void orderUpdates_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("popUps");
        QTest::addColumn<QList<AudioCuesItem>>("cues");
        // The list before each row holds B, A.
        QTest::newRow("insert adds at the front") << "insert"
                                                  << "C"
                                                  << "new" << QStringList{"C", "B", "A"} << 0 << QList<AudioCuesItem>{};
        // A filled order is no longer open, so it must not get a row. Coming as an insert, it
        // raises no alert either.
        QTest::newRow("insert of a filled order adds nothing")
            << "insert"
            << "C"
            << "filled" << QStringList{"B", "A"} << 0 << QList<AudioCuesItem>{};
        // An update can be the first word of an order. A partial fill then puts it at the front,
        // with the same alerts as for a known order.
        QTest::newRow("pfilled of an unknown order adds it")
            << "update"
            << "C"
            << "pfilled" << QStringList{"C", "B", "A"} << 1 << QList<AudioCuesItem>{AudioCuesItem::partialOrder};
        // The status is matched whatever its case. A must stay in row 1, as moving it to the front
        // would look like a new order.
        QTest::newRow("pfilled of a known order merges in place")
            << "update"
            << "A"
            << "PFILLED" << QStringList{"B", "A"} << 1 << QList<AudioCuesItem>{AudioCuesItem::partialOrder};
        // A complete fill is the one removal here that comes with a pop-up and a cue; the two
        // below change the list and nothing else.
        QTest::newRow("filled removes") << "update"
                                        << "B"
                                        << "filled" << QStringList{"A"} << 1
                                        << QList<AudioCuesItem>{AudioCuesItem::fullyFilledOrder};
        QTest::newRow("canceled removes quietly") << "update"
                                                  << "A"
                                                  << "canceled" << QStringList{"B"} << 0 << QList<AudioCuesItem>{};
        QTest::newRow("triggered removes quietly") << "update"
                                                   << "A"
                                                   << "triggered" << QStringList{"B"} << 0 << QList<AudioCuesItem>{};
        QTest::newRow("another status does nothing") << "update"
                                                     << "A"
                                                     << "new" << QStringList{"B", "A"} << 0 << QList<AudioCuesItem>{};
    }
    void orderUpdates()
    {
        QFETCH(QString, action);
        QFETCH(QString, id);
        QFETCH(QString, status);
        QFETCH(QStringList, after);
        QFETCH(int, popUps);
        QFETCH(QList<AudioCuesItem>, cues);
        // The starting list comes from a partial, which raises no alerts: the counts checked below
        // must come from the second message alone.
        apply(orderMessage(QStringLiteral("partial"), {{"A", "new"}, {"B", "new"}}));
        QTRY_COMPARE(ids(m_vm->openOrders()), (QStringList{"B", "A"}));
        json::object update = orderMessage(action, {{id, status}});
        // Added to the message in each row but checked only where a held order is merged, to show
        // that the merge takes over the new fields.
        update["data"].as_array()[0].as_object()["filled"] = 0.5;
        apply(update);
        QTRY_COMPARE(ids(m_vm->openOrders()), after);
        // Where the ids stay the same, the polling above succeeds on its first look. The alerts
        // must therefore be recorded by the time apply() returns.
        QCOMPARE(m_alerts->filled.size(), popUps);
        QCOMPARE(m_alerts->cues, cues);
        // A sits at index 1, below B.
        if (status == QLatin1String("PFILLED") && id == QLatin1String("A"))
            QCOMPARE(m_vm->openOrders()->orders.at(1).filled, std::optional<double>(0.5));
    }

    // Messages that add no row, sent before any partial has set up the list.
    void firstMessageStartsFromAnEmptyList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("status");
        QTest::newRow("filled insert") << "insert"
                                       << "filled";
        QTest::newRow("update with another status") << "update"
                                                    << "new";
        QTest::newRow("canceled update") << "update"
                                         << "canceled";
    }
    void firstMessageStartsFromAnEmptyList()
    {
        QFETCH(QString, action);
        QFETCH(QString, status);
        apply(orderMessage(action, {{"X", status}}));
        // Needed because ids() gives the same result for absent orders. The first order message
        // has to create the list even if it stays empty, so that the views can leave their
        // "nothing loaded" state.
        QVERIFY(m_vm->openOrders().has_value());
        QCOMPARE(ids(m_vm->openOrders()), QStringList{});
        // The views must be told of an empty list, not of an absent one.
        QCOMPARE(m_listeners->orders, std::optional(QList<OrderResponseData>{}));
    }

    // An id may occur more than once in the list, so a cancel has to go on after its first match.
    void cancelRemovesEveryDuplicate()
    {
        // Two orders with one id (different sizes, so both are held).
        json::object partial = orderMessage(QStringLiteral("partial"), {{"A", "new"}, {"D", "new"}, {"D", "new"}});
        // Index 2 is the second D. Its size of 2 instead of 1 keeps the two from being equal.
        partial["data"].as_array()[2].as_object()["size"] = 2.0;
        apply(partial);
        QTRY_COMPARE(ids(m_vm->openOrders()), (QStringList{"D", "D", "A"}));
        // Leaves only the removals of the cancel to be compared.
        m_listeners->removals.clear();
        apply(orderMessage(QStringLiteral("update"), {{"D", "canceled"}}));
        QTRY_COMPARE(ids(m_vm->openOrders()), QStringList{"A"});
        // Each row is taken where it stands after the ones before it went.
        QTRY_COMPARE(m_listeners->removals, (QList<std::pair<int, QString>>{{0, "D"}, {0, "D"}}));
        QTRY_COMPARE(m_listeners->orders->size(), 1);
        // The order left, A, buys btc with usdt, so it counts for usdt and not for btc. The coin
        // name is matched whatever its case.
        QCOMPARE(m_vm->noOfSymbols(QStringLiteral("USDT")), 1);
        QCOMPARE(m_vm->noOfSymbols(QStringLiteral("btc")), 0);
    }

    // Turning off the pop-up for completed orders stops the dialog but not the cue, which has its
    // own way to the settings through the argument of playAudioCue(). Without any settings the
    // pop-up does appear, as the order updates above show.
    void popUpsFollowTheSettings()
    {
        Settings settings;
        NotificationItem notification;
        notification.popupOrderCompleted = false;
        settings.notification = notification;
        m_home->settings = settings;
        apply(orderMessage(QStringLiteral("partial"), {{"A", "new"}}));
        apply(orderMessage(QStringLiteral("update"), {{"A", "filled"}}));
        QCOMPARE(m_alerts->filled.size(), 0);
        QCOMPARE(m_alerts->cues, QList<AudioCuesItem>{AudioCuesItem::fullyFilledOrder});
    }

    // Follows one pair through a partial and an insert: the newer trade comes first in the list,
    // and the last price of 64100 reaches both the ticker and the price of btc.
    void tradeInsertMovesTickerAndPrice()
    {
        apply(parse(R"({"topic":"trade","action":"partial","symbol":"btc-usdt",
            "data":[{"size":0.1,"price":64000,"side":"buy","timestamp":"2024-10-25T10:00:00.000Z"}]})"));
        apply(parse(R"({"topic":"trade","action":"insert","symbol":"btc-usdt",
            "data":[{"size":0.2,"price":64100,"side":"sell","timestamp":"2024-10-25T10:00:01.000Z"}]})"));
        QCOMPARE(m_vm->pairTradeData(QStringLiteral("btc-usdt"))->size(), 2);
        QCOMPARE(m_vm->pairTradeData(QStringLiteral("btc-usdt"))->first().price, std::optional<double>(64100));
        QCOMPARE(m_vm->coinPrice(QStringLiteral("btc")), std::optional<double>(64100));
        // The partial moves the ticker as well, so two messages make two ticks.
        QCOMPARE(m_home->ticks.size(), 2);
        QCOMPARE(m_home->ticks.last().symbol, QStringLiteral("btc-usdt"));
        QCOMPARE(m_home->ticks.last().price, std::optional<double>(64100));
        QCOMPARE(m_home->ticks.last().size, std::optional<double>(0.2));
        // A pair not quoted in the native currency moves its ticker but no coin price.
        apply(parse(R"({"topic":"trade","action":"insert","symbol":"eth-btc","data":[{"size":1,"price":0.05}]})"));
        QVERIFY(!m_vm->coinPrice(QStringLiteral("eth")).has_value());
        QCOMPARE(m_home->ticks.size(), 3);
        // A pair without any trade message gives no value, not an empty list.
        QVERIFY(!m_vm->pairTradeData(QStringLiteral("xht-usdt")).has_value());
        // The home fake does not show the pair screen unless told to, so none of these trades may
        // sound a cue.
        QVERIFY(m_alerts->cues.isEmpty());
    }

    // Each topic tells only the views of what it changed: a public trade (the busiest message) reaches no view of
    // the balances, orders or own trades, and the trading page's wallet panel is not redone for it.
    void messageTellsOnlyWhatItChanged_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QList<int>>("counts"); // changed, balances, orders, own trades, balances to the trading page
        QTest::newRow("public trade") << R"({"topic":"trade","action":"insert","symbol":"btc-usdt",
            "data":[{"size":1,"price":2}]})"
                                      << "btc-usdt" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("public trades partial") << R"({"topic":"trade","action":"partial","symbol":"eth-btc",
            "data":[{"size":1,"price":2}]})"
                                               << "eth-btc" << QList<int>{0, 0, 0, 0, 0};
        // The counts read: changed once, balances signalled once, nothing for orders or own
        // trades, and the balances handed to the trading page once.
        QTest::newRow("wallet") << R"({"topic":"wallet","action":"partial","data":{"btc_balance":1}})"
                                << "" << QList<int>{1, 1, 0, 0, 1};
        // An order changes no balance by itself, so the balance signal and the trading page's call
        // must both stay at zero.
        QTest::newRow("order") << R"({"topic":"order","action":"insert","data":[{"id":"A","side":"buy",
            "symbol":"btc-usdt","size":1,"status":"new"}]})"
                               << "" << QList<int>{1, 0, 1, 0, 0};
        QTest::newRow("own trade") << R"({"topic":"usertrade","action":"insert","data":[{"symbol":"btc-usdt",
            "side":"buy","size":1,"price":2,"timestamp":"2024-10-25T10:00:00.000Z"}]})"
                                   << "" << QList<int>{1, 0, 0, 1, 0};
    }
    void messageTellsOnlyWhatItChanged()
    {
        QFETCH(QString, message);
        QFETCH(QString, pair);
        QFETCH(QList<int>, counts);
        // The spies must be in place before the frame is handled. The counts are read without a
        // wait, so they cover what is emitted before handleFrame() returns.
        QSignalSpy changed(m_vm.get(), &HomeStreamViewModel::changed);
        QSignalSpy balances(m_vm.get(), &HomeStreamViewModel::balancesChanged);
        QSignalSpy orders(m_vm.get(), &HomeStreamViewModel::ordersChanged);
        QSignalSpy own(m_vm.get(), &HomeStreamViewModel::userTradesChanged);
        QSignalSpy trades(m_vm.get(), &HomeStreamViewModel::publicTradesChanged);
        m_vm->handleFrame(message);
        QCOMPARE(
            (QList<int>{static_cast<int>(changed.count()), static_cast<int>(balances.count()),
                        static_cast<int>(orders.count()), static_cast<int>(own.count()), m_listeners->balanceCalls}),
            counts);
        // A pair in the row marks a public trade message, which must emit its own signal once with
        // the pair code as its argument. The other topics must not emit it.
        QCOMPARE(trades.count(), pair.isEmpty() ? 0 : 1);
        if (!pair.isEmpty())
            QCOMPARE(trades.at(0).at(0).toString(), pair);
    }

    // The cue needs three things at once: the pair screen is shown, the selected pair is the one
    // traded, and the user chose it. Each of the last three rows breaks one of them and leaves the
    // other two in place.
    void publicTradeCue_data()
    {
        QTest::addColumn<bool>("pairScreen");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("cue");
        QTest::newRow("selected and shown") << true << "btc-usdt" << true << true;
        QTest::newRow("another tab") << false << "btc-usdt" << true << false;
        QTest::newRow("another pair") << true << "eth-btc" << true << false;
        QTest::newRow("not chosen explicitly") << true << "btc-usdt" << false << false;
    }
    void publicTradeCue()
    {
        QFETCH(bool, pairScreen);
        QFETCH(QString, selected);
        QFETCH(bool, chosen);
        QFETCH(bool, cue);
        m_home->pairScreen = pairScreen;
        m_home->selectedPair = selected;
        m_home->pairSelected = chosen;
        apply(parse(R"({"topic":"trade","action":"insert","symbol":"btc-usdt","data":[{"size":1,"price":2}]})"));
        QCOMPARE(m_alerts->cues.contains(AudioCuesItem::publicTrade), cue);
    }

    void publicTradesAreCapped()
    {
        // Each trade gets its own price, as equal trades would be held only once. The prices run
        // from 100 to kCap + 149; the 50 oldest, 100 to 149, must be dropped, which leaves 150 at
        // the end of the list.
        for (int i = 0; i < PairTrades::kCap + 50; ++i) {
            json::object trade{{"size", 1.0}, {"price", 100.0 + i}, {"side", "buy"}};
            apply(json::object{
                {"topic", "trade"}, {"action", "insert"}, {"symbol", "btc-usdt"}, {"data", json::array{trade}}});
        }
        const QList<TradeData> trades = *m_vm->pairTradeData(QStringLiteral("btc-usdt"));
        QCOMPARE(trades.size(), PairTrades::kCap);
        QCOMPARE(trades.first().price, std::optional<double>(100.0 + PairTrades::kCap + 49));
        QCOMPARE(trades.last().price, std::optional<double>(150.0));
        // A trade equal to a held one moves to the front and is held once.
        apply(parse(R"({"topic":"trade","action":"insert","symbol":"btc-usdt",
            "data":[{"size":1,"price":500,"side":"buy"}]})"));
        // The move to the front is tested only while 500 is among the held prices, which run from
        // 150 to kCap + 149, so kCap must be at least 351. With a smaller cap these checks would
        // pass for a trade that is simply new.
        const QList<TradeData> again = *m_vm->pairTradeData(QStringLiteral("btc-usdt"));
        QCOMPARE(again.size(), PairTrades::kCap);
        QCOMPARE(again.first().price, std::optional<double>(500));
        QCOMPARE(again.count(again.first()), 1);
    }

    void ownTradesAreCapped()
    {
        // The same numbers as for public trades, but there is one list for all pairs and the
        // capped list is also what the views get.
        for (int i = 0; i < OwnTrades::kCap + 50; ++i) {
            json::object trade{{"size", 1.0}, {"price", 100.0 + i}, {"side", "buy"}, {"order_id", "o"}};
            apply(json::object{{"topic", "usertrade"}, {"action", "insert"}, {"data", json::array{trade}}});
        }
        QList<UsertradeData> trades = m_vm->userTrades()->data();
        QCOMPARE(trades.size(), OwnTrades::kCap);
        QCOMPARE(trades.first().price, std::optional<double>(100.0 + OwnTrades::kCap + 49));
        QCOMPARE(trades.last().price, std::optional<double>(150.0));
        QCOMPARE(m_listeners->trades->size(), OwnTrades::kCap);
        // A trade equal to a held one moves to the front and is held once; a new message's trades come first.
        apply(parse(R"({"topic":"usertrade","action":"partial","data":[
            {"size":1,"price":900,"side":"sell","order_id":"p"},
            {"size":1,"price":500,"side":"buy","order_id":"o"}]})"));
        // A partial of own trades is merged into the held ones and does not replace them, unlike a
        // partial of orders: the list stays at its cap. The message's own order is kept, so the
        // new trade at 900 comes first and the held one at 500 moves up behind it.
        trades = m_vm->userTrades()->data();
        QCOMPARE(trades.size(), OwnTrades::kCap);
        QCOMPARE(trades.at(0).price, std::optional<double>(900));
        QCOMPARE(trades.at(1).price, std::optional<double>(500));
        QCOMPARE(trades.count(trades.at(1)), 1);
    }

    // Covers messages that must leave the view model's own state as it was.
    void ignoredMessages()
    {
        QSignalSpy changed(m_vm.get(), &HomeStreamViewModel::changed);
        // Topics are matched by exact case, so "Trade" is an unknown topic. It is noted at debug
        // level and no trade is stored.
        apply(parse(R"({"topic":"Trade","action":"insert","symbol":"btc-usdt","data":[{"size":1,"price":2}]})"));
        QVERIFY(!m_vm->pairTradeData(QStringLiteral("btc-usdt")).has_value());
        QCOMPARE(m_log->calls.back().level, QStringLiteral("debug"));
        QVERIFY(m_log->calls.back().message.startsWith(QStringLiteral("Topic is not found: Trade.\nData: ")));
        apply(parse(R"({"topic":"orderbook","action":"update","symbol":"btc-usdt","data":{}})"));
        apply(parse(R"({"topic":"orderbook","action":"Partial","symbol":"btc-usdt","data":{}})"));
        // Of the two order book messages just one reaches the views. It is handed on to them
        // without changed() being emitted, which the count below confirms.
        QCOMPARE(m_listeners->orderbooks.size(), 1);
        QCOMPARE(changed.count(), 0);
    }

    // Text that is not JSON and JSON that is not an object are both logged and dropped, with no
    // exception reaching the caller, so one bad frame does not stop the stream.
    void badFramesAreDroppedAndShortened()
    {
        // This makes 2009 characters, to go past the limit for logged frames.
        const QString longText = QStringLiteral("not json ") + QString(2000, QLatin1Char('x'));
        m_vm->handleFrame(longText);
        m_vm->handleFrame(QStringLiteral("[1,2]"));
        QCOMPARE(m_log->calls.size(), std::size_t(2));
        QCOMPARE(m_log->calls.at(0).level, QStringLiteral("error"));
        // The entry may exceed the limit by three characters at most, and it keeps the start of
        // the frame, as the next check shows.
        QVERIFY(m_log->calls.at(0).error->size() <= HomeStreamViewModel::kLoggedFrameChars + 3);
        QVERIFY(m_log->calls.at(0).error->startsWith(QStringLiteral("not json xxx")));
        // A good frame after them still applies.
        m_vm->handleFrame(QStringLiteral(R"({"topic":"wallet","action":"partial","data":{"btc_balance":1}})"));
        QCOMPARE(m_vm->walletState()->data().size(), 1);
    }

    // The status is matched whatever its case, so the first two messages open a dialog and the
    // pending one does not.
    void completedDepositsOpenTheDialog()
    {
        apply(parse(R"({"topic":"deposit","action":"insert","amount":1.5,"currency":"btc","status":"COMPLETED"})"));
        apply(parse(R"({"topic":"deposit","action":"insert","amount":2,"currency":"btc","status":"completed"})"));
        apply(parse(R"({"topic":"deposit","action":"insert","amount":3,"currency":"btc","status":"PENDING"})"));
        QCOMPARE(m_alerts->deposits.size(), 2);
        QCOMPARE(m_alerts->deposits.first().amount, std::optional<double>(1.5));
        // Once the home shell is gone there is nothing to show a dialog on, so the fourth deposit
        // must be left out and the count stays at 2.
        m_home->mounted = false;
        apply(parse(R"({"topic":"deposit","action":"insert","amount":4,"currency":"btc","status":"COMPLETED"})"));
        QCOMPARE(m_alerts->deposits.size(), 2);
    }

    // Fills balances, orders, public trades and, through btc-usdt, a coin price, then checks that
    // one call clears them all.
    void setDefaultForgetsEverything()
    {
        apply(parse(R"({"topic":"wallet","action":"partial","data":{"btc_balance":1}})"));
        apply(orderMessage(QStringLiteral("insert"), {{"A", "new"}}));
        apply(parse(R"({"topic":"trade","action":"insert","symbol":"btc-usdt","data":[{"size":1,"price":2}]})"));
        m_vm->setDefault();
        // The state has to be absent afterwards, not merely empty, so that it looks as it did
        // before the first message. No own trades were sent here, so for them this only shows that
        // the reset creates none.
        QVERIFY(!m_vm->walletState() && !m_vm->openOrders() && !m_vm->userTrades());
        QVERIFY(!m_vm->pairTradeData(QStringLiteral("btc-usdt")).has_value());
        QVERIFY(!m_vm->coinPrice(QStringLiteral("btc")).has_value());
    }
};

MIRVEX_TEST(TestHomeStream)
#include "tst_home_stream.moc"
