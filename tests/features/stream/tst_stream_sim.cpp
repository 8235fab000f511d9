#include "../../core/network/fakes.h"
#include "app/stream_services.h"
#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/log/log_test_fixtures.h"
#include "core/managers/socket/socket_channel.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/network/async_result.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/app_sleep_handler.h"
#include "features/home/stream/app_sleep_mixin.h"
#include "features/home/stream/home_shell_adapter.h"
#include "features/home/stream/home_stream_host.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/stream/stream_connection_checker.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/stream/stream_session.h"
#include "features/home/stream/stream_socket_holder.h"
#include "features/home/stream/system_sleep_plugin.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/pro_trade_stream_wrapper.h"
#include "features/pro_trade/view/top_bar_refresh.h"
#include "sim_exchange.h"
#include "stream_fakes.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QString kSubscribe =
    QStringLiteral(R"({"op":"subscribe","args":["trade","order","wallet","deposit","usertrade"]})");
const QString kUnsubscribe =
    QStringLiteral(R"({"op":"unsubscribe","args":["trade","order","wallet","deposit","usertrade"]})");
const QString kBookOn = QStringLiteral(R"({"op":"subscribe","args":["orderbook:btc-usdt"]})");
const QString kBookOff = QStringLiteral(R"({"op":"unsubscribe","args":["orderbook:btc-usdt"]})");

struct Connection
{
    QString query;
    QStringList frames;
    bool open = false;
};

// The plug-in without a system bus; terminating is only noted.
class FakeSleepPlugin : public SystemSleepPlugin
{
public:
    int terminations = 0;
    void terminateApp() override { ++terminations; }
};

} // namespace

