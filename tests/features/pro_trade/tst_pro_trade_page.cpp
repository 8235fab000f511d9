#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "features/auth/kit_branding.h"
#include "features/splash/splash_service_setup.h"
#include "find_item.h"
#include "language_fixture.h"
#include "memory_settings.h"
#include "panel_fixture.h"
#include "qml_checks/accessible_tree.h"
#include "qml_checks/focus_walk.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"
#include "trading_fakes.h"

#include "core/base/clock.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/managers/socket/socket_channel.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/storage_keys.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/history/fees_limits/fees_limits_card.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view/home_shell.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view/history_row.h"
#include "features/pro_trade/view/open_orders_model.h"
#include "features/pro_trade/view/pair_search_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/summary/summary_registration.h"
#include "features/summary/view_model/summary_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_registration.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"

#include <QFile>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kPanels(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/ProTradeMainScreen.qml"));

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// Every item below `root` whose object name starts with `prefix`.
void collect(QQuickItem* root, const QString& prefix, QList<QQuickItem*>& out)
{
    if (!root)
        return;
    if (root->objectName().startsWith(prefix))
        out << root;
    for (QQuickItem* child : root->childItems())
        collect(child, prefix, out);
}

int visibleCount(QQuickItem* root, const QString& prefix)
{
    QList<QQuickItem*> items;
    collect(root, prefix, items);
    int n = 0;
    for (QQuickItem* item : items)
        n += item->isVisible() && item->opacity() > 0.99 ? 1 : 0;
    return n;
}

} // namespace

// The trading screen against the simulated exchange: every panel for a signed-in user and a guest, and one
// order's road through the open orders, the own trades and the wallet, as the stream tells it.
class TestProTradePage : public TestBase
{
    Q_OBJECT
private:
    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<MemorySettings> m_settings;
    std::shared_ptr<FakeCues> m_cues;
    KitBranding m_branding;

    ProTradeViewModel* trading() { return ProviderList::instance().get<ProTradeViewModel>(); }
    HomeStreamViewModel* stream() { return ProviderList::instance().get<HomeStreamViewModel>(); }

    ConstantPair catalogued(const QString& code)
    {
        const ConstantPair* pair = ConstantPairListExtensions::findPair(m_catalogue->pairs(), code);
        return pair ? *pair : ConstantPair{};
    }

    void tradePair(const QString& code)
    {
        TickerPair ticker;
        ticker.pair = code;
        ticker.close = 64250.5;
        trading()->setPairs(catalogued(code), ticker);
    }

    QQuickItem* loadPanels(ScreenGrabber& grabber, QSize size)
    {
        Responsive::instance()->setWindowSize(QSizeF(size));
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        return grabber.loadUrl(kPanels, size, {{QStringLiteral("pairCode"), QStringLiteral("btc-usdt")}});
    }

