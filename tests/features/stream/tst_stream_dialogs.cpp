/*
 * Checks what the user sees and presses around the live stream: ping and address texts, the
 * connection check, the reconnect question, the filled-order and deposit alerts, and the status
 * the indicator shows. Text and status rules are compared as tables, while dialogs are opened in a
 * DialogFixture, started as tasks, clicked and judged by their result. Collaborators come from the
 * shared DI locator, which is reset around each test and holds a FakeProbe by default. Two tests
 * talk to a simulated exchange instead: one for the real IP lookup, one that follows a reconnect
 * from the press to the restarted view tree.
 */
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/widgets/dialog/dialog_fixture.h"
#include "app/stream_services.h"
#include "core/managers/env/env.h"
#include "core/managers/socket/socket_channel.h"
#include "core/providers/provider_list.h"
#include "core/widgets/placeholders/restart_widget.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/connection_dialogs.h"
#include "features/home/stream/stream_connection_checker.h"
#include "features/home/stream/stream_dialogs.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/stream/stream_socket_holder.h"
#include "features/home/view/help_dialog.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/pro_trade_stream_wrapper.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>

#include <QCoro/QCoroTimer>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Fixed answers for the check dialog.
class FakeProbe : public IConnectionProbe
{
public:
    // The dialog test looks for this day in the session text.
    std::optional<QDateTime> login = QDateTime(QDate(2026, 12, 14), QTime(21, 5, 9), Qt::UTC);
    // An optional, so a test can also stand for a failed lookup; the country code is what the
    // dialog turns into "Germany".
    std::optional<json::value> lookup = json::value(json::object{{"ip", "203.0.113.7"}, {"country", "DE"}});
    // Counts the pings, so a test can tell that one press measures once.
    int healthCalls = 0;
    // With `hold` the sessions answer waits until the running `gate` fires.
    bool hold = false;
    // Must be started before the sessions are asked for: waiting on a timer that is not running
    // returns at once, and the answer would not be held back.
    QTimer gate;

    // Single shot, so the gate opens once per start and does not keep firing.
    FakeProbe() { gate.setSingleShot(true); }

    QCoro::Task<std::optional<QDateTime>> sessionLoginTime() override
    {
        if (hold)
            co_await qCoro(&gate).waitForTimeout();
        co_return login;
    }
    // Finishes without suspending, so a held check waits on the sessions answer alone.
    QCoro::Task<std::optional<json::value>> lookupIp() override { co_return lookup; }
    QCoro::Task<> health() override
    {
        ++healthCalls;
        co_return;
    }
};

// Null gives empty text, so a missing item shows up as a failed comparison.
QString dialogTextOf(QQuickItem* item)
{
    return item ? item->property("shownText").toString() : QString();
}

} // namespace

// The connection check, filled-order and deposit dialogs on screen, and the indicator's press flow.
class TestStreamDialogs : public TestBase
{
    Q_OBJECT

    std::shared_ptr<FakeProbe> m_probe;

private Q_SLOTS:
    void init()
    {
        TestBase::init();
        // The locator is shared by the whole process; registrations left by another test would
        // otherwise be found here.
        DI::locator().reset();
        // Lets a test register a type a second time, which the reconnect test needs to put its
        // probe over the one the app's own registration brings.
        DI::locator().allowReassignment(true);
        m_probe = std::make_shared<FakeProbe>();
        // Registered under the interface the dialogs ask for, while m_probe keeps the concrete
        // type for steering and counting.
        DI::locator().registerInstance<IConnectionProbe>(m_probe);
    }
    void cleanup()
    {
        // Drops the registered objects before the base clean-up runs.
        DI::locator().reset();
        TestBase::cleanup();
    }

