/*
 * Loads the whole referral page in an off-page test window and checks it in dark and white themes,
 * wide and phone-shaped, against a simulated exchange. Each test gets fresh stores and view models
 * through the locator and the provider list; the page and the test then work on the same
 * ReferralViewModel, so the test can steer it and compare what is drawn. Storage, services, token
 * and branding have to be ready before a view model is first requested, and the data has to be
 * loaded before the page is examined. Pictures are grabbed at the states of interest.
 */
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "features/auth/kit_branding.h"
#include "find_item.h"
#include "qml_checks/accessible_tree.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "screen_services.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/storage_keys.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/referral/service/referral_service.h"
#include "features/referral/view_model/referral_view_model.h"
#include "features/summary/view_model/summary_view_model.h"

#include "core/managers/localisation/translations.h"

#include "core/responsiveness/responsive.h"
#include "core/widgets/images/tls_network_factory.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kReferral(QStringLiteral("qrc:/qt/qml/Mirvex/Referral/view/ReferralScreen.qml"));

// How many items below `root` carry that object name (the visual tree, the loaders' items included).
int countNamed(QQuickItem* root, const QString& name)
{
    // Counts the root itself too, then goes down through childItems(), the visual children, which
    // can differ from the QObject children.
    int n = root->objectName() == name ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countNamed(child, name);
    return n;
}

} // namespace

