#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "../splash/splash_service_setup.h"
#include "core/helpers/date_extensions.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/focus_helpers.h"
#include "core/widgets/images/tls_network_factory.h"
#include "core/widgets/scroll/focus_scroller.h"
#include "features/auth/kit_branding.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/splash/view_model/splash_view_model.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/view_model/summary_view_model.h"
#include "features/wallet/model/performance_chart_data.h"
#include "features/wallet/service/wallet_service.h"
#include "features/wallet/view/balance/performance_chart_item.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/balance_card_data.h"
#include "features/wallet/view_model/balance_performance_view_model.h"
#include "features/wallet/view_model/wallet_asset_list_model.h"
#include "features/wallet/view_model/wallet_duster_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_registration.h"
#include "find_item.h"
#include "memory_settings.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"
#include "qml_checks/focus_walk.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "screen_services.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <functional>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kWallet(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/WalletScreen.qml"));

// The demo account's balances as the exchange's first wallet message brings them.
const char* kWalletMessage = R"({"topic":"wallet","action":"partial","user_id":1,"data":{
    "usdt_balance":12500.75,"usdt_available":11200.75,"btc_balance":0.4821,"btc_available":0.4521,
    "eth_balance":3.25,"eth_available":3.25,"xrp_balance":1520,"xrp_available":1520,"ton_balance":42.5,
    "ton_available":40,"trx_balance":0.35,"trx_available":0.35,"doge_balance":2,"doge_available":2}})";

// The catalogue's prices in USDT, as the price cache would hand them in.
// Every item below `root` with that object name.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    if (root->objectName() == name)
        out << root;
    for (QQuickItem* child : root->childItems())
        out << findItems(child, name);
    return out;
}

QCoro::Task<std::optional<QList<SinglePriceResponse>>> fixedPrices()
{
    co_return QList<SinglePriceResponse>{{QStringLiteral("USDT"), 1},   {QStringLiteral("BTC"), 64250.5},
                                         {QStringLiteral("ETH"), 3120}, {QStringLiteral("XRP"), 0.52},
                                         {QStringLiteral("TON"), 5.4},  {QStringLiteral("TRX"), 0.12},
                                         {QStringLiteral("DOGE"), 0.15}};
}

} // namespace

