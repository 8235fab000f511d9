/*
 * Drives the national-currency receive and send pages from the QML page down to the request that a
 * simulated exchange receives. begin() opens a scenario for one edition and builds the stores,
 * dialogs and view models; loadPage() then shows a page, the test selects a coin, and from there
 * it works on the page's FiatTransferState and checks items by object name. Request bodies are
 * read back from the simulator, while opened pages and verification requests land in recorders.
 * The simulator, the theme and the window size are shared by the whole class, so what a test
 * changes there has to be put back.
 */
#include "../../core/network/async_result.h"
#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "core/widgets/dialog/dialog_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view/i_verification_steps.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/service/wallet_service.h"
#include "features/wallet/view/fiat_transfer_state.h"
#include "features/wallet/view/wallet_dialogs.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_owners.h"
#include "find_item.h"
#include "memory_settings.h"
#include "product/theme/theme.h"
#include "screen_grabber.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The maximum of 5,000,000,000 leaves room for the large Toman amounts used below, such as
// 1,234,567.
ConstantCoin fiat(qint64 id, const char* code, const char* name)
{
    ConstantCoin c;
    c.id = id;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(name);
    c.type = QStringLiteral("fiat");
    c.incrementUnit = 0.01;
    c.min = 10;
    c.max = 5000000000.0;
    return c;
}

// Status 3 is the same value that begin() gives the identity data of a verified user. The holder's
// name and the note are equal for all accounts, so tests tell them apart by bank and number.
BankAccount verifiedAccount(const char* id, const char* bank, const char* number, const char* card, const char* sheba)
{
    BankAccount a;
    a.id = QString::fromLatin1(id);
    a.status = 3;
    a.bankName = QString::fromLatin1(bank);
    a.accountName = QStringLiteral("Ana Marte");
    a.accountNumber = QString::fromLatin1(number);
    a.cardNumber = QString::fromLatin1(card);
    a.shabaNumber = QString::fromLatin1(sheba);
    a.note = QStringLiteral("checking");
    return a;
}

// Blocks on a local event loop until the reply has finished. A timeout or a failed request is not
// reported apart: whatever bytes have arrived, perhaps none, are returned, and the caller's
// parsing has to deal with them.
QByteArray pluginList(quint16 port)
{
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QStringLiteral("https://127.0.0.1:%1/plugins").arg(port))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // With the loop as its context, a timer still pending when the function returns is dropped
    // together with the loop.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray data = reply->readAll();
    delete reply;
    return data;
}

// The page on the theme's background, as the wallet page shows it.
QQuickItem* loadPage(ScreenGrabber& grabber, const char* name, QSize size)
{
    // The name is spliced into the QML as a type name, so it must be a type of the imported
    // modules. For "SendCoinScreen" the rectangle's only child becomes "SendCoinScreen {
    // anchors.fill: parent }".
    QQuickItem* root = grabber.loadInline(QByteArray(R"(
        import QtQuick
        import Mirvex.Core
        import Mirvex.Wallet
        Rectangle {
            color: Theme.baseBackgroundColor
            )") + name + R"( { anchors.fill: parent }
        })",
                                          size);
    // Returns the page, not the rectangle around it; a test that needs the rectangle asks for
    // parentItem(). If loading failed the result is null and the grabber's lastError() tells why.
    return root ? root->childItems().value(0) : nullptr;
}

// What the wallet asked of the verification steps.
class FakeVerificationSteps : public IVerificationSteps
{
public:
    // One entry for each call, in call order, so a comparison with a one-element list also proves
    // that nothing was asked twice.
    QStringList asked;
    void chooseBankStep() override { asked << QStringLiteral("bank step"); }
    void chooseBankOption() override { asked << QStringLiteral("bank option"); }
};

} // namespace

