/*
 * Tests the card purchase page as a user sees it, with real view models and services talking to a
 * simulated exchange. start() prepares the environment, stores, session and view model factories
 * for one edition; the test then loads the page, types amounts key by key and compares what the
 * page shows with what the exchange recorded. Checkout windows are replaced by a counter, so a
 * confirmation ends at the request for a window. The provider list is global state: the page and
 * the tests get the same view model from it, and start() clears it before declaring its own.
 */
#include "core/managers/web_view/i_web_view_windows.h"
#include "features/auth/kit_branding.h"
#include "features/credit_card/credit_card_registration.h"
#include "features/credit_card/service/credit_card_service.h"
#include "features/credit_card/view_model/credit_card_view_model.h"
#include "find_item.h"
#include "qml_checks/accessible_tree.h"
#include "qml_checks/focus_walk.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "screen_services.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kCardScreen(QStringLiteral("qrc:/qt/qml/Mirvex/CreditCard/view/CreditCardScreen.qml"));

// Windows are counted, never shown: the page's tests stop at the confirmation.
class ScreenFakeWindows : public IWebViewWindows
{
public:
    // Raised by each create(), which returns no window; this count is the only trace that a
    // checkout was asked for.
    int made = 0;
    std::shared_ptr<IWebViewWindow> create(const WebViewWindowConfig&) override
    {
        ++made;
        return nullptr;
    }
    void closeAll() override {}
};

} // namespace

