#include "test_registry.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/pro_trade_registration.h"
#include "features/pro_trade/view/clickable_nav.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

ConstantPair pair(qint64 id, const QString& code)
{
    ConstantPair p;
    p.id = id;
    p.code = code;
    return p;
}

TickerPair ticker(const QString& code, double close)
{
    TickerPair t;
    t.pair = code;
    t.close = close;
    return t;
}

Tier tier(qint64 id, const QString& name)
{
    Tier t;
    t.id = id;
    t.name = name;
    return t;
}

json::object parse(const char* text)
{
    return json::parse(text).as_object();
}

} // namespace

// The trading view model's provider entry as the app declares it: it follows the home and stream view models live,
// and a sign-out empties it.
class TestProTradeFeed : public QObject
{
    Q_OBJECT

    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    HomeViewModel* m_home = nullptr;
    HomeStreamViewModel* m_stream = nullptr;
    ProTradeViewModel* m_vm = nullptr;

private Q_SLOTS:
    void init()
    {
        m_catalogue = std::make_shared<CatalogueStore>();
        m_account = std::make_shared<AccountStore>();
        GetConstantsResponse constants;
        constants.pairs = {pair(1, QStringLiteral("btc-usdt")), pair(2, QStringLiteral("eth-usdt"))};
        m_catalogue->setConstants(constants);
        GetTickersResponse tickers;
        tickers.tickers = {ticker(QStringLiteral("ETH-USDT"), 20), ticker(QStringLiteral("btc-usdt"), 100)};
        m_catalogue->setTickers(tickers);
        GetTiersResponse tiers;
        tiers.tiers = {tier(1, QStringLiteral("one")), tier(2, QStringLiteral("two"))};
        m_catalogue->setTiers(tiers);
        DI::locator().reset();
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        DI::locator().registerInstance<AccountStore>(m_account);
        ProviderList& list = ProviderList::instance();
        list.clear();
        const auto catalogue = m_catalogue;
        const auto account = m_account;
        list.declare<HomeViewModel>([account, catalogue] { return new HomeViewModel(account, catalogue); });
        list.declare<HomeStreamViewModel>([account, catalogue] {
            HomeStreamViewModel::Dependencies deps;
            deps.catalogue = catalogue;
            deps.account = account;
            return new HomeStreamViewModel(std::move(deps));
        });
        registerProTradeFeature(DI::locator());
        m_home = list.get<HomeViewModel>();
        m_stream = list.get<HomeStreamViewModel>();
        m_vm = list.get<ProTradeViewModel>();
        QVERIFY(m_home && m_stream && m_vm);
    }

    void cleanup()
    {
        ProviderList::instance().clear();
        DI::locator().reset();
    }

    void selectedPairTickerAndTierFollowHome()
    {
        // Nothing selected yet: the tier is handed on, no pair.
        QCOMPARE(m_vm->tier().name, std::optional<QString>(QStringLiteral("one")));
        QVERIFY(!m_vm->selectedPair().id);

        m_home->selectPair(2);
        QCOMPARE(m_vm->selectedPair().id, std::optional<qint64>(2));
        // The ticker is found whatever the case of its code.
        QCOMPARE(m_vm->selectedTicker().close, std::optional<double>(20));

        // A trade moves the selected pair's ticker; the trading view model sees the new close. The book's rows
        // stay as they were grouped: a trade changes no level.
        OrderbookResponse book;
        book.data.asks = {SingleOrderData{21.0, 1, OrderDataTypes::ask, {}, {}, {}, {}}};
        book.data.bids = {SingleOrderData{19.0, 2, OrderDataTypes::bid, {}, {}, {}, {}}};
        m_vm->setOrderbookResponse(book);
        const quint64 builds = m_vm->bookRowBuilds();
        m_home->updateTickerPair(QStringLiteral("eth-usdt"), 25.0, 1.0);
        QCOMPARE(m_vm->selectedTicker().close, std::optional<double>(25));
        QCOMPARE(m_vm->bookRowBuilds(), builds);
        QCOMPARE(m_vm->askRows()->rows().size(), 1);

        // The user's verification level picks the tier.
        GetUserResponse user;
        user.verificationLevel = 2;
        m_home->updateUser(user);
        QCOMPARE(m_vm->tier().name, std::optional<QString>(QStringLiteral("two")));
    }