// The national-currency receive and send pages and their reviews against the simulated exchange of each edition:
// the bank transfer's two steps and its review, the gateway with its cards and payment ids, the withdrawal card,
// the unverified notice; and what they show in both themes.
class TestFiatScreens : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Read once after the simulator has started; begin() builds the plug-in host setting from it
    // and fetches the plug-in list there.
    quint16 m_pluginPort = 0;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<MemorySettings> m_themeSettings;
    // The Theme singleton is given a raw pointer to this object, so it must be detached before
    // this is reset.
    std::unique_ptr<ThemeProvider> m_theme;
    // Addresses the wallet handed to its openUrl dependency, recorded in place of starting a
    // browser.
    QStringList m_opened;

    // The provider is declared in begin(), so this is for use after begin() has succeeded; the
    // same holds for home().
    WalletViewModel* wallet() { return ProviderList::instance().get<WalletViewModel>(); }
    HomeViewModel* home() { return ProviderList::instance().get<HomeViewModel>(); }

    // The edition's wallet on the simulated account with the plug-in's settings as its host serves them.
    bool begin(const QString& edition, bool verified = true, qint64 level = 2)
    {
        // Any edition other than Orun, Parlune included, takes the Mirvex host key and the
        // "dop-fiat" plug-in.
        const bool orun = edition == QLatin1String("Orun");
        const QString host = orun ? QStringLiteral("PLUGIN_HOST_ORUN") : QStringLiteral("PLUGIN_HOST_MIRVEX");
        // The scenario must be open, with its settings text, before the plug-ins are reset and the
        // token is stored. A false result here or from storeToken() ends begin() before a view
        // model is declared.
        if (!m_s.begin(storeDir(), QStringLiteral("APP_NAME=%1\n%2=https://127.0.0.1:%3\n")
                                       .arg(edition, host, QString::number(m_pluginPort))))
            return false;
        (void)m_s.sim.request("POST", QStringLiteral("/__control/plugins"), R"({"reset":true})");
        if (!m_s.storeToken())
            return false;
        // Taken from the list the simulator serves, so limits and fees in the tests are the
        // plug-in's own. It stays an empty object if the edition's plug-in is not in the list.
        json::object meta;
        const json::value list = json::parse(pluginList(m_pluginPort).toStdString());
        for (const json::value& p : list.as_object().at("data").as_array()) {
            if (p.is_object() && p.as_object().contains("name") &&
                p.as_object().at("name").as_string() == (orun ? "irt-fiat" : "dop-fiat"))
                meta = p.as_object().at("public_meta").as_object();
        }
        // Providers of an earlier scenario go before new ones are declared, so that no view model
        // keeps using old stores.
        ProviderList& providers = ProviderList::instance();
        providers.clear();
        registerDialogs(DI::locator());
        DI::locator().registerInstance<IWithdrawReviewOwner>(std::make_shared<WalletDialogOwner>());
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // Both coins are in the catalogue whatever the edition; a test chooses by code.
        constants.coins = {fiat(4, "dop", "Dominican Peso"), fiat(5, "irt", "Toman")};
        m_catalogue->setConstants(constants);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        m_account = std::make_shared<AccountStore>();
        GetUserResponse user;
        user.verificationLevel = level;
        // Without this block the user has neither identity data nor bank accounts, while the
        // verification level stays as passed. The tests of the unverified user rest on exactly
        // that.
        if (verified) {
            IDData id;
            id.status = 3;
            user.idData = id;
            // The order matters, as tests pick accounts and cards by index: 0 is Banco Popular, 1
            // is Banco BHD.
            user.bankAccount = {
                verifiedAccount("11", "Banco Popular", "0011-2233", "6037991122334455", "IR110000000000000000001122"),
                verifiedAccount("12", "Banco BHD", "0044-5566", "6219861199887766", "IR120000000000000000005566")};
        }
        m_account->setUser(user);
        auto service = std::make_shared<WalletService>(m_s.network);
        auto catalogue = m_catalogue;
        auto account = m_account;
        // The factory may run after begin() has returned, so it copies the locals and shares
        // ownership of the stores and the service. Only "this" is a plain pointer, needed to reach
        // m_opened.
        providers.declare<WalletViewModel>([=, this] {
            WalletViewModel::Dependencies deps;
            deps.service = service;
            deps.catalogue = catalogue;
            deps.account = account;
            deps.settings = std::make_shared<MemorySettings>();
            deps.nativeCurrency = QStringLiteral("USDT");
            deps.fiatMeta = [meta] { return std::optional<json::object>(meta); };
            deps.bankMetaList = [meta] { return FiatMeta::bankList(meta); };
            // Returning true tells the wallet that the page was opened.
            deps.openUrl = [this](const QString& url) {
                m_opened << url;
                return true;
            };
            deps.orun = orun;
            return new WalletViewModel(user, deps);
        });
        providers.declare<HomeViewModel>([account, catalogue] { return new HomeViewModel(account, catalogue); });
        return true;
    }

    // The recorded body is text; parsing and serialising it again removes differences in spacing,
    // while the order of the keys still counts in a comparison. Without a recorded body the result
    // is an empty string.
    QString sentBody(const QString& path)
    {
        const json::object call = m_s.sim.lastCall(path);
        if (!call.contains("body"))
            return {};
        return QString::fromStdString(json::serialize(json::parse(std::string(call.at("body").as_string()))));
    }

    // The tests need topRoute() of the concrete builder, so the interface is cast back. It is
    // meant for use after begin(), which registers the dialogs.
    std::shared_ptr<DialogBuilder> builder()
    {
        return std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // The desktop size is the base for the whole class; a test that switches to the phone size
        // has to return to this one.
        Responsive::instance()->setWindowSize(QSizeF(1280, 900));
        m_themeSettings = std::make_shared<MemorySettings>();
        m_theme = std::make_unique<ThemeProvider>(m_themeSettings);
        m_theme->setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        Theme::instance()->attach(m_theme.get());
        // Started once for the class; each test opens its own scenario on it through begin() and
        // closes it in cleanup(). The port can only be read after this.
        QVERIFY(m_s.start());
        m_pluginPort = m_s.sim.pluginPort();
    }
    void cleanupTestCase()
    {
        // Detached first, because the singleton would otherwise keep a pointer to the provider
        // destroyed on the next line.
        Theme::instance()->attach(nullptr);
        m_theme.reset();
    }
    void cleanup()
    {
        // The lookup that tolerates a missing registration is used here, since a test may end
        // before begin() has registered the dialogs.
        if (auto b = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>())) {
            // Some tests end with their review still open. No events are processed inside the
            // loop, so it relies on dismiss() taking the route off at once.
            while (b->topRoute())
                b->topRoute()->dismiss();
        }
        // Tests set the navigator to an item of their own page, which must not stay referenced
        // after the test.
        NavigationManager::instance()->setNavigator(nullptr);
        ProviderList::instance().clear();
        m_opened.clear();
        m_s.end();
        // A row of a themed test may have left the light theme on; the tests without theme rows
        // expect the dark one.
        m_theme->setTheme(std::nullopt, QStringLiteral("dark"));
        TestBase::cleanup();
    }

    void themes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        // The theme's own name is "white", and that value, not the row's name, also ends the names
        // of the pictures.
        QTest::newRow("light") << QStringLiteral("white");
    }

    // A DOP bank transfer: the amount within the limits, the exchange's account and the transaction id, then the
    // review registers {"amount", "transaction_id", "bank": null, "type": null}, the deposit history opens and the
    // form is cleared.
    void dopBankTransfer_data() { themes_data(); }
    void dopBankTransfer()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        QVERIFY(begin(QStringLiteral("Mirvex")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {1280, 1100});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The reviews are shown through the navigator, so a test that opens one sets it first. The
        // page's parent is the background rectangle from loadPage().
        NavigationManager::instance()->setNavigator(root->parentItem());
        // The coin is chosen after the page has been loaded, so the page has to follow the change;
        // later checks on it therefore poll where needed.
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), static_cast<int>(CoinOperationType::deposit)));
        auto* flow = root->property("flow").value<FiatTransferState*>();
        QVERIFY(flow);
        QQuickItem* next = findItem(root, QStringLiteral("nextButton"));
        QTRY_VERIFY(next->isVisible());
        QVERIFY(!next->isEnabled());
        QVERIFY(findItem(root, QStringLiteral("bankStepTile"))->isVisible());
        // Level 2 pays a fee of 2, below the plug-in's minimum of 100.
        QCOMPARE(flow->minText(), QStringLiteral("Minimum deposit:  10 DOP"));
        // 50 is above the 10 shown as the minimum but below the plug-in's 100, so the error proves
        // that the higher limit is the one applied to the amount.
        flow->setAmount(QStringLiteral("50"));
        QCOMPARE(flow->amountError(), QStringLiteral("The minimum is 100"));
        QVERIFY(!next->isEnabled());
        flow->setAmount(QStringLiteral("2500"));
        QTRY_VERIFY(next->isEnabled());
        flow->next();
        QTRY_VERIFY(findItem(root, QStringLiteral("bankStepTwo"))->isVisible());
        // Proceeding needs the details of the second step, so the button is disabled on arrival
        // and enabled after the account and the transaction id are set.
        QVERIFY(!findItem(root, QStringLiteral("proceedButton"))->isEnabled());
        QCOMPARE(flow->exchangeAccounts(), (QStringList{QStringLiteral("Banco Simulado (0001-2345-6789)"),
                                                        QStringLiteral("Banco Tercero (0003-0000-1111)")}));
        // Index 1 is Banco Tercero. The choice does not travel with the request: "bank" is null in
        // the body checked below.
        flow->pickExchangeAccount(1);
        flow->setTransactionId(QStringLiteral("TX1"));
        QTRY_VERIFY(findItem(root, QStringLiteral("proceedButton"))->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("fiat_dop_deposit_step2_") + theme).isEmpty());

        // Created before the review opens, so that no request for the history tab can be missed.
        QSignalSpy history(home(), &HomeViewModel::historyTabRequested);
        flow->openDepositReview();
        QTRY_VERIFY(builder()->topRoute());
        QQuickItem* proceed = nullptr;
        // The route can exist before its content does, so the item is polled for rather than
        // looked up once.
        QTRY_VERIFY((proceed = builder()->topRoute()->findChild<QQuickItem*>(QStringLiteral("proceedAction"))));
        QVERIFY(!grabber.grab(QStringLiteral("fiat_dop_deposit_review_") + theme).isEmpty());
        QMetaObject::invokeMethod(builder()->topRoute(), "confirm");
        QTRY_VERIFY(!builder()->topRoute());
        // The amount goes out as a number, not as the text typed, and the unused fields are sent
        // as null rather than left out.
        QCOMPARE(sentBody(QStringLiteral("/plugins/dop-fiat/deposit")),
                 QStringLiteral(R"({"amount":2500,"transaction_id":"TX1","bank":null,"type":null})"));
        QTRY_COMPARE(history.count(), 1);
        // The signal's first argument is the tab to open, 2 being the one expected after a
        // deposit.
        QCOMPARE(history.first().first().toInt(), 2);
        // A successful registration resets the shared wallet state: amount, transaction id, step
        // and even the chosen operation are empty again.
        QVERIFY(!wallet()->fiatAmount());
        QVERIFY(!wallet()->transactionId());
        QVERIFY(!wallet()->nextFiatStep());
        QVERIFY(!wallet()->operationType());
    }

    // A refused registration leaves the review open with its values and the form as it was; a second press while the
    // first request runs sends nothing more.
    void refusedTransferKeepsTheReview()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), static_cast<int>(CoinOperationType::deposit)));
        auto* flow = root->property("flow").value<FiatTransferState*>();
        flow->setAmount(QStringLiteral("2500"));
        flow->next();
        flow->setTransactionId(QStringLiteral("TX7"));
        QSignalSpy history(home(), &HomeViewModel::historyTabRequested);
        // Applies to the next request on this path, so it has to be set before the review is
        // confirmed.
        m_s.sim.failNext(QStringLiteral("/plugins/dop-fiat/deposit"), 400, R"({"message":"Duplicate transaction"})");
        flow->openDepositReview();
        QTRY_VERIFY(builder()->topRoute());
        QTRY_VERIFY(builder()->topRoute()->findChild<QQuickItem*>(QStringLiteral("proceedAction")));
        // Two calls in a row with no event processing between them: the second arrives before the
        // first request can have been answered.
        QMetaObject::invokeMethod(builder()->topRoute(), "confirm");
        QMetaObject::invokeMethod(builder()->topRoute(), "confirm");
        // Completion turning true again marks the end of the request; only after that do the count
        // and the open review mean anything.
        QTRY_VERIFY(DialogViewModel::create(nullptr, nullptr)->isCompleted());
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/plugins/dop-fiat/deposit")).at("count").to_number<int>(), 1);
        QVERIFY(builder()->topRoute());
        QCOMPARE(history.count(), 0);
        QCOMPARE(wallet()->transactionIdText(), QStringLiteral("TX7"));
        // The form is still on its second step with TX7 in it, so the user can correct the entry
        // without starting over.
        QVERIFY(wallet()->nextFiatStep());
    }

    // The Orun gateway: "To Payment Gate" waits for a card; the review shows the gateway's fee; an https payment
    // page reaches the launcher, any other is refused in the review, which stays open.
    void orunGateway_data() { themes_data(); }
    void orunGateway()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        QVERIFY(begin(QStringLiteral("Orun")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("irt"), static_cast<int>(CoinOperationType::deposit)));
        auto* flow = root->property("flow").value<FiatTransferState*>();
        // Two tabs appear because begin() uses level 2 by default; at level 1 only the first is
        // offered, as orunWithoutPaymentIds() checks.
        QTRY_COMPARE(flow->titleTabs(),
                     (QStringList{QStringLiteral("Deposit Toman"), QStringLiteral("Deposit +25 Million Toman")}));
        flow->setAmount(QStringLiteral("1234567"));
        // The amount alone is valid, so the button that is still disabled below can only be
        // waiting for the card.
        QVERIFY(flow->amountError().isEmpty());
        QQuickItem* next = findItem(root, QStringLiteral("nextButton"));
        QVERIFY(next->isVisible());
        QVERIFY(!next->isEnabled());
        flow->pickCard(1);
        QTRY_VERIFY(next->isEnabled());
        flow->openGatewayReview();
        QTRY_VERIFY(builder()->topRoute());
        // The review's text carries markup, so the figure is matched together with the brackets
        // around it. That way 1,234,320 must stand as the whole number and not as part of a longer
        // one.
        QQuickItem* received = nullptr;
        QTRY_VERIFY((received = builder()->topRoute()->findChild<QQuickItem*>(QStringLiteral("receivedText"))));
        // 1,234,567 less the gateway's fee of 247.
        QTRY_VERIFY2(received->property("shownText").toString().contains(QLatin1String(">1,234,320<")),
                     qPrintable(received->property("shownText").toString()));
        QVERIFY(!grabber.grab(QStringLiteral("fiat_orun_gateway_review_") + theme).isEmpty());
        QMetaObject::invokeMethod(builder()->topRoute(), "confirm");
        // One confirmation leads to one opened page, and only after the gateway has answered with
        // its address.
        QTRY_COMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().startsWith(QLatin1String("https://127.0.0.1:")));
        // Neither the chosen card nor a transaction id is part of this request; both "bank" and
        // "transaction_id" are null.
        QCOMPARE(sentBody(QStringLiteral("/plugins/irt-fiat/deposit-request")),
                 QStringLiteral(R"({"amount":1234567,"transaction_id":null,"bank":null,"type":null})"));
        // The review stays; a plain http page is refused there and never reaches the browser.
        QVERIFY(builder()->topRoute());
        // Despite its name, the call is used here with status 200: it replaces the next answer
        // with a success whose page is plain http.
        m_s.sim.failNext(QStringLiteral("/plugins/irt-fiat/deposit-request"), 200,
                         "{\"id\":9,\"redirectUrl\":\"http://127.0.0.1/pay/9\"}");
        // The first confirmation must be complete before the second, because a press during a
        // running request sends nothing.
        QTRY_VERIFY(DialogViewModel::create(nullptr, nullptr)->isCompleted());
        QMetaObject::invokeMethod(builder()->topRoute(), "confirm");
        QQuickItem* error = nullptr;
        // The error item may exist while hidden, so its visibility is part of the condition.
        QTRY_VERIFY((error = builder()->topRoute()->findChild<QQuickItem*>(QStringLiteral("errorText"))) &&
                    error->isVisible());
        QVERIFY(error->property("text").toString().contains(QLatin1String("https")));
        // Still 1, the page from the first confirmation: the refused address was not handed on.
        QCOMPARE(m_opened.size(), 1);
    }

    // The IRT card's second tab: the provider tabs, and an id asked for becomes the id view with its rows.
    void orunPaymentIds_data() { themes_data(); }
    void orunPaymentIds()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        QVERIFY(begin(QStringLiteral("Orun")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("irt"), static_cast<int>(CoinOperationType::deposit)));
        auto* flow = root->property("flow").value<FiatTransferState*>();
        QTRY_COMPARE(flow->titleTabs().size(), 2);
        // Index 1 is the "+25 Million" tab, where the payment id pane takes the place of the
        // "next" button.
        flow->setTitleTab(1);
        QQuickItem* pane = nullptr;
        QTRY_VERIFY((pane = findItem(root, QStringLiteral("paymentIdPane"))) && pane->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("nextButton"))->isVisible());
        QCOMPARE(flow->providerTabs(), (QStringList{QStringLiteral("Jibit"), QStringLiteral("Vandar")}));
        QVERIFY(findItem(root, QStringLiteral("generateIdButton"))->isVisible());
        flow->generatePaymentId();
        QTRY_VERIFY(flow->hasPaymentId());
        QQuickItem* row = nullptr;
        // Each row's object name is built from its key, so this finds the row of the id itself.
        QTRY_VERIFY((row = findItem(root, QStringLiteral("idRow_paymentId"))));
        // The id is in the last row; its "JIB-" prefix shows that it came from Jibit, the provider
        // at index 0.
        QVERIFY(flow->paymentIdRows()
                    .last()
                    .toMap()
                    .value(QStringLiteral("value"))
                    .toString()
                    .startsWith(QLatin1String("JIB-")));
        QCOMPARE(flow->paymentIdWarnings().size(), 3);
        // The account keeps the id for the whole app.
        QVERIFY(FiatDepositRules::issuedId(*m_account->user(), PaymentIdProvider::jibit));
        // Ids are kept for each provider: Vandar at index 1 has none, so its button to generate
        // one shows, and going back to Jibit hides it again.
        flow->setProviderTab(1);
        QTRY_VERIFY(findItem(root, QStringLiteral("generateIdButton"))->isVisible());
        flow->setProviderTab(0);
        QTRY_VERIFY(!findItem(root, QStringLiteral("generateIdButton"))->isVisible());
        QVERIFY(!grabber.grab(QStringLiteral("fiat_orun_payment_ids_") + theme).isEmpty());
        // Shown again, the pane opens on its first provider.
        flow->setProviderTab(1);
        // The pane is left on provider 1 on purpose, so that the index of 0 checked after
        // reopening proves a reset and not an unchanged value.
        QTRY_VERIFY(findItem(root, QStringLiteral("generateIdButton"))->isVisible());
        flow->setTitleTab(0);
        // The pane may be removed or merely hidden when its tab is left; either is accepted, which
        // is why it is looked up afresh each time.
        QTRY_VERIFY(!(pane = findItem(root, QStringLiteral("paymentIdPane"))) || !pane->isVisible());
        flow->setTitleTab(1);
        QTRY_VERIFY((pane = findItem(root, QStringLiteral("paymentIdPane"))) && pane->isVisible());
        QTRY_COMPARE(flow->providerIndex(), 0);
        // Searched inside the pane found last: the issued id is still shown after the pane was
        // left and reopened.
        QTRY_VERIFY(findItem(pane, QStringLiteral("idRow_paymentId")));
        QVERIFY(!findItem(pane, QStringLiteral("generateIdButton"))->isVisible());
    }

    // A level below "vandarId_generation_min_level" offers no second tab; a non-IRT coin of the edition has no tabs.
    void orunWithoutPaymentIds()
    {
        // The third argument lowers the user's verification level to 1; the user is otherwise as
        // verified as in the other tests.
        QVERIFY(begin(QStringLiteral("Orun"), true, 1));
        // No page is loaded here: the state object is built directly on the wallet, as only its
        // answers are checked.
        FiatTransferState flow(wallet(), true, false);
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("irt"), static_cast<int>(CoinOperationType::deposit)));
        QCOMPARE(flow.titleTabs(), QStringList{QStringLiteral("Deposit Toman")});
        QVERIFY(!flow.paymentIdsOffered());
        // With one tab offered, choosing the second is ignored and the index stays 0.
        flow.setTitleTab(1);
        QCOMPARE(flow.titleTabIndex(), 0);
    }

    // The DOP withdrawal card: nothing after the bank menu until an account is chosen; then its details, the amount
    // and the fee of the chosen method.
    void dopWithdrawalCard_data() { themes_data(); }
    void dopWithdrawalCard()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        QVERIFY(begin(QStringLiteral("Mirvex")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "SendCoinScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), static_cast<int>(CoinOperationType::withdraw)));
        auto* flow = root->property("flow").value<FiatTransferState*>();
        // Each entry is the bank's name and the account number, in the order in which begin()
        // lists the accounts.
        QTRY_COMPARE(flow->withdrawAccounts(), (QStringList{QStringLiteral("Banco Popular - 0011-2233"),
                                                            QStringLiteral("Banco BHD - 0044-5566")}));
        QVERIFY(findItem(root, QStringLiteral("methodRow"))->isVisible());
        // The details are present but hidden until an account is picked; a withdrawal cannot be
        // sent either.
        QVERIFY(!findItem(root, QStringLiteral("accountDetails"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("withdrawButton"))->isEnabled());
        flow->pickWithdrawAccount(0);
        QTRY_VERIFY(findItem(root, QStringLiteral("accountDetails"))->isVisible());
        // The fee follows the method: 50 for method 1, then 10 after switching back to method 0,
        // so the text must be worked out anew on each change.
        flow->setDopMethod(1);
        QTRY_COMPARE(flow->withdrawFeeText(), QStringLiteral("50"));
        flow->setDopMethod(0);
        QTRY_COMPARE(flow->withdrawFeeText(), QStringLiteral("10"));
        flow->setWithdrawAmount(QStringLiteral("100"));
        QVERIFY(!grabber.grab(QStringLiteral("fiat_dop_withdrawal_") + theme).isEmpty());
    }

    // The review of a national-currency withdrawal names the bank account it goes to, IRT included.
    void withdrawalReviewShowsTheAccount_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("coin");
        // The edition and the coin go together, because begin() loads only that edition's plug-in
        // settings.
        QTest::newRow("IRT") << "Orun"
                             << "irt";
        QTest::newRow("DOP") << "Mirvex"
                             << "dop";
    }
    void withdrawalReviewShowsTheAccount()
    {
        QFETCH(QString, edition);
        QFETCH(QString, coin);
        QVERIFY(begin(edition));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "SendCoinScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QVERIFY(wallet()->selectCoinByCode(coin, static_cast<int>(CoinOperationType::withdraw)));
        // Gives the wallet a balance of 900,000 of the coin, enough for the 300,000 withdrawn
        // below.
        wallet()->updateWalletData({{coin, 900000.0, 900000.0}}, {});
        // Selected once more now that the balance is in, so that the withdrawal starts from the
        // updated wallet.
        QVERIFY(wallet()->selectCoinByCode(coin, static_cast<int>(CoinOperationType::withdraw)));
        auto* flow = root->property("flow").value<FiatTransferState*>();
        flow->pickWithdrawAccount(1);
        flow->setWithdrawAmount(QStringLiteral("300000"));
        // The review is requested only after amount, account and balance together allow the
        // withdrawal.
        QTRY_VERIFY(flow->canWithdraw());
        flow->submitWithdrawal();
        QTRY_VERIFY(builder()->topRoute());
        QQuickItem* box = nullptr;
        QTRY_VERIFY((box = builder()->topRoute()->findChild<QQuickItem*>(QStringLiteral("bankBox"))));
        QVERIFY(box->isVisible());
        // The coin's code in the name keeps the pictures of the two rows apart.
        QTRY_VERIFY(!grabber.grab(QStringLiteral("fiat_withdraw_review_") + coin).isEmpty());
    }

    // A user who may not move national currency sees the notice and only the verification button, on both pages.
    void unverifiedUser_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("operation");
        QTest::newRow("deposit") << "ReceiveCoinScreen" << static_cast<int>(CoinOperationType::deposit);
        QTest::newRow("withdrawal") << "SendCoinScreen" << static_cast<int>(CoinOperationType::withdraw);
    }
    void unverifiedUser()
    {
        QFETCH(QString, page);
        QFETCH(int, operation);
        // The level stays at 2, so it is the missing identity data and bank accounts that bar this
        // user, not the level.
        QVERIFY(begin(QStringLiteral("Mirvex"), false));
        ScreenGrabber grabber;
        // The temporary byte array lives until the end of this statement, which is enough since
        // loadPage() copies the name into its QML text.
        QQuickItem* root = loadPage(grabber, page.toLatin1().constData(), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), operation));
        QTRY_VERIFY(findItem(root, QStringLiteral("unverifiedNotice"))->isVisible());
        QVERIFY(findItem(root, QStringLiteral("verificationButton"))->isVisible());
        // The list covers both pages, so an item may not exist on the page at hand; absent and
        // hidden both pass. The name doubles as the failure message.
        for (const char* hidden : {"nextButton", "withdrawButton", "bankStepOne", "standardForm"}) {
            if (QQuickItem* item = findItem(root, QLatin1String(hidden)))
                QVERIFY2(!item->isVisible(), hidden);
        }
    }

    // "Add New Card" of the gateway deposit and "go to verification" of a user who may not move national currency
    // open the verification on its bank step: the form on desktop through the drawer, on a phone the account tab.
    void verificationLinksOpenTheBankStep_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QSize>("size");
        // "control" is the object name of the item to use, and "asked" the text that
        // FakeVerificationSteps records for the step expected from it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("asked");
        QTest::newRow("add card, desktop") << "Orun" << true << QSize(1280, 900) << "addCardLink"
                                           << "bank step";
        QTest::newRow("add card, phone") << "Orun" << true << QSize(390, 844) << "addCardLink"
                                         << "bank step";
        QTest::newRow("go to verification") << "Mirvex" << false << QSize(1280, 900) << "verificationButton"
                                            << "bank option";
    }
    void verificationLinksOpenTheBankStep()
    {
        QFETCH(QString, edition);
        QFETCH(bool, verified);
        QFETCH(QSize, size);
        QFETCH(QString, control);
        QFETCH(QString, asked);
        Responsive::instance()->setWindowSize(QSizeF(size));
        // Also runs when a failed check returns early, so the phone size cannot reach the next
        // test.
        const auto restoreSize = qScopeGuard([] { Responsive::instance()->setWindowSize(QSizeF(1280, 900)); });
        QVERIFY(begin(edition, verified));
        auto steps = std::make_shared<FakeVerificationSteps>();
        // Registered after begin() and before the control is used, so that the request ends up in
        // the recorder.
        DI::locator().registerInstance<IVerificationSteps>(steps);
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", size);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(
            wallet()->selectCoinByCode(edition == QLatin1String("Orun") ? QStringLiteral("irt") : QStringLiteral("dop"),
                                       static_cast<int>(CoinOperationType::deposit)));
        QQuickItem* item = nullptr;
        QTRY_VERIFY((item = findItem(root, control)) && item->isVisible());
        // The two controls are of different kinds: one that has an activated() signal is triggered
        // through it, the other through its "run" method.
        QVERIFY(QMetaObject::invokeMethod(item,
                                          item->metaObject()->indexOfSignal("activated()") >= 0 ? "activated" : "run"));
        QTRY_COMPARE(steps->asked, QStringList{asked});
        if (control == QLatin1String("addCardLink")) {
            // The value only separates the two sizes of the rows, 1280 for desktop and 390 for a
            // phone.
            if (size.width() > 1000) {
                // On desktop the home view model moves to entry 4 of the drawer; on a phone the
                // bottom bar moves to the account tab instead.
                QCOMPARE(home()->drawerIndexValue(), 4);
            } else {
                QCOMPARE(home()->bottomBarPosition(), static_cast<int>(HomeBottomBar::account));
            }
        }
    }

    // The Parlune edition shows its notice in place of the card and the buttons.
    void parluneNotice()
    {
        QVERIFY(begin(QStringLiteral("Parlune")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), static_cast<int>(CoinOperationType::deposit)));
        QTRY_VERIFY(findItem(root, QStringLiteral("underConstruction"))->isVisible());
        // The card and the action area are still part of the page, only hidden, so both can be
        // looked up directly.
        QVERIFY(!findItem(root, QStringLiteral("fiatCard"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("actionArea"))->isVisible());
    }

    // On a phone the receive page stacks its rows; the help link and the close button share the first row.
    void phoneLayout()
    {
        // Set before the page is loaded and equal to the page's own size, so that layout and
        // responsiveness agree from the start.
        Responsive::instance()->setWindowSize(QSizeF(390, 844));
        QVERIFY(begin(QStringLiteral("Mirvex")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {390, 844});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), static_cast<int>(CoinOperationType::deposit)));
        QTRY_VERIFY(findItem(root, QStringLiteral("bankStepOne"))->isVisible());
        // The title is hidden on a phone, which leaves the first row to the help link and the
        // close button.
        QVERIFY(!findItem(root, QStringLiteral("pageTitle"))->isVisible());
        // The result is kept and checked later, so that the desktop size is back before a failed
        // picture can end the test.
        const QString shot = grabber.grab(QStringLiteral("fiat_dop_deposit_step1_phone"));
        Responsive::instance()->setWindowSize(QSizeF(1280, 900));
        QVERIFY(!shot.isEmpty());
    }

    // Every control of the bank transfer's first step is a Tab stop.
    void reachableByTab()
    {
        QVERIFY(begin(QStringLiteral("Mirvex")));
        ScreenGrabber grabber;
        QQuickItem* root = loadPage(grabber, "ReceiveCoinScreen", {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("dop"), static_cast<int>(CoinOperationType::deposit)));
        // A valid amount enables the "next" button; a disabled item is skipped by Tab and could
        // not be reached.
        wallet()->updateFiatAmountText(QStringLiteral("500"));
        QQuickWindow* window = grabber.window();
        // Key focus needs an active window, so the test waits for activation before it sends keys.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        QStringList reached;
        // Twelve presses are three times the four names looked for, which leaves room for other
        // stops in between. Only reaching them counts, not their order or repeats.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            // No item may hold the focus after a press; such a press adds nothing to the list.
            if (QQuickItem* focus = window->activeFocusItem())
                reached << focus->objectName();
        }
        for (const char* name : {"helpLink", "closeButton", "depositAmountField", "nextButton"})
            QVERIFY2(reached.contains(QLatin1String(name)), name);
    }
};

// The .moc include comes last, as it needs the full declaration of the Q_OBJECT class above.
MIRVEX_TEST(TestFiatScreens)
#include "tst_fiat_screens.moc"
