#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/language_provider.h"
#include "core/widgets/widget_fixture.h"
#include "features/auth/kit_branding.h"
#include "features/splash/splash_service_setup.h"
#include "features/splash/view_model/splash_view_model.h"
#include "find_item.h"
#include "qml_checks/accessible_tree.h"
#include "qml_checks/focus_walk.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "screen_services.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/quick_trade/service/quick_trade_service.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/view_model/assets_view_model.h"
#include "features/summary/view_model/market_list_model.h"
#include "features/summary/view_model/summary_navigation.h"
#include "features/summary/view_model/summary_view_model.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kSummary(QStringLiteral("qrc:/qt/qml/Mirvex/Summary/view/SummaryScreen.qml"));
const QUrl kAssets(QStringLiteral("qrc:/qt/qml/Mirvex/Summary/view/AssetsScreen.qml"));

int minichartCalls(SimExchange& sim)
{
    const json::object last = sim.lastCall(QStringLiteral("/api/v2/minicharts"));
    return last.contains("count") ? static_cast<int>(last.at("count").as_int64()) : 0;
}

} // namespace

// The summary, assets and coin information pages against the simulated exchange, in both themes.
class TestSummaryScreens : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    KitBranding m_branding;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;

    HomeViewModel* home() { return ProviderList::instance().get<HomeViewModel>(); }
    SummaryViewModel* summary() { return ProviderList::instance().get<SummaryViewModel>(); }

    QQuickItem* load(ScreenGrabber& grabber, const QUrl& url, QSize size) { return loadScreen(grabber, url, size); }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        prepareScreenStores(m_sim, storeDir());
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        m_network = registerScreenServices();
        DI::locator().registerInstance<IQuickTradeService>(
            std::make_shared<QuickTradeService>(m_network, [] { return false; }));
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        QVERIFY(m_branding.apply());
        ProviderList& list = ProviderList::instance();
        list.clear();
        list.declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        list.declare<HomeStreamViewModel>([this] {
            return new HomeStreamViewModel({nullptr, nullptr, nullptr, m_catalogue, nullptr, QStringLiteral("usdt")});
        });
        list.declare<QuickTradeViewModel>([this] {
            QuickTradeViewModel::Dependencies deps;
            deps.service = DI::getI<IQuickTradeService>();
            deps.catalogue = m_catalogue;
            deps.isLoggedIn = [] { return false; };
            return QuickTradeViewModel::fromCatalogue(std::move(deps));
        });
        list.declare<SummaryViewModel>([this] {
            SummaryViewModel::Dependencies deps;
            deps.tiers = [this] { return m_catalogue->tiers(); };
            auto* vm = new SummaryViewModel(std::move(deps));
            HomeViewModel* h = ProviderList::instance().get<HomeViewModel>();
            QObject::connect(h, &HomeViewModel::coinInfoRequested, vm,
                             [h, vm](const QString& code) { SummaryNavigation::selectCoin(*h, *vm, code); });
            return vm;
        });
        QVERIFY(runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue)));
    }

    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        closeScreenServices();
        TestBase::cleanup();
    }

    // Before the home data the table is its header and nine placeholders and the tier list a loading mark; once
    // loaded the markets show ten rows and the "more" link, which grows the table.
    void desktopSummary()
    {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            ScreenGrabber grabber;
            QQuickItem* root = load(grabber, kSummary, {1440, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* markets = qobject_cast<MarketListModel*>(findItem(root, "marketModel"));
            if (!markets)
                markets = root->findChild<MarketListModel*>(QStringLiteral("marketModel"));
            QVERIFY(markets);
            if (!home()->isDataLoaded()) {
                QCOMPARE(markets->rowCount(), 9);
                QVERIFY(findItem(root, "tiersLoading")->isVisible());
                MIRVEX_AWAIT(loaded, home()->getInitialData(false));
            }
            QTRY_VERIFY(home()->isDataLoaded());
            QTRY_COMPARE(markets->rowCount(), std::min(10, markets->orderedCount()));
            QVERIFY(!findItem(root, "tiersLoading")->isVisible());
            QCOMPARE(findItem(root, "viewMoreMarkets")->isVisible(), markets->orderedCount() > 10);
            // The strip's logos fade in one after the other; the picture waits for the first ten.
            const QString tenth = m_catalogue->coins().value(9).code.value_or(QString());
            QTRY_VERIFY_WITH_TIMEOUT(findItem(root, QStringLiteral("coinLogo_") + tenth) &&
                                         findItem(root, QStringLiteral("coinLogo_") + tenth)->opacity() == 1.0,
                                     10000);
            QVERIFY(!grabber.grab(QStringLiteral("summary_desktop_") + theme).isEmpty());
        }
    }

    // The assets page fetches the mini charts once; opening a coin shows its pane and going back shows the page
    // with a new view model, without another fetch.
    void assetsPageAndCoinPane()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            summary()->setSummaryScreenType(SummaryScreenTypes::Main, false, false);
            ScreenGrabber grabber;
            const int before = minichartCalls(m_sim);
            QQuickItem* root = load(grabber, kAssets, {1440, 1000});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* vm = root->findChild<AssetsViewModel*>(QStringLiteral("assetsViewModel"));
            QVERIFY(vm);
            QTRY_VERIFY(vm->hasEntries());
            QTRY_COMPARE(minichartCalls(m_sim), before + 1);
            QVERIFY(vm->coinCount() > 0);
            vm->setSelectedFilter(AssetsFilterType::Gainers);
            QVERIFY(!grabber.grab(QStringLiteral("assets_desktop_") + theme).isEmpty());

            const QString code = vm->filteredSortedCoins().first().code.value_or(QString());
            SummaryNavigation::openCoinInfo(code, true);
            QTRY_VERIFY(findItem(root, "assetInfoDetails"));
            // The coin's HTML description is drawn: its first paragraph names the coin and its code.
            QTRY_VERIFY(findItem(root, "htmlBlock0"));
            QVERIFY(findItem(root, "htmlBlock0")->property("text").toString().contains(QLatin1Char('(') + code));
            QTRY_VERIFY(!root->findChild<AssetsViewModel*>(QStringLiteral("assetsViewModel")));
            QVERIFY(!grabber.grab(QStringLiteral("coin_pane_desktop_") + theme).isEmpty());

            summary()->goBack();
            QTRY_VERIFY(root->findChild<AssetsViewModel*>(QStringLiteral("assetsViewModel")));
            auto* fresh = root->findChild<AssetsViewModel*>(QStringLiteral("assetsViewModel"));
            QCOMPARE(fresh->selectedFilterValue(), -1);
            QTRY_VERIFY(fresh->hasEntries());
            QCOMPARE(minichartCalls(m_sim), before + 1);
        }
    }

    // On a phone-shaped window the highlights are a carousel that starts on the losers card.
    void mobileCarousel()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            ScreenGrabber grabber;
            QQuickItem* root = load(grabber, kAssets, {420, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            QQuickItem* carousel = findItem(root, "highlightsCarousel");
            QVERIFY(carousel);
            QCOMPARE(carousel->property("currentIndex").toInt(), 1);
            auto* vm = root->findChild<AssetsViewModel*>(QStringLiteral("assetsViewModel"));
            QTRY_VERIFY(vm->hasEntries());
            QVERIFY(!grabber.grab(QStringLiteral("assets_mobile_losers_") + theme).isEmpty());
        }
    }

    // Every control of the summary and assets pages is met by Tab, once, with a role and a name.
    void keyboardWalk_data()
    {
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QSize>("size");
        QTest::newRow("summary") << kSummary << QSize(1440, 900);
        QTest::newRow("assets") << kAssets << QSize(1440, 1000);
        QTest::newRow("assets mobile") << kAssets << QSize(420, 900);
    }
    void keyboardWalk()
    {
        QFETCH(QUrl, page);
        QFETCH(QSize, size);
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, page, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        if (auto* vm = root->findChild<AssetsViewModel*>(QStringLiteral("assetsViewModel")))
            QTRY_VERIFY(vm->hasEntries());
        QTRY_VERIFY(grabber.isSettled());
        const QList<ReaderControl> controls = readerControls(grabber.window());
        QQuickItem* first = nullptr;
        for (const ReaderControl& c : controls)
            first = first ? first : (c.item->activeFocusOnTab() ? c.item : nullptr);
        QVERIFY(first);
        const FocusWalk walk = walkTabOrder(grabber.window(), first, 400);
        const QStringList faults = reachFaults(walk, controls) + unnamedControls(grabber.window());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

MIRVEX_TEST(TestSummaryScreens)
#include "tst_summary_screens.moc"
