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
#include "rest_checks.h"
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
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/i_sign_out_action.h"
#include "core/widgets/images/tinted_image.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/quick_trade/service/quick_trade_service.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"
#include "features/settings/service/settings_service.h"
#include "features/settings/view_model/settings_view_model.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/summary_registration.h"
#include "features/summary/view/components/summary_cells.h"
#include "features/summary/view_model/assets_view_model.h"
#include "features/summary/view_model/market_list_model.h"
#include "features/summary/view_model/summary_navigation.h"
#include "features/summary/view_model/summary_view_model.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kSummary(QStringLiteral("qrc:/qt/qml/Mirvex/Summary/view/SummaryScreen.qml"));
const QUrl kAssets(QStringLiteral("qrc:/qt/qml/Mirvex/Summary/view/AssetsScreen.qml"));

const QUrl kSettings(QStringLiteral("qrc:/qt/qml/Mirvex/Settings/view/SettingsScreen.qml"));

int minichartCalls(SimExchange& sim)
{
    const json::object last = sim.lastCall(QStringLiteral("/api/v2/minicharts"));
    return last.contains("count") ? static_cast<int>(last.at("count").as_int64()) : 0;
}

// Counts the sign-outs the confirmation runs.
class CountingSignOut : public ISignOutAction
{
public:
    int count = 0;
    QCoro::Task<> signout() override
    {
        ++count;
        co_return;
    }
};

// Every item below `root` with that object name.
QList<QQuickItem*> namedItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    if (root->objectName() == name)
        out.append(root);
    for (QQuickItem* child : root->childItems())
        out.append(namedItems(child, name));
    return out;
}

// How many items below `root` have an object name starting with `prefix`.
int countNamedFrom(QQuickItem* root, const QString& prefix)
{
    int n = root->objectName().startsWith(prefix) ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        n += countNamedFrom(child, prefix);
    return n;
}