    // The book shows as many levels per side as the user's depth setting asks; 10 without one.
    void depthFollowsTheUsersSetting()
    {
        m_home->selectPair(1);
        OrderbookResponse book;
        book.action = QStringLiteral("partial");
        for (int i = 0; i < 25; ++i)
            book.data.asks.append(SingleOrderData{100.0 + i, 1, OrderDataTypes::ask, {}, {}, {}, {}});
        m_vm->setOrderbookResponse(book);
        QCOMPARE(m_vm->askRows()->rows().size(), 10);
        Interface look;
        look.orderBookLevels = 20;
        Settings settings;
        settings.interfaceSettings = look;
        GetUserResponse user;
        user.settings = settings;
        m_home->updateUser(user);
        QCOMPARE(m_vm->askRows()->rows().size(), 20);
    }

    // Each navigation link leads where its label says: the account summary, the wallet and its pages, the history,
    // the assets page; the markets link opens the pair list on the mobile markets tab.
    void navigationLinks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("topTab");
        QTest::addColumn<int>("drawer");
        QTest::addColumn<int>("walletPage");
        QTest::newRow("account") << int(ClickableNav::account) << "account_text" << 0 << 0 << -1;
        QTest::newRow("wallet") << int(ClickableNav::wallet) << "accounts_tab_wallet" << 4 << 1 << -1;
        QTest::newRow("history") << int(ClickableNav::history) << "TRANSACTION_HISTORY_TITLE" << 0 << 2 << -1;
        QTest::newRow("withdraw") << int(ClickableNav::withdraw) << "WALLET_BUTTON_BASE_WITHDRAW" << 4 << 1
                                  << int(HomeViewModel::WalletOperation::withdraw);
        QTest::newRow("addresses") << int(ClickableNav::addresses) << "address_addresses" << 4 << 1
                                   << int(HomeViewModel::WalletOperation::addresses);
        QTest::newRow("assets") << int(ClickableNav::assetInfoPage) << "accounts_tab_assets" << 1 << -1 << -1;
    }
    void navigationLinks()
    {
        QFETCH(int, type);
        QFETCH(QString, label);
        QFETCH(int, topTab);
        QFETCH(int, drawer);
        QFETCH(int, walletPage);
        QCOMPARE(ClickableNav::labelKey(type), label);
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n"));
        // The desktop home shows the trading page of a pair.
        m_home->attachTabController(2);
        m_home->selectPair(1);
        int opened = -1;
        connect(m_home, &HomeViewModel::walletOperationRequested, this,
                [&opened](HomeViewModel::WalletOperation operation, const QString&) { opened = int(operation); });
        ClickableNav::navigate(type, true);
        QCOMPARE(m_home->topTabIndex(), topTab);
        QCOMPARE(m_home->drawerIndex().value_or(-1), drawer);
        QCOMPARE(m_home->selectedPairId(), -1);
        QCOMPARE(opened, walletPage);
    }

    void marketsLinkOpensThePairList()
    {
        QCOMPARE(ClickableNav::labelKey(ClickableNav::markets), QStringLiteral("summary_markets"));
        QCOMPARE(ClickableNav::labelKey(ClickableNav::quickTrade), QStringLiteral("CONVERT"));
        ClickableNav::navigate(ClickableNav::markets, false);
        QCOMPARE(m_vm->marketsTabIndex(), 3);
    }

    void balancesFollowTheStreamAndSignOutClearsThem()
    {
        m_stream->saveStreamData(parse(R"({"topic":"wallet","action":"partial","user_id":1,
            "data":{"usdt_balance":10,"usdt_available":5,"btc_balance":1,"btc_available":1}})"));
        QCOMPARE(m_vm->walletData().size(), 2);
        QCOMPARE(m_vm->walletData().at(0).coin, QStringLiteral("usdt"));

        OrderbookResponse book;
        book.action = QStringLiteral("partial");
        m_vm->setOrderbookResponse(book);
        // A sign-out clears the account store: the stream's balances and trading's book and form go with it.
        m_account->reset();
        QVERIFY(!m_stream->walletState());
        QVERIFY(m_vm->walletData().isEmpty());
        QVERIFY(!m_vm->orderbookResponse());
    }
};

MIRVEX_TEST(TestProTradeFeed)
#include "tst_pro_trade_feed.moc"