// The home stream against the simulated exchange over real TLS: subscription, partials, pings, reconnects, and the
// socket renewed by a wake.
class TestStreamSim : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    std::shared_ptr<RecordingLogManager> m_log;
    std::shared_ptr<FakeStreamHome> m_home;
    std::shared_ptr<FakeStreamListeners> m_listeners;
    std::shared_ptr<FakeStreamAlerts> m_alerts;
    std::shared_ptr<StreamSocketHolder> m_holder;
    std::unique_ptr<HomeStreamViewModel> m_vm;
    std::unique_ptr<StreamSession> m_session;

    QList<Connection> connections()
    {
        QList<Connection> out;
        const json::object state =
            json::parse(m_sim.request("GET", QStringLiteral("/__control/stream/connections")).toStdString())
                .as_object();
        for (const json::value& v : state.at("connections").as_array()) {
            Connection c;
            c.query = QString::fromStdString(std::string(v.at("query").as_string()));
            c.open = v.at("open").as_bool();
            for (const json::value& f : v.at("frames").as_array())
                c.frames << QString::fromStdString(std::string(f.as_string()));
            out << c;
        }
        return out;
    }
    // The frames of a connection other than pings.
    QStringList framesOf(int index)
    {
        const QList<Connection> all = connections();
        if (index >= all.size())
            return {};
        QStringList out = all.at(index).frames;
        out.removeAll(QString::fromLatin1(SocketChannel::kPingJson));
        return out;
    }

    void openStream()
    {
        MIRVEX_AWAIT(opened, m_session->createCancelableStream());
        QVERIFY(m_holder->channel());
        QTRY_COMPARE(m_holder->channel()->status(), ConnectionStatus::connected);
    }

    // The app's own wiring against the exchange (its address from the environment file): the registrations of the
    // home view model and the stream feature, and the home screen's stream host, started as the screen starts it.
    struct AppStream
    {
        std::shared_ptr<CatalogueStore> catalogue;
        std::shared_ptr<StreamSocketHolder> holder;
        std::unique_ptr<HomeStreamHost> host;
    };
    void wireTheApp(AppStream& app)
    {
        m_session.reset();
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        auto account = std::make_shared<AccountStore>();
        app.catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        ConstantPair btc;
        btc.id = 1;
        btc.code = QStringLiteral("btc-usdt");
        btc.pairBase = QStringLiteral("btc");
        btc.pair2 = QStringLiteral("usdt");
        constants.pairs = {btc};
        app.catalogue->setConstants(constants);
        TickerPair ticker;
        ticker.pair = QStringLiteral("btc-usdt");
        ticker.volume = 10;
        ticker.close = 64000;
        app.catalogue->setTickers(GetTickersResponse{{ticker}, std::nullopt});
        DI::locator().registerInstance<AccountStore>(account);
        DI::locator().registerInstance<CatalogueStore>(app.catalogue);
        DI::locator().registerInstance<IConnectivityManager>(std::make_shared<FakeConnectivity>());
        ProviderList::instance().clear();
        const auto catalogue = app.catalogue;
        ProviderList::instance().declare<HomeViewModel>(
            [account, catalogue] { return new HomeViewModel(account, catalogue); });
        registerStreamFeature(DI::locator());
        registerStreamServices(DI::locator());
        app.holder = DI::getI<StreamSocketHolder>();
        app.host = std::make_unique<HomeStreamHost>();
        app.host->start();
        QTRY_VERIFY(app.holder->channel());
        QTRY_COMPARE(app.holder->channel()->status(), ConnectionStatus::connected);
        QTRY_VERIFY(!framesOf(0).isEmpty());
    }
    void unwireTheApp(AppStream& app)
    {
        app.host.reset();
        if (app.holder)
            app.holder->setChannel(nullptr);
        ProviderList::instance().clear();
        QTRY_COMPARE(m_sim.streamState().at("clients").as_int64(), 0);
        Env::instance().loadFromText(QString());
    }
    [[nodiscard]] static HomeStreamViewModel* appStream()
    {
        return ProviderList::instance().get<HomeStreamViewModel>();
    }

    QCoro::Task<> writeSleepTime(QDateTime at)
    {
        co_await SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::sleepTime,
                                                              at.toUTC().toString(Qt::ISODateWithMs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
        // Pings every 150 ms, a reconnect 50 ms after a loss, 2 ms between animated rows.
        Clock::setIntervalScale(0.01);
    }
    void cleanupTestCase()
    {
        Clock::setIntervalScale(1.0);
        Clock::setNow({});
    }
    void init()
    {
        TestBase::init();
        m_sim.reset();
        int status = 0;
        (void)m_sim.request("POST", QStringLiteral("/__control/stream/partials"), R"({"on":true})", &status);
        QCOMPARE(status, 200);
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        SettingsLocalManager::resetInstance();
        MIRVEX_AWAIT(settings, SettingsLocalManager::instance().initStorage());
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_log = std::make_shared<RecordingLogManager>();
        m_holder = std::make_shared<StreamSocketHolder>();
        DI::locator().registerInstance<ILogManager>(m_log);
        DI::locator().registerInstance<StreamSocketHolder>(m_holder);
        m_home = std::make_shared<FakeStreamHome>();
        m_listeners = std::make_shared<FakeStreamListeners>();
        m_alerts = std::make_shared<FakeStreamAlerts>();
        auto catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        ConstantPair btc;
        btc.code = QStringLiteral("btc-usdt");
        btc.pairBase = QStringLiteral("btc");
        btc.pair2 = QStringLiteral("usdt");
        constants.pairs = {btc};
        catalogue->setConstants(constants);
        m_vm = std::make_unique<HomeStreamViewModel>(
            HomeStreamViewModel::Dependencies{m_home, m_listeners, m_alerts, catalogue, m_log, QStringLiteral("usdt")});
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(m_sim.port()));
        options.storedToken = [] { return std::optional<QString>(QStringLiteral("tok-live")); };
        options.log = m_log;
        HomeStreamViewModel* vm = m_vm.get();
        m_session = std::make_unique<StreamSession>(
            m_holder.get(), [vm](const QString& text) { vm->handleFrame(text); }, options);
    }
    void cleanup()
    {
        Clock::setIntervalScale(0.01);
        m_session.reset();
        m_holder->setChannel(nullptr);
        // The next test starts with no connection of this one left at the exchange.
        QTRY_COMPARE(m_sim.streamState().at("clients").as_int64(), 0);
        m_vm.reset();
        DI::locator().reset();
        SettingsLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        Clock::setNow({});
        TestBase::cleanup();
    }

    void subscribesAndTakesThePartials()
    {
        openStream();
        QTRY_VERIFY(!framesOf(0).isEmpty());
        const QList<Connection> all = connections();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().frames.first().toUtf8(), kSubscribe.toUtf8());
        QCOMPARE(all.first().query, QStringLiteral("authorization=Bearer tok-live"));
        // The partials: balances, the (empty) open orders and a trade list for every pair.
        QTRY_VERIFY(m_vm->walletState().has_value());
        QVERIFY(!m_vm->walletState()->data().isEmpty());
        QTRY_VERIFY(m_vm->openOrders().has_value());
        QTRY_VERIFY(m_vm->pairTradeData(QStringLiteral("btc-usdt")).has_value());
        QVERIFY(m_vm->pairTradeData(QStringLiteral("eth-usdt")).has_value());
        QVERIFY(m_vm->coinPrice(QStringLiteral("btc")).has_value());
        QVERIFY(!m_home->ticks.isEmpty());
        // Pings go out on the stream's own timer and the socket stays.
        QTRY_VERIFY(connections().first().frames.count(QString::fromLatin1(SocketChannel::kPingJson)) >= 2);
        QCOMPARE(connections().size(), 1);
        // The address carries the token; no log line does.
        for (const auto& c : m_log->calls)
            QVERIFY2(!c.message.contains(QStringLiteral("tok-live")) &&
                         !c.error.value_or(QString()).contains(QStringLiteral("tok-live")),
                     qPrintable(c.message));
    }

    void orderBookPartialOfASubscribedPair()
    {
        openStream();
        AppSleepMixin::addToSink(m_holder.get(), m_log, SubscriptionType::subscribe, {TopicTypes::orderbook},
                                 QStringLiteral("BTC-USDT"));
        QTRY_COMPARE(m_listeners->orderbooks.size(), 1);
        QCOMPARE(m_listeners->orderbooks.first().at("symbol").as_string(), "btc-usdt");
        QVERIFY(framesOf(0).contains(kBookOn));
        QCOMPARE(m_log->count(QStringLiteral("Sink message is added: ") + kBookOn), 1);
    }

    // The trading page's order-book subscription as the exchange receives it: the catalogue's first pair when none
    // is selected, a refresh (unsubscribe, pause, subscribe) on showing, a move on a pair change, a pull to refresh,
    // and an unsubscribe when the page goes. Codes go out in lower case.
    void orderBookSubscriptionFollowsThePage_data()
    {
        QTest::addColumn<bool>("socketFirst");
        QTest::newRow("socket open before the page") << true;
        QTest::newRow("page shown before the first socket") << false;
    }
    void orderBookSubscriptionFollowsThePage()
    {
        QFETCH(bool, socketFirst);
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
        HomeViewModel home(std::make_shared<AccountStore>(), catalogue);
        if (socketFirst)
            openStream();
        auto page = std::make_unique<ProTradeStreamWrapperState>(&home, catalogue, m_holder);
        // As the page binds it: the wrapper's pair is the home view model's selected pair.
        connect(&home, &HomeViewModel::selectedPairIdChanged, page.get(),
                [&home, p = page.get()] { p->setPairId(home.selectedPairId()); });
        page->start();
        QTRY_COMPARE(home.selectedPairId(), 1);
        if (!socketFirst)
            openStream();
        const QString ethOn = QStringLiteral(R"({"op":"subscribe","args":["orderbook:eth-usdt"]})");
        const QString ethOff = QStringLiteral(R"({"op":"unsubscribe","args":["orderbook:eth-usdt"]})");
        QTRY_COMPARE(framesOf(0), (QStringList{kSubscribe, kBookOff, kBookOn}));
        home.selectPair(2);
        QTRY_COMPARE(framesOf(0), (QStringList{kSubscribe, kBookOff, kBookOn, kBookOff, ethOn}));
        page->refresh();
        QTRY_COMPARE(framesOf(0), (QStringList{kSubscribe, kBookOff, kBookOn, kBookOff, ethOn, ethOff, ethOn}));
        page.reset();
        QTRY_COMPARE(framesOf(0), (QStringList{kSubscribe, kBookOff, kBookOn, kBookOff, ethOn, ethOff, ethOn, ethOff}));

        // The top bar's refresh of the selected pair: a second press while it turns starts nothing.
        TopBarRefresh refresh;
        refresh.setHome(&home);
        refresh.press();
        QVERIFY(refresh.turning());
        refresh.press();
        QTRY_VERIFY(!refresh.turning());
        QCOMPARE(framesOf(0),
                 (QStringList{kSubscribe, kBookOff, kBookOn, kBookOff, ethOn, ethOff, ethOn, ethOff, ethOff, ethOn}));
    }

    void pushedMessagesReachTheState()
    {
        openStream();
        QTRY_VERIFY(m_vm->openOrders().has_value());
        const auto push = [this](const char* text) { m_sim.pushStream(QString::fromUtf8(text)); };
        push(R"({"topic":"order","action":"partial","data":[
            {"id":"A","side":"buy","symbol":"btc-usdt","size":1,"status":"new","created_at":"2024-10-25T10:00:00Z"},
            {"id":"B","side":"sell","symbol":"btc-usdt","size":2,"status":"new","created_at":"2024-10-25T10:00:01Z"}]})");
        QTRY_COMPARE(m_vm->openOrderCount(), 2);
        QCOMPARE(m_vm->openOrders()->orders.first().id, std::optional<QString>(QStringLiteral("B")));
        push(R"({"topic":"trade","action":"insert","symbol":"btc-usdt",
            "data":[{"size":0.5,"price":70123.5,"side":"buy","timestamp":"2030-01-01T00:00:00.000Z"}]})");
        QTRY_COMPARE(m_vm->coinPrice(QStringLiteral("btc")), std::optional<double>(70123.5));
        QCOMPARE(m_home->ticks.last().price, std::optional<double>(70123.5));
        push(R"({"topic":"deposit","action":"insert","data":{"amount":2,"currency":"btc","status":"COMPLETED"}})");
        push("garbage that is not JSON");
        push(R"({"topic":"deposit","action":"insert","data":{"amount":3,"currency":"btc","status":"PENDING"}})");
        push(R"({"topic":"wallet","action":"update","data":{"zzz_balance":1,"zzz_available":1}})");
        QTRY_COMPARE(m_vm->walletState()->data().last().coin, QStringLiteral("zzz"));
        QCOMPARE(m_alerts->deposits.size(), 1);
        QCOMPARE(m_holder->channel()->status(), ConnectionStatus::connected);
        QCOMPARE(connections().size(), 1);
    }

    void reconnectsAndSubscribesAgain()
    {
        openStream();
        QTRY_VERIFY(!framesOf(0).isEmpty());
        // Long enough that the first attempt after the drop is refused even on a slow (sanitized) build.
        QVERIFY(m_sim.refuseStreamFor(1500));
        m_sim.dropStream();
        QTRY_VERIFY_WITH_TIMEOUT(m_sim.streamState().at("refused").as_int64() >= 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(connections().size() >= 2, 30000);
        QTRY_COMPARE(m_holder->channel()->status(), ConnectionStatus::connected);
        // A ping tick can start a second attempt while the first still opens; that socket is let go. What counts:
        // one socket stays open, the first's is closed, and the open one subscribes first.
        const auto openIndexes = [this] {
            QList<int> open;
            const QList<Connection> all = connections();
            for (int i = 0; i < all.size(); ++i) {
                if (all.at(i).open)
                    open << i;
            }
            return open;
        };
        QTRY_COMPARE(openIndexes().size(), 1);
        const int live = openIndexes().constFirst();
        QVERIFY(live >= 1);
        QTRY_VERIFY(!framesOf(live).isEmpty());
        QCOMPARE(framesOf(live).first(), kSubscribe);
        QVERIFY(m_sim.streamState().at("refused").as_int64() >= 1);
    }

    // A page rebuilt (sign-in, a new window shape) makes a new home screen while the old one goes: whichever order
    // the two take, one socket stays open, connected and subscribed.
    void aRebuiltHomeKeepsOneLiveSocket_data()
    {
        QTest::addColumn<int>("oldGoes"); // 0: before the new one starts, 1: just after, 2: once it is connected
        QTest::newRow("old goes first") << 0;
        QTest::newRow("old goes while the new connects") << 1;
        QTest::newRow("old goes after the new connected") << 2;
    }
    void aRebuiltHomeKeepsOneLiveSocket()
    {
        QFETCH(int, oldGoes);
        QObject oldScreen;
        QObject newScreen;
        m_session->attach(&oldScreen);
        openStream();
        QTRY_VERIFY(!framesOf(0).isEmpty());
        if (oldGoes == 0)
            m_session->dispose(&oldScreen);
        m_session->attach(&newScreen);
        auto setUp = m_session->createCancelableStream();
        if (oldGoes == 1)
            m_session->dispose(&oldScreen);
        MIRVEX_AWAIT(opened, std::move(setUp));
        if (oldGoes == 2)
            m_session->dispose(&oldScreen);
        QVERIFY(m_holder->channel());
        QTRY_COMPARE(m_holder->channel()->status(), ConnectionStatus::connected);
        QList<Connection> open;
        QTRY_VERIFY((open =
                         [this] {
                             QList<Connection> out;
                             for (const Connection& c : connections())
                                 if (c.open)
                                     out << c;
                             return out;
                         }())
                        .size() == 1);
        QCOMPARE(open.first().frames.first(), kSubscribe);
        // The socket lives on: pings keep going out on it.
        const int pings = open.first().frames.count(QString::fromLatin1(SocketChannel::kPingJson));
        QTRY_VERIFY(connections().last().frames.count(QString::fromLatin1(SocketChannel::kPingJson)) > pings);
        QVERIFY(connections().last().open);
        // The screen that owns it going closes it.
        m_session->dispose(&newScreen);
        QTRY_COMPARE(m_holder->channel()->status(), ConnectionStatus::disconnected);
    }

    void wake_data()
    {
        QTest::addColumn<int>("sleptSeconds");
        QTest::addColumn<bool>("reload");
        QTest::newRow("89 s") << 89 << false;
        QTest::newRow("90 s") << 90 << true;
    }
    void wake()
    {
        QFETCH(int, sleptSeconds);
        QFETCH(bool, reload);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        Clock::setNow([now] { return now; });
        MIRVEX_AWAIT(written, writeSleepTime(now.addSecs(-sleptSeconds)));
        openStream();
        AppSleepMixin::addToSink(m_holder.get(), m_log, SubscriptionType::subscribe, {TopicTypes::orderbook},
                                 QStringLiteral("btc-usdt"));
        QTRY_VERIFY(framesOf(0).contains(kBookOn));

        auto home = std::make_shared<FakeWakeHost>();
        home->pair = QStringLiteral("BTC-USDT");
        home->dialogOpen = true;
        auto book = std::make_shared<OrderbookStream>(m_holder.get(), [home] { return home->pair; });
        book->show();
        FakeSleepPlugin plugin;
        AppSleepHandler handler({home, book, m_session.get(), [&plugin] { plugin.terminateApp(); }});
        plugin.setHandler([&handler](QString event) { return handler.handle(std::move(event)); });
        QSignalSpy reloaded(&handler, &AppSleepHandler::wakeReloaded);

        plugin.dispatch(QStringLiteral("WOKE_UP"));
        if (!reload) {
            QTRY_VERIFY(SettingsLocalManager::instance().get(SettingsStorageKeys::sleepTime) ==
                        now.toString(Qt::ISODateWithMs));
            QCOMPARE(home->reloads, 0);
            QCOMPARE(home->dialogOpen, std::optional<bool>(false));
            QCOMPARE(connections().size(), 1);
            QVERIFY(!framesOf(0).contains(kBookOff));
            return;
        }
        QVERIFY(reloaded.wait(30000));
        QCOMPARE(home->reloads, 1);
        // The lock is off: the PIN dialog is left as it was.
        QCOMPARE(home->dialogOpen, std::optional<bool>(true));
        QTRY_COMPARE(connections().size(), 2);
        // The old socket: the book off, then the home topics off as it closes.
        const QStringList first = framesOf(0);
        QCOMPARE(first.mid(first.size() - 2), (QStringList{kBookOff, kUnsubscribe}));
        // The new one: the home topics, then the book again.
        QTRY_COMPARE(framesOf(1), (QStringList{kSubscribe, kBookOn}));
        QCOMPARE(SettingsLocalManager::instance().get(SettingsStorageKeys::sleepTime),
                 std::optional(now.toString(Qt::ISODateWithMs)));
    }

    void wakeWithLockOnAndNoStoredTime()
    {
        auto home = std::make_shared<FakeWakeHost>();
        home->authEnabled = true;
        AppSleepHandler handler({home, nullptr, nullptr, {}});
        // Nothing stored: a reload, and the PIN dialog left alone.
        MIRVEX_AWAIT(first, handler.checkSleepDate());
        QVERIFY(*first->value);
        QVERIFY(!home->dialogOpen.has_value());
        // A long sleep with the lock on asks for the PIN.
        MIRVEX_AWAIT(written, writeSleepTime(QDateTime::currentDateTimeUtc().addSecs(-600)));
        MIRVEX_AWAIT(second, handler.checkSleepDate());
        QVERIFY(*second->value);
        QCOMPARE(home->dialogOpen, std::optional<bool>(true));
        // A stored text that is not a time counts as a long sleep.
        MIRVEX_AWAIT(bad, SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::sleepTime,
                                                                       QStringLiteral("yesterday")));
        MIRVEX_AWAIT(third, handler.checkSleepDate());
        QVERIFY(*third->value);
    }

    void terminateClosesTheSocketFirst()
    {
        openStream();
        QTRY_VERIFY(!framesOf(0).isEmpty());
        FakeSleepPlugin plugin;
        AppSleepHandler handler(
            {std::make_shared<FakeWakeHost>(), nullptr, m_session.get(), [&plugin] { plugin.terminateApp(); }});
        plugin.setHandler([&handler](QString event) { return handler.handle(std::move(event)); });
        plugin.dispatch(QStringLiteral("terminate_app"));
        QTRY_COMPARE(plugin.terminations, 1);
        QCOMPARE(m_holder->channel()->status(), ConnectionStatus::disconnected);
        QTRY_COMPARE(framesOf(0).last(), kUnsubscribe);
        // Without a socket only the termination is asked for.
        StreamSocketHolder empty;
        StreamSession idle(&empty, {});
        AppSleepHandler quiet({nullptr, nullptr, &idle, [&plugin] { plugin.terminateApp(); }});
        MIRVEX_AWAIT(done, quiet.handle(QStringLiteral("Terminate_App")));
        QCOMPARE(plugin.terminations, 2);
    }

    // A trading page showing a book, as the app wires it: every new socket gets the book again, and the old one its
    // unsubscribe. A wake after 95 s goes through the registry's sleep plug-in (the stand-in for the system's
    // signal); a drop is the exchange closing the socket, which the channel reconnects by itself.
    void aShownBookFollowsEveryNewSocket_data()
    {
        QTest::addColumn<bool>("wake");
        QTest::newRow("wake after 95 s") << true;
        QTest::newRow("socket dropped") << false;
    }
    void aShownBookFollowsEveryNewSocket()
    {
        QFETCH(bool, wake);
        AppStream app;
        wireTheApp(app);
        if (QTest::currentTestFailed())
            return;
        auto page = std::make_unique<ProTradeStreamWrapperState>();
        page->start();
        QTRY_COMPARE(framesOf(0), (QStringList{kSubscribe, kBookOff, kBookOn}));
        QCOMPARE(ProviderList::instance().get<HomeViewModel>()->selectedPairId(), 1);

        if (wake) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            Clock::setNow([now] { return now; });
            MIRVEX_AWAIT(written, writeSleepTime(now.addSecs(-95)));
            QSignalSpy reloaded(app.host->sleepHandler(), &AppSleepHandler::wakeReloaded);
            DI::getI<SystemSleepPlugin>()->dispatch(QStringLiteral("woke_up"));
            QVERIFY(reloaded.wait(30000));
            // The old socket: the book off, then the home topics off as it closes.
            QTRY_VERIFY(!connections().first().open);
            const QStringList first = framesOf(0);
            QCOMPARE(first.mid(first.size() - 2), (QStringList{kBookOff, kUnsubscribe}));
        } else {
            m_sim.dropStream();
        }
        QTRY_COMPARE_WITH_TIMEOUT(connections().size(), 2, 30000);
        // The new socket: the home topics, then the book, once.
        QTRY_COMPARE(framesOf(1), (QStringList{kSubscribe, kBookOn}));
        QTRY_COMPARE(app.holder->channel()->status(), ConnectionStatus::connected);
        QCOMPARE(framesOf(1), (QStringList{kSubscribe, kBookOn}));

        // The page going ends its book on the live socket, and a later reconnect brings no book back.
        page.reset();
        QTRY_COMPARE(framesOf(1), (QStringList{kSubscribe, kBookOn, kBookOff}));
        m_sim.dropStream();
        QTRY_COMPARE_WITH_TIMEOUT(connections().size(), 3, 30000);
        QTRY_COMPARE(framesOf(2), QStringList{kSubscribe});
        unwireTheApp(app);
    }

    // Order messages as the app receives them: a partial's rows are paced 200 ms apart, and an order inserted right
    // after it (as after a subscribe, a reconnect or a wake) stays in the open orders.
    void anInsertDuringAPartialIsKept()
    {
        AppStream app;
        wireTheApp(app);
        if (QTest::currentTestFailed())
            return;
        HomeStreamViewModel* vm = appStream();
        // The subscribe's partials are in.
        QTRY_VERIFY(vm->pairTradeData(QStringLiteral("btc-usdt")).has_value());
        // The real pace, so that the insert lands while the partial's rows are still animating.
        Clock::setIntervalScale(1.0);
        m_sim.pushStream(QStringLiteral(R"({"topic":"order","action":"partial","data":[
            {"id":"A","side":"buy","symbol":"btc-usdt","size":1,"status":"new","created_at":"2024-10-25T10:00:00Z"},
            {"id":"B","side":"buy","symbol":"btc-usdt","size":2,"status":"new","created_at":"2024-10-25T10:00:01Z"},
            {"id":"C","side":"buy","symbol":"btc-usdt","size":3,"status":"new","created_at":"2024-10-25T10:00:02Z"}]})"));
        m_sim.pushStream(QStringLiteral(R"({"topic":"order","action":"insert","data":[
            {"id":"D","side":"sell","symbol":"btc-usdt","size":4,"status":"new","created_at":"2024-10-25T10:00:03Z"}]})"));
        const auto ids = [vm] {
            QStringList out;
            if (vm->openOrders()) {
                for (const OrderResponseData& o : vm->openOrders()->orders)
                    out << o.id.value_or(QString());
            }
            return out;
        };
        QTRY_COMPARE(ids(), (QStringList{"D", "C", "B", "A"}));
        unwireTheApp(app);
    }

    // Trade partials (each subscribe, reconnect and wake sends one) move the ticker's price but never its 24 h
    // volume; a new trade adds its size once.
    void onlyNewTradesAddToTheVolume()
    {
        AppStream app;
        wireTheApp(app);
        if (QTest::currentTestFailed())
            return;
        HomeStreamViewModel* vm = appStream();
        QTRY_VERIFY(vm->pairTradeData(QStringLiteral("btc-usdt")).has_value());
        const auto volume = [&app] {
            const qsizetype i = app.catalogue->tickerIndex(QStringLiteral("btc-usdt"));
            return app.catalogue->tickers().at(i).volume.value_or(-1);
        };
        const auto last = [&app] {
            const qsizetype i = app.catalogue->tickerIndex(QStringLiteral("btc-usdt"));
            return app.catalogue->tickers().at(i).last.value_or(-1);
        };
        QCOMPARE(volume(), 10.0);
        for (int n = 0; n < 3; ++n)
            m_sim.pushStream(QStringLiteral(R"({"topic":"trade","action":"partial","symbol":"btc-usdt","data":[
                {"size":0.5,"price":%1,"side":"buy","timestamp":"2030-01-01T00:00:0%2.000Z"}]})")
                                 .arg(70000 + n)
                                 .arg(n));
        QTRY_COMPARE(last(), 70002.0);
        QCOMPARE(volume(), 10.0);
        m_sim.pushStream(QStringLiteral(R"({"topic":"trade","action":"insert","symbol":"btc-usdt","data":[
            {"size":0.25,"price":70100,"side":"sell","timestamp":"2030-01-01T00:00:09.000Z"}]})"));
        QTRY_COMPARE(last(), 70100.0);
        QCOMPARE(volume(), 10.25);
        unwireTheApp(app);
    }

    void indicatorFollowsTheSocket()
    {
        auto connectivity = std::make_shared<FakeConnectivity>();
        auto dialogs = std::make_shared<FakeConnectionDialogs>();
        int reconnects = 0;
        StreamConnectionChecker::Dependencies deps;
        deps.connectivity = connectivity;
        deps.holder = m_holder.get();
        deps.dialogs = dialogs;
        deps.reconnect = [&reconnects]() {
            ++reconnects;
            return QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
        };
        StreamConnectionChecker checker(deps);
        // Before any socket: connecting, and a press does nothing.
        QCOMPARE(checker.status(), ConnectionStatus::connecting);
        MIRVEX_AWAIT(early, checker.pressed());
        QCOMPARE(dialogs->checks, 0);

        openStream();
        QTRY_COMPARE(checker.status(), ConnectionStatus::connected);
        QCOMPARE(checker.linkText(), QStringLiteral("View More"));
        // Declined: neither a confirmation nor a reconnect.
        MIRVEX_AWAIT(declined, checker.pressed());
        QCOMPARE(dialogs->checks, 1);
        QCOMPARE(dialogs->confirms, 0);
        QCOMPARE(reconnects, 0);
        // A second press while the check is open does nothing; the first goes on to reconnect.
        dialogs->hold = true;
        dialogs->answer = true;
        dialogs->gate.start(60000);
        auto first = startTask(checker.pressed());
        QVERIFY(checker.isBusy());
        MIRVEX_AWAIT(second, checker.pressed());
        QCOMPARE(dialogs->checks, 2);
        dialogs->gate.start(0);
        QTRY_VERIFY(first->done);
        QCOMPARE(dialogs->confirms, 1);
        QCOMPARE(reconnects, 1);
        QVERIFY(!checker.isBusy());
        // The internet goes while the socket still says connected.
        connectivity->connected = false;
        Q_EMIT connectivity->connectionChanged({ConnectivityResultType::none});
        QTRY_COMPARE(checker.status(), ConnectionStatus::disconnected);
        QCOMPARE(checker.linkText(), QStringLiteral("Click to Reconnect"));
    }

    // The exchange drops the socket: the indicator leaves "Connection Normal" as soon as the socket reports the
    // close, long before the ping tick that reconnects (made far away here) finds it.
    void indicatorShowsADropAtOnce()
    {
        Clock::setIntervalScale(100.0);
        openStream();
        auto connectivity = std::make_shared<FakeConnectivity>();
        StreamConnectionChecker::Dependencies deps;
        deps.connectivity = connectivity;
        deps.holder = m_holder.get();
        deps.dialogs = std::make_shared<FakeConnectionDialogs>();
        StreamConnectionChecker checker(deps);
        QTRY_COMPARE(checker.status(), ConnectionStatus::connected);
        m_sim.dropStream();
        QTRY_VERIFY_WITH_TIMEOUT(m_holder->channel()->isStreamClosed(), 30000);
        QCOMPARE(m_holder->channel()->status(), ConnectionStatus::connected); // the ping tick has not come
        QCOMPARE(checker.status(), ConnectionStatus::connecting);
        QCOMPARE(checker.message(), QStringLiteral("Connecting..."));
    }
};

MIRVEX_TEST(TestStreamSim)
#include "tst_stream_sim.moc"