// Scrolls the page's scroll view until the item's top is near the window's top.
void scrollIntoView(QQuickItem* item)
{
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content || p->property("contentHeight").toReal() <= p->height())
            continue;
        const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
        p->setProperty("contentY", std::max(0.0, y - 40));
        return;
    }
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
                                     30000);
            const QString shot = grabber.grab(QStringLiteral("summary_desktop_") + theme);
            QVERIFY(!shot.isEmpty());
            // The level picture stands out from its card in both themes: some pixel of it is far from the card's
            // colour at its corner (a black shape on the dark card was not).
            QQuickItem* level = findItem(root, "levelPicture");
            QVERIFY(level && level->isVisible());
            const QImage image(shot);
            const QRect area = level->mapRectToScene(QRectF(0, 0, level->width(), level->height())).toRect();
            const int background = image.pixelColor(area.topLeft()).lightness();
            int contrast = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    contrast = std::max(contrast, std::abs(image.pixelColor(x, y).lightness() - background));
            }
            QVERIFY2(contrast > 100,
                     qPrintable(QStringLiteral("%1: level picture contrast %2").arg(theme).arg(contrast)));
            // The built-in badge keeps its own colours: it is not tinted with the text colour.
            QQuickItem* badge = findItem(level, "tierPicture");
            QVERIFY(badge);
            QVERIFY(!badge->property("forceTextColor").toBool());
            int saturation = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    saturation = std::max(saturation, image.pixelColor(x, y).hsvSaturation());
            }
            QVERIFY2(saturation > 40,
                     qPrintable(QStringLiteral("%1: level picture saturation %2").arg(theme).arg(saturation)));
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
            // Each highlight card's title icon is found and drawn.
            for (int type = 0; type < 3; ++type) {
                QQuickItem* icon = findItem(root, QStringLiteral("highlightIcon%1").arg(type));
                QVERIFY(icon);
                auto* picture = icon->findChild<TintedImage*>();
                QVERIFY(picture);
                QTRY_COMPARE(picture->status(), TintedImage::Ready);
            }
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

    // The home data fails to load: the placeholders waiting for it come to rest instead of pulsing under the error.
    void placeholdersRestAfterAFailedLoad_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");
        QTest::newRow("tickers 500") << "/api/v2/ticker/all" << 500;
    }
    void placeholdersRestAfterAFailedLoad()
    {
        QFETCH(QString, route);
        QFETCH(int, status);
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        m_sim.failNext(route, status, R"({"message":"failed"})", 5);
        MIRVEX_AWAIT(failed, home()->getInitialData(false));
        QVERIFY(failed->value && failed->value->has_value());
        QVERIFY(!home()->isDataLoaded());
        QTRY_VERIFY2_WITH_TIMEOUT(runningAnimations(grabber.window()->contentItem()).isEmpty(),
                                  qPrintable(runningAnimations(grabber.window()->contentItem()).join(u'\n')), 120000);
        // A new load that succeeds shows the page.
        m_sim.reset();
        MIRVEX_AWAIT(again, home()->getInitialData(false));
        QVERIFY(home()->isDataLoaded());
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

    // The strip's logos that wait for their turn to fade in run no animation meanwhile: a running one, even one
    // that changes nothing, has the window draw every frame until the last logo has shown. Of the logos not shown
    // yet, only the one whose fade is just starting may be animating.
    void coinLogosWaitWithoutAnimating()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(root, "coinsStrip") && findItem(root, "coinsStrip")->isVisible(), 30000);
        int waiting = 0;
        QStringList animating;
        for (const ConstantCoin& coin : m_catalogue->coins()) {
            QQuickItem* logo = findItem(root, QStringLiteral("coinLogo_") + coin.code.value_or(QString()));
            if (!logo || logo->opacity() > 0)
                continue;
            ++waiting;
            // The logo's own fade (its picture's loading pulse is the picture's own business).
            for (QObject* child : logo->children()) {
                if (isQmlAnimation(child) && child->property("running").toBool())
                    animating << QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ') +
                                     logo->objectName();
            }
        }
        if (waiting < 3)
            QSKIP("the logos had nearly all shown before the first look (a very slow start)");
        // Only logos whose turn has come fade; the rest wait on a timer. A stalled machine may start a few fades at
        // once, never those of every waiting logo.
        QVERIFY2(animating.size() * 2 <= waiting, qPrintable(animating.join(u'\n')));
    }

    // A logo the strip made ahead, outside its view, shows at once when its turn comes (a fade there would be
    // frames drawn for nothing); a logo in view fades in.
    void coinLogosOutsideTheViewDoNotFade()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* strip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((strip = findItem(root, "coinsStrip")) && strip->isVisible(), 30000);
        QQuickItem* inside = nullptr;
        QQuickItem* outside = nullptr;
        for (const ConstantCoin& coin : m_catalogue->coins()) {
            QQuickItem* logo = findItem(root, QStringLiteral("coinLogo_") + coin.code.value_or(QString()));
            if (!logo || logo->opacity() > 0)
                continue;
            const qreal x = logo->mapToItem(strip, QPointF(0, 0)).x();
            if (x > strip->width())
                outside = outside ? outside : logo;
            else if (x > 0 && x + logo->width() < strip->width())
                inside = inside ? inside : logo;
        }
        if (!inside || !outside)
            QSKIP("no logo waited both in and out of the strip's view at the first look");
        // Whether a fade ran is read from the animation's start, not from the steps it drew: a loaded machine may
        // draw a 300 ms fade in a single step.
        const auto fadeOf = [](QQuickItem* logo) -> QObject* {
            for (QObject* child : logo->children()) {
                // The logo's own fade (its picture's loading pulse is the picture's own business).
                if (isQmlAnimation(child) && child->property("property").toString() == QLatin1String("opacity") &&
                    child->property("target").value<QObject*>() == logo)
                    return child;
            }
            return nullptr;
        };
        QObject* insideFade = fadeOf(inside);
        QObject* outsideFade = fadeOf(outside);
        QVERIFY(insideFade && outsideFade);
        QSignalSpy insideStarts(insideFade, SIGNAL(started()));
        QSignalSpy outsideStarts(outsideFade, SIGNAL(started()));
        // The logo in view may have begun its fade before its first frame moved it.
        const bool insideFading = insideFade->property("running").toBool();
        QVERIFY(!outsideFade->property("running").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(inside->opacity() == 1.0 && outside->opacity() == 1.0, 30000);
        QVERIFY(insideFading || insideStarts.size() == 1);
        QCOMPARE(outsideStarts.size(), 0);
    }

    // On a phone the market rows' cells scroll sideways: dragging one row's cells moves the header and every other
    // row by the same amount; a tap on the cells still opens the pair.
    void mobileMarketRowsScrollTogether()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            ScreenGrabber grabber;
            QQuickItem* root = load(grabber, kSummary, {420, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* markets = root->findChild<MarketListModel*>(QStringLiteral("marketModel"));
            QVERIFY(markets);
            QTRY_COMPARE(markets->rowCount(), std::min(10, markets->orderedCount()));
            QQuickItem* header = findItem(root, "marketHeader");
            QVERIFY(header);
            scrollIntoView(header);
            QTRY_VERIFY(grabber.isSettled());
            QList<QQuickItem*> strips;
            QTRY_VERIFY((strips = namedItems(root, QStringLiteral("marketStrip"))).size() == markets->rowCount() + 1);
            QQuickItem* dragged = strips.at(3);
            QVERIFY(dragged->isVisible());
            QVERIFY(dragged->property("contentWidth").toReal() > dragged->width());

            const QPoint from = centreOf(dragged);
            QTest::mousePress(grabber.window(), Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(grabber.window(), from - QPoint(step * 12, 0), 16);
            QTest::mouseRelease(grabber.window(), Qt::LeftButton, {}, from - QPoint(120, 0), 16);
            QTRY_VERIFY(!dragged->property("moving").toBool());
            const qreal offset = dragged->property("contentX").toReal();
            QVERIFY(offset > 0);
            for (QQuickItem* strip : std::as_const(strips))
                QCOMPARE(strip->property("contentX").toReal(), offset);
            QVERIFY(!grabber.grab(QStringLiteral("summary_mobile_markets_scrolled_") + theme).isEmpty());

            // A tap that does not move opens the row's pair on the markets tab.
            home()->setBottomNavIndex(HomeBottomBar::account);
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(strips.at(2)));
            QTRY_COMPARE(home()->bottomBar(), HomeBottomBar::markets);
        }
    }

    // A long table builds the cells of the rows near the page's visible part only; scrolling to them, or keyboard
    // focus anywhere on the page (so Tab meets every row), builds the rest.
    void marketRowsBuiltNearView_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("scrolled") << false;
        QTest::newRow("keyboard") << true;
    }
    void marketRowsBuiltNearView()
    {
        QFETCH(bool, byKeyboard);
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        summary()->increaseMarketLength();
        summary()->increaseMarketLength();
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* markets = root->findChild<MarketListModel*>(QStringLiteral("marketModel"));
        QVERIFY(markets);
        QTRY_COMPARE(markets->rowCount(), std::min(30, markets->orderedCount()));
        QVERIFY(markets->rowCount() > 20);
        QTRY_VERIFY(grabber.isSettled());
        const auto builtRows = [root] { return countNamedFrom(root, QStringLiteral("marketRow_")); };
        const int before = builtRows();
        QVERIFY2(before < markets->rowCount(), qPrintable(QString::number(before)));
        if (byKeyboard) {
            QQuickItem* search = findItem(root, "marketsTableSearch");
            QVERIFY(search);
            search->forceActiveFocus(Qt::TabFocusReason);
        } else {
            // Down the page half a screen at a time, as a reader scrolls.
            const qreal end = root->property("contentHeight").toReal() - root->height();
            for (qreal y = 0; y < end + root->height() / 2; y += root->height() / 2) {
                root->setProperty("contentY", std::min(y, end));
                QCoreApplication::sendPostedEvents();
            }
        }
        QTRY_COMPARE(builtRows(), markets->rowCount());
        if (!byKeyboard) {
            QTRY_VERIFY(grabber.isSettled());
            QVERIFY(!grabber.grab(QStringLiteral("summary_desktop_markets_end")).isEmpty());
        }
    }

    // A ticker moving on a shown pair reaches its row's cells: the price, the volume and the change, which flashes;
    // the pair's name, for the eye and for the screen reader, stays.
    void marketRowFollowsItsTicker()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* markets = root->findChild<MarketListModel*>(QStringLiteral("marketModel"));
        QVERIFY(markets);
        QTRY_VERIFY(markets->rowCount() > 1 &&
                    markets->data(markets->index(0), MarketListModel::PairIdRole).toInt() >= 0);
        const QString code = markets->shownCodes().first();
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = findItem(root, QStringLiteral("marketRow_") + code)));
        QQuickItem* price = findItem(row, "marketPrice");
        QQuickItem* volume = findItem(row, "marketVolume");
        QQuickItem* change = findItem(row, "marketChange");
        QQuickItem* press = nullptr;
        for (QQuickItem* child : row->childItems()) {
            if (child->inherits("QQuickMouseArea"))
                press = child;
        }
        QVERIFY(price && volume && change && press);
        QQuickItem* label = findItem(row, "coinLabel");
        QVERIFY(label);
        const QString name = label->property("text").toString();
        const QString readName = press->property("name").toString();
        QCOMPARE(readName, markets->data(markets->index(0), MarketListModel::LabelRole).toString());
        QTRY_COMPARE(price->property("shownText").toString(),
                     markets->data(markets->index(0), MarketListModel::PriceTextRole).toString());

        const QString oldPrice = price->property("shownText").toString();
        const QString oldVolume = volume->property("shownText").toString();
        const qsizetype at = m_catalogue->tickerIndex(code);
        QVERIFY(at >= 0);
        TickerPair ticker = m_catalogue->tickers().at(at);
        QVERIFY(ticker.close && ticker.open);
        ticker.close = *ticker.close * 1.5 + 1;
        ticker.volume = ticker.volume.value_or(0) * 2 + 3;
        m_catalogue->updateTicker(at, ticker);
        const QString priceText = markets->data(markets->index(0), MarketListModel::PriceTextRole).toString();
        const QString volumeText = markets->data(markets->index(0), MarketListModel::VolumeTextRole).toString();
        const double changeValue = markets->data(markets->index(0), MarketListModel::ChangeRole).toDouble();
        QVERIFY(priceText != oldPrice && volumeText != oldVolume);
        QTRY_COMPARE(price->property("shownText").toString(), priceText);
        QTRY_COMPARE(volume->property("shownText").toString(), volumeText);
        QTRY_COMPARE(change->property("value").toDouble(), changeValue);
        QCOMPARE(findItem(change, "percentText")->property("text").toString(), SummaryCells::percentText(changeValue));
        QVERIFY(findItem(change, "percentFlash")->property("running").toBool());
        QCOMPARE(label->property("text").toString(), name);
        QCOMPARE(press->property("name").toString(), readName);
    }

    // The pointer over a pair's row shades that row alone, and leaving the table clears it. The rows take no hover
    // of their own: the table follows the pointer for all of them.
    void marketRowHover()
    {
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* markets = root->findChild<MarketListModel*>(QStringLiteral("marketModel"));
        QVERIFY(markets);
        QTRY_VERIFY(markets->rowCount() > 1 &&
                    markets->data(markets->index(1), MarketListModel::PairIdRole).toInt() >= 0);
        const QStringList codes = markets->shownCodes();
        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        QTRY_VERIFY((first = findItem(root, QStringLiteral("marketRow_") + codes.at(0))) &&
                    (second = findItem(root, QStringLiteral("marketRow_") + codes.at(1))));
        QTRY_VERIFY(grabber.isSettled());
        scrollIntoView(first);
        QTRY_VERIFY(grabber.isSettled());
        const auto shaded = [](QQuickItem* row) {
            return findItem(row, "marketRowHover")->property("color").value<QColor>().alpha() > 0;
        };
        QQuickWindow* window = root->window();
        const QPoint inFirst = first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint();
        QTest::mouseMove(window, inFirst);
        QTRY_VERIFY(shaded(first));
        QVERIFY(!shaded(second));
        const QPoint inSecond = second->mapToScene(QPointF(second->width() / 3, second->height() / 2)).toPoint();
        QTest::mouseMove(window, inSecond);
        QTRY_VERIFY(shaded(second));
        QVERIFY(!shaded(first));
        QTest::mouseMove(window, QPoint(2, 2));
        QTRY_VERIFY(!shaded(second));
        QVERIFY(!shaded(first));

        int hoverItems = 0;
        const std::function<void(QQuickItem*)> count = [&](QQuickItem* item) {
            hoverItems += item->acceptHoverEvents() ? 1 : 0;
            for (QQuickItem* child : item->childItems())
                count(child);
        };
        count(first);
        count(second);
        QCOMPARE(hoverItems, 0);
    }

    // The level card's sign-out button, and the same button on the phone's settings page, ask first; the user is
    // signed out only once the confirmation is accepted.
    void signOutAsksFirst_data()
    {
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("theme");
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            QTest::addRow("level card %s", qPrintable(theme)) << kSummary << QSize(1440, 900) << theme;
            QTest::addRow("phone settings %s", qPrintable(theme)) << kSettings << QSize(420, 900) << theme;
        }
    }
    void signOutAsksFirst()
    {
        QFETCH(QUrl, page);
        QFETCH(QSize, size);
        QFETCH(QString, theme);
        m_account->setLoggedIn(true);
        ProviderList::instance().declare<SettingsViewModel>([this] {
            SettingsViewModel::Dependencies deps;
            deps.service = std::make_shared<SettingsService>(m_network);
            deps.signedIn = [] { return true; };
            return new SettingsViewModel(deps, SettingsViewModel::settingsOf(std::nullopt), QString(), {});
        });
        auto signOuts = std::make_shared<CountingSignOut>();
        DI::locator().registerInstance<ISignOutAction>(signOuts);
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        m_branding.use(theme);
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, page, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        DI::locator().registerInstance<IDialogBuilder>(std::make_shared<DialogBuilder>([root] { return root; }));
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = findItem(root, "signOutButton")) && button->isVisible());
        scrollIntoView(button);
        QTRY_VERIFY(grabber.isSettled());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(button));
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = grabber.findInWindow(QStringLiteral("confirmAction"))) && confirm->isVisible());
        QCOMPARE(signOuts->count, 0);
        const QString shot = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QVERIFY(!grabber.grab(QStringLiteral("signout_confirm_") + shot).isEmpty());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(confirm));
        QTRY_COMPARE(signOuts->count, 1);
    }

    // The feature's registration puts the chart service in the registry and one summary view model in the provider
    // list; the summary page reads that view model, which follows the home shell: a coin asked for becomes the
    // information pane's coin, and a finished load sets the level card's tier.
    void registration()
    {
        ProviderList& list = ProviderList::instance();
        list.clear();
        list.declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        list.declare<HomeStreamViewModel>([this] {
            return new HomeStreamViewModel({nullptr, nullptr, nullptr, m_catalogue, nullptr, QStringLiteral("usdt")});
        });
        // The app registers again after its first run; the screen fixture's chart service is replaced.
        DI::locator().allowReassignment(true);
        registerSummaryFeature(DI::locator());
        registerSummaryFeature(DI::locator());
        QVERIFY(list.isDeclared<SummaryViewModel>());
        QVERIFY(std::dynamic_pointer_cast<SummaryService>(DI::getI<ISummaryService>()));

        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, kSummary, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QCOMPARE(root->property("summary").value<QObject*>(), summary());

        const QString code = m_catalogue->coins().value(1).code.value_or(QString());
        QVERIFY(!code.isEmpty());
        Q_EMIT home()->coinInfoRequested(code);
        QCOMPARE(summary()->selectedCoinCode().toUpper(), code.toUpper());
        QVERIFY(!summary()->tier().id);
        MIRVEX_AWAIT(loaded, home()->getInitialData(false));
        QTRY_VERIFY(home()->isDataLoaded());
        QTRY_COMPARE(summary()->tier().id, home()->selectedTier().id);
        QVERIFY(summary()->tier().id);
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