// The card page against the simulated card plug-in, in both editions and both themes.
class TestCardScreens : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    KitBranding m_branding;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<ScreenFakeWindows> m_windows;

    // Looked up at each use instead of being stored, because start() and registeredFeature()
    // replace what the provider list holds.
    CreditCardViewModel* vm() { return ProviderList::instance().get<CreditCardViewModel>(); }
    // How often the exchange was asked for a path ending in the given tail. Both editions are
    // counted under the same plugin prefix, and a path with no recorded count gives 0.
    qint64 calls(const char* tail)
    {
        const json::object last = m_sim.lastCall(QStringLiteral("/api/plugins/banxa/") + QLatin1String(tail));
        return last.contains("count") ? last.at("count").as_int64() : 0;
    }
    // Gives an empty string for a missing item, so a failed lookup shows up as a text mismatch and
    // not as a crash.
    static QString shown(QQuickItem* item) { return item ? item->property("shownText").toString() : QString(); }

    // The edition's environment, the stores, a session, and the view model made as the app makes it.
    void start(bool banxa, bool signedIn)
    {
        prepareScreenStores(m_sim, storeDir());
        // The two editions differ here in the application name alone; the plugin setting is the
        // same for both. The service paths are read from this environment further down, so it must
        // be loaded first.
        Env::instance().loadFromText(
            QStringLiteral("APP_NAME=") + (banxa ? QStringLiteral("Parlune") : QStringLiteral("Mirvex")) +
            QStringLiteral("\nCREDIT_CARD_PLUGIN=Banxa\nPROD_BASE=") + m_sim.prodBase() + QLatin1Char('\n'));
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        m_network = registerScreenServices();
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        DI::locator().registerInstance<AccountStore>(m_account);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        // The auth storage has to be open before the token is written into it below.
        MIRVEX_AWAIT(auth, AuthLocalManager::instance().initStorage());
        if (signedIn) {
            MIRVEX_AWAIT(token, AuthLocalManager::instance().addOrUpdate(
                                    AuthStorageKeys::tokenRes, TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        }
        // The token and this flag are separate: the view model's isLoggedIn asks the account
        // store, so a guest needs the flag to be false and not just a missing token.
        m_account->setLoggedIn(signedIn);
        QVERIFY(m_branding.apply());
        // The catalogue is filled before a view model exists, since the coin list and the logos
        // are read from it.
        QVERIFY(runTask(HomeViewModel::getConstants(DI::getI<IHomeService>(), m_catalogue)));
        m_windows = std::make_shared<ScreenFakeWindows>();
        ProviderList& list = ProviderList::instance();
        // Drops the declarations of the previous test, whose factories hold that test's stores.
        list.clear();
        list.declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        // A factory, not an instance: the body runs when the view model is made, and until then
        // the captured flag and this object supply what it needs.
        list.declare<CreditCardViewModel>([this, banxa] {
            CreditCardViewModel::Dependencies deps;
            deps.service = std::make_shared<CreditCardService>(m_network, CreditCardPaths::fromEnvironment(banxa));
            deps.banxa = banxa;
            deps.isLoggedIn = [this] { return m_account->isLoggedIn(); };
            deps.userKey = [] { return QStringLiteral("1"); };
            // Reads the store at each call, so it gives the coins the catalogue holds at that
            // moment. A coin without a code adds an empty string.
            deps.catalogueCoins = [this] {
                QStringList codes;
                for (const ConstantCoin& coin : m_catalogue->coins())
                    codes << coin.code.value_or(QString());
                return codes;
            };
            // An unknown coin or one without a logo gives an empty string.
            deps.coinLogo = [this](const QString& code) {
                const ConstantCoin* coin = CoinListHelper::findCoin(m_catalogue->coins(), code);
                return coin ? coin->logo.value_or(QString()) : QString();
            };
            deps.fiatIconHost = m_sim.baseUrl();
            deps.windows = m_windows;
            deps.checkoutPageUrl = m_sim.baseUrl() + QStringLiteral("/payments/new");
            deps.pluginName = QStringLiteral("Banxa");
            deps.pluginLogo = [this] { return m_sim.baseUrl() + QStringLiteral("/assets/providers/banxa.svg"); };
            // The disclaimer is the dialog's own test: here it agrees at once.
            deps.confirmDisclaimer = []() -> QCoro::Task<bool> {
                // The view model is fetched from the provider list when the disclaimer is asked
                // for; it cannot be captured, because it is built from these very dependencies.
                auto confirming = ProviderList::instance().get<CreditCardViewModel>()->confirmQuote();
                co_await std::move(confirming);
                co_return true;
            };
            return new CreditCardViewModel(std::move(deps));
        });
        int status = 0;
        (void)m_sim.request("POST", QStringLiteral("/__control/card"), "{}", &status);
    }

    // Types into the page's amount field key by key, as a user does.
    static void typeAmount(QQuickWindow* window, QQuickItem* root, const QString& text)
    {
        // The amount and receive fields both contain an item named orderField, so the search goes
        // through the outer field first.
        auto* field = findItem(findItem(root, QStringLiteral("amountField")), QStringLiteral("orderField"));
        QVERIFY(field);
        // Focus is moved only when it is elsewhere, so separate calls go on typing in the same
        // place: "1", "0", "0" makes 100.
        if (!field->hasActiveFocus())
            field->forceActiveFocus(Qt::OtherFocusReason);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    void cleanup()
    {
        // The test's own references are released before the shared screen services are closed, and
        // the base class cleans up last.
        m_branding.release();
        m_windows.reset();
        m_network.reset();
        closeScreenServices();
        TestBase::cleanup();
    }

    // Banxa: the ordered currencies with their pictures; typing 1, 10, 100 drops the first two quotes and shows the
    // last, then the chips (the last method chosen) and the limits row; 20 is below the minimum.
    void banxaPage()
    {
        // Called once for both themes, so the request counts and the stores carry over from the
        // dark pass to the white one.
        start(true, true);
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            m_branding.use(theme);
            ScreenGrabber grabber;
            QQuickItem* root = loadScreen(grabber, kCardScreen, {1440, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            QTRY_VERIFY_WITH_TIMEOUT(findItem(root, QStringLiteral("amountRow")) &&
                                         findItem(root, QStringLiteral("amountRow"))->isVisible(),
                                     20000);
            QCOMPARE(vm()->fiatCodes(), (QStringList{"USD", "GBP", "EUR"}));
            QCOMPARE(vm()->coinCodes(), (QStringList{"BTC", "XRP", "ETH"}));
            QCOMPARE(vm()->fiatIcons().first(), m_sim.baseUrl() + QStringLiteral("/assets/fiats/usd-usd.svg"));
            QCOMPARE(shown(findItem(root, QStringLiteral("creditCardTitle"))), QStringLiteral("Buy Crypto"));
            // With no amount yet there is no quote: continue is disabled and the method chips are
            // hidden.
            QVERIFY(!findItem(root, QStringLiteral("creditCardContinue"))->isEnabled());
            QVERIFY(!findItem(root, QStringLiteral("creditCardMethods"))->isVisible());

            const QString estimate = QStringLiteral("/api/plugins/banxa/estimate");
            // The second theme starts with the requests of the first already counted, so the
            // checks below are relative to this number.
            const qint64 before = calls("estimate");
            // Slows the next two estimates, those for 1 and 10, so that each is still open when
            // the following key is typed. The third, for 100, is answered at normal speed.
            m_sim.delayNext(estimate, 1500, 2);
            QSignalSpy ended(vm(), &CreditCardViewModel::quoteRunEnded);
            // At a typist's pace: each key's request reaches the exchange before the next key.
            typeAmount(grabber.window(), root, QStringLiteral("1"));
            QTRY_COMPARE_WITH_TIMEOUT(calls("estimate"), before + 1, 20000);
            typeAmount(grabber.window(), root, QStringLiteral("0"));
            QTRY_COMPARE_WITH_TIMEOUT(calls("estimate"), before + 2, 20000);
            typeAmount(grabber.window(), root, QStringLiteral("0"));
            QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000);
            // The exchange saw two requests dropped by the client, which shows that the old ones
            // were really cancelled and not just ignored when they came back.
            QTRY_COMPARE_WITH_TIMEOUT(m_sim.lastCall(estimate).at("dropped").as_int64(), 2, 20000);
            QCOMPARE(calls("estimate"), before + 3);
            // Three requests but a single end signal: a run overtaken by a newer amount does not
            // report its end.
            QCOMPARE(ended.size(), 1);
            // The quotient is 0.001556335..., so the expected 0.00155633 has its eighth digit cut
            // off; rounding would give 0.00155634.
            auto* receive = findItem(findItem(root, QStringLiteral("receiveField")), QStringLiteral("orderField"));
            // 100 / (64250.5 + 3) BTC, shown with the coin's eight digits.
            QTRY_COMPARE(receive->property("text").toString(), QStringLiteral("0.00155633"));
            QVERIFY(findItem(root, QStringLiteral("creditCardMethods"))->isVisible());
            QVERIFY(findItem(root, QStringLiteral("methodChip2"))->isVisible());
            // Indexes start at 0, so this is the third method, the one behind methodChip2.
            QCOMPARE(vm()->selectedPaymentIndex(), 2);
            QVERIFY(findItem(root, QStringLiteral("creditCardLimits"))->isVisible());
            QCOMPARE(findItem(root, QStringLiteral("creditCardMin"))->property("readText").toString(),
                     QStringLiteral("Minimum: USD 50"));
            QCOMPARE(findItem(root, QStringLiteral("creditCardMax"))->property("readText").toString(),
                     QStringLiteral("Maximum: USD 1000"));
            QTRY_VERIFY(findItem(root, QStringLiteral("creditCardContinue"))->isEnabled());
            QVERIFY(!grabber.grab(QStringLiteral("card_page_banxa_") + theme).isEmpty());

            // A chip chooses its method; the field then says what is wrong with 20.
            QMetaObject::invokeMethod(findItem(root, QStringLiteral("methodPress0")), "press");
            QCOMPARE(vm()->selectedPaymentIndex(), 0);
            // Typing adds to the text in the field, so the 100 is cleared first; otherwise the new
            // amount would not be 20.
            vm()->setAmountText(QString());
            // Emptied after the amount is cleared, so that only runs caused by typing 20 can
            // satisfy the wait.
            ended.clear();
            typeAmount(grabber.window(), root, QStringLiteral("20"));
            // The amount passes through 2 on its way to 20, and either may end a run; the wait
            // also needs fetching to be over, so the error read next belongs to a settled state.
            QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() && !vm()->isFetching(), 20000);
            // The field writes the limit as 50.0, while the limits row above shows the same
            // minimum as USD 50.
            QCOMPARE(findItem(root, QStringLiteral("amountError"))->property("text").toString(),
                     QStringLiteral("Must be above 50.0"));
            QVERIFY(findItem(root, QStringLiteral("amountError"))->isVisible());
            QVERIFY(!findItem(root, QStringLiteral("creditCardContinue"))->isEnabled());
            QVERIFY(!grabber.grab(QStringLiteral("card_page_banxa_min_") + theme).isEmpty());
            // Leaves the amount empty for the next theme's pass, which starts by typing 1 again.
            vm()->setAmountText(QString());
        }
    }

    // Simplex: no chips, no limits; continue confirms and asks for the checkout window.
    void simplexPageConfirms()
    {
        start(false, true);
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, kCardScreen, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(root, QStringLiteral("amountRow"))->isVisible(), 20000);
        QCOMPARE(shown(findItem(root, QStringLiteral("creditCardTitle"))), QStringLiteral("Buy crypto with a card"));
        QSignalSpy ended(vm(), &CreditCardViewModel::quoteRunEnded);
        typeAmount(grabber.window(), root, QStringLiteral("250"));
        // The three keys are typed without pauses, so the number of runs that end is not fixed; at
        // least one must, and nothing may still be fetching.
        QTRY_VERIFY_WITH_TIMEOUT(ended.size() >= 1 && !vm()->isFetching(), 20000);
        QVERIFY(!findItem(root, QStringLiteral("creditCardMethods"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("creditCardLimits"))->isVisible());
        QTRY_VERIFY(findItem(root, QStringLiteral("creditCardContinue"))->isEnabled());
        // The exchange records the request body as text, so it is parsed again before its fields
        // can be read.
        const json::object body =
            json::parse(std::string(m_sim.lastCall(QStringLiteral("/api/plugins/banxa/quote")).at("body").as_string()))
                .as_object();
        // The quote request carries the currency code in lower case.
        QCOMPARE(body.at("fiat_currency").as_string(), "usd");
        QVERIFY(!grabber.grab(QStringLiteral("card_page_simplex")).isEmpty());

        // Every control is named and on the Tab path, in reading order.
        const QStringList unnamed = unnamedControls(grabber.window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        QList<QQuickItem*> controls;
        // Disabled controls are not Tab stops, and the close button is left out by name; what
        // remains is the list the walk must cover.
        for (QQuickItem* c : visibleControls(grabber.window())) {
            if (c->isEnabled() && c->objectName() != QLatin1String("creditCardClose"))
                controls << c;
        }
        QStringList found;
        for (const QQuickItem* c : controls)
            found << describe(c);
        // Guards the walk below: with an empty or very short list it could find no faults and
        // prove nothing.
        QVERIFY2(controls.size() >= 3, qPrintable(found.join(QStringLiteral(", "))));
        // The walk starts at the currency menu, the page's first control.
        auto* fiatMenu = findItem(root, QStringLiteral("fiatMenu"))->property("dropdown").value<QQuickItem*>();
        QVERIFY(fiatMenu);
        const FocusWalk walk = walkTabOrder(grabber.window(), fiatMenu);
        const QStringList faults = focusWalkFaults(walk, controls);
        QStringList order;
        for (const QQuickItem* stop : walk.stops)
            order << describe(stop);
        // The message gives the order actually walked next to the faults, as a fault alone does
        // not show where the focus went.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\norder: ") +
                                              order.join(QStringLiteral(", "))));
        // The currency menus are stops too, each before its field.
        for (const char* menu : {"fiatMenu", "coinMenu"}) {
            QQuickItem* item = findItem(root, QLatin1String(menu));
            // Focus lands on a control inside the menu and not on the menu item itself, so the
            // test looks for a stop that has the menu as its ancestor.
            QVERIFY(std::any_of(walk.stops.begin(), walk.stops.end(),
                                [item](QQuickItem* stop) { return item->isAncestorOf(stop); }));
        }

        QMetaObject::invokeMethod(findItem(root, QStringLiteral("creditCardContinue")), "localOnPressed");
        QTRY_COMPARE_WITH_TIMEOUT(calls("partner/data"), 1, 20000);
        // The window is asked for after the request has been answered, so this too has to wait.
        QTRY_COMPARE(m_windows->made, 1);
    }

    // The feature's own registration: the page finds its view model and loads the currencies.
    void registeredFeature()
    {
        start(false, true);
        // Removes the view models declared by start(), so that the page can only work with what
        // the feature registers itself. The home view model goes with them and is declared again
        // below.
        ProviderList::instance().clear();
        ProviderList::instance().declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        registerCreditCardFeature(DI::locator());
        // Looked up by its name as a string, unlike vm(), which looks it up by type.
        QVERIFY(ProviderList::instance().get(QStringLiteral("CreditCardViewModel")));
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, kCardScreen, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(root, QStringLiteral("amountRow")) &&
                                     findItem(root, QStringLiteral("amountRow"))->isVisible(),
                                 20000);
    }

    // A guest sees the sign-in prompt, and no currency request goes out.
    void guestSeesThePrompt()
    {
        // The environment and the catalogue are set up as for a user; only the token and the
        // logged-in flag are missing.
        start(true, false);
        m_branding.use(QStringLiteral("dark"));
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, kCardScreen, {1440, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, QStringLiteral("creditCardGuest")) &&
                    findItem(root, QStringLiteral("creditCardGuest"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("creditCardPanel"))->isVisible());
        // A count of zero proves something only once the page has come to rest; checked earlier,
        // it could pass before a late request went out.
        QTRY_VERIFY(grabber.isSettled());
        // The exchange runs for the whole class, so this zero also relies on start() leaving no
        // count behind from the tests before it.
        QCOMPARE(calls("currencies"), 0);
        QVERIFY(!grabber.grab(QStringLiteral("card_page_guest_dark")).isEmpty());
    }
};

MIRVEX_TEST(TestCardScreens)
#include "tst_card_screens.moc"
