/*
 * Runs the deposit, withdrawal, address book and scanner pages against a fake wallet service,
 * either through TransferScreenState alone or by loading the QML page into a window and pressing
 * keys. init rebuilds the locator and the provider list before each test, so the view models
 * behind wallet(), book() and stream() share one fresh catalogue. A saved book has to be put on
 * the service before loadBook reads it. Tests with dialogs register them and give the navigator an
 * item before anything opens. Much of what a page does lands through the event loop, so many
 * checks poll.
 */
#include "../../core/network/async_result.h"
#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/wallet/service/i_wallet_service.h"
#include "features/wallet/view/dialogs/address_dialogs.h"
#include "features/wallet/view/scan_qr_reader.h"
#include "features/wallet/view/transfer_screen_state.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_owners.h"
#include "find_item.h"
#include "key_typing.h"
#include "language_fixture.h"
#include "memory_settings.h"
#include "product/theme/theme.h"
#include "qr_image.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Lets a held answer go on.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // heldMaximum waits for this signal. An emission reaches only a request that is already
    // waiting, so a test has to start the request first and emit afterwards.
    void opened();
};

// The exchange as far as these pages reach it: the address book, kept whole, and a maximum that answers when let.
class BookService : public IWalletService
{
public:
    // Copied into each answer of getAddressBook. Tests fill it before loadBook; entries added
    // later are not seen until the book is loaded again.
    QList<AddressBookAddress> book;
    // Empty means that a maximum is refused at once. With a value the answer is held back until
    // maxGate opens.
    std::optional<double> maxAmount;
    Gate maxGate;

    QCoro::Task<ResponseModel<AddressBookResponse>> getAddressBook() override
    {
        AddressBookResponse r;
        r.addresses = book;
        co_return ResponseModel<AddressBookResponse>::success(r);
    }
    // The request carries the whole book and not a single change, so saving replaces every entry,
    // and an entry missing from the request is gone.
    QCoro::Task<ResponseModel<AddressBookResponse>> updateAddress(AddressBookResponse request) override
    {
        book = request.addresses;
        co_return ResponseModel<AddressBookResponse>::success(request);
    }
    // The shared answer of every call these tests do not need. It never suspends and ends in a
    // failed response, not an exception, so a caller meets an ordinary refusal.
    template <class T> static QCoro::Task<ResponseModel<T>> refused()
    {
        co_return ResponseModel<T>::failure(ErrorModel(nullptr, QStringLiteral("not here")));
    }
    QCoro::Task<ResponseModel<WithdrawResponse>> requestWithdraw(WithdrawRequest) override
    {
        return refused<WithdrawResponse>();
    }
    QCoro::Task<ResponseModel<WithdrawResponse>> withdrawFiat(WithdrawRequest) override
    {
        return refused<WithdrawResponse>();
    }
    QCoro::Task<ResponseModel<DepositFiatResponse>> depositFiat(DepositFiatRequest) override
    {
        return refused<DepositFiatResponse>();
    }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createJibitId() override { return refused<CreateJibitVandarId>(); }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createVandarId() override { return refused<CreateJibitVandarId>(); }
    // Not a coroutine itself; it passes on the task of refused or heldMaximum. maxAmount is read
    // at the moment of the call, so changing it later does not alter an answer that is already
    // waiting.
    QCoro::Task<ResponseModel<MaxWithdrawalResponse>> maxWithdrawal(QString, QString) override
    {
        if (!maxAmount)
            return refused<MaxWithdrawalResponse>();
        return heldMaximum(*maxAmount);
    }
    // The amount is taken by value, so the coroutine keeps its own copy while it is suspended at
    // the gate.
    QCoro::Task<ResponseModel<MaxWithdrawalResponse>> heldMaximum(double amount)
    {
        co_await qCoro(&maxGate, &Gate::opened);
        co_return ResponseModel<MaxWithdrawalResponse>::success(MaxWithdrawalResponse{amount});
    }
    QCoro::Task<ResponseModel<AnyModel>> generateWallet(QString, std::optional<QString>) override
    {
        return refused<AnyModel>();
    }
    QCoro::Task<ResponseModel<AnyModel>> estimateDust(QStringList) override { return refused<AnyModel>(); }
    QCoro::Task<ResponseModel<AnyModel>> orderDust(QStringList) override { return refused<AnyModel>(); }
};

// The network is one text with commas between the names: "eth,trx" makes a coin of two networks,
// where index 0 is eth and index 1 is trx. With 0.0001 as both the increment and the minimum, the
// amounts used in these tests, from 0.1 to 10, are whole multiples of the increment and above the
// minimum.
ConstantCoin coin(qint64 id, const char* code, const char* network, const char* name)
{
    ConstantCoin c;
    c.id = id;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(name);
    c.type = QStringLiteral("blockchain");
    c.network = QString::fromLatin1(network);
    c.incrementUnit = 0.0001;
    c.min = 0.0001;
    return c;
}

// A tag, where there is one, is written into the address as "address:tag". The creation time is
// fixed, so the data is the same on every run.
AddressBookAddress entry(const QString& label, const char* currency, const char* network, const QString& address)
{
    AddressBookAddress a;
    a.label = label;
    a.currency = QString::fromLatin1(currency);
    a.network = QString::fromLatin1(network);
    a.address = address;
    a.createdAt = QDateTime(QDate(2026, 12, 1), QTime(9, 30), Qt::UTC);
    return a;
}

// The page on the theme's background, as the wallet page shows it.
QQuickItem* loadScreen(ScreenGrabber& grabber, const char* name, QSize size)
{
    // The name is pasted in as a QML type, so it has to be one that the imported modules offer.
    // The rectangle becomes the root and the page its only child, stretched over it.
    QQuickItem* root = grabber.loadInline(QByteArray(R"(
        import QtQuick
        import Mirvex.Core
        import Mirvex.Wallet
        Rectangle {
            color: Theme.baseBackgroundColor
            )") + name + R"( { anchors.fill: parent }
        })",
                                          size);
    // Returns the page and not the rectangle around it. The result is null when the document did
    // not load or has no child, so callers check it first and print grabber.lastError(). They
    // reach the rectangle through parentItem() when the navigator needs an item.
    return root ? root->childItems().value(0) : nullptr;
}

} // namespace