// The referral page against the simulated exchange, in both themes: the summary tab with the codes table and the
// settle button below the minimum, and the history tab on its last page.
class TestReferralScreens : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    // Supplies the kit and switches its theme; applied in init() and released in cleanup().
    KitBranding m_branding;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;

    // Looked up on each use instead of being kept, because the provider list is cleared between
    // tests and a stored pointer would dangle.
    ReferralViewModel* vm() { return ProviderList::instance().get<ReferralViewModel>(); }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    // The order matters: the stores are prepared before the services are registered, and the token
    // is written after its storage is open. The two shared stores are registered in the locator
    // and also handed to the view models, so both routes lead to the same data.
    void init()
    {
        TestBase::init();
        prepareScreenStores(m_sim, storeDir());
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        m_network = registerScreenServices();
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        MIRVEX_AWAIT(token, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                     TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        QVERIFY(m_branding.apply());
        ProviderList& list = ProviderList::instance();
        list.clear();
        // The factories capture this and read the members when they run, so the network and stores
        // must be set by then and the list must be cleared before they go.
        list.declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        list.declare<ReferralViewModel>([this] {
            ReferralViewModel::Dependencies deps;
            deps.service = std::make_shared<ReferralService>(m_network);
            // Read when the view model is created, not when it is declared, so the kit applied
            // above already decides the maximum.
            deps.maxEarningRate = ReferralViewModel::kitMaxEarningRate();
            deps.linkPrefix = QStringLiteral("https://mirvex.example/signup?affiliation_code=");
            return new ReferralViewModel(deps);
        });
        // The constants are fetched into the shared catalogue up front, so that the page starts
        // with them present.
        QVERIFY(runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue)));
    }

    // The view models go first, while the branding, network and services they were built on still
    // exist.
    void cleanup()
    {
        ProviderList::instance().clear();
        m_branding.release();
        m_network.reset();
        closeScreenServices();
        TestBase::cleanup();
    }

    // Without codes the links card says so in its middle, with its create link.
    void noLinksYet()
    {
        m_branding.use(QStringLiteral("dark"));
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kReferral, {1600, 1100});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(vm()->isDataLoaded(), 30000);
        QCOMPARE(vm()->codeRows().size(), 0);
        QQuickItem* text = nullptr;
        // The item appears only after the page has built the card, so each retry searches for it
        // again and keeps the result for the checks below.
        QTRY_VERIFY((text = findItem(root, "noLinkText")) && text->isVisible());
        QQuickItem* card = findItem(root, "linksCard");
        // Both middles are taken in scene coordinates; a difference of less than 20 pixels counts
        // as centred.
        const qreal textMiddle = text->mapToScene(QPointF(text->width() / 2, 0)).x();
        const qreal cardMiddle = card->mapToScene(QPointF(card->width() / 2, 0)).x();
        QVERIFY2(qAbs(textMiddle - cardMiddle) < 20, qPrintable(QString::number(textMiddle - cardMiddle)));
        QVERIFY(!grabber.grab(QStringLiteral("referral_no_links_dark")).isEmpty());
    }

    // Leaving the page (the home tab changes) returns the summary to its main view for the next time, without a
    // rebuild now; a summary that went on to another view keeps it.
    void leavingResetsTheSummary()
    {
        ProviderList::instance().declare<SummaryViewModel>(
            [] { return new SummaryViewModel(SummaryViewModel::Dependencies{}); });
        auto* summary = ProviderList::instance().get<SummaryViewModel>();
        // Counts the summary's changed signals, each of which stands for a rebuild.
        int rebuilds = 0;
        const QMetaObject::Connection counting =
            connect(summary, &SummaryViewModel::changed, this, [&rebuilds] { ++rebuilds; });
        // The lambda refers to a local counter, so the connection must end with this function,
        // even when a failed check returns early.
        const auto stopCounting = qScopeGuard([&counting] { disconnect(counting); });
        // First the page is left while the summary still shows the referral view, then after the
        // summary has moved on to its assets.
        for (const bool wentOn : {false, true}) {
            summary->setSummaryScreenType(SummaryScreenTypes::Referral);
            {
                ScreenGrabber grabber;
                QQuickItem* root = loadOnPageBackground(grabber, kReferral, {1600, 1100});
                QVERIFY2(root, qPrintable(grabber.lastError()));
                QTRY_VERIFY_WITH_TIMEOUT(vm()->isDataLoaded(), 30000);
                // Moves off the first tab, since otherwise the check that the page starts again at
                // tab 0 would prove nothing.
                vm()->setTabIndex(1);
                if (wentOn)
                    summary->setSummaryScreenType(SummaryScreenTypes::Assets);
                // Signals from the preparation do not count; from here on only leaving the page
                // can raise the number. The grabber's scope ends right after this.
                rebuilds = 0;
            }
            // Carries out deletions put off with deleteLater(), so that the page is really gone
            // before the summary is examined.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(summary->summaryScreenType(), wentOn ? SummaryScreenTypes::Assets : SummaryScreenTypes::Main);
            QCOMPARE(rebuilds, 0);
            // The page starts again on its summary tab.
            QCOMPARE(vm()->tabIndex(), 0);
        }
    }

    void summaryAndHistoryTabs()
    {
        // Two codes, so the table has rows and the create link still shows.
        for (int i = 0; i < 2; ++i) {
            MIRVEX_AWAIT(created, vm()->createCode());
            // An empty result means that the exchange accepted the code.
            QCOMPARE(*created->value, std::nullopt);
        }
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            // Open earnings just under the kit's minimum of 1.
            m_sim.failNext(QStringLiteral("/api/v2/user/referral/unrealized"), 200,
                           R"({"data":[{"referer":1,"accumulated_fees":0.5},{"referer":1,"accumulated_fees":0.49}]})");
            ScreenGrabber grabber;
            QQuickItem* root = loadOnPageBackground(grabber, kReferral, {1600, 1100});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            QTRY_VERIFY_WITH_TIMEOUT(vm()->isDataLoaded(), 30000);
            // The two primed entries add up to 0.5 + 0.49 = 0.99, just short of the minimum of 1,
            // which is why the settle button below must be disabled.
            QCOMPARE(vm()->openTotal(), 0.99);
            QQuickItem* settle = findItem(root, "settleAction");
            QVERIFY(settle);
            QVERIFY(!settle->isEnabled());
            QVERIFY(findItem(root, "createLink")->isVisible());
            // One copy control per table row, so two for the two codes created at the start.
            QTRY_COMPARE(countNamed(root, QStringLiteral("linkCopy")), 2);
            QVERIFY(findItem(root, "openEarnings")->property("readText").toString().contains(QStringLiteral("0.99")));
            QVERIFY(!grabber.grab(QStringLiteral("referral_summary_") + theme).isEmpty());

            // Every control must have a name for screen readers; the failure message lists those
            // without one.
            const QStringList unnamed = unnamedControls(grabber.window());
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
            const QStringList links = accessibleNames(grabber.window(), QAccessible::Link);
            QVERIFY(links.contains(Translations::instance()->tr(QStringLiteral("referral_create_link"))));

            // The history tab, reached from the history link by the keyboard: the last of three pages holds 41
            // to 45.
            QQuickItem* historyLink = findItem(root, "viewHistoryLink");
            QVERIFY(historyLink);
            QQuickItem* stop = nullptr;
            // Goes through the window's tab stops to find the one inside the history link. This
            // also proves that the link can be reached by keyboard, and the focus goes to the
            // inner item that takes the keys.
            for (QQuickItem* item : tabCycle(grabber.window())) {
                if (historyLink->isAncestorOf(item))
                    stop = item;
            }
            QVERIFY(stop);
            stop->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(grabber.window(), Qt::Key_Space);
            QTRY_COMPARE(vm()->tabIndex(), 1);
            QTRY_VERIFY(findItem(root, "historyCard")->isVisible());
            // From page 1 to page 3. With 20 rows to a page, the 45 settled entries fill two pages
            // and leave 5 for the last.
            vm()->nextPage();
            vm()->nextPage();
            QCOMPARE(vm()->page(), 3);
            QCOMPARE(vm()->settledRows().size(), 5);
            QVERIFY(!grabber.grab(QStringLiteral("referral_history_") + theme).isEmpty());
        }
    }

    // On a phone-shaped window the codes table keeps its columns, the link second, and scrolls sideways.
    void mobileTable()
    {
        // The table needs at least one row for its columns and copy link to show.
        MIRVEX_AWAIT(created, vm()->createCode());
        QCOMPARE(*created->value, std::nullopt);
        m_branding.use(QStringLiteral("white"));
        ScreenGrabber grabber;
        // Only 420 pixels wide, against 1600 in the other tests, so the page takes its phone
        // layout.
        QQuickItem* root = loadOnPageBackground(grabber, kReferral, {420, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(vm()->isDataLoaded(), 30000);
        QTRY_VERIFY(countNamed(root, QStringLiteral("linkCopy")) >= 1);
        QVERIFY(!grabber.grab(QStringLiteral("referral_summary_mobile_white")).isEmpty());
    }
};

MIRVEX_TEST(TestReferralScreens)
#include "tst_referral_screens.moc"