    static qint64 residentKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }

    // Two open orders, one of BTC-USDT and one of ETH-USDT, as the stream's snapshot.
    void holdTwoOrders()
    {
        stream()->handleFrame(QStringLiteral(R"({"topic":"order","action":"partial","data":[
            {"id":"A","side":"buy","symbol":"btc-usdt","type":"limit","size":1,"filled":0,"price":60000,
             "status":"new","created_at":"2026-12-15T07:00:00Z"},
            {"id":"B","side":"sell","symbol":"eth-usdt","type":"limit","size":2,"filled":0,"price":3000,
             "status":"new","created_at":"2026-12-15T07:00:01Z"}]})"));
    }

    static bool insideWindow(QQuickItem* item)
    {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return rect.height() > 0 && rect.top() >= 0 && rect.bottom() <= item->window()->height() + 0.5;
    }

    QString openTitle(QQuickItem* root)
    {
        return textOf(findItem(findItem(root, QStringLiteral("panel_activeOrders")), QStringLiteral("panelTitle")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QStringLiteral("\nCHART_URL_BASE=") + m_sim.baseUrl() +
                                     QStringLiteral("/tv/chart.html?symbol=\n"));
        m_sim.reset();
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        IconKeys::setIcons({});
        m_log = std::make_shared<FakeLog>();
        auto connectivity = std::make_shared<FakeConnectivity>();
        m_network = registerSplashService(m_log, connectivity);
        auto navigation = std::make_shared<FakeNavigation>();
        navigation->stack = QStringList{QStringLiteral("/")};
        DI::locator().registerInstance<INavigationManager>(navigation);
        DI::locator().registerInstance<INetworkManager>(m_network);
        DI::locator().registerInstance<IConnectivityManager>(connectivity);
        DI::locator().registerInstance<ISessionEndHandler>(std::make_shared<FakeSession>());
        DI::locator().registerInstance<IHomeService>(std::make_shared<HomeService>(m_network));
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        ProTradeViewModel::priceCache().reset();
        m_settings = std::make_shared<MemorySettings>();
        m_cues = std::make_shared<FakeCues>();
        ProviderList& list = ProviderList::instance();
        list.clear();
        list.declare<HomeViewModel>(
            [] { return new HomeViewModel(DI::getI<AccountStore>(), DI::getI<CatalogueStore>()); });
        list.declare<HomeStreamViewModel>([this] {
            return new HomeStreamViewModel({nullptr, nullptr, nullptr, m_catalogue, m_log, QStringLiteral("usdt")});
        });
        list.declare<ProTradeViewModel>([this] {
            ProTradeViewModel::Dependencies deps;
            deps.service = std::make_shared<ProTradeService>(m_network);
            auto state = std::make_shared<TradingStateStore>();
            QStringList coins;
            for (const ConstantCoin& c : m_catalogue->coins())
                coins << c.code.value_or(QString());
            state->setCoinCodes(coins);
            deps.state = state;
            deps.cues = m_cues;
            deps.settings = m_settings;
            deps.nativeCurrency = QStringLiteral("usdt");
            return new ProTradeViewModel(Tier{}, std::move(deps));
        });
        registerDialogs(DI::locator());
        // The chart's card and the 24-hour panel read the summary's charts, as in the app.
        registerSummaryFeature(DI::locator());
        QVERIFY(m_branding.apply());
        QVERIFY(runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue)));
    }

    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        TestBase::cleanup();
    }

    void allPanels_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("theme"); // "": the kit's own
        QTest::newRow("signed in 1280") << true << QSize(1280, 720) << QString();
        QTest::newRow("signed in 1920") << true << QSize(1920, 1080) << QString();
        QTest::newRow("signed in 1920x1000 dark") << true << QSize(1920, 1000) << QStringLiteral("dark");
        QTest::newRow("signed in 1920x1000 light") << true << QSize(1920, 1000) << QStringLiteral("white");
        QTest::newRow("guest 1280") << false << QSize(1280, 720) << QString();
        QTest::newRow("guest 1920") << false << QSize(1920, 1080) << QString();
    }
    void allPanels()
    {
        QFETCH(bool, signedIn);
        QFETCH(QSize, size);
        QFETCH(QString, theme);
        // The built-in palettes under the theme's name: the simulated kit's two themes are both light.
        std::optional<PanelTheme> themes;
        if (!theme.isEmpty()) {
            themes.emplace();
            themes->use(theme);
            QCOMPARE(Theme::instance()->isLight(), theme != QLatin1String("dark"));
        }
        m_account->setLoggedIn(signedIn);
        tradePair(QStringLiteral("btc-usdt"));
        MIRVEX_AWAIT(charts, ProviderList::instance().get<SummaryViewModel>()->getCharts());
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The page lies on the home's background in the app.
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());

        for (const QString& panel : ProTradeComponentsHelpers::names(ProTradeComponentsHelpers::defaults()))
            QVERIFY2(findItem(root, QStringLiteral("panel_") + panel)->isVisible(), qPrintable(panel));
        QCOMPARE(visibleCount(root, QStringLiteral("signInInvitation")), signedIn ? 0 : 3);
        // The day's chart reaches the 24-hour panel: it draws it, and nothing in it keeps animating.
        QQuickItem* h24 = findItem(root, QStringLiteral("panel_h24Change"));
        QTRY_VERIFY(findItem(h24, QStringLiteral("pairChart"))->parentItem()->property("hasData").toBool());
        QCOMPARE(visibleCount(h24, QStringLiteral("chartNoData")), 0);
        QCOMPARE(visibleCount(h24, QStringLiteral("shimmerBox")), 0);
        for (const QObject* part : h24->findChildren<QObject*>())
            QVERIFY2(!part->property("running").toBool(), part->metaObject()->className());
        const qreal rowHeight = findItem(root, QStringLiteral("publicRow"))->height();
        const qreal expected = Responsive::instance()->responsiveSize() * (signedIn ? 125 : 100);
        QVERIFY2(qAbs(rowHeight - expected) < 1, qPrintable(QStringLiteral("%1 != %2").arg(rowHeight).arg(expected)));
        QCOMPARE(openTitle(root), QStringLiteral("ORDERS (0)"));
        // The order entry fits its card: nothing of it lies beyond the card's right edge.
        QQuickItem* entryCard = findItem(root, QStringLiteral("panel_orderEntry"));
        QQuickItem* submit = findItem(entryCard, QStringLiteral("submitButton"));
        QVERIFY(entryCard && submit);
        const qreal cardRight = entryCard->mapToScene(QPointF(entryCard->width(), 0)).x();
        for (const char* name : {"submitButton", "orderModeMenu", "orderTabs", "percentSlider"}) {
            QQuickItem* part = findItem(entryCard, QString::fromLatin1(name));
            QVERIFY2(part, name);
            const qreal right = part->mapToScene(QPointF(part->width(), 0)).x();
            QVERIFY2(right <= cardRight + 0.5, qPrintable(QStringLiteral("%1 ends at %2, the card at %3")
                                                              .arg(QLatin1String(name))
                                                              .arg(right)
                                                              .arg(cardRight)));
        }
        // The panel's view clips its content: every frame and a focus ring around it (3 pixels out) lie inside
        // it, so no edge falls on the clip where a renderer's rounding cuts the last column of pixels.
        QQuickItem* view = findItem(entryCard, QStringLiteral("entryScroll"));
        QVERIFY(view);
        const QRectF viewRect = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        QVERIFY(viewRect.right() <= size.width());
        for (const char* name : {"submitButton", "orderModeMenu", "orderTabs", "priceField", "sizeField"}) {
            QQuickItem* part = findItem(entryCard, QString::fromLatin1(name));
            QVERIFY2(part, name);
            const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
            QVERIFY2(rect.left() - 3 >= viewRect.left() && rect.right() + 3 <= viewRect.right(),
                     qPrintable(QStringLiteral("%1 spans %2 to %3, the view %4 to %5")
                                    .arg(QLatin1String(name))
                                    .arg(rect.left())
                                    .arg(rect.right())
                                    .arg(viewRect.left())
                                    .arg(viewRect.right())));
        }
        QVERIFY(!grabber
                     .grab(QStringLiteral("pro_trade_%1_%2x%3%4")
                               .arg(signedIn ? "signed_in" : "guest")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(theme.isEmpty() ? QString() : QLatin1Char('_') + theme))
                     .isEmpty());
    }

    // The trading page in both right-to-left scripts, German and Japanese, in both themes.
    void everyScript_data() { LanguageFixture::screens_data(); }
    void everyScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        LanguageFixture languages(storeDir());
        QVERIFY(languages.use(*LanguagesHelpers::fromName(language)));
        PanelTheme themes;
        themes.use(theme);
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        MIRVEX_AWAIT(charts, ProviderList::instance().get<SummaryViewModel>()->getCharts());
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1920, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());
        QQuickItem* h24 = findItem(root, QStringLiteral("panel_h24Change"));
        QTRY_VERIFY(findItem(h24, QStringLiteral("pairChart"))->parentItem()->property("hasData").toBool());
        QVERIFY(!grabber.grab(QStringLiteral("script_pro_trade_%1_%2").arg(language, theme)).isEmpty());
    }

    // The page's logo is the kit's logo of the theme shown, also when the kit calls its light theme "light" while
    // the theme switch says "white": a switch from dark left the light page with the dark theme's pale logo.
    void logoFollowsTheTheme_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("logo");
        QTest::newRow("dark to white") << QStringLiteral("dark") << QStringLiteral("white")
                                       << QStringLiteral("logo-light.svg");
        QTest::newRow("white to dark") << QStringLiteral("white") << QStringLiteral("dark")
                                       << QStringLiteral("logo-dark.svg");
    }
    void logoFollowsTheTheme()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, logo);
        m_branding.use(from);
        m_branding.use(to);
        QVERIFY2(IconKeys::logo().endsWith(QStringLiteral("/static/kit/") + logo), qPrintable(IconKeys::logo()));
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(
            QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/ProTradeScreenPage.qml")), {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());
        QTRY_VERIFY(findItem(root, QStringLiteral("pairSearchList")));
        QQuickItem* image = findItem(root, QStringLiteral("exchangeLogo"));
        QVERIFY(image);
        QCOMPARE(image->property("logoPath").toString(), IconKeys::logo());
        QTRY_VERIFY(image->implicitWidth() > 0); // the fetched drawing is in
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_logo_") + to).isEmpty());
    }

    // The trading tab without a pair: the pair list, searched and paged; picking a pair opens its trading screen.
    void pairListThenTheTradingScreen()
    {
        m_account->setLoggedIn(true);
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(
            QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/ProTradeScreenPage.qml")), {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* list = findItem(root, QStringLiteral("pairSearchList"));
        QTRY_VERIFY(list && list->isVisible());
        auto* pairs = qvariant_cast<PairSearchModel*>(list->property("pairs"));
        QVERIFY(pairs);
        QCOMPARE(pairs->rowCount(), std::min(10, static_cast<int>(m_catalogue->pairs().size())));
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_pair_list")).isEmpty());

        findItem(root, QStringLiteral("pairSearchBox"))->setProperty("text", QStringLiteral("btc"));
        QTRY_VERIFY(pairs->matchCount() > 0);
        for (int i = 0; i < pairs->rowCount(); ++i)
            QVERIFY(
                pairs->data(pairs->index(i), PairSearchModel::CodeRole).toString().contains(QStringLiteral("BTC")) ||
                pairs->data(pairs->index(i), PairSearchModel::NameRole)
                    .toString()
                    .contains(QStringLiteral("btc"), Qt::CaseInsensitive));
        // The switch highlights the view shown: the list at first, the cards once its left option is clicked.
        QQuickItem* viewSwitch = findItem(root, QStringLiteral("pairViewSwitch"));
        const auto highlighted = [viewSwitch](const char* option) {
            return findItem(viewSwitch, QString::fromLatin1(option))->property("active").toBool();
        };
        QVERIFY(findItem(root, QStringLiteral("pairTable"))->isVisible());
        QVERIFY(highlighted("rightOption") && !highlighted("leftOption"));
        QQuickItem* cardsOption = findItem(viewSwitch, QStringLiteral("leftOption"));
        QTest::mouseClick(
            grabber.window(), Qt::LeftButton, {},
            cardsOption->mapToScene(QPointF(cardsOption->width() / 2, cardsOption->height() / 2)).toPoint());
        // The card view is remembered as "true".
        QTRY_VERIFY(pairs->isCard());
        QTRY_VERIFY(findItem(root, QStringLiteral("pairCards"))->isVisible());
        QVERIFY(highlighted("leftOption") && !highlighted("rightOption"));
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_pair_cards")).isEmpty());
        // And back to the list, which the later tests' pair lists start from.
        QQuickItem* listOption = findItem(viewSwitch, QStringLiteral("rightOption"));
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          listOption->mapToScene(QPointF(listOption->width() / 2, listOption->height() / 2)).toPoint());
        QTRY_VERIFY(!pairs->isCard());
        QTRY_VERIFY(findItem(root, QStringLiteral("pairTable"))->isVisible());
        QVERIFY(highlighted("rightOption") && !highlighted("leftOption"));

        ProviderList::instance().get<HomeViewModel>()->selectPair(
            static_cast<int>(*catalogued(QStringLiteral("btc-usdt")).id));
        QTRY_VERIFY(findItem(root, QStringLiteral("panel_tradingChart")) != nullptr);
        QTRY_COMPARE(root->property("stream").value<QObject*>()->property("heldPairCode").toString(),
                     QStringLiteral("btc-usdt"));

        // Back to the list (the account menu's "Pro trade") and on to another pair: that pair is held, and its
        // book loads afresh, never showing the first pair's levels; a late snapshot of the first pair is dropped.
        OrderbookResponse btcBook;
        btcBook.action = QStringLiteral("partial");
        btcBook.symbol = QStringLiteral("btc-usdt");
        btcBook.data.asks.append(SingleOrderData{64260.5, 1, OrderDataTypes::ask, {}, {}, {}, {}});
        btcBook.data.bids.append(SingleOrderData{64240.5, 1, OrderDataTypes::bid, {}, {}, {}, {}});
        tradePair(QStringLiteral("btc-usdt"));
        trading()->setOrderbookResponse(btcBook);
        QTRY_VERIFY(findItem(root, QStringLiteral("orderbookLoading")) &&
                    !findItem(root, QStringLiteral("orderbookLoading"))->isVisible());
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        home->assignDefaultPair(true);
        QTRY_VERIFY(findItem(root, QStringLiteral("pairSearchList")) != nullptr);
        QCOMPARE(root->property("stream").value<QObject*>()->property("heldPairCode").toString(), QString());
        home->selectPair(static_cast<int>(*catalogued(QStringLiteral("eth-usdt")).id));
        QTRY_COMPARE(root->property("stream").value<QObject*>()->property("heldPairCode").toString(),
                     QStringLiteral("eth-usdt"));
        // As the provider list hands trading the selected pair.
        tradePair(QStringLiteral("eth-usdt"));
        trading()->setOrderbookResponse(btcBook);
        QVERIFY(!trading()->orderbookResponse());
        QTRY_VERIFY(findItem(root, QStringLiteral("orderbookLoading")) &&
                    findItem(root, QStringLiteral("orderbookLoading"))->isVisible());
        // The loading display is made when it shows, at the panel's size.
        QQuickItem* loading = findItem(root, QStringLiteral("orderbookLoading"));
        QTRY_VERIFY(loading->width() > 0 && loading->childItems().size() == 1);
        QCOMPARE(loading->childItems().first()->property("sizeFactor").toReal(), 13.0);
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_second_pair_loading")).isEmpty());
    }

    // The pair list's navigation links on the page itself, in their order: each shows its label and, clicked or
    // pressed with Enter, leads where its label says.
    // The history link opens the account drawer's history on the link's tab; the arrow (no tab) keeps the tab
    // the history was on.
    void historyLinkOpensItsTab()
    {
        ProviderList::instance().declare<HistoryViewModel>([] { return new HistoryViewModel({}); });
        HistoryViewModel* history = ProviderList::instance().get<HistoryViewModel>();
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        home->attachTabController(2);
        home->animateTab(2, true);
        HistoryRowActions::openHistory(true, 2);
        QCOMPARE(history->tabIndex(), 2);
        QCOMPARE(home->topTabIndex(), 0);
        QCOMPARE(home->drawerIndex(), std::optional<int>(2));
        HistoryRowActions::openHistory(true, -1);
        QCOMPARE(history->tabIndex(), 2);
        HistoryRowActions::openHistory(true, 0);
        QCOMPARE(history->tabIndex(), 0);
    }

    // The history link leaves the wallet on its overview: at once on a phone coming from another tab; 300 ms
    // later on desktop when the bottom bar was left on the wallet; on a phone on the wallet tab the sub-tabs move
    // to the transactions instead (their own change resets the wallet).
    void historyLinkResetsTheWallet_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("fromWallet");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<int>("walletTab");
        QTest::newRow("phone, other tab") << false << false << true << 1;
        QTest::newRow("phone, wallet tab") << false << true << false << 0;
        QTest::newRow("desktop, wallet tab") << true << true << true << 0;
        QTest::newRow("desktop") << true << false << false << 0;
    }
    void historyLinkResetsTheWallet()
    {
        QFETCH(bool, desktop);
        QFETCH(bool, fromWallet);
        QFETCH(bool, reset);
        QFETCH(int, walletTab);
        registerWalletFeature(DI::locator());
        ProviderList::instance().declare<HistoryViewModel>([] { return new HistoryViewModel({}); });
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        WalletViewModel* wallet = ProviderList::instance().get<WalletViewModel>();
        QVERIFY(wallet);
        home->attachTabController(0);
        home->setBottomNavIndex(fromWallet ? HomeBottomBar::wallet : HomeBottomBar::markets);
        QVERIFY(wallet->selectCoinByCode(QStringLiteral("BTC"), static_cast<int>(CoinOperationType::withdraw)));
        wallet->assignAddress(QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT"));
        QSignalSpy changed(wallet, &WalletViewModel::changed);
        // The desktop's delayed reset then waits for the event loop alone.
        Clock::setIntervalScale(0);
        const auto restore = qScopeGuard([] { Clock::setIntervalScale(1); });

        HistoryRowActions::openHistory(desktop, 1);
        QCOMPARE(home->walletTabIndex(), walletTab);
        QCOMPARE(ProviderList::instance().get<HistoryViewModel>()->tabIndex(), 1);
        if (desktop && fromWallet) // not before the page has changed
            QVERIFY(wallet->selectedCoin());
        if (reset) {
            QTRY_VERIFY(!wallet->selectedCoin());
            QCOMPARE(wallet->addressText(), QString());
            QCOMPARE(wallet->operationTypeValue(), -1);
            QVERIFY(!changed.isEmpty());
        } else {
            if (!desktop) {
                QCOMPARE(home->tabControllerIndex(), std::optional<int>(1));
                QCOMPARE(home->mobileTabBarIndex(), 1);
            }
            QCoreApplication::processEvents();
            QVERIFY(wallet->selectedCoin());
        }
    }

    // A desktop top-tab press, the wallet's own tab or another, drops the wallet's chosen coin and its form once
    // the home data are there; before that the press does nothing at all.
    void topTabPressClearsTheWalletCoin_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("the wallet tab") << true << 4 << true;
        QTest::newRow("another tab") << true << 1 << true;
        QTest::newRow("home data not there") << false << 1 << false;
    }
    void topTabPressClearsTheWalletCoin()
    {
        QFETCH(bool, loaded);
        QFETCH(int, tab);
        QFETCH(bool, cleared);
        registerWalletFeature(DI::locator());
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        WalletViewModel* wallet = ProviderList::instance().get<WalletViewModel>();
        QVERIFY(wallet);
        if (loaded) {
            MIRVEX_AWAIT(data, home->getInitialData(false));
            QTRY_VERIFY(home->isBottomReady());
        }
        home->attachTabController(4);
        QVERIFY(wallet->selectCoinByCode(QStringLiteral("BTC"), static_cast<int>(CoinOperationType::withdraw)));
        wallet->assignAddress(QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT"));

        QCOMPARE(HomeShell::topTabPressed(tab), loaded);
        QCOMPARE(!wallet->selectedCoin(), cleared);
        QCOMPARE(wallet->addressText().isEmpty(), cleared);
        QCOMPARE(wallet->operationTypeValue() == -1, cleared);
    }

    // The order form's fees link lands on the summary's fees and limits page, as the summary's own links do.
    void feesLinkOpensTheFeesPage()
    {
        registerSummaryFeature(DI::locator());
        SummaryViewModel* summary = ProviderList::instance().get<SummaryViewModel>();
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        home->attachTabController(2);
        home->animateTab(2, true);
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1920, 1080});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* link = nullptr;
        QTRY_VERIFY((link = findItem(root, QStringLiteral("feesLink"))) && link->isVisible());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint());
        QTRY_COMPARE(home->topTabIndex(), 1);
        QCOMPARE(summary->summaryScreenType(), SummaryScreenTypes::FeesLimits);
    }

    // On a phone the fees page opens on its fees tab, or on its limits tab when the limits were asked for; also
    // when the summary's view model is not made yet (no summary page has shown).
    void feesPageTabOnAPhone_data()
    {
        QTest::addColumn<bool>("openLimits");
        QTest::addColumn<bool>("summaryMade");
        QTest::addColumn<int>("tab");
        QTest::newRow("fees") << false << true << 0;
        QTest::newRow("limits") << true << true << 2;
        QTest::newRow("limits, first use of the summary") << true << false << 2;
    }
    void feesPageTabOnAPhone()
    {
        QFETCH(bool, openLimits);
        QFETCH(bool, summaryMade);
        QFETCH(int, tab);
        registerSummaryFeature(DI::locator());
        if (summaryMade)
            QVERIFY(ProviderList::instance().get<SummaryViewModel>());
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        FeesLimitsCard::setOpeningTab(1);
        home->openFeesLimits(false, openLimits);
        QCOMPARE(home->bottomBarPosition(), static_cast<int>(HomeBottomBar::account));
        SummaryViewModel* summary = ProviderList::instance().get<SummaryViewModel>();
        QCOMPARE(summary->summaryScreenType(), SummaryScreenTypes::FeesLimits);
        FeesLimitsCard page;
        QCOMPARE(page.selectedTab(), tab);
        FeesLimitsCard::setOpeningTab(0);
    }

    // The pair grid's cards draw each pair's day from the summary's charts, beside its change and volume.
    void cardGridDrawsTheDayCharts_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("white");
    }
    void cardGridDrawsTheDayCharts()
    {
        QFETCH(QString, theme);
        PanelTheme themes;
        themes.use(theme);
        registerSummaryFeature(DI::locator());
        SummaryViewModel* summary = ProviderList::instance().get<SummaryViewModel>();
        MIRVEX_AWAIT(charts, summary->getCharts());
        QVERIFY(summary->chartsLoaded());
        QVERIFY(!summary->charts().charts.isEmpty());
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        // The cards wait for the home data.
        MIRVEX_AWAIT(loaded, home->getInitialData(false));
        QTRY_VERIFY(home->isBottomReady());
        home->attachTabController(2);
        home->animateTab(2, true);
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(
            QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/ProTradeScreenPage.qml")), {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = findItem(root, QStringLiteral("pairSearchList"))) && list->isVisible());
        auto* pairs = qvariant_cast<PairSearchModel*>(list->property("pairs"));
        QVERIFY(pairs);
        QQuickItem* cardsOption =
            findItem(findItem(root, QStringLiteral("pairViewSwitch")), QStringLiteral("leftOption"));
        QTest::mouseClick(
            grabber.window(), Qt::LeftButton, {},
            cardsOption->mapToScene(QPointF(cardsOption->width() / 2, cardsOption->height() / 2)).toPoint());
        QTRY_VERIFY(pairs->isCard());
        QTRY_VERIFY(findItem(root, QStringLiteral("pairCards"))->isVisible());
        // Every card shown draws its chart, once the home data are there; none stays on its placeholder.
        const auto cardCharts = [root] {
            QList<QQuickItem*> out;
            collect(findItem(root, QStringLiteral("pairCards")), QStringLiteral("summaryPairChart"), out);
            return out;
        };
        QTRY_VERIFY(cardCharts().size() >= 2);
        for (QQuickItem* chart : cardCharts()) {
            QTRY_VERIFY(chart->property("entryPoints").toInt() > 0);
            QTRY_COMPARE(chart->scale(), 1.0); // it scales in when first shown
        }
        QList<QQuickItem*> placeholders;
        collect(findItem(root, QStringLiteral("pairCards")), QStringLiteral("chartNoData"), placeholders);
        for (QQuickItem* none : placeholders)
            QVERIFY(!none->isVisible());
        // Each card shows its change and volume beside the chart.
        QList<QQuickItem*> changes;
        collect(findItem(root, QStringLiteral("pairCards")), QStringLiteral("change"), changes);
        QVERIFY(!changes.isEmpty());
        QTRY_VERIFY(!changes.first()->property("text").toString().isEmpty());
        // Each card knows its cell: the right column's cards rest one unit in from the right and move outwards
        // (right) under the pointer, and the placeholders start one after another.
        for (int row = 0; row < std::min(4, pairs->rowCount()); ++row) {
            const QString code = pairs->data(pairs->index(row), PairSearchModel::CodeRole).toString();
            QQuickItem* cell = findItem(root, QStringLiteral("pairCard_") + code);
            QVERIFY2(cell, qPrintable(code));
            QCOMPARE(cell->property("index").toInt(), row);
            auto* anchors = qvariant_cast<QObject*>(findItem(cell, QStringLiteral("chartCard"))->property("anchors"));
            QCOMPARE(anchors->property("rightMargin").toReal() > 0, row % 2 == 1);
            QCOMPARE(anchors->property("leftMargin").toReal() > 0, row % 2 == 0);
        }
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_card_grid_charts_") + theme).isEmpty());
        pairs->setIsCard(false);
    }

    void navigationLinksOfThePage_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("topTab");
        QTest::addColumn<int>("drawer");
        QTest::newRow("assets clicked") << "accounts_tab_assets" << false << 1 << -1;
        QTest::newRow("assets by Enter") << "accounts_tab_assets" << true << 1 << -1;
        QTest::newRow("convert clicked") << "CONVERT" << false << 3 << 0;
        QTest::newRow("convert by Enter") << "CONVERT" << true << 3 << 0;
        QTest::newRow("account clicked") << "account_text" << false << 0 << 0;
        QTest::newRow("account by Enter") << "account_text" << true << 0 << 0;
        QTest::newRow("wallet clicked") << "accounts_tab_wallet" << false << 4 << 1;
        QTest::newRow("wallet by Enter") << "accounts_tab_wallet" << true << 4 << 1;
    }
    void navigationLinksOfThePage()
    {
        QFETCH(QString, label);
        QFETCH(bool, byKey);
        QFETCH(int, topTab);
        QFETCH(int, drawer);
        m_account->setLoggedIn(true);
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        // The desktop home on its trading tab, which shows the pair list.
        home->attachTabController(2);
        home->animateTab(2, true);
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(
            QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/ProTradeScreenPage.qml")), {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = findItem(root, QStringLiteral("navLinks"))) && row->isVisible());
        QList<QQuickItem*> presses;
        collect(row, QStringLiteral("pressArea"), presses);
        std::sort(presses.begin(), presses.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).x() < b->mapToScene(QPointF()).x();
        });
        QStringList keys;
        QStringList shownTexts;
        QQuickItem* link = nullptr;
        for (QQuickItem* press : presses) {
            QQuickItem* text = press->parentItem()->parentItem();
            keys << text->property("text").toString();
            const QString shown = text->property("shownText").toString();
            QVERIFY(press->isVisible());
            shownTexts << shown;
            if (keys.last() == label)
                link = press;
        }
        QCOMPARE(keys, (QStringList{QStringLiteral("accounts_tab_assets"), QStringLiteral("CONVERT"),
                                    QStringLiteral("account_text"), QStringLiteral("accounts_tab_wallet")}));
        QCOMPARE(shownTexts, (QStringList{QStringLiteral("ASSETS"), QStringLiteral("CONVERT"),
                                          QStringLiteral("ACCOUNT"), QStringLiteral("WALLET")}));
        QVERIFY(link);
        QCOMPARE(home->topTabIndex(), 2);
        if (byKey) {
            link->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(link->hasActiveFocus());
            QTest::keyClick(grabber.window(), Qt::Key_Return);
        } else {
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                              link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint());
        }
        QTRY_COMPARE(home->topTabIndex(), topTab);
        QCOMPARE(home->drawerIndex().value_or(-1), drawer);
        if (QTest::currentDataTag() == QLatin1String("assets clicked"))
            QVERIFY(!grabber.grab(QStringLiteral("pro_trade_navigation_links")).isEmpty());
    }

    // Keys alone on the signed-in trading page: Tab reaches every visible control once (the side toggle, the
    // panels' close buttons, the order form) and comes back to the first; each has a name and a control role.
    void keyboardReachesEveryControl()
    {
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1920, 1080});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, QStringLiteral("buySidePress")) && findItem(root, QStringLiteral("sizeField")));
        const QList<ReaderControl> controls = readerControls(grabber.window());
        QQuickItem* first = nullptr;
        for (const ReaderControl& c : controls)
            first = first ? first : (c.item->activeFocusOnTab() ? c.item : nullptr);
        QVERIFY(first);
        const FocusWalk walk = walkTabOrder(grabber.window(), first, 300);
        const QStringList faults = reachFaults(walk, controls) + unnamedControls(grabber.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_keyboard_walk")).isEmpty());
    }

    // What a screen reader lists on the trading page: the side toggle as two radio buttons, the order fields by
    // their labels, the panels' close buttons, the order type tabs and the submit button, each by its name.
    void readerTreeOfTheTradingPage()
    {
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1920, 1080});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, QStringLiteral("buySidePress")) && findItem(root, QStringLiteral("sizeField")));
        QStringList tree;
        for (const ReaderControl& c : readerControls(grabber.window()))
            tree << QStringLiteral("%1:%2").arg(int(c.role), 0, 16).arg(c.name);
        const auto has = [&tree](QAccessible::Role role, const QString& name) {
            return tree.contains(QStringLiteral("%1:%2").arg(int(role), 0, 16).arg(name));
        };
        const QString dump = tree.join(QLatin1Char('\n'));
        QVERIFY2(has(QAccessible::RadioButton, QStringLiteral("BUY")), qPrintable(dump));
        QVERIFY2(has(QAccessible::RadioButton, QStringLiteral("SELL")), qPrintable(dump));
        QVERIFY2(has(QAccessible::EditableText, QStringLiteral("Price")), qPrintable(dump));
        QVERIFY2(has(QAccessible::EditableText, QStringLiteral("Size")), qPrintable(dump));
        QVERIFY2(has(QAccessible::Button, QStringLiteral("Close panel")), qPrintable(dump));
        QVERIFY2(
            tree.filter(QRegularExpression(QStringLiteral("^%1:.+").arg(int(QAccessible::PageTab), 0, 16))).size() >= 2,
            qPrintable(dump));
        // The side toggle says which side is chosen, and a press on the other side turns it.
        QAccessibleInterface* sell =
            QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("sellSidePress")));
        QVERIFY(sell && !sell->state().checked);
        sell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(sell->state().checked);
        QVERIFY(
            !QAccessible::queryAccessibleInterface(findItem(root, QStringLiteral("buySidePress")))->state().checked);
    }

    void panelsCloseReopenAndPersist()
    {
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        for (const char* name : {"tradingChart", "activeOrders", "recentTrades"}) {
            QQuickItem* close =
                findItem(findItem(root, QStringLiteral("panel_") + QLatin1String(name)), QStringLiteral("closePanel"));
            QVERIFY(close);
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                              close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        }
        QTRY_VERIFY(!findItem(root, QStringLiteral("leftColumn"))->isVisible());
        QVERIFY(findItem(root, QStringLiteral("rightColumn"))->isVisible());
        QTRY_COMPARE(m_settings->values.value(QStringLiteral("openProTradeComponents")),
                     QStringLiteral(R"(["orderEntry","publicSales","orderBook","wallet","h24Change"])"));

        // A restart reads the stored list.
        ProviderList::instance().clear();
        ProviderList::instance().declare<ProTradeViewModel>([this] {
            ProTradeViewModel::Dependencies deps;
            deps.service = std::make_shared<ProTradeService>(m_network);
            deps.state = std::make_shared<TradingStateStore>();
            deps.settings = m_settings;
            return new ProTradeViewModel(Tier{}, std::move(deps));
        });
        QTRY_COMPARE(trading()->openComponents().size(), 5);
        QVERIFY(!trading()->openComponents().contains(ProTradeComponents::tradingChart));

        trading()->addOpenComponent(ProTradeComponents::activeOrders);
        QTRY_VERIFY(m_settings->values.value(QStringLiteral("openProTradeComponents")).endsWith(R"("activeOrders"])"));
    }

    // Pair switches rebuild the panels' models and the chart's state; the resident memory is reported for the
    // performance notes (it is measured, not asserted).
    void pairSwitchesReportMemory()
    {
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        const QStringList codes{QStringLiteral("eth-usdt"), QStringLiteral("btc-usdt")};
        auto switches = [&](int n) {
            for (int i = 0; i < n; ++i) {
                const QString code = codes.at(i % 2);
                tradePair(code);
                root->setProperty("pairCode", code);
                QTRY_COMPARE(findItem(root, QStringLiteral("panel_wallet")) != nullptr, true);
            }
            grabber.engine()->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // A warm-up round loads what every pair's panels share (pictures, fonts, caches) once.
        switches(50);
        const qint64 before = residentKiB();
        switches(50);
        const qint64 middle = residentKiB();
        switches(50);
        const qint64 after = residentKiB();
        qInfo("resident memory around two rounds of 50 pair switches: %lld, %lld, %lld KiB", before, middle, after);
        QVERIFY(before > 0 && after > 0);
    }

    // A limit order through the exchange: the stream's insert adds a row and the title counts it; one cancel
    // request for two presses; the stream's "canceled" takes the row out; fills bring the own trades and the
    // wallet's values.
    // The orders' pair filter near the window's bottom: its menu opens upward with "all" pinned first and the pairs
    // with their coin icons; picking a pair leaves that pair's rows.
    void orderFilterNearTheBottom()
    {
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        holdTwoOrders();
        trading()->setOpenOrdersPair(std::nullopt);
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* orders = findItem(root, QStringLiteral("panel_activeOrders"));
        QTRY_COMPARE(visibleCount(orders, QStringLiteral("openOrderRow_")), 2);

        // Below the chart the filter sits in the lower quarter of the window, too low for its menu below it.
        QQuickItem* menu = findItem(orders, QStringLiteral("pairFilterMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->mapToScene(QPointF()).y() > 720 * 0.7);
        const qreal fieldTop = menu->mapToScene(QPointF()).y();
        QCOMPARE(menu->property("shownText").toString(), Translations::instance()->tr(QStringLiteral("all")));

        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          menu->mapToScene(QPointF(menu->width() / 2, menu->height() / 2)).toPoint());
        auto* popup = menu->findChild<QObject*>(QStringLiteral("dropdownSearchPopup"));
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem* overlay = grabber.window()->contentItem();
        const QString all = QStringLiteral("option_") + Translations::instance()->tr(QStringLiteral("all")).toUpper();
        QTRY_VERIFY(findItem(overlay, all) && findItem(overlay, QStringLiteral("option_ETH-USDT")));
        QQuickItem* eth = findItem(overlay, QStringLiteral("option_ETH-USDT"));
        QTRY_VERIFY(insideWindow(findItem(overlay, all)) && insideWindow(eth));
        // Above the filter, not squeezed below it.
        QVERIFY2(popup->property("y").toReal() + popup->property("height").toReal() <= fieldTop + 1,
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(popup->property("y").toReal())
                                .arg(popup->property("height").toReal())
                                .arg(fieldTop)));
        QVERIFY(popup->property("height").toReal() > 4 * eth->height());
        QVERIFY(findItem(eth, QStringLiteral("optionIcon")));
        QVERIFY(!findItem(findItem(overlay, all), QStringLiteral("optionIcon")));
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_orders_filter_open")).isEmpty());

        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          eth->mapToScene(QPointF(eth->width() / 2, eth->height() / 2)).toPoint());
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_COMPARE(visibleCount(orders, QStringLiteral("openOrderRow_")), 1);
        QVERIFY(findItem(orders, QStringLiteral("openOrderRow_B")));
        QCOMPARE(trading()->selectedOpenOrderPair()->code, std::optional<QString>(QStringLiteral("eth-usdt")));
        QCOMPARE(menu->property("shownText").toString(), QStringLiteral("ETH-USDT"));
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_orders_filtered")).isEmpty());
    }

    void mobileMarketsTab_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("white");
    }
    // A mobile-shaped home on its markets tab: chart, trade and orders pages hold their panels under the market
    // selector; the pair list is the last sub-tab and a pick there goes back to the chart of that pair. The
    // markets tab reopens on the sub-tab last used.
    void mobileMarketsTab()
    {
        QFETCH(QString, theme);
        // The built-in palettes under the theme's name: the simulated kit's two themes are both light.
        PanelTheme themes;
        themes.use(theme);
        QCOMPARE(Theme::instance()->isLight(), theme != QLatin1String("dark"));
        // The narrow shape lays itself out without a binding loop.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        m_account->setLoggedIn(true);
        holdTwoOrders();
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        home->attachTabController(0); // as the home screen around the mobile page does
        home->selectPairHelper(-1, QStringLiteral("btc-usdt"), false);
        tradePair(QStringLiteral("btc-usdt"));
        QCOMPARE(home->bottomBarPosition(), static_cast<int>(HomeBottomBar::markets));
        // The phone's home holds the wallet's page too, with its view models as the app declares them.
        registerWalletFeature(DI::locator());
        Responsive::instance()->setWindowSize(QSizeF(412, 860));
        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Home/view/MobileHomeScreen.qml")), {412, 860});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, QStringLiteral("mobileMarketsTab")));
        QQuickItem* tab = findItem(root, QStringLiteral("mobileMarketsTab"));
        QTRY_COMPARE(tab->property("pairCode").toString(), QStringLiteral("btc-usdt"));
        QCOMPARE(findItem(root, QStringLiteral("subTabs"))->property("count").toInt(), 4);

        const QList<QStringList> pages = {{QStringLiteral("marketsChartPage"), QStringLiteral("mobileChartCard"),
                                           QStringLiteral("mobilePublicSalesCard")},
                                          {QStringLiteral("marketsTradePage"), QStringLiteral("mobileOrderEntryCard"),
                                           QStringLiteral("mobileOrderbookCard")},
                                          {QStringLiteral("marketsOrdersPage"), QStringLiteral("mobileOrdersCard"),
                                           QStringLiteral("mobileRecentTradesCard")},
                                          {QStringLiteral("marketsPairsPage"), QStringLiteral("pairSearchList")}};
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY(QMetaObject::invokeMethod(findItem(root, QStringLiteral("subTabs")), "tabPressed", Q_ARG(int, i)));
            QTRY_COMPARE(home->mobileTabBarIndex(), i);
            QCOMPARE(trading()->marketsTabIndex(), i);
            QQuickItem* page = findItem(tab, pages[i].first());
            QTRY_VERIFY2(page->isVisible(), qPrintable(pages[i].first()));
            for (const QString& card : pages[i].mid(1)) {
                QQuickItem* item = findItem(page, card);
                QVERIFY2(item && item->isVisible() && item->height() > 50, qPrintable(card));
            }
            QCOMPARE(findItem(page, QStringLiteral("marketSelector")) != nullptr, i < 3);
            if (i == 1) {
                // The submit button's text keeps its size, and the order mode stays on one line.
                QQuickItem* submit = findItem(page, QStringLiteral("submitButton"));
                QVERIFY(submit);
                QTRY_VERIFY(findItem(submit, QStringLiteral("label"))->property("fitScale").toReal() > 0.9);
                QQuickItem* mode =
                    findItem(findItem(page, QStringLiteral("orderModeMenu")), QStringLiteral("dropdownTitle"));
                QVERIFY(mode);
                QCOMPARE(mode->property("lineCount").toInt(), 1);
            }
            if (i == 2) {
                QTRY_COMPARE(
                    textOf(findItem(findItem(page, QStringLiteral("mobileOrdersCard")), QStringLiteral("cardTitle"))),
                    QStringLiteral("ORDERS (1)"));
                // The filter follows the traded pair.
                QTRY_COMPARE(visibleCount(page, QStringLiteral("openOrderRow_")), 1);
                QVERIFY(findItem(page, QStringLiteral("openOrderRow_A")));
            }
            QVERIFY(!grabber.grab(QStringLiteral("home_mobile_markets_%1_%2").arg(i).arg(theme)).isEmpty());
        }

        // The pair list: a pick selects the pair and turns to the chart page.
        QQuickItem* row = findItem(tab, QStringLiteral("pairRow_ETH-USDT"));
        QTRY_VERIFY(row && row->isVisible());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        QTRY_COMPARE(home->selectedPairId(), static_cast<int>(*catalogued(QStringLiteral("eth-usdt")).id));
        QTRY_COMPARE(home->mobileTabBarIndex(), 0);
        QCOMPARE(trading()->marketsTabIndex(), 0);
        QTRY_COMPARE(tab->property("pairCode").toString(), QStringLiteral("eth-usdt"));

        // Another bottom tab and back: the markets tab opens where it was left.
        QVERIFY(QMetaObject::invokeMethod(findItem(root, QStringLiteral("subTabs")), "tabPressed", Q_ARG(int, 2)));
        QTRY_COMPARE(trading()->marketsTabIndex(), 2);
        home->setBottomNavIndex(HomeBottomBar::wallet);
        QTRY_VERIFY(!findItem(root, QStringLiteral("mobileMarketsTab")));
        home->setBottomNavIndex(HomeBottomBar::markets);
        QTRY_VERIFY(findItem(root, QStringLiteral("mobileMarketsTab")));
        QTRY_COMPARE(home->mobileTabBarIndex(), 2);
    }

    // A change of window shape builds the home anew, the trading screen with it (hidden in the narrow shape), while
    // the old screen still stands. The old screen's close then drops the book, and the next ticker empties both
    // order-book lists while the new ones may still be building rows in the background, as the app's window builds
    // them between frames. Nothing is logged, and the book's next snapshot fills the lists again.
    void shapeSwitchLogsNothing()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        m_account->setLoggedIn(true);
        tradePair(QStringLiteral("btc-usdt"));
        trading()->setOrderbookResponse(deepBook(30));
        auto wide = std::make_unique<ScreenGrabber>();
        QQuickItem* wideRoot = loadPanels(*wide, {1280, 720});
        QVERIFY2(wideRoot, qPrintable(wide->lastError()));
        QTRY_VERIFY(findItem(wideRoot, QStringLiteral("askList"))->property("count").toInt() > 0);

        // Rows the new screen builds in the background wait here until the test lets them go on.
        QQmlIncubationController incubation;
        auto narrow = std::make_unique<ScreenGrabber>();
        narrow->engine()->setIncubationController(&incubation);
        QQuickItem* root = loadPanels(*narrow, {412, 860});
        QVERIFY2(root, qPrintable(narrow->lastError()));
        QQuickItem* asks = findItem(root, QStringLiteral("askList"));
        QQuickItem* bids = findItem(root, QStringLiteral("bidList"));
        QTRY_VERIFY(asks->property("count").toInt() > 0 && bids->property("count").toInt() > 0);
        // The narrow lists hold more levels than they show.
        QVERIFY(asks->property("contentHeight").toReal() > asks->height());

        // The old screen goes after the new one started: the new one keeps the book and the chosen side.
        trading()->setIsBuy(false);
        wide.reset();
        QVERIFY(trading()->orderbookResponse().has_value());
        QVERIFY(!trading()->isBuy());
        QCOMPARE(asks->property("count").toInt() > 0, true);
        // The account is cleared while rows build in the background, then the home hands trading a moved ticker.
        trading()->setDefault();
        TickerPair ticker;
        ticker.pair = QStringLiteral("btc-usdt");
        ticker.close = 64251.5;
        trading()->setPairs(catalogued(QStringLiteral("btc-usdt")), ticker);
        QTRY_COMPARE(asks->property("count").toInt(), 0);
        for (int frame = 0; frame < 10; ++frame) {
            incubation.incubateFor(100);
            narrow->window()->requestUpdate();
            QTRY_VERIFY(narrow->isSettled());
        }

        trading()->setOrderbookResponse(deepBook(30));
        QTRY_VERIFY(asks->property("count").toInt() > 0 && bids->property("count").toInt() > 0);
        incubation.incubateFor(1000);
        QTRY_VERIFY(visibleCount(asks, QStringLiteral("priceCell")) > 0 &&
                    visibleCount(bids, QStringLiteral("priceCell")) > 0);
        // The levels below the view are built as they come into view.
        const int last = bids->property("count").toInt() - 1;
        QVERIFY(QMetaObject::invokeMethod(bids, "positionViewAtEnd"));
        const auto lastRowShown = [bids, last] {
            QQuickItem* row = nullptr;
            QMetaObject::invokeMethod(bids, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, last));
            return row && row->isVisible();
        };
        QTRY_VERIFY(lastRowShown());
        QTRY_VERIFY(narrow->isSettled());
        // The last screen closing puts trading back to its defaults.
        trading()->setIsBuy(false);
        narrow.reset();
        QVERIFY(!trading()->orderbookResponse().has_value());
        QVERIFY(trading()->isBuy());
    }

    void orderRoadThroughThePanels()
    {
        MIRVEX_AWAIT(t, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                 TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        m_account->setLoggedIn(true);
        SocketChannel::Callbacks callbacks;
        callbacks.onMessage = [this](const QString& m) { stream()->handleFrame(m); };
        SocketChannel::Options options;
        options.url = QUrl(QStringLiteral("wss://127.0.0.1:%1/stream").arg(m_sim.port()));
        options.storedToken = [] { return std::optional<QString>(QStringLiteral("t-1")); };
        options.log = m_log;
        std::unique_ptr<SocketChannel> channel = QCoro::waitFor(SocketChannel::create(
            QStringLiteral(R"({"op":"subscribe","args":["order","usertrade","wallet"]})"), callbacks, options));
        QTRY_COMPARE(m_sim.streamState().at("clients").as_int64(), 1);

        tradePair(QStringLiteral("btc-usdt"));
        trading()->initView();
        ScreenGrabber grabber;
        QQuickItem* root = loadPanels(grabber, {1920, 1080});
        QVERIFY2(root, qPrintable(grabber.lastError()));

        auto screen = std::make_shared<FakeOrderScreen>();
        trading()->setPriceText(QStringLiteral("60000"));
        trading()->setSizeText(QStringLiteral("0.01"));
        MIRVEX_AWAIT(placed, trading()->createOrderAndPopup(screen, {}));
        QVERIFY(*placed->value);
        QTRY_COMPARE(openTitle(root), QStringLiteral("ORDERS (1)"));
        QList<QQuickItem*> rows;
        QTRY_VERIFY((rows.clear(), collect(root, QStringLiteral("openOrderRow_"), rows), rows.size() == 1));
        QTRY_COMPARE(rows.first()->opacity(), 1.0);

        // Two presses, one request; the row leaves when the stream says "canceled".
        const int before =
            static_cast<int>(m_sim.lastCall(QStringLiteral("/api/v2/order")).at("count").to_number<int>());
        QQuickItem* cancel = findItem(rows.first(), QStringLiteral("cancelLink"));
        QVERIFY(QMetaObject::invokeMethod(cancel, "press"));
        QVERIFY(QMetaObject::invokeMethod(cancel, "press"));
        QTRY_COMPARE(openTitle(root), QStringLiteral("ORDERS (0)"));
        const json::object call = m_sim.lastCall(QStringLiteral("/api/v2/order"));
        QCOMPARE(call.at("method").as_string(), "DELETE");
        QCOMPARE(call.at("count").to_number<int>(), before + 1);
        QTRY_VERIFY(findItem(root, QStringLiteral("openOrdersEmpty"))->isVisible());

        // A resting sell and a crossing buy: own trades and balances come over the stream.
        trading()->setIsBuy(false);
        trading()->setPriceText(QStringLiteral("64000"));
        MIRVEX_AWAIT(sell, trading()->createOrderAndPopup(screen, {}));
        trading()->setIsBuy(true);
        trading()->setPriceText(QStringLiteral("64000"));
        MIRVEX_AWAIT(buy, trading()->createOrderAndPopup(screen, {}));
        QTRY_VERIFY(visibleCount(root, QStringLiteral("recentTradeRow")) >= 1);
        QQuickItem* wallet = findItem(root, QStringLiteral("panel_wallet"));
        QTRY_VERIFY(findItem(wallet, QStringLiteral("walletItem_BTC")) != nullptr);
        QTRY_VERIFY(
            textOf(findItem(findItem(findItem(wallet, QStringLiteral("walletItem_BTC")), QStringLiteral("walletTotal")),
                            QStringLiteral("equivalent")))
                .startsWith(QStringLiteral("(≈ USDT ")));

        // Cancel-all of the filter pair asks through the cancel-orders dialog; going back sends nothing.
        for (const ConstantPair& pair : m_catalogue->pairs()) {
            if (pair.code && pair.code->compare(QStringLiteral("btc-usdt"), Qt::CaseInsensitive) == 0)
                trading()->setOpenOrdersPair(pair);
        }
        const auto cancelAllLink = [root] {
            return findItem(findItem(root, QStringLiteral("panel_activeOrders")), QStringLiteral("cancelAllLink"));
        };
        QTRY_VERIFY(cancelAllLink()->isEnabled() && cancelAllLink()->isVisible());
        QQuickItem* cancelAll = cancelAllLink();
        const auto dialogs = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        QVERIFY(dialogs);
        const auto cancelAllCalls = [this] {
            const json::object call = m_sim.lastCall(QStringLiteral("/api/v2/order/all"));
            const json::value* count = call.if_contains("count");
            return count ? count->to_number<int>() : 0;
        };
        const int deletesBefore = cancelAllCalls();
        // Dialogs open over the page stack's view; this page stands in for it.
        NavigationManager::instance()->setNavigator(root);
        QVERIFY(QMetaObject::invokeMethod(cancelAll, "press"));
        QTRY_COMPARE(dialogs->openDialogs(), 1);
        QTRY_VERIFY(grabber.findInWindow(QStringLiteral("cancelOrdersDialog")));
        QCOMPARE(grabber.findInWindow(QStringLiteral("cancelOrdersDialog"))->property("pairCode").toString(),
                 QStringLiteral("BTC-USDT"));
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_cancel_all")).isEmpty());
        QVERIFY(QMetaObject::invokeMethod(grabber.findInWindow(QStringLiteral("backAction")), "press"));
        QTRY_COMPARE(dialogs->openDialogs(), 0);
        NavigationManager::instance()->setNavigator(nullptr);
        QCOMPARE(cancelAllCalls(), deletesBefore);

        // With the filter on all pairs cancel-all is drawn inactive.
        trading()->setOpenOrdersPair(std::nullopt);
        QTRY_VERIFY(!cancelAll->isEnabled());
        QTRY_VERIFY(visibleCount(root, QStringLiteral("openOrderRow_")) >= 1);
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_after_orders")).isEmpty());
        // The lower half: own trades and the wallet.
        QQuickItem* scroll = findItem(root, QStringLiteral("panelsScroll"));
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        QVERIFY(!grabber.grab(QStringLiteral("pro_trade_after_orders_lower")).isEmpty());
        QCoro::waitFor(channel->dispose());
    }
};

MIRVEX_TEST(TestProTradePage)
#include "tst_pro_trade_page.moc"