// The wallet page against the simulated exchange: the overview in both themes on a desktop and a phone-shaped
// window, and a small-balance conversion end to end.
class TestWalletScreens : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    KitBranding m_branding;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<WalletService> m_service;

    WalletViewModel* wallet() { return ProviderList::instance().get<WalletViewModel>(); }

    int calls(const char* path)
    {
        const json::object last = m_sim.lastCall(QStringLiteral("/api/v2") + QString::fromLatin1(path));
        return last.contains("count") ? static_cast<int>(last.at("count").as_int64()) : 0;
    }

    QQuickItem* load(ScreenGrabber& grabber, QSize size) { return loadScreen(grabber, kWallet, size); }
    // The wallet at 1280x900 in an active window, as keys need it; null when either fails.
    QQuickItem* loadActive(ScreenGrabber& grabber)
    {
        QQuickItem* root = load(grabber, {1280, 900});
        if (!root)
            return nullptr;
        grabber.window()->requestActivate();
        return QTest::qWaitForWindowActive(grabber.window(), 30000) ? root : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // As the app does: the focused control scrolls into view.
        FocusScroller::install();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        prepareScreenStores(m_sim, storeDir());
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        m_network = registerScreenServices();
        m_service = std::make_shared<WalletService>(m_network);
        DI::locator().registerInstance<IWalletService>(m_service);
        DI::locator().registerInstance<IProTradeService>(std::make_shared<ProTradeService>(m_network));
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        QVERIFY(runTask(AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                 TokenResponse{QStringLiteral("t-1"), {}, {}, {}})));
        QVERIFY(m_branding.apply());
        ProviderList& list = ProviderList::instance();
        list.clear();
        list.declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        list.declare<HomeStreamViewModel>([this] {
            return new HomeStreamViewModel({nullptr, nullptr, nullptr, m_catalogue, nullptr, QStringLiteral("usdt")});
        });
        list.declare<SummaryViewModel>([this] {
            SummaryViewModel::Dependencies deps;
            deps.tiers = [this] { return m_catalogue->tiers(); };
            return new SummaryViewModel(std::move(deps));
        });
        list.declare<AddressBookViewModel>([this] {
            return new AddressBookViewModel(AddressBookViewModel::Dependencies{m_service, m_catalogue});
        });
        list.declare<WalletViewModel>([this] {
            WalletViewModel::Dependencies deps;
            deps.service = m_service;
            deps.catalogue = m_catalogue;
            deps.account = m_account;
            deps.settings = std::make_shared<MemorySettings>();
            deps.prices = &fixedPrices;
            deps.nativeCurrency = QStringLiteral("USDT");
            return new WalletViewModel(GetUserResponse{}, deps);
        });
        list.declare<BalancePerformanceViewModel>([] { return new BalancePerformanceViewModel({}); });
        list.declare<WalletDusterViewModel>([] {
            auto* duster = new WalletDusterViewModel({});
            WalletViewModel* w = ProviderList::instance().get<WalletViewModel>();
            const auto feed = [duster, w] { duster->updateWallet(dusterInputs(*w)); };
            QObject::connect(w, &WalletViewModel::changed, duster, feed);
            feed();
            return duster;
        });
        QVERIFY(runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue)));
        HomeViewModel* home = list.get<HomeViewModel>();
        m_account->setLoggedIn(true);
        QVERIFY(runTask(home->getInitialData(true)));
        QTRY_VERIFY(home->isDataLoaded());
        auto* stream = list.get<HomeStreamViewModel>();
        stream->saveStreamData(json::parse(kWalletMessage).as_object());
        updateWalletFromHome(*home, *stream, *wallet());
    }

    void cleanup()
    {
        m_branding.release();
        m_network.reset();
        m_service.reset();
        closeScreenServices();
        TestBase::cleanup();
    }

    // The overview on a desktop and a phone in both themes: the total "≈ … USDT", a row's "(≈ …)" line, the
    // 7-day chart, the P&L row; on the phone the sticky buttons, gone as soon as a sub-screen opens.
    void overview_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QSize>("size");
        QTest::newRow("dark desktop") << QStringLiteral("dark") << QSize(1280, 800);
        QTest::newRow("white desktop") << QStringLiteral("white") << QSize(1280, 800);
        QTest::newRow("dark phone") << QStringLiteral("dark") << QSize(400, 860);
        QTest::newRow("white phone") << QStringLiteral("white") << QSize(400, 860);
    }

    void overview()
    {
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        m_branding.use(theme);
        const bool phone = size.width() < 600;
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        if (phone)
            wallet()->setShowAssetBreakdown(true);
        QTRY_VERIFY(findItem(root, QStringLiteral("walletTotal")) &&
                    findItem(root, QStringLiteral("walletTotal"))->property("text").toString().startsWith(u"≈ "));
        QVERIFY(findItem(root, QStringLiteral("walletTotal"))->property("text").toString().endsWith(u" USDT"));
        QTRY_VERIFY(findItem(root, QStringLiteral("assetRow_btc")) != nullptr);
        auto* chart = qobject_cast<WalletPerformanceChart*>(findItem(root, QStringLiteral("miniChart")));
        QVERIFY(chart);
        QTRY_VERIFY(chart->hasData());
        QQuickItem* pl = findItem(root, QStringLiteral("plText"));
        QTRY_VERIFY(pl && pl->property("text").toString().contains(u"%)USDT"));
        bool sawValueLine = false;
        for (QQuickItem* item : findItems(root, QStringLiteral("valueText")))
            sawValueLine = sawValueLine || item->property("text").toString().startsWith(u" (≈ USDT ");
        QVERIFY(sawValueLine);
        QVERIFY(
            !grabber.grab(QStringLiteral("wallet_overview_%1_%2").arg(theme, phone ? "phone" : "desktop")).isEmpty());
        // The rows' transfer icons are plain shapes in the text colour: drawn black, they vanished on the dark theme.
        int drawn = 0;
        for (QQuickItem* icon :
             findItems(findItem(root, QStringLiteral("assetRow_btc")), QStringLiteral("buttonIcon"))) {
            if (icon->property("path").toString().isEmpty())
                continue;
            ++drawn;
            QTRY_VERIFY(icon->property("picture").value<QQuickItem*>());
            QCOMPARE(icon->property("picture").value<QQuickItem*>()->property("tint").value<QColor>(),
                     Theme::instance()->textColor().value<QColor>());
        }
        QCOMPARE(drawn, phone ? 0 : 2);
        // A phone's amount cell carries the coin's trade control; a wider row has its own trade cell and builds none.
        QQuickItem* cover =
            findItem(findItem(root, QStringLiteral("assetRow_btc")), QStringLiteral("amountTradeCover"));
        QVERIFY(cover);
        if (phone) {
            QTRY_VERIFY(cover->property("item").value<QQuickItem*>());
            QCOMPARE(cover->property("item").value<QQuickItem*>()->property("coinCode").toString(),
                     QStringLiteral("btc"));
            // It takes the cell's press and draws nothing over the amount.
            QVERIFY(cover->property("item").value<QQuickItem*>()->property("cover").toBool());
        } else {
            QVERIFY(!cover->property("item").value<QQuickItem*>());
        }
        if (!phone) {
            // The trade menu's picture, too, takes the text colour and stays inside its row.
            QQuickItem* row = findItem(root, QStringLiteral("assetRow_btc"));
            QQuickItem* tradeIcon = nullptr;
            QTRY_VERIFY([&] {
                // The phone's cover control in the amount cell has one too, hidden here.
                for (QQuickItem* icon : findItems(row, QStringLiteral("tradeMenuIcon")))
                    tradeIcon = icon->isVisible() ? icon : tradeIcon;
                return tradeIcon != nullptr;
            }());
            QTRY_VERIFY(tradeIcon->property("picture").value<QQuickItem*>());
            QCOMPARE(tradeIcon->property("picture").value<QQuickItem*>()->property("tint").value<QColor>(),
                     Theme::instance()->textColor().value<QColor>());
            QTRY_VERIFY(tradeIcon->width() > 0);
            const QRectF drawnAt = tradeIcon->mapRectToScene(tradeIcon->boundingRect());
            const QRectF rowAt = row->mapRectToScene(row->boundingRect());
            QVERIFY2(drawnAt.right() <= rowAt.right() + 0.5,
                     qPrintable(QStringLiteral("%1 > %2").arg(drawnAt.right()).arg(rowAt.right())));
        }
        if (phone) {
            QQuickItem* sticky = findItem(root, QStringLiteral("stickyButtons"));
            QVERIFY(sticky && sticky->isVisible());
            wallet()->setOperationType(CoinOperationType::balancePerformance);
            QTRY_VERIFY(!sticky->isVisible());
        }
    }

    // The conversion page on a desktop and a phone in both themes: the estimated value once prices are in, a dust row
    // ticked by the keyboard, and CONVERT enabled by that tick.
    void dusterPage_data() { overview_data(); }

    void dusterPage()
    {
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        m_branding.use(theme);
        const QString shape = size.width() < 600 ? QStringLiteral("_phone") : QString();
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        wallet()->setOperationType(CoinOperationType::walletDuster);
        QTRY_VERIFY(findItem(root, QStringLiteral("dustEstimatedValue")) &&
                    findItem(root, QStringLiteral("dustEstimatedValue"))->isVisible());
        QTRY_VERIFY(findItem(root, QStringLiteral("dustTick_trx")));
        QQuickItem* tick = findItem(root, QStringLiteral("dustTick_trx"));
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        tick->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        auto* duster = ProviderList::instance().get<WalletDusterViewModel>();
        QTRY_COMPARE(duster->selectedCoins(), QStringList{QStringLiteral("trx")});
        QTRY_VERIFY(findItem(root, QStringLiteral("convertButton"))->property("enabled").toBool());
        QVERIFY(!grabber.grab(QStringLiteral("wallet_duster_") + theme + shape).isEmpty());
    }

    // Opening the page asks once for the history and once for the P&L.
    void performancePageLoadsOnce()
    {
        const int histories = calls("/user/balance-history");
        const int pls = calls("/user/balance-pl");
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(
            grabber, QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/BalancePerformanceScreen.qml")), {1280, 800});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* performance = ProviderList::instance().get<BalancePerformanceViewModel>();
        // Every figure of the page has had its answer, so the exchange has counted every ask the page made.
        const auto settled = [&grabber, performance] {
            const auto cards = grabber.window()->contentItem()->findChildren<BalanceCardData*>();
            return !performance->isHistoryLoading() && !performance->isPlLoading() &&
                   std::none_of(cards.cbegin(), cards.cend(),
                                [](const BalanceCardData* c) { return c->historyLoading() || c->plLoading(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 20000);
        QCOMPARE(calls("/user/balance-history") - histories, 1);
        QCOMPARE(calls("/user/balance-pl") - pls, 1);

        // The total is the newest snapshot's, which is not the live wallet value: its label names that moment.
        const auto& history = performance->balanceHistory();
        QVERIFY(history && history->data() && !history->data()->data.isEmpty());
        const QDateTime taken = history->data()->data.first().createdAt.value_or(QDateTime());
        QVERIFY(taken.isValid());
        QQuickItem* moment = findItem(root, QStringLiteral("performanceTotalMoment"));
        QVERIFY(moment);
        QCOMPARE(moment->property("readText").toString(),
                 QStringLiteral("Estimated total balance ") +
                     formatDateSkeleton(taken.toLocalTime(), QStringLiteral("yMMMdHm")));
    }

    // Both performance tabs on a desktop and a phone in both themes: the P&L chart with its axes, then the balance at a
    // day, whose date button opens the picker from the keyboard.
    void performancePage_data() { dusterPage_data(); }

    void performancePage()
    {
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        m_branding.use(theme);
        const QString shape = size.width() < 600 ? QStringLiteral("_phone") : QString();
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        wallet()->setOperationType(CoinOperationType::balancePerformance);
        QTRY_VERIFY(findItem(root, QStringLiteral("performanceChart")));
        auto* chart = qobject_cast<WalletPerformanceChart*>(findItem(root, QStringLiteral("performanceChart")));
        QVERIFY(chart);
        QTRY_VERIFY_WITH_TIMEOUT(chart->hasData() && chart->isVisible(), 20000);
        QVERIFY(!grabber.grab(QStringLiteral("wallet_performance_pl_") + theme + shape).isEmpty());

        QQuickItem* page = findItem(root, QStringLiteral("balancePerformance"));
        page->setProperty("selectedIndex", 1);
        QQuickItem* button = findItem(root, QStringLiteral("dateButton"));
        QTRY_VERIFY(button && button->isVisible());
        QVERIFY(!grabber.grab(QStringLiteral("wallet_performance_history_") + theme + shape).isEmpty());

        // The days are laid out by the picker itself: no day's context refuses a value.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("internal context")));
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QObject* picker = root->findChild<QObject*>(QStringLiteral("balanceDatePicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        QVERIFY(!grabber.grab(QStringLiteral("wallet_date_picker_") + theme + shape).isEmpty());
        QTest::keyClick(grabber.window(), Qt::Key_Escape);
        QTRY_VERIFY(!picker->property("visible").toBool());

        // The keyboard walks the days from the chosen one and Enter takes the day it stands on.
        auto* performance = ProviderList::instance().get<BalancePerformanceViewModel>();
        const QDate chosen = performance->selectedDate().date();
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QTRY_VERIFY(picker->property("opened").toBool());
        QTest::keyClick(grabber.window(), chosen.day() > 1 ? Qt::Key_Left : Qt::Key_Right);
        QTest::keyClick(grabber.window(), Qt::Key_Return);
        QTRY_VERIFY(!picker->property("visible").toBool());
        QTRY_COMPARE(performance->selectedDate().date(), chosen.addDays(chosen.day() > 1 ? -1 : 1));

        // A tap on a day takes it.
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QTRY_VERIFY(picker->property("opened").toBool());
        QQuickItem* days = findItem(grabber.window()->contentItem(), QStringLiteral("monthGrid"));
        QVERIFY(days);
        QCOMPARE(days->property("title").toString(), QLocale().toString(chosen, QStringLiteral("MMMM yyyy")));
        QQuickItem* dayText = nullptr;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            for (QQuickItem* t : item->childItems()) {
                if (t->isVisible() && t->property("text").toString() == QString::number(chosen.day()))
                    dayText = t;
                look(t);
            }
        };
        look(days);
        QVERIFY(dayText);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                          dayText->mapToScene(QPointF(dayText->width() / 2, dayText->height() / 2)).toPoint());
        QTRY_VERIFY(!picker->property("visible").toBool());
        QTRY_COMPARE(performance->selectedDate().date(), chosen);
    }

    // A sub-screen that opens takes the focus on its own first control, so Tab goes on inside it; going back, the
    // overview does the same.
    void subScreenTakesTheFocus_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("page");
        QTest::newRow("deposit") << int(CoinOperationType::deposit) << QStringLiteral("depositCoinScreen");
        QTest::newRow("withdraw") << int(CoinOperationType::withdraw) << QStringLiteral("withdrawCoinScreen");
        QTest::newRow("addresses") << int(CoinOperationType::addresses) << QStringLiteral("addressesScreen");
        QTest::newRow("small balances") << int(CoinOperationType::walletDuster) << QStringLiteral("dusterPage");
        QTest::newRow("performance") << int(CoinOperationType::balancePerformance)
                                     << QStringLiteral("balancePerformance");
    }
    void subScreenTakesTheFocus()
    {
        QFETCH(int, operation);
        QFETCH(QString, page);
        ScreenGrabber grabber;
        QQuickItem* root = loadActive(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        QTRY_VERIFY(findItem(root, QStringLiteral("assetRow_btc")));
        const auto focusedIn = [window](QQuickItem* scope) {
            QQuickItem* focused = window->activeFocusItem();
            return scope && focused && scope->isAncestorOf(focused);
        };
        QQuickItem* router = findItem(root, QStringLiteral("walletRouter"));
        QVERIFY(router);
        wallet()->setOperationType(static_cast<CoinOperationType>(operation));
        QQuickItem* screen = nullptr;
        QTRY_VERIFY((screen = findItem(root, page)) != nullptr);
        QTRY_VERIFY2(focusedIn(screen), qPrintable(window->activeFocusItem() ? describe(window->activeFocusItem())
                                                                             : QStringLiteral("no focus")));
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(focusedIn(screen));
        // Back with the keyboard where the page has its own back link; the overview takes the focus again.
        if (QQuickItem* back = findItem(screen, QStringLiteral("backLink"))) {
            back->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Space);
        } else {
            wallet()->assignDefault(true);
        }
        QTRY_VERIFY(!findItem(root, page));
        QTRY_VERIFY(focusedIn(router));
    }

    // Opening the asset search puts the keyboard in its field, and the field keeps it while the list narrows under
    // each key: a whole word filters the rows.
    void assetSearchKeepsTheKeyboard_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // the one row that stays
        QTest::newRow("code") << "xrp"
                              << "xrp";
        QTest::newRow("code in capitals") << "TRX"
                                          << "trx";
        QTest::newRow("name") << "bitcoin"
                              << "btc";
    }
    void assetSearchKeepsTheKeyboard()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_VERIFY(findItem(root, QStringLiteral("assetRow_btc")));
        QQuickItem* button = findItem(root, QStringLiteral("openSearch"));
        QVERIFY(button);
        button->childItems().last()->forceActiveFocus(Qt::TabFocusReason); // its pressable surface
        QTest::keyClick(window, Qt::Key_Space);
        QQuickItem* field = findItem(root, QStringLiteral("walletSearchField"));
        QVERIFY(field);
        auto* input = field->property("input").value<QQuickItem*>();
        QVERIFY(input);
        const auto focusText = [window] {
            return window->activeFocusItem() ? describe(window->activeFocusItem()) : QStringLiteral("no focus");
        };
        QTRY_VERIFY2(input->hasActiveFocus(), qPrintable(focusText()));
        for (const QChar c : typed) {
            QTest::keyClick(window, c.toLatin1());
            QVERIFY2(input->hasActiveFocus(), qPrintable(focusText()));
        }
        QCOMPARE(field->property("text").toString(), typed);
        // The list narrows to the coins the word names.
        auto* rows = findItem(root, QStringLiteral("walletAssetsCard"))->property("rows").value<QAbstractItemModel*>();
        QVERIFY(rows);
        const auto codes = [rows] {
            QStringList out;
            for (int i = 0; i < rows->rowCount(); ++i)
                out << rows->data(rows->index(i, 0), WalletAssetListModel::CodeRole).toString();
            return out;
        };
        QTRY_VERIFY2(!codes().contains(QStringLiteral("usdt")), qPrintable(codes().join(u',')));
        QVERIFY2(codes().contains(kept), qPrintable(codes().join(u',')));
        QVERIFY(!grabber
                     .grab(QStringLiteral("wallet_asset_search_") +
                           QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')))
                     .isEmpty());
    }

    // A sub-screen opened by a key shows the focus ring on its first control; one opened by a click takes the focus
    // without a ring.
    void subScreenFocusMarkFollowsInput_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("key") << true;
        QTest::newRow("click") << false;
    }
    void subScreenFocusMarkFollowsInput()
    {
        QFETCH(bool, byKey);
        ScreenGrabber grabber;
        QQuickItem* root = loadActive(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        QQuickItem* link = nullptr;
        QTRY_VERIFY((link = findItem(root, QStringLiteral("dustLink"))) && link->isVisible());
        QQuickItem* press = findItem(link, QStringLiteral("pressArea"));
        QVERIFY(press);
        // The page settles at its top once the header card has its data.
        auto* chart = qobject_cast<WalletPerformanceChart*>(findItem(root, QStringLiteral("miniChart")));
        QTRY_VERIFY(chart && chart->hasData());
        QTRY_VERIFY(press->mapToScene(QPointF(0, 0)).y() > 300);
        if (byKey) {
            press->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Space);
        } else {
            const QPoint at = press->mapToScene(QPointF(press->width() / 2, press->height() / 2)).toPoint();
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = findItem(root, QStringLiteral("dusterPage"))) != nullptr);
        QTRY_VERIFY(window->activeFocusItem() && page->isAncestorOf(window->activeFocusItem()));
        QCOMPARE(FocusHelpers::create(nullptr, nullptr)->keyboardFocus(), byKey);
    }

    // The overview with the keyboard and a screen reader: Tab reaches every visible control that can be pressed
    // or typed in, each once, and each has a role and a name; the asset list makes its rows as they come into view,
    // and Tab still goes through every row down to the last one, then back to the top and down again in the same
    // order, through the rows made again on the way up.
    void overviewTabWalk()
    {
        ScreenGrabber grabber;
        QQuickItem* root = load(grabber, {1280, 600});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        QTRY_VERIFY(findItem(root, QStringLiteral("assetRow_btc")));
        auto* chart = qobject_cast<WalletPerformanceChart*>(findItem(root, QStringLiteral("miniChart")));
        QTRY_VERIFY(chart && chart->hasData());
        QTRY_VERIFY(findItem(root, QStringLiteral("plText")));
        const QList<ReaderControl> controls = readerControls(window);
        QVERIFY(controls.size() > 5);
        QList<QQuickItem*> items;
        QStringList unnamed;
        for (const ReaderControl& c : controls) {
            items << c.item;
            if (c.role == QAccessible::NoRole || c.role == QAccessible::Client)
                unnamed << QStringLiteral("no role: ") + describe(c.item);
            if (c.name.trimmed().isEmpty())
                unnamed << QStringLiteral("no name: ") + describe(c.item);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        auto* rows = findItem(root, QStringLiteral("assetList"))->property("model").value<QAbstractItemModel*>();
        QVERIFY(rows && rows->rowCount() > 20);
        QStringList codes;
        for (int i = 0; i < rows->rowCount(); ++i)
            codes << rows->index(i, 0).data(Qt::UserRole + 1).toString();

        // Rows that scroll far away are let go during the walk: each control and stop is kept by address and name.
        QList<std::pair<const void*, QString>> pressable;
        for (const ReaderControl& c : controls) {
            // A press area that is switched off (a coin without a trade pair) is no Tab stop.
            if (c.item->isEnabled() && c.item->property("enabled").toBool())
                pressable.append({c.item, describe(c.item)});
        }
        QQuickItem* first = firstInReadingOrder(items);
        QList<const void*> stops;
        QStringList names;
        bool wrapped = false;
        first->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 400 && !wrapped; ++i) {
            QQuickItem* now = window->activeFocusItem();
            QVERIFY(now);
            wrapped = !stops.isEmpty() && now == first;
            if (!wrapped) {
                stops << now;
                names << describe(now);
                QTest::keyClick(window, Qt::Key_Tab);
                // The page scrolls to the new stop and the list makes the rows that come into view.
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
            }
        }
        // The end of the walk (a long message is cut short).
        const QString order = QStringLiteral("\nlast stops: ") +
                              names.mid(std::max<qsizetype>(0, names.size() - 12)).join(QStringLiteral(", "));
        QVERIFY2(wrapped, qPrintable(QStringLiteral("Tab never comes back to the first stop") + order));
        // A row let go and made again is a new item under the same name.
        for (const auto& [control, name] : std::as_const(pressable)) {
            QVERIFY2(stops.contains(control) || names.contains(name),
                     qPrintable(QStringLiteral("never reached: ") + name + order));
        }
        for (qsizetype i = 0; i < names.size(); ++i)
            QVERIFY2(names.indexOf(names.at(i)) == i,
                     qPrintable(QStringLiteral("reached twice: ") + names.at(i) + order));
        for (const QString& code : std::as_const(codes)) {
            for (const QString& control : {QStringLiteral("depositButton"), QStringLiteral("withdrawButton")}) {
                const QRegularExpression inRow(QStringLiteral(".*assetRow_%1/%2.*").arg(code, control));
                QVERIFY2(names.indexOf(inRow) >= 0,
                         qPrintable(QStringLiteral("never reached: %1 of %2").arg(control, code) + order));
            }
        }
        // Down to the last row, then back to the top.
        QVERIFY2(names.last().contains(QStringLiteral("assetRow_%1/").arg(codes.last())), qPrintable(order));
        // Scrolled to the end and back with the wheel: the rows above are made again, last first.
        QQuickItem* list = findItem(root, QStringLiteral("assetList"));
        const double top = list->property("contentY").toDouble();
        list->setProperty("contentY", list->property("contentHeight").toDouble());
        QCoreApplication::processEvents();
        list->setProperty("contentY", top);
        QCoreApplication::processEvents();
        QCOMPARE(window->activeFocusItem(), first);
        for (qsizetype i = 1; i < std::min<qsizetype>(names.size(), 60); ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QQuickItem* now = window->activeFocusItem();
            QVERIFY(now);
            QCOMPARE(describe(now), names.at(i));
        }
    }

    // The coin page's close mark fades in after the page opens. The keyboard may reach it sooner (a page opened by a
    // key puts its focus there): while it shows its focus ring it is at full strength, mid-fade too. Space on it
    // takes the wallet back to its overview.
    void closeMarkFadesIn_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("opened by a click") << false;
        QTest::newRow("opened by a key") << true;
    }
    void closeMarkFadesIn()
    {
        QFETCH(bool, byKey);
        ScreenGrabber grabber;
        QQuickItem* root = loadActive(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = findItem(root, QStringLiteral("assetRow_btc"))) && row->isVisible());
        QQuickItem* coinLink = findItem(row, QStringLiteral("assetCoin"))->parentItem()->childItems().last();
        QTRY_VERIFY(coinLink->isEnabled() && coinLink->mapToScene(QPointF(0, 0)).y() > 300);
        if (byKey) {
            coinLink->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Space);
        } else {
            const QPoint at = coinLink->mapToScene(QPointF(coinLink->width() / 2, coinLink->height() / 2)).toPoint();
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
        QQuickItem* close = nullptr;
        QTRY_VERIFY((close = findItem(root, QStringLiteral("closeDetail"))) && close->isVisible());
        QQuickItem* press = close->childItems().last(); // its pressable surface
        QVERIFY(press->activeFocusOnTab());
        const auto focusRing = [press]() -> QQuickItem* {
            for (QQuickItem* child : press->childItems()) {
                if (QString::fromLatin1(child->metaObject()->className()).startsWith(u"FocusMark"))
                    return child;
            }
            return nullptr;
        };
        QVERIFY(focusRing());
        // Faded in, however it was opened.
        QTRY_COMPARE_WITH_TIMEOUT(close->opacity(), 1.0, 20000);
        QTRY_VERIFY(press->hasActiveFocus());
        // However far the fade has come, a mark with its ring shows at full strength.
        if (byKey) {
            close->setProperty("fade", 0.0);
            QTRY_COMPARE_WITH_TIMEOUT(close->property("fade").toDouble(), 0.0, 20000);
            QCOMPARE(close->opacity(), 1.0);
        }
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(press->hasActiveFocus());
        QVERIFY(focusRing()->isVisible());
        QCOMPARE(close->opacity(), 1.0);
        QVERIFY(!grabber
                     .grab(QStringLiteral("wallet_coin_detail_close_focused_") +
                           QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'))
                     .isEmpty());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!findItem(root, QStringLiteral("currencyDetail")));
        QTRY_VERIFY(findItem(root, QStringLiteral("walletAssetsCard")));
    }

    // Against the exchange: the estimate's total is the sum of its quote sizes, the conversion's the sum of
    // price × size, the selection empties, and the exchange pushes the new balances.
    void dustConversion()
    {
        QWebSocket socket;
        QSignalSpy connected(&socket, &QWebSocket::connected);
        QStringList frames;
        connect(&socket, &QWebSocket::textMessageReceived, this, [&frames](const QString& t) { frames << t; });
        socket.open(QUrl(QStringLiteral("wss://") + m_sim.prodBase().remove(QStringLiteral("/api")) +
                         QStringLiteral("/stream?authorization=Bearer%20t-1")));
        QVERIFY(connected.wait(30000));

        auto* duster = ProviderList::instance().get<WalletDusterViewModel>();
        wallet()->setOperationType(CoinOperationType::walletDuster);
        QTRY_VERIFY(duster->dustReady());
        duster->addDust(QStringLiteral("trx"));
        duster->addDust(QStringLiteral("doge"));
        QCOMPARE(duster->selectedCoins().size(), 2);

        QVERIFY(runTask(duster->estimateDust()));
        QTRY_VERIFY(duster->estimateResponse().has_value());
        const json::array estimate = duster->estimateResponse()->data->at("list").as_array();
        QCOMPARE(estimate.size(), std::size_t(2));
        double quoteSum = 0;
        for (const auto& e : estimate)
            quoteSum += e.at("quoteSize").to_number<double>();
        QCOMPARE(duster->estimateTotal(), quoteSum);
        QVERIFY(quoteSum > 0);

        QVERIFY(runTask(duster->orderDust()));
        QTRY_VERIFY(duster->orderResponse().has_value());
        double received = 0;
        for (const auto& t : duster->orderResponse()->data->at("list").as_array())
            received += t.at("price").to_number<double>() * t.at("size").to_number<double>();
        QVERIFY(qFuzzyCompare(duster->receivedTotal(), received));
        QVERIFY(duster->selectedCoins().isEmpty());
        QVERIFY(duster->receivedTotalText().endsWith(u" USDT"));

        QTRY_VERIFY(std::any_of(frames.cbegin(), frames.cend(), [](const QString& f) {
            const json::object m = json::parse(f.toStdString()).as_object();
            return m.at("topic").as_string() == "wallet" && m.at("data").as_object().contains("trx_balance") &&
                   m.at("data").as_object().at("trx_balance").to_number<double>() == 0.0;
        }));
    }
};

MIRVEX_TEST(TestWalletScreens)
#include "tst_wallet_screens.moc"