// The deposit, withdrawal and address book pages on screen: the steps by id (a field survives the wallet's
// notifications), the withdraw button's tag rule, the held text from the stream's orders, and what each page
// shows in both themes.
class TestTransferScreens : public TestBase
{
    Q_OBJECT

    std::shared_ptr<BookService> m_service;
    // init replaces the service, the catalogue and the account for every test. The view models
    // hold the same objects, so a change made here, such as setPinned, reaches the pages.
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<MemorySettings> m_themeSettings;
    // Made once for the whole class, unlike the stores above. A theme chosen by one test would
    // carry over to the next if cleanup did not set it back.
    std::unique_ptr<ThemeProvider> m_theme;

    // These three look the view model up at every call and do not keep it: the provider list is
    // cleared between tests, and a stored pointer could outlive its object.
    WalletViewModel* wallet() { return ProviderList::instance().get<WalletViewModel>(); }
    AddressBookViewModel* book() { return ProviderList::instance().get<AddressBookViewModel>(); }
    HomeStreamViewModel* stream() { return ProviderList::instance().get<HomeStreamViewModel>(); }

    // Waits until the book has been read, so that the address labels can be checked straight
    // afterwards.
    void loadBook() { MIRVEX_AWAIT(loading, book()->getInitialData()); }

    // The withdrawal form of XRP on its network with an address.
    void fillXrp()
    {
        // A failed QVERIFY returns only from this helper and not from the test that called it; the
        // calling test goes on, though it is marked as failed.
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("xrp"), static_cast<int>(CoinOperationType::withdraw)));
        QCOMPARE(wallet()->selectedNetworkText(), QStringLiteral("xrp"));
        wallet()->assignAddress(QStringLiteral("rDemoAddress77"));
        // The tag is left empty on purpose of the callers: one checks that the button waits for
        // it, the other fills it in next.
        wallet()->assignAmount(QStringLiteral("5"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the one of the same name in TestBase, so the base setup runs only
        // because it is called here. The same holds for init and cleanup.
        TestBase::initTestCase();
        Responsive::instance()->setWindowSize(QSizeF(1280, 900));
        m_themeSettings = std::make_shared<MemorySettings>();
        m_theme = std::make_unique<ThemeProvider>(m_themeSettings);
        // The first call passes a kit parsed from an empty object. Later calls pass std::nullopt
        // and change only the theme's name.
        m_theme->setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        Theme::instance()->attach(m_theme.get());
    }
    void cleanupTestCase()
    {
        // Detached before the provider is destroyed, otherwise Theme would be left with a pointer
        // to a dead object.
        Theme::instance()->attach(nullptr);
        m_theme.reset();
    }
    void init()
    {
        TestBase::init();
        // The locator and the provider list are shared by the whole process, so both are emptied
        // here; a test would otherwise find the stores and view models of the one before it.
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_service = std::make_shared<BookService>();
        DI::locator().registerInstance<IWalletService>(m_service);
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // The order matters: the keyboard tests press Down three times and expect to land on the
        // third coin, XRP. A coin added before it changes those counts.
        constants.coins = {coin(1, "usdt", "eth,trx", "Tether"), coin(2, "btc", "btc", "Bitcoin"),
                           coin(3, "xrp", "xrp", "Ripple")};
        m_catalogue->setConstants(constants);
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        m_account = std::make_shared<AccountStore>();

        ProviderList& list = ProviderList::instance();
        list.clear();
        // Local copies for the factories to capture. Each factory then owns a share of the stores
        // and does not reach through this, whose fields the next init replaces.
        auto service = m_service;
        auto catalogue = m_catalogue;
        auto account = m_account;
        list.declare<WalletViewModel>([service, catalogue, account] {
            WalletViewModel::Dependencies deps;
            deps.service = service;
            deps.catalogue = catalogue;
            deps.account = account;
            deps.settings = std::make_shared<MemorySettings>();
            deps.nativeCurrency = QStringLiteral("USDT");
            return new WalletViewModel(GetUserResponse{}, deps);
        });
        list.declare<AddressBookViewModel>([service, catalogue] {
            return new AddressBookViewModel(AddressBookViewModel::Dependencies{service, catalogue});
        });
        list.declare<HomeStreamViewModel>([catalogue, account] {
            HomeStreamViewModel::Dependencies d;
            d.catalogue = catalogue;
            d.nativeCurrency = QStringLiteral("usdt");
            d.account = account;
            return new HomeStreamViewModel(d);
        });
    }
    void cleanup()
    {
        // The navigator's item belonged to a grabber that was local to the test and is gone by
        // now, so the pointer is dropped first. The view models go next, and the locator with the
        // services last.
        NavigationManager::instance()->setNavigator(nullptr);
        ProviderList::instance().clear();
        DI::locator().reset();
        // QTest runs cleanup after a failed check as well, so the next test starts in the dark
        // theme whatever happened in this one.
        m_theme->setTheme(std::nullopt, QStringLiteral("dark"));
        TestBase::cleanup();
    }

    void stepsByMethodAndCoin_data()
    {
        QTest::addColumn<QString>("coin");
        QTest::addColumn<bool>("email");
        QTest::addColumn<QStringList>("steps");
        // An e-mail withdrawal has no network and address steps; the e-mail step takes their
        // place. USDT has two networks but no tag step, while XRP has a tag step by either method.
        QTest::newRow("BTC by e-mail") << "btc" << true << QStringList{"method", "asset", "email", "amount"};
        QTest::newRow("XRP by e-mail: the tag before the amount")
            << "xrp" << true << QStringList{"method", "asset", "email", "tag", "amount"};
        QTest::newRow("XRP to an address")
            << "xrp" << false << QStringList{"method", "asset", "network", "address", "tag", "amount"};
        QTest::newRow("USDT to an address")
            << "usdt" << false << QStringList{"method", "asset", "network", "address", "amount"};
    }
    // The withdrawal page's steps as the wallet's form makes them.
    void stepsByMethodAndCoin()
    {
        QFETCH(QString, coin);
        QFETCH(bool, email);
        // The steps come from the wallet's form, so the stream and the last argument can both be
        // null here. heldTextFromOrders is the test that passes a stream.
        TransferScreenState state(wallet(), book(), nullptr, nullptr);
        state.setWithdraw(true);
        QVERIFY(wallet()->selectCoinByCode(coin, static_cast<int>(CoinOperationType::withdraw)));
        state.selectEmailMethod(email);
        // QTEST compares with the "steps" column of the current row by name, which is why that
        // column is not fetched above.
        QTEST(state.steps(), "steps");
    }

    // The wallet's own rule passes an XRP withdrawal without a tag; the button does not until the tag is typed or
    // "no tag" is confirmed.
    void withdrawButtonWaitsForTheTag()
    {
        TransferScreenState state(wallet(), book(), nullptr, nullptr);
        state.setWithdraw(true);
        // Both figures of the row are well above the 5 that fillXrp enters, so the balance cannot
        // be what holds the button back.
        wallet()->updateWalletData({{QStringLiteral("xrp"), 250.0, 240.0}}, {});
        fillXrp();
        // The two rules are checked side by side on the same form: the wallet's passes, while the
        // page's own, which also asks about the tag, does not.
        QVERIFY(wallet()->isActiveWithdraw());
        QVERIFY(!state.canWithdraw());
        QVERIFY(!state.activeSteps().contains(QStringLiteral("amount")));
        wallet()->assignTag(QStringLiteral("12345"));
        QVERIFY(state.canWithdraw());
        // The tag is emptied before "no tag" is confirmed; otherwise the typed tag alone would
        // keep the button on and the confirmation would prove nothing.
        wallet()->assignTag(QString());
        wallet()->setNoTag(true);
        QVERIFY(state.canWithdraw());
    }

    // A book entry picked for one network, or a new address typed under the drop-down, is forgotten with its address
    // when the network changes: an ERC20 address never stays hidden in the form of TRC20.
    void networkChangeForgetsThePickedAddress_data()
    {
        QTest::addColumn<int>("pick");
        // The number is a place in the address drop-down: 0 is the new-address item and 1 the
        // first saved entry of the chosen network.
        QTest::newRow("book entry") << 1;
        QTest::newRow("new address") << 0;
    }
    void networkChangeForgetsThePickedAddress()
    {
        QFETCH(int, pick);
        // One entry for each of the two USDT networks, so that a filter by network has something
        // to leave out.
        m_service->book = {entry(QStringLiteral("Cold"), "usdt", "eth", QStringLiteral("0xCold00000001")),
                           entry(QStringLiteral("Tron"), "usdt", "trx", QStringLiteral("TTron0000001"))};
        loadBook();
        wallet()->updateWalletData({{QStringLiteral("usdt"), 100.0, 100.0}}, {});
        TransferScreenState state(wallet(), book(), nullptr, nullptr);
        state.setWithdraw(true);
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("usdt"), static_cast<int>(CoinOperationType::withdraw)));
        state.selectNetworkAt(0);
        // With eth chosen the three labels are the new-address item, "Cold" and the address book
        // item. "Tron" belongs to trx and is not offered.
        QCOMPARE(state.addressLabels().size(), 3);
        state.pickAddress(pick);
        // The new-address item brings no address of its own, so this row has to type one to reach
        // the same ready form as the other.
        if (pick == 0)
            wallet()->assignAddress(QStringLiteral("0xTyped000001"));
        wallet()->assignAmount(QStringLiteral("10"));
        // Makes sure that the form was complete before the switch. Without this check the last one
        // could pass on a form that was never ready.
        QVERIFY(state.canWithdraw());
        // Index 1 is trx, the second name in "eth,trx". The typed amount is left alone; it is the
        // address, the picked index and the picked item that have to be cleared together.
        state.selectNetworkAt(1);
        QCOMPARE(wallet()->selectedNetworkText(), QStringLiteral("trx"));
        QCOMPARE(wallet()->addressText(), QString());
        QCOMPARE(state.addressIndex(), -1);
        QVERIFY(!wallet()->selectedAddressItem());
        // Nothing picked on the new network: the drop-down asks again, and nothing can go out yet.
        QVERIFY(!state.showAddressField());
        QVERIFY(!state.canWithdraw());
    }

    // "order" messages: total 1.5, available 1.2 and two open sells of BTC pairs give "2", the plural and exactly
    // 0.3; one order the singular; none no text at all.
    void heldTextFromOrders()
    {
        TransferScreenState state(wallet(), book(), stream(), nullptr);
        // A "partial" wallet message fills the stream's balances. The next line hands them to the
        // wallet view model itself, because init sets up no link between the two.
        stream()->handleFrame(
            QStringLiteral(R"({"topic":"wallet","action":"partial","data":{"btc_balance":1.5,"btc_available":1.2}})"));
        wallet()->updateWalletData(stream()->walletState()->data(), {});
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("btc"), static_cast<int>(CoinOperationType::deposit)));
        QVERIFY(state.hasWalletData());
        // 0.3 BTC is already held at this point, but the stream knows of no order yet, so no
        // sentence is shown.
        QCOMPARE(state.heldText(), QString());
        stream()->handleFrame(QStringLiteral(R"({"topic":"order","action":"partial","data":[
            {"id":"A","side":"sell","symbol":"btc-usdt","type":"limit","size":0.2,"filled":0,"price":60000,
             "status":"new","created_at":"2026-12-15T07:00:00Z"},
            {"id":"B","side":"sell","symbol":"btc-usdt","type":"limit","size":0.1,"filled":0,"price":61000,
             "status":"new","created_at":"2026-12-15T07:00:01Z"}]})"));
        // The number of orders comes from the stream's order list, while the amount in the text
        // agrees with both sources: 1.5 - 1.2 and 0.2 + 0.1 are each 0.3. Plain doubles would
        // leave a remainder, so the exact text checks that as well.
        QTRY_COMPARE(state.heldOrders(), 2);
        QCOMPARE(state.heldText(), QStringLiteral("2 open orders hold 0.3 BTC; the rest of your BTC is available."));
        // A second "partial" message replaces the list instead of adding to it: order B is not in
        // it, so the count falls from 2 to 1. The balances stay as they were, and only the
        // singular wording is compared.
        stream()->handleFrame(QStringLiteral(R"({"topic":"order","action":"partial","data":[
            {"id":"A","side":"sell","symbol":"btc-usdt","type":"limit","size":0.2,"filled":0,"price":60000,
             "status":"new","created_at":"2026-12-15T07:00:00Z"}]})"));
        QTRY_COMPARE(state.heldOrders(), 1);
        QVERIFY(state.heldText().startsWith(QStringLiteral("1 open order hold")));
    }

    // A wallet notification (the stream's balances, another field) shows or hides steps but keeps the address
    // field itself: the same item, still focused, the cursor where it was.
    void addressFieldSurvivesNotifications()
    {
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "WithdrawCoinScreen", {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("usdt"), static_cast<int>(CoinOperationType::withdraw)));
        wallet()->selectNetwork(QStringLiteral("eth"));
        QQuickItem* field = nullptr;
        // The lookup is repeated on every poll, since the field may appear only after the network
        // is chosen. The null check comes first, so that isVisible is never called on a missing
        // item.
        QTRY_VERIFY((field = findItem(root, QStringLiteral("addressField"))) && field->isVisible());
        // An item gets active focus only in an active window, so the window is asked first and the
        // focus is then polled.
        grabber.window()->requestActivate();
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        typeKeys(grabber.window(), QStringLiteral("0xab"));
        QTRY_COMPARE(wallet()->addressText(), QStringLiteral("0xab"));
        // Puts the cursor between "0x" and "ab". Text typed next lands in the middle, which shows
        // whether the cursor was kept: "cd" gives "0xcdab", and a cursor thrown to the end would
        // give "0xabcd".
        field->setProperty("cursorPosition", 2);
        // The amount step turns active, the balances change: the page is notified twice.
        typeKeys(grabber.window(), QStringLiteral("cd"));
        QTRY_COMPARE(wallet()->addressText(), QStringLiteral("0xcdab"));
        wallet()->updateWalletData({{QStringLiteral("usdt"), 10.0, 8.0}}, {});
        // Compares the pointers. A field that was rebuilt with the same name and text would look
        // alike but be another item, and would have lost focus and cursor.
        QCOMPARE(findItem(root, QStringLiteral("addressField")), field);
        QVERIFY(field->hasActiveFocus());
        // The cursor was at 2 and two letters were typed, so it stands at 4; the balance update
        // must not move it.
        QCOMPARE(field->property("cursorPosition").toInt(), 4);
        QVERIFY(findItem(root, QStringLiteral("step_amount"))->isVisible());
    }

    // Shared rows for the tests that run once in each theme; their own _data slots call it. QTest
    // does not run a slot whose name ends in _data as a test. The row is called "light", but the
    // theme's own name is "white".
    void screens_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("white");
    }
    // The withdrawal stepper with a picked book entry of XRP: the entry's two lines (address, then its tag), the
    // address and tag taken from the entry's data.
    void withdrawWithBookEntry_data() { screens_data(); }
    void withdrawWithBookEntry()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        // The label holds ": " and the address holds a tag, so a page that took the address from
        // the displayed text would cut it in the wrong place.
        m_service->book = {entry(QStringLiteral("Cold: store"), "xrp", "xrp", QStringLiteral("rDemoAddress77:12345")),
                           entry(QStringLiteral("Friend"), "xrp", "xrp", QStringLiteral("rFriend0001"))};
        loadBook();
        wallet()->updateWalletData({{QStringLiteral("xrp"), 250.0, 240.0}}, {});
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "WithdrawCoinScreen", {1280, 1100});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("xrp"), static_cast<int>(CoinOperationType::withdraw)));
        // The page offers its TransferScreenState as the property "flow". Working on that object
        // tests the state the page shows and not a second one made beside it.
        auto* state = root->property("flow").value<TransferScreenState*>();
        QVERIFY(state);
        // Four labels: the new-address item, the two saved entries and the address book item. The
        // first saved entry is therefore at index 1.
        QTRY_COMPARE(state->addressLabels().size(), 4);
        // A label with ": " in it must not decide where the funds go.
        state->pickAddress(1);
        QCOMPARE(wallet()->addressText(), QStringLiteral("rDemoAddress77"));
        QCOMPARE(wallet()->tagText(), QStringLiteral("12345"));
        QVERIFY(state->addressLabels().at(1).contains(QLatin1Char('\n')));
        wallet()->assignAmount(QStringLiteral("10"));
        QTRY_VERIFY(findItem(root, QStringLiteral("withdrawButton"))->isEnabled());
        // The field for typing belongs to the new-address item; with a saved entry picked it has
        // to be hidden.
        QVERIFY(!findItem(root, QStringLiteral("addressField"))->isVisible());
        // The theme is part of the picture's name, so the two rows do not overwrite each other.
        QVERIFY(!grabber.grab(QStringLiteral("withdraw_stepper_book_entry_") + theme).isEmpty());
    }

    // The withdrawal form in both right-to-left scripts, German and Japanese, in both themes.
    void everyScript_data() { LanguageFixture::screens_data(); }
    void everyScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        LanguageFixture languages(storeDir());
        // The optional is dereferenced without a check, so each row has to carry a language name
        // that fromName knows.
        QVERIFY(languages.use(*LanguagesHelpers::fromName(language)));
        m_theme->setTheme(std::nullopt, theme);
        // The balances come before fillXrp, whose amount of 5 is measured against them when the
        // button is enabled.
        wallet()->updateWalletData({{QStringLiteral("xrp"), 250.0, 240.0}}, {});
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "WithdrawCoinScreen", {1280, 1100});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        fillXrp();
        wallet()->assignTag(QStringLiteral("12345"));
        QTRY_VERIFY(findItem(root, QStringLiteral("withdrawButton"))->isEnabled());
        // The "no tag" box stands beside its words, on their right in a mirrored screen, never over them.
        QQuickItem* box = findItem(root, QStringLiteral("noTagBox"));
        QVERIFY(box);
        // The indicator and the content item are the two painted parts of the check box. Their
        // positions are read apart, since the box's own rectangle covers both.
        auto* indicator = box->property("indicator").value<QQuickItem*>();
        auto* label = box->property("contentItem").value<QQuickItem*>();
        QVERIFY(indicator && label);
        // The label can be wider than its words, and its padding may lie under the mark. Comparing
        // whole items would then report an overlap that nobody sees, so the painted width is used.
        const qreal wordsWidth = label->property("contentWidth").toReal();
        // The effective alignment takes mirroring into account, so it also tells on which side the
        // words start in a right-to-left language.
        const bool alignedRight = label->property("effectiveHorizontalAlignment").toInt() == Qt::AlignRight;
        // Right-aligned words end at the right padding: a label 200 wide with a padding of 10 and
        // words of 120 has them start at 200 - 10 - 120 = 70. Otherwise they start right after the
        // left padding.
        const qreal wordsX = alignedRight ? label->width() - label->property("rightPadding").toReal() - wordsWidth
                                          : label->property("leftPadding").toReal();
        // Both rectangles are mapped to the scene, because coordinates inside the label and inside
        // the indicator cannot be compared directly.
        const QRectF words = label->mapRectToScene(QRectF(wordsX, 0, wordsWidth, label->height()));
        const QRectF mark = indicator->mapRectToScene(QRectF(0, 0, indicator->width(), indicator->height()));
        // Edges that merely touch do not count as intersecting. On failure the message gives the
        // left and right edges of both, enough to see which side went wrong.
        QVERIFY2(!words.intersects(mark), qPrintable(QStringLiteral("box %1..%2, words %3..%4")
                                                         .arg(mark.left())
                                                         .arg(mark.right())
                                                         .arg(words.left())
                                                         .arg(words.right())));
        QVERIFY(!grabber.grab(QStringLiteral("script_withdraw_%1_%2").arg(language, theme)).isEmpty());
    }

    // The deposit page of BTC with the user's address: the address, its QR button and the copy button.
    void depositWithAddress_data() { screens_data(); }
    void depositWithAddress()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        // Built from JSON, so the address goes through the same parsing as any other
        // WalletCurrencyData made from an object.
        const WalletCurrencyData address = WalletCurrencyData::fromJson(
            json::parse(R"({"currency":"btc","network":"btc","address":"bc1qdemo0address7x9"})").as_object());
        wallet()->updateWalletData({{QStringLiteral("btc"), 0.5, 0.5}}, {address});
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "DepositCoinScreen", {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("btc"), static_cast<int>(CoinOperationType::deposit)));
        QTRY_VERIFY(findItem(root, QStringLiteral("depositAddressQr"))->isVisible());
        QCOMPARE(findItem(root, QStringLiteral("depositAddressText"))->property("text").toString(),
                 QStringLiteral("bc1qdemo0address7x9"));
        // BTC has no tag and its address already exists, so neither the tag step nor the button
        // for generating an address may show.
        QVERIFY(!findItem(root, QStringLiteral("step_tag"))->isVisible());
        QVERIFY(!findItem(root, QStringLiteral("generateButton"))->isVisible());
        QVERIFY(!grabber.grab(QStringLiteral("deposit_address_qr_") + theme).isEmpty());
    }

    // 45 entries: the first page of 20 with "1 / 3"; the add link opens the wizard, which needs coin, network and
    // an address before "next".
    void addressBookWithWizard_data() { screens_data(); }
    void addressBookWithWizard()
    {
        QFETCH(QString, theme);
        m_theme->setTheme(std::nullopt, theme);
        // Every third entry is XRP with a tag, such as "rEntry3:1003" for i = 3, and the others
        // are USDT on eth: 15 and 30 entries. At 20 to a page, 45 entries need three pages, the
        // last one holding 5.
        for (int i = 0; i < 45; ++i)
            m_service->book.append(entry(QStringLiteral("Entry %1").arg(i + 1), i % 3 == 0 ? "xrp" : "usdt",
                                         i % 3 == 0 ? "xrp" : "eth",
                                         i % 3 == 0 ? QStringLiteral("rEntry%1:%2").arg(i).arg(1000 + i)
                                                    : QStringLiteral("0x4f1c2b3a5d6e7f%1").arg(i)));
        loadBook();
        // The dialogs have to be registered before the builder is asked for and before the add
        // link's action runs.
        registerDialogs(DI::locator());
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "AddressesScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The rectangle around the page serves as the navigator's item, so that a dialog has a
        // window to open in.
        NavigationManager::instance()->setNavigator(root->parentItem());
        QTRY_COMPARE(findItem(root, QStringLiteral("pageText"))->property("text").toString(), QStringLiteral("1 / 3"));
        QVERIFY(!findItem(root, QStringLiteral("previousPage"))->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("address_book_page_") + theme).isEmpty());

        AddressBookActions::addAddress();
        // The interface does not offer what the test needs; the cast to DialogBuilder gives access
        // to topRoute, the dialog on top.
        auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        QTRY_VERIFY(builder->topRoute());
        QQuickItem* next = nullptr;
        QTRY_VERIFY((next = builder->topRoute()->findChild<QQuickItem*>(QStringLiteral("nextAction"))));
        // Nothing is chosen yet, so "next" has to be off; it is checked here and again after the
        // fields are filled, so that an always enabled action cannot pass.
        QVERIFY(!next->isEnabled());
        QVERIFY(book()->selectCoinByCode(QStringLiteral("xrp")));
        book()->assignAddress(QStringLiteral("rNewEntry55"));
        book()->assignTag(QStringLiteral("777"));
        QTRY_VERIFY(next->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("address_book_wizard_") + theme).isEmpty());
        // Closes the wizard without "next". The check that the top route is null comes before the
        // one on the form, since the form is forgotten as part of leaving.
        builder->topRoute()->dismiss();
        QTRY_VERIFY(!builder->topRoute());
        // Left without "next": the half-made entry is forgotten.
        QTRY_COMPARE(book()->newCoinCode(), QString());
    }

    // The keys that count as a press. Return is the key of the main block and Enter that of the
    // number pad; Qt reports them as two different keys, so a control has to handle both. They are
    // stored as int and cast back to Qt::Key by the tests.
    void pressKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // With the keyboard alone: Tab to the coin, arrow to XRP, Tab to the address drop-down, arrow to the saved
    // entry, Tab to the amount and type it, Tab to the button and press it: the review opens with the entry's
    // address and tag. Every stop on the way shows its focus.
    void withdrawWithKeyboardAlone_data() { pressKeys_data(); }
    void withdrawWithKeyboardAlone()
    {
        QFETCH(int, key);
        m_service->book = {entry(QStringLiteral("Cold"), "xrp", "xrp", QStringLiteral("rDemoAddress77:12345"))};
        loadBook();
        wallet()->updateWalletData({{QStringLiteral("xrp"), 250.0, 240.0}}, {});
        registerDialogs(DI::locator());
        // The review dialog works through an IWithdrawReviewOwner taken from the locator, so the
        // owner is registered before the button is pressed.
        auto owner = std::make_shared<WalletDialogOwner>();
        DI::locator().registerInstance<IWithdrawReviewOwner>(owner);
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "WithdrawCoinScreen", {1280, 1100});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        // Presses Tab until the named item has the focus, at most 30 times, so an item outside the
        // Tab order makes the check fail and not hang. A name that is not found gives false as
        // well.
        const auto tabTo = [&](const char* name) {
            QQuickItem* target = findItem(root, QLatin1String(name));
            for (int i = 0; i < 30 && target && !target->hasActiveFocus(); ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            return target && target->hasActiveFocus();
        };
        // No coin is chosen at first, so the first Down goes to the first coin in the list and the
        // third one to XRP.
        QVERIFY(tabTo("coinChoiceBox"));
        // Tether, Bitcoin, Ripple.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(wallet()->selectedCoinCode().toUpper(), QStringLiteral("XRP"));
        QVERIFY(tabTo("addressChoiceBox"));
        // The new-address item, then the saved entry.
        QQuickItem* box = findItem(root, QStringLiteral("addressChoiceBox"));
        // Nothing is picked yet, and the box does not pretend otherwise.
        QTRY_COMPARE(box->property("currentIndex").toInt(), -1);
        // From index -1 the first press goes to 0, the new-address item, and the second to 1, the
        // saved entry. The address and tag then come from that entry.
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(wallet()->addressText(), QStringLiteral("rDemoAddress77"));
        QCOMPARE(wallet()->tagText(), QStringLiteral("12345"));
        QVERIFY(tabTo("amountField"));
        typeKeys(window, QStringLiteral("10"));
        QTRY_COMPARE(wallet()->amountText(), QStringLiteral("10"));
        QVERIFY(tabTo("withdrawButton"));
        // The same press is tried with each key of the row. The dialog has to open from the
        // focused button, since no mouse event is sent in this test.
        QTest::keyClick(window, Qt::Key(key));
        auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        QTRY_VERIFY(builder->topRoute());
        // A route on top could be any dialog; the confirm action inside it shows that it is the
        // review.
        QTRY_VERIFY(builder->topRoute()->findChild<QQuickItem*>(QStringLiteral("confirmAction")));
        QVERIFY(!grabber.grab(QStringLiteral("withdraw_keyboard_review")).isEmpty());
        // The review is closed without confirming, and the button has to be usable again
        // afterwards.
        builder->topRoute()->dismiss();
        QTRY_VERIFY(findItem(root, QStringLiteral("withdrawButton"))->isEnabled());
    }

    // A pinned coin's chip, reached by Tab, picks its coin on each of the pressing keys.
    // By keyboard: MAX pressed with 0.1 typed and the maximum slow. Withdraw is off and out of the Tab order until the
    // maximum has landed; then the review shows the maximum.
    void withdrawWaitsForTheMaximumByKeyboard()
    {
        wallet()->updateWalletData({{QStringLiteral("btc"), 1.0, 1.0}}, {});
        // Set before MAX is pressed, because the service reads it when the request is made.
        // Without it the service would refuse at once and there would be nothing to wait for.
        m_service->maxAmount = 0.75;
        registerDialogs(DI::locator());
        auto owner = std::make_shared<WalletDialogOwner>();
        DI::locator().registerInstance<IWithdrawReviewOwner>(owner);
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "WithdrawCoinScreen", {1280, 1100});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("btc"), static_cast<int>(CoinOperationType::withdraw)));
        wallet()->assignAddress(QStringLiteral("bc1qdemo0address7x9"));
        wallet()->assignAmount(QStringLiteral("0.1"));
        QQuickItem* button = findItem(root, QStringLiteral("withdrawButton"));
        // The form is ready with 0.1, so the button going off later can only come from the running
        // request for the maximum.
        QTRY_VERIFY(button->isEnabled());
        QQuickItem* max = findItem(root, QStringLiteral("maxLink"));
        // Walks the focus forward with Tab, with a limit so that an unreachable link ends in a
        // failed check.
        for (int i = 0; i < 30 && !max->hasActiveFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(max->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        // Seeing the loading state first makes sure that the request is under way; the gate's
        // signal would be lost if it were sent before anyone waited.
        QTRY_VERIFY(wallet()->isMaxLoading());
        QTRY_VERIFY(!button->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("withdraw_max_loading")).isEmpty());
        // Lets the held answer through: 0.75 replaces the typed 0.1, and only then may the button
        // come back.
        Q_EMIT m_service->maxGate.opened();
        QTRY_COMPARE(wallet()->amountText(), QStringLiteral("0.75"));
        QTRY_VERIFY(button->isEnabled());
        // Tab is used again from the MAX link, which shows that the button has returned to the Tab
        // order and not only to the enabled state.
        for (int i = 0; i < 30 && !button->hasActiveFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        QTRY_VERIFY(builder->topRoute());
        QQuickItem* total = nullptr;
        QTRY_VERIFY((total = builder->topRoute()->findChild<QQuickItem*>(QStringLiteral("totalText"))));
        // Only the beginning is compared, since the text may carry more after the number. 0.1 here
        // would mean that the review took the amount typed before the maximum arrived.
        QVERIFY(total->property("text").toString().startsWith(QLatin1String("0.75")));
        QVERIFY(!grabber.grab(QStringLiteral("withdraw_max_review")).isEmpty());
        builder->topRoute()->dismiss();
        QTRY_VERIFY(button->isEnabled());
    }

    void pinnedChipByKeyboard_data() { pressKeys_data(); }
    void pinnedChipByKeyboard()
    {
        QFETCH(int, key);
        // Pinned before the page is loaded, so the chips are there from the start; each is found
        // by "chip_" and the coin's code in capitals.
        m_catalogue->setPinned({}, {QStringLiteral("btc"), QStringLiteral("xrp")});
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "WithdrawCoinScreen", {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        QQuickItem* chip = nullptr;
        QTRY_VERIFY((chip = findItem(root, QStringLiteral("chip_XRP"))));
        for (int i = 0; i < 30 && !chip->hasActiveFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        // The loop may have ended at its limit, so the focus is checked before the key is sent;
        // otherwise the press could land on another control and blur the cause of a failure.
        QVERIFY(chip->hasActiveFocus());
        QTest::keyClick(window, Qt::Key(key));
        QTRY_COMPARE(wallet()->selectedCoinCode().toUpper(), QStringLiteral("XRP"));
    }

    // The tag warning opens once per coin and network chosen: the page that opens on XRP with its deposit address
    // shows it, picking XRP again in the coin menu does not, another coin and back to XRP does.
    void tagWarningOncePerChoice()
    {
        // The deposit address is stored as "address:tag"; its tag is what the warning is about.
        const WalletCurrencyData address = WalletCurrencyData::fromJson(
            json::parse(R"({"currency":"xrp","network":"xrp","address":"rDeposit55:4242"})").as_object());
        wallet()->updateWalletData({{QStringLiteral("xrp"), 250.0, 240.0}}, {address});
        registerDialogs(DI::locator());
        QVERIFY(wallet()->selectCoinByCode(QStringLiteral("xrp"), static_cast<int>(CoinOperationType::deposit)));
        // The page comes once dialogs have a window to open in.
        ScreenGrabber grabber;
        // The page sits in an inactive Loader, so the window exists while the page does not. The
        // navigator gets its item first and the loader is switched on after that, because the page
        // opens the warning as soon as it is made.
        QQuickItem* frame = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Wallet
            Rectangle {
                color: "black"
                Loader { objectName: "pageLoader"; anchors.fill: parent; active: false; sourceComponent: DepositCoinScreen {} }
            })",
                                               {1280, 900});
        QVERIFY2(frame, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(frame);
        QQuickItem* loader = findItem(frame, QStringLiteral("pageLoader"));
        loader->setProperty("active", true);
        QQuickItem* root = loader->property("item").value<QQuickItem*>();
        QVERIFY(root);
        auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        // XRP was selected before the page existed, so this first warning comes from opening the
        // page and not from a choice made on it.
        QTRY_COMPARE(builder->openDialogs(), 1);
        QVERIFY(builder->topRoute()->findChild<QQuickItem*>(QStringLiteral("tagWarningDialog")));
        auto* state = root->property("flow").value<TransferScreenState*>();
        const int xrp = state->coinIndexOf(QStringLiteral("xrp"));
        // Picks the coin that is already chosen. The count has to stay at 1, or every visit to the
        // coin menu would open the warning again.
        state->selectCoinAt(xrp);
        QCOMPARE(builder->openDialogs(), 1);
        state->selectCoinAt(state->coinIndexOf(QStringLiteral("btc")));
        QCOMPARE(builder->openDialogs(), 1);
        // The first warning is never closed in this test, so the new one adds to it and the count
        // of open dialogs becomes 2. The visit to BTC in between is what makes this a new choice.
        state->selectCoinAt(xrp);
        QCOMPARE(builder->openDialogs(), 2);
    }

    // "SCAN" in the add wizard, with the keyboard: the scanner shows in the wizard with its back button focused
    // and no other action; a code read fills the wizard's address and tag through the scan rules (trimmed, no
    // white space) and the form comes back with the focus on "SCAN". Back alone changes nothing.
    void wizardScanFillsTheWizard()
    {
        registerDialogs(DI::locator());
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "AddressesScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        AddressBookActions::addAddress();
        auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        QTRY_VERIFY(builder->topRoute());
        QVERIFY(book()->selectCoinByCode(QStringLiteral("xrp")));
        // Kept to compare with at the end: the scanner works inside this route, so the same route
        // has to be on top throughout.
        DialogRoute* wizard = builder->topRoute();
        QQuickItem* scan = nullptr;
        QTRY_VERIFY((scan = wizard->findChild<QQuickItem*>(QStringLiteral("bookScanLink"))) && scan->isVisible());
        // The focus is set with a Tab reason, as if the user had arrived by keyboard, and Space
        // then presses the link. It is used twice, once for going back and once for scanning.
        const auto open = [&] {
            scan->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Space);
        };
        // Looked up afresh on every call, because the scanner's items exist only while it is
        // shown. Null therefore means that the scanner is closed, and the polls below use it that
        // way.
        const auto scannerBack = [&] { return wizard->findChild<QQuickItem*>(QStringLiteral("backButton")); };
        open();
        QTRY_VERIFY(scannerBack() && scannerBack()->hasActiveFocus());
        // The wizard's own actions have to be hidden while scanning, so that Back is the one way
        // out and "next" cannot be pressed behind the scanner.
        QVERIFY(!wizard->findChild<QQuickItem*>(QStringLiteral("nextAction"))->isVisible());
        QVERIFY(!wizard->findChild<QQuickItem*>(QStringLiteral("backAction"))->isVisible());
        // Depends on the machine: the message is expected only where no camera is found, and the
        // rest of the test runs in both cases.
        if (!ScanQrReader::hasCamera())
            QVERIFY(wizard->findChild<QQuickItem*>(QStringLiteral("noCameraText"))->isVisible());
        m_theme->setTheme(std::nullopt, QStringLiteral("white"));
        QVERIFY(!grabber.grab(QStringLiteral("address_book_wizard_scanner")).isEmpty());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!scannerBack());
        QTRY_VERIFY(scan->hasActiveFocus());
        // Going back must leave the form as it was, here still empty.
        QCOMPARE(book()->newAddressText(), QString());
        m_theme->setTheme(std::nullopt, QStringLiteral("dark"));

        open();
        QTRY_VERIFY(scannerBack());
        // The test feeds the reader through its own video sink, so no camera is needed: a frame
        // set on the sink reaches the reader as a camera's frame would.
        auto* sink = qobject_cast<QVideoSink*>(
            wizard->findChild<QObject*>(QStringLiteral("scanQrReader"))->property("videoSink").value<QObject*>());
        QVERIFY(sink);
        // ARGB32 keeps each pixel as one 32-bit number, which lies in memory as blue, green, red,
        // alpha on a little-endian machine. That is the order of Format_BGRA8888 below, so rows
        // can be copied without converting them. The text has white space on purpose: the rules
        // have to turn it into "rScanned77" and "4242".
        const QImage code = qrImage(" rScanned 77:4242\n").convertToFormat(QImage::Format_ARGB32);
        QVideoFrame frame(QVideoFrameFormat(code.size(), QVideoFrameFormat::Format_BGRA8888));
        // The frame's memory can be written only while it is mapped, and it is unmapped again
        // before the sink gets it.
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        // Copied row by row, since a row of the frame may be longer than the picture's because of
        // padding. Each row has four bytes to a pixel, so a picture 200 wide copies 800 bytes and
        // leaves the padding alone.
        for (int y = 0; y < code.height(); ++y)
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), code.constScanLine(y), code.width() * 4);
        frame.unmap();
        sink->setVideoFrame(frame);
        // Reading the frame takes time, so the address is polled. The tag is compared at once
        // after it, which needs both to be filled in the same step.
        QTRY_COMPARE(book()->newAddressText(), QStringLiteral("rScanned77"));
        QCOMPARE(book()->newTagText(), QStringLiteral("4242"));
        QTRY_VERIFY(!scannerBack());
        QTRY_VERIFY(scan->hasActiveFocus());
        // Checks the visible field as well as the view model: the form has to show the scanned
        // address once it comes back.
        QCOMPARE(wizard->findChild<QQuickItem*>(QStringLiteral("bookAddress"))->property("text").toString(),
                 QStringLiteral("rScanned77"));
        QVERIFY(builder->topRoute() == wizard);
        QVERIFY(!grabber.grab(QStringLiteral("address_book_wizard_scanned")).isEmpty());
    }

    // The add wizard with the keyboard alone: opened from the page's link, the coin box holds the focus; the coin
    // and the address are chosen and typed, "next" is pressed, and the label step's field holds the focus and
    // takes the typing; Tab goes on from there, not back to the close mark.
    void wizardFocusByKeyboard()
    {
        registerDialogs(DI::locator());
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "AddressesScreen", {1280, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        NavigationManager::instance()->setNavigator(root->parentItem());
        QQuickWindow* window = grabber.window();
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window, 30000));
        // Takes the item itself, since some targets are found inside a dialog and some on the
        // page. It stops after 30 presses and gives false for a null item.
        const auto tabTo = [&](QQuickItem* target) {
            for (int i = 0; i < 30 && target && !target->hasActiveFocus(); ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            return target && target->hasActiveFocus();
        };
        QQuickItem* link = nullptr;
        QTRY_VERIFY((link = findItem(root, QStringLiteral("addAddressLink"))));
        QVERIFY(tabTo(link));
        QTest::keyClick(window, Qt::Key_Return);
        auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::getI<IDialogBuilder>());
        QTRY_VERIFY(builder->topRoute());
        DialogRoute* wizard = builder->topRoute();
        QQuickItem* coinBox = nullptr;
        QTRY_VERIFY((coinBox = wizard->findChild<QQuickItem*>(QStringLiteral("bookCoinBox"))));
        // Nobody moves the focus here: the wizard has to give it to the coin box on opening, and
        // the arrow keys below work only if it did.
        QTRY_VERIFY(coinBox->hasActiveFocus());
        // Tether, Bitcoin, Ripple.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(book()->newCoinCode().toUpper(), QStringLiteral("XRP"));
        QQuickItem* address = nullptr;
        // The address field is found in the wizard but may be hidden until a coin is chosen, so
        // the poll waits for both.
        QTRY_VERIFY((address = wizard->findChild<QQuickItem*>(QStringLiteral("bookAddress"))) && address->isVisible());
        QVERIFY(tabTo(address));
        typeKeys(window, QStringLiteral("rNewEntry55"));
        QTRY_COMPARE(book()->newAddressText(), QStringLiteral("rNewEntry55"));
        QQuickItem* next = wizard->findChild<QQuickItem*>(QStringLiteral("nextAction"));
        QTRY_VERIFY(next->isEnabled());
        // "nextAction" wraps a button, and it is the inner one that takes the focus and the key
        // press.
        QVERIFY(tabTo(next->property("actionButton").value<QQuickItem*>()));
        QTest::keyClick(window, Qt::Key_Return);
        // The label step is a route of its own. The top route may be null for a moment while one
        // replaces the other, so it is tested before the comparison.
        QTRY_VERIFY(builder->topRoute() && builder->topRoute() != wizard);
        QQuickItem* label = nullptr;
        QTRY_VERIFY((label = builder->topRoute()->findChild<QQuickItem*>(QStringLiteral("labelField"))));
        QTRY_VERIFY(label->hasActiveFocus());
        // Typed straight away without any Tab or click, so the text arrives only if the field
        // really holds the focus.
        typeKeys(window, QStringLiteral("Cold"));
        QTRY_COMPARE(book()->newLabelText(), QStringLiteral("Cold"));
        QTest::keyClick(window, Qt::Key_Tab);
        // The mark may be absent, and the check below allows for that. What must hold is that Tab
        // leaves the label field and does not land on the mark.
        QQuickItem* mark = builder->topRoute()->findChild<QQuickItem*>(QStringLiteral("closeMark"));
        QVERIFY(window->activeFocusItem() && window->activeFocusItem() != label);
        QVERIFY(!mark || !mark->hasActiveFocus());
    }

    // Without a camera the scanner page says so and its only control is the way back.
    void scannerWithoutCamera()
    {
        ScreenGrabber grabber;
        QQuickItem* root = loadScreen(grabber, "ScanQrScreen", {800, 600});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Loading the page is checked on every machine; only the part about the missing camera is
        // skipped where there is one.
        if (ScanQrReader::hasCamera())
            QSKIP("this machine has a camera");
        QVERIFY(findItem(root, QStringLiteral("noCameraText"))->isVisible());
        QVERIFY(findItem(root, QStringLiteral("backButton"))->isVisible());
    }
};

// Both Gate and the test class use Q_OBJECT inside this .cpp file, so the .moc include has to come
// after them. Gate sits in an unnamed namespace, and its generated code can reach it only from
// this same translation unit.
MIRVEX_TEST(TestTransferScreens)
#include "tst_transfer_screens.moc"