    void pingClasses_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("bars");
        QTest::addColumn<QColor>("color");
        // The rows sit on both sides of each limit: below 100 ms is fast, 100 to 200 inclusive is
        // slow, from 201 on very slow. The bars grow with the delay, so one bar is the best
        // result. The colours are written alpha first, fully opaque.
        QTest::newRow("99") << 99 << "Fast" << 1 << QColor::fromRgba(0xFF059200);
        QTest::newRow("100") << 100 << "Slow" << 2 << QColor::fromRgba(0xFFFFCC00);
        QTest::newRow("200") << 200 << "Slow" << 2 << QColor::fromRgba(0xFFFFCC00);
        QTest::newRow("201") << 201 << "Very Slow" << 3 << QColor::fromRgba(0xFFFF0000);
    }
    void pingClasses()
    {
        QFETCH(int, ms);
        QFETCH(QString, label);
        QFETCH(int, bars);
        QFETCH(QColor, color);
        const ConnectionCheckText::PingClass c = ConnectionCheckText::classifyPing(ms);
        QCOMPARE(c.label, label);
        QCOMPARE(c.bars, bars);
        QCOMPARE(c.color, color);
    }

    void ipAndCountry_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("known country") << R"({"ip":"203.0.113.7","country":"DE"})"
                                       << "203.0.113.7 (Germany)";
        // The brackets stay even when there is no country to put in them.
        QTest::newRow("no country") << R"({"ip":"203.0.113.7"})"
                                    << "203.0.113.7 ()";
        // A code without a known country name reads like a missing one; the raw code is not shown.
        QTest::newRow("unknown code") << R"({"ip":"1.2.3.4","country":"QQ"})"
                                      << "1.2.3.4 ()";
        // Only the address is missing, so the text starts with the separating space.
        QTest::newRow("no address") << R"({"country":"DE"})"
                                    << " (Germany)";
        // Valid JSON of the wrong kind is treated like no answer: a single space, without
        // brackets.
        QTest::newRow("not an object") << R"(["1.2.3.4"])"
                                       << " ";
        QTest::newRow("no answer") << QString() << " ";
    }
    void ipAndCountry()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        // Empty text is not valid JSON and cannot be parsed, so that row is turned into a missing
        // answer first.
        const std::optional<json::value> lookup =
            answer.isEmpty() ? std::nullopt : std::optional(json::parse(answer.toStdString()));
        QCOMPARE(ConnectionCheckText::ipAndCountry(lookup), text);
    }

    void lookupAgainstTheExchange()
    {
        // Uses the app's own probe rather than the fake, so the request, the parsing and the
        // failure handling are covered as well.
        SimExchange sim;
        QVERIFY(sim.start());
        // The lookup address is in place before the probe is built.
        Env::instance().loadFromText(QStringLiteral("IP_LOOKUP_URL=") + sim.baseUrl() + QStringLiteral("/ipinfo\n"));
        AppConnectionProbe probe;
        (void)sim.request("POST", QStringLiteral("/__control/ipinfo"),
                          R"({"body":{"ip":"198.51.100.23","country":"FR"}})");
        MIRVEX_AWAIT(found, probe.lookupIp());
        // The task's value is itself an optional, hence the dereference to reach the lookup
        // result.
        QCOMPARE(ConnectionCheckText::ipAndCountry(*found->value), QStringLiteral("198.51.100.23 (France)"));
        (void)sim.request("POST", QStringLiteral("/__control/ipinfo"), R"({"status":500,"body":{"ip":"x"}})");
        // The simulator now answers 500 with a body that would parse. The status has to win: no
        // value, rather than the error's body taken for an address.
        MIRVEX_AWAIT(failed, probe.lookupIp());
        QVERIFY(!failed->value->has_value());
        // The environment is a single shared object, so the simulator's address must not stay
        // behind for other tests.
        Env::instance().clear();
    }

    void checkConnectionDialog_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("status");
        QTest::newRow("dark, connected") << "dark" << static_cast<int>(ConnectionStatus::connected);
        // The light theme goes by the name "white"; the picture names below use "light".
        QTest::newRow("light, connected") << "white" << static_cast<int>(ConnectionStatus::connected);
        QTest::newRow("dark, disconnected") << "dark" << static_cast<int>(ConnectionStatus::disconnected);
        QTest::newRow("light, error") << "white" << static_cast<int>(ConnectionStatus::error);
    }
    void checkConnectionDialog()
    {
        QFETCH(QString, theme);
        QFETCH(int, status);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ThemeFixture colours;
        colours.use(theme);
        ConnectionDialogs dialogs;
        const auto connection = static_cast<ConnectionStatus>(status);
        // Stands for the asking screen and must outlive the check, since a dialog is not opened
        // for a screen that is gone.
        QObject screen;
        auto checked = startTask(dialogs.checkConnection(connection, &screen));
        QTRY_VERIFY(f.item("ipText"));
        // Decides both what is shown and how the dialog is left: the reconnect link appears for
        // disconnected and error, not for connected.
        const bool broken = connection != ConnectionStatus::connected;
        QCOMPARE(dialogTextOf(f.item("statusText")), connectionStatusDisplayText(connection));
        QCOMPARE(dialogTextOf(f.item("ipText")), QStringLiteral("203.0.113.7 (Germany)"));
        QVERIFY(dialogTextOf(f.item("sessionText")).contains(QStringLiteral("2026-12-14")));
        QCOMPARE(f.item("reconnectLink")->isVisible(), broken);
        QVERIFY(f.item("checkPing")->isVisible());
        // The typed object is needed for state() and show(), so it is looked up below the open
        // route rather than by item name.
        PingIndicator* ping = f.builder->topRoute()->findChild<PingIndicator*>();
        QVERIFY(ping);
        if (!broken) {
            // A measurement, then a shown class for the picture.
            f.click(f.item("checkPing"));
            QTRY_COMPARE(ping->state(), 2);
            QCOMPARE(m_probe->healthCalls, 1);
            // The measured time differs from run to run. A fixed 99 ms, just under the limit of
            // 100, gives a repeatable "99 ms (Fast)" for the text check and the picture.
            ping->show(99);
            QTRY_VERIFY(f.item("pingResult")->isVisible());
            QCOMPARE(dialogTextOf(f.item("pingResult")), QStringLiteral("99 ms (Fast)"));
        }
        const QString name =
            QStringLiteral("stream_check_connection_%1_%2")
                .arg(theme == QLatin1String("dark") ? "dark" : "light", connectionStatusName(connection));
        QVERIFY(!f.grabber().grab(name).isEmpty());
        if (broken)
            f.click(f.item("reconnectLink"));
        else
            f.click(f.item("backAction"));
        QTRY_VERIFY(checked->done);
        // The reconnect link closes the check with true and Back with false, so the result equals
        // the flag that chose the button.
        QCOMPARE(*checked->value, broken);
    }

    void confirmReconnectRunsTheAction()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ConnectionDialogs dialogs;
        int ran = 0;
        // The outer lambda is no coroutine; it calls a captureless one and hands over the counter
        // as a parameter. Parameters are copied into the coroutine frame, whereas captures live in
        // the lambda object and could be gone when a suspended coroutine resumes.
        auto action = [&ran]() -> QCoro::Task<> {
            return [](int* counter) -> QCoro::Task<> {
                ++*counter;
                co_return;
            }(&ran);
        };
        QObject screen;
        auto declined = startTask(dialogs.confirmReconnect(action, &screen));
        QTRY_VERIFY(f.item("backAction"));
        QVERIFY(!f.grabber().grab(QStringLiteral("stream_confirm_reconnect_dark")).isEmpty());
        f.click(f.item("backAction"));
        QTRY_VERIFY(declined->done);
        QVERIFY(!*declined->value);
        // Declining must not even start the action.
        QCOMPARE(ran, 0);
        auto confirmed = startTask(dialogs.confirmReconnect(action, &screen));
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction"));
        QTRY_VERIFY(confirmed->done);
        QVERIFY(*confirmed->value);
        QCOMPARE(ran, 1);
    }

    // The indicator went (its screen was left) while the check collected its answers: nothing opens.
    void nothingOpensOnceTheAskingScreenIsGone()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ConnectionDialogs dialogs;
        // On the heap, so that it can be destroyed in the middle of the check.
        auto screen = std::make_unique<QObject>();
        m_probe->hold = true;
        // Long enough not to fire by itself: the check must still be waiting for the sessions
        // answer when the screen is destroyed.
        m_probe->gate.start(60000);
        auto checked = startTask(dialogs.checkConnection(ConnectionStatus::connected, screen.get()));
        screen.reset();
        // Restarts the running timer with no delay, so the gate opens on a following pass of the
        // event loop, after the screen has gone.
        m_probe->gate.start(0);
        QTRY_VERIFY(checked->done);
        QVERIFY(!*checked->value);
        QVERIFY(!f.builder->topRoute());
        int ran = 0;
        // Counts at the call and not inside the returned task, so even an action that is called
        // but not awaited would be noticed.
        auto action = [&ran]() -> QCoro::Task<> {
            ++ran;
            return []() -> QCoro::Task<> { co_return; }();
        };
        // A null screen counts as one that has gone: the result is false, no question is shown and
        // the action is not called.
        auto confirmed = startTask(dialogs.confirmReconnect(action, nullptr));
        QTRY_VERIFY(confirmed->done);
        QVERIFY(!*confirmed->value);
        QVERIFY(!f.builder->topRoute());
        QCOMPARE(ran, 0);
    }

    // RECONNECT as the app wires it: the indicator in a restart wrapper, the registry's dialogs, socket and
    // order-book holder with a trading page showing a book. Confirming unsubscribes the book and restarts the tree.
    void reconnectRestartsTheViewTree()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        SimExchange sim;
        QVERIFY(sim.start());
        // The simulator's address has to be set before the stream services are registered and a
        // stream is opened.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + sim.prodBase() +
                                     QLatin1Char('\n'));
        DI::locator().registerInstance<IConnectivityManager>(std::make_shared<FakeConnectivity>());
        auto account = std::make_shared<AccountStore>();
        auto catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // The catalogue's pair matches the book the trading page subscribes to.
        ConstantPair btc;
        btc.id = 1;
        btc.code = QStringLiteral("btc-usdt");
        constants.pairs = {btc};
        catalogue->setConstants(constants);
        DI::locator().registerInstance<AccountStore>(account);
        DI::locator().registerInstance<CatalogueStore>(catalogue);
        // A factory rather than an instance: the view model is built when asked for, over the same
        // two stores the locator holds.
        ProviderList::instance().declare<HomeViewModel>(
            [account, catalogue] { return new HomeViewModel(account, catalogue); });
        registerStreamFeature(DI::locator());
        registerStreamServices(DI::locator());
        // Only the outside IP lookup is answered here.
        DI::locator().registerInstance<IConnectionProbe>(m_probe);

        const auto session = DI::getI<StreamSession>();
        const auto holder = DI::getI<StreamSocketHolder>();
        // Awaited first because the holder has a channel only after the stream was created; the
        // channel then reaches connected through the event loop, hence the polling below.
        MIRVEX_AWAIT(opened, session->createCancelableStream());
        QVERIFY(holder->channel());
        QTRY_COMPARE(holder->channel()->status(), ConnectionStatus::connected);
        // Plays the open trading page: starting it subscribes to the order book of btc-usdt.
        auto page = std::make_unique<ProTradeStreamWrapperState>();
        page->start();
        // Compared with whole frames as text, so key order and spacing matter, not just the
        // content.
        const QString bookOn = QStringLiteral(R"({"op":"subscribe","args":["orderbook:btc-usdt"]})");
        const QString bookOff = QStringLiteral(R"({"op":"unsubscribe","args":["orderbook:btc-usdt"]})");
        // Asks the simulator anew on each call and joins the frames of all its connections into
        // one list, so a frame is found whichever connection carried it.
        const auto frames = [&sim] {
            QStringList out;
            const json::object state =
                json::parse(sim.request("GET", QStringLiteral("/__control/stream/connections")).toStdString())
                    .as_object();
            for (const json::value& c : state.at("connections").as_array())
                for (const json::value& frame : c.at("frames").as_array())
                    out << QString::fromStdString(std::string(frame.as_string()));
            return out;
        };
        // The book must be subscribed before the restart, or there would be nothing to
        // unsubscribe.
        QTRY_VERIFY(frames().contains(bookOn));

        // Uses the engine of the fixture's root, so the wrapper lives in the same scene and QML
        // environment as the dialogs.
        QQmlComponent component(qmlEngine(f.root()));
        component.setData("import QtQuick\nimport Mirvex.Widgets\nimport Mirvex.Home\n"
                          "RestartWidget { width: 400; height: 60; child: Component { ConnectionIndicator {} } }",
                          QUrl(QStringLiteral("qrc:/reconnect_case.qml")));
        // The smart pointer owns the wrapper; setParentItem() below only places it in the scene
        // and does not take ownership. A failed creation leaves null, which the next check reports
        // with the component's error text.
        std::unique_ptr<RestartWidget> wrapper(qobject_cast<RestartWidget*>(component.create()));
        QVERIFY2(wrapper, qPrintable(component.errorString()));
        wrapper->setParentItem(f.root());
        // These guarded pointers turn null when their objects are deleted, which is how the test
        // later proves that the old tree really went.
        QPointer<QQuickItem> indicator = wrapper->content();
        QVERIFY(indicator);
        QPointer<StreamConnectionChecker> checker = indicator->findChild<StreamConnectionChecker*>();
        QVERIFY(checker);
        QTRY_COMPARE(checker->status(), ConnectionStatus::connected);
        // Taken before the press, so only unsubscribes caused by the reconnect are counted.
        const int offsBefore = frames().count(bookOff);

        f.click(indicator);
        // Each dialog step needs the event loop to handle the press before it, so the next button
        // is waited for and not expected at once.
        QTRY_VERIFY(f.item("reconnectAction"));
        f.click(f.item("reconnectAction"));
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction"));
        // The key goes from 0 to 1 when the wrapper rebuilds its child.
        QTRY_COMPARE(wrapper->key(), 1);
        // Indicator and checker must both be destroyed, while new content takes their place in the
        // wrapper.
        QTRY_VERIFY(!indicator && !checker);
        QVERIFY(wrapper->content());
        // Exactly one more: the book is neither left subscribed nor given up twice.
        QCOMPARE(frames().count(bookOff), offsBefore + 1);
        QTRY_VERIFY(!f.builder->topRoute());
        // Page, view and channel are let go while the simulator is still alive; it ends with this
        // function.
        page.reset();
        wrapper.reset();
        holder->setChannel(nullptr);
    }

    void filledOrderTexts_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("totalLabel");
        QTest::addColumn<QString>("total");
        // The filled part counts, not the ordered size of 2: 0.5 x 64,000 = 32,000 USDT.
        QTest::newRow("partly filled buy")
            << R"({"side":"buy","symbol":"btc-usdt","size":2,"filled":0.5,"price":64000})"
            << "0.5 BTC"
            << "64,000 USDT"
            << "Spent: "
            << "32,000 USDT";
        // Without a filled amount the size is used: 3 x 0.05 = 0.15 BTC. A sell, here in upper
        // case, changes the label from spent to received.
        QTest::newRow("sell without filled") << R"({"side":"SELL","symbol":"eth-btc","size":3,"price":0.05})"
                                             << "3 ETH"
                                             << "0.05 BTC"
                                             << "Received: "
                                             << "0.15 BTC";
        // A missing price leaves a blank before the currency, while the total is computed as 0 and
        // shown.
        QTest::newRow("no price") << R"({"side":"buy","symbol":"btc-usdt","size":1})"
                                  << "1 BTC"
                                  << "  USDT"
                                  << "Spent: "
                                  << "0 USDT";
    }
    void filledOrderTexts()
    {
        QFETCH(QString, order);
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(QString, totalLabel);
        QFETCH(QString, total);
        const QVariantMap p = StreamAlerts::filledOrderProperties(
            OrderResponseData::fromJson(json::parse(order.toStdString()).as_object()));
        QCOMPARE(p.value("amountText").toString(), amount);
        QCOMPARE(p.value("priceText").toString(), price);
        QCOMPARE(p.value("totalLabel").toString(), totalLabel);
        QCOMPARE(p.value("totalText").toString(), total);
    }

    void alertDialogsOnScreen_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        QTest::newRow("light") << "white";
    }
    void alertDialogsOnScreen()
    {
        QFETCH(QString, theme);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ThemeFixture colours;
        colours.use(theme);
        const QString suffix = theme == QLatin1String("dark") ? QStringLiteral("dark") : QStringLiteral("light");
        // The deposit alert takes the coin's full name from the catalogue: "BTC" in the
        // notification has to find the coin coded "btc" and show "Bitcoin".
        auto catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        ConstantCoin btc;
        btc.code = QStringLiteral("btc");
        btc.fullnameField = QStringLiteral("Bitcoin");
        btc.incrementUnit = 0.0001;
        constants.coins = {btc};
        catalogue->setConstants(constants);
        StreamAlerts alerts(catalogue);

        OrderResponseData order = OrderResponseData::fromJson(
            json::parse(R"({"side":"buy","symbol":"btc-usdt","size":2,"filled":0.5,"price":64000})").as_object());
        auto filled = startTask(alerts.filledOrder(order));
        QTRY_VERIFY(f.item("totalRow"));
        const QString title = dialogTextOf(f.item("titleText"));
        // The title is marked-up text with the side in an element of its own, hence the angle
        // brackets around "Buy".
        QVERIFY2(title.contains(QStringLiteral(">Buy<")) && title.contains(QStringLiteral(" Order Filled")),
                 qPrintable(title));
        QVERIFY(!f.grabber().grab(QStringLiteral("stream_filled_order_") + suffix).isEmpty());
        f.click(f.item("okayAction"));
        // Only the closing matters here, so the result is not read.
        QTRY_VERIFY(filled->done);

        DepositNotification deposit;
        deposit.amount = 0.25;
        deposit.currency = QStringLiteral("BTC");
        deposit.status = QStringLiteral("COMPLETED");
        // The same deposit is shown three times, once for each way out: the button, a tap outside
        // and the help mark.
        auto received = startTask(alerts.completedDeposit(deposit));
        QTRY_VERIFY(f.item("amountText"));
        QCOMPARE(dialogTextOf(f.item("amountText")), QStringLiteral("0.25"));
        QVERIFY(dialogTextOf(f.item("titleText")).contains(QStringLiteral("Bitcoin")));
        QVERIFY(!f.grabber().grab(QStringLiteral("stream_deposit_received_") + suffix).isEmpty());
        f.click(f.item("okayAction"));
        QTRY_VERIFY(received->done);
        QVERIFY(*received->value);
        // Dismissed by a tap outside: false.
        auto dismissed = startTask(alerts.completedDeposit(deposit));
        QTRY_VERIFY(f.item("amountText"));
        f.tapBarrier();
        QTRY_VERIFY(dismissed->done);
        QVERIFY(!*dismissed->value);
        // The "?" closes it with true and opens the help dialog.
        DI::locator().registerInstance<IHelpDialog>(std::make_shared<HelpDialog>());
        auto helped = startTask(alerts.completedDeposit(deposit));
        QTRY_VERIFY(f.item("helpMark"));
        f.click(f.item("helpMark"));
        QTRY_VERIFY(helped->done);
        QVERIFY(*helped->value);
        // The help dialog comes up after the deposit alert has ended, so it is waited for
        // separately.
        QTRY_VERIFY(f.item("helpDeskRow"));
        f.tapBarrier();
        // No route may be left open when the fixture goes.
        QTRY_VERIFY(!f.builder->topRoute());
    }

    void displayedStatus_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("internet"); // -1 none yet
        QTest::addColumn<int>("socket");   // -1 none
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("shown");
        const int connected = static_cast<int>(ConnectionStatus::connected);
        const int connecting = static_cast<int>(ConnectionStatus::connecting);
        const int disconnected = static_cast<int>(ConnectionStatus::disconnected);
        const int error = static_cast<int>(ConnectionStatus::error);
        // Without a held socket the status is connecting, however good the other values look.
        QTest::newRow("no socket") << false << 1 << connected << true << connecting;
        QTest::newRow("all well") << true << 1 << connected << true << connected;
        // Until the first internet report arrives, a connected socket is not enough to show
        // connected.
        QTest::newRow("no report yet") << true << -1 << connected << true << connecting;
        QTest::newRow("socket connecting") << true << 1 << connecting << true << connecting;
        // An unopened channel outweighs the socket's error and shows connecting; with the channel
        // open, the same error shows disconnected, as in the last row.
        QTest::newRow("channel not open") << true << 1 << error << false << connecting;
        // The status value can lag behind the channel, so a channel that is not open overrides
        // connected.
        QTest::newRow("closed, still marked connected") << true << 1 << connected << false << connecting;
        // A reported loss of internet shows disconnected even while the socket still says
        // connected.
        QTest::newRow("internet lost") << true << 0 << connected << true << disconnected;
        QTest::newRow("socket error") << true << 1 << error << true << disconnected;
    }
    void displayedStatus()
    {
        QFETCH(bool, held);
        QFETCH(int, internet);
        QFETCH(int, socket);
        QFETCH(bool, open);
        QFETCH(int, shown);
        // Turns the table's numbers into the three cases: -1 is no report, 1 is online and 0 is
        // offline.
        const std::optional<bool> net = internet < 0 ? std::nullopt : std::optional(internet == 1);
        const std::optional<ConnectionStatus> sock =
            socket < 0 ? std::nullopt : std::optional(static_cast<ConnectionStatus>(socket));
        // Compared as numbers, so a failure prints both values. The function gets its whole input
        // as arguments, so no checker or socket is needed.
        QCOMPARE(static_cast<int>(StreamConnectionChecker::displayedStatus(held, net, sock, open)), shown);
    }
};

// The moc file holds the meta-object code for the class above and has to come after it.
MIRVEX_TEST(TestStreamDialogs)
#include "tst_stream_dialogs.moc"
