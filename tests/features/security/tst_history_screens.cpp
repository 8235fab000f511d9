/*
 * Checks what the history, session, login and fees screens show, at two levels. The first test
 * class feeds JSON records straight to the row builders and compares the finished cell texts, with
 * no exchange. The second loads the QML screens against a simulated exchange started once for the
 * class, drives them by key, mouse or state object, and reads back items, rows and call counts.
 * Both take coins, pairs and limits from one demo catalogue, so changing a value there shifts
 * expected texts in several tests. In the second class the stores go into the locator before the
 * history feature is registered, and a test loads its screen after that.
 */
#include "core/widgets/dialog/dialog_fixture.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "security_fixture.h"
#include "test_registry.h"

#include "core/providers/provider_list.h"
#include "features/history/fees_limits/fees_limits_rows.h"
#include "features/history/history_registration.h"
#include "features/history/view/history_rows.h"
#include "features/history/view/history_screen_state.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"

#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

namespace mirvex::test {

namespace history_screens {

// The text must hold a JSON object at its top level, since as_object() is called on the result
// without a check.
json::object parseObject(const char* text)
{
    return json::parse(text).as_object();
}

ConstantCoin coinOf(const char* json)
{
    return ConstantCoin::fromJson(parseObject(json));
}

// The catalogue the history and fees screens read: three coins, two pairs, a tier's limits.
GetConstantsResponse demoCatalogue()
{
    // The entries differ on purpose. usdt has a fee per network, with the trx value given as text
    // and without a symbol; btc has a single fee and eth none. xrp may not be withdrawn and has a
    // limit of its own, while the usdt limit carries the limit currency "default", which makes it
    // the collective one. No pair uses xrp.
    return GetConstantsResponse::fromJson(parseObject(R"({
        "coins": {
            "btc": {"code": "btc", "fullname": "Bitcoin", "display_name": "BTC", "allow_withdrawal": true,
                    "withdrawal_fee": 0.0005, "logo": "coin-icons/ape-logo-01.svg"},
            "eth": {"code": "eth", "fullname": "Ethereum", "display_name": "ETH", "allow_withdrawal": true,
                    "network": "eth"},
            "usdt": {"code": "usdt", "fullname": "Tether", "display_name": "USDT", "allow_withdrawal": true,
                     "logo": "coin-icons/cosmos-atom-logo-01.svg",
                     "withdrawal_fees": {"eth": {"value": 5, "symbol": "usdt"}, "trx": {"value": "1"}}},
            "xrp": {"code": "xrp", "fullname": "Ripple", "display_name": "XRP", "allow_withdrawal": false}
        },
        "pairs": {"btc-usdt": {"code": "btc-usdt", "name": "btc-usdt"}, "eth-usdt": {"code": "eth-usdt", "name": "eth-usdt"}},
        "transactionLimits": [
            {"tier": 1, "amount": -1, "monthly_amount": 0, "currency": "xrp", "limit_currency": "xrp", "type": "withdrawal"},
            {"tier": 1, "amount": 5000, "monthly_amount": 100000, "currency": "usdt", "limit_currency": "default", "type": "withdrawal"}
        ]
    })"));
}

// Catches what the system browser would be asked to open.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were asked for, so a test can check both that nothing was opened
    // and how many were.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by its name, "open", with the address as argument. It therefore
    // has to stay a slot taking one QUrl, and renaming it means changing the setUrlHandler call
    // too.
    void open(const QUrl& url) { opened << url; }
};

// A data row's cells as the view reads them.
QString cellOf(const QVariant& row, const char* key)
{
    // A key the row lacks gives an invalid QVariant and so an empty string. Comparing with an
    // empty text therefore cannot tell a missing cell from an empty one.
    return row.toMap().value(QLatin1String(key)).toString();
}

// The QML text element an item draws, for its format.
QQuickItem* innerText(QQuickItem* item)
{
    // Looks at direct children only, not deeper. The class name is compared by its start because
    // the QML engine may append a suffix to it for types extended in QML. The result is null when
    // no child matches.
    for (QQuickItem* child : item->childItems()) {
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("QQuickText")))
            return child;
    }
    return nullptr;
}

// The first shown item of that name (the header row holds hidden ones of the same names).
QQuickItem* shown(QQuickItem* root, const char* name)
{
    // Searches depth first and tests the item itself before its children. isVisible() also takes
    // hidden parents into account, so an item inside a collapsed row is passed over even if its
    // own flag is set.
    if (root->objectName() == QLatin1String(name) && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = shown(child, name))
            return found;
    }
    return nullptr;
}

} // namespace history_screens

using namespace history_screens;

// What the rows of the account lists and the fees page read, from the records: no exchange needed.
class TestHistoryRowTexts : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void loginRows_data()
    {
        // Qt Test pairs this function with loginRows by name and runs that test once per row,
        // filling the columns by the names given here.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("attempts");
        QTest::addColumn<QString>("country");
        QTest::newRow("two failed") << R"({"attempt": 2, "country": "DE"})"
                                    << "Failed login: 2x"
                                    << "🇩🇪Germany";
        QTest::newRow("none failed") << R"({"attempt": 0})"
                                     << "✓ Success"
                                     << "-";
        // The country is the four-letter text "null", not a JSON null, and it must still read as a
        // missing value. A record without an attempt count is shown as a success, like a count of
        // 0.
        QTest::newRow("no count") << R"({"country": "null"})"
                                  << "✓ Success"
                                  << "-";
        // For a known code the cell is the flag followed by the name. With no entry, the code
        // takes the place of both, so "ZZ" reads "ZZZZ".
        QTest::newRow("code the table lacks") << R"({"attempt": 1, "country": "ZZ"})"
                                              << "Failed login: 1x"
                                              << "ZZZZ";
    }
    void loginRows()
    {
        QFETCH(QString, record);
        QFETCH(QString, attempts);
        QFETCH(QString, country);
        // The UTF-8 bytes are a temporary that lives until the end of this full expression, so the
        // pointer from constData() stays valid while the record is parsed. Storing that pointer in
        // a variable first would leave it dangling.
        const QVariantMap row =
            HistoryRows::login(LoginHistoryData::fromJson(parseObject(record.toUtf8().constData())));
        QCOMPARE(row.value("attempts").toString(), attempts);
        QCOMPARE(row.value("country").toString(), country);
    }

    void transferRows_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("showAddress");
        // Compared only for being empty or not, so "etherscan" stands for "some explorer" and is
        // not the text the row has to hold.
        QTest::addColumn<QString>("explorer");
        QTest::newRow("complete deposit")
            << R"({"id":1,"status":true,"type":"deposit","currency":"eth","network":"eth","address":"0xabc"})"
            << "complete"
            << "view" << true << "etherscan";
        // Neither status nor rejected is set, which makes the record pending. Together with the
        // withdrawal type this gives the action CANCEL; the other records here read "view".
        QTest::newRow("pending withdrawal")
            << R"({"id":2,"type":"withdrawal","currency":"eth","network":"eth","address":"0xabc"})"
            << "pending"
            << "CANCEL" << true << "etherscan";
        // The record names no network and has no address. The row has no explorer then, yet
        // showAddress stays true.
        QTest::newRow("rejected withdrawal") << R"({"id":3,"rejected":true,"type":"withdrawal","currency":"eth"})"
                                             << "rejected"
                                             << "view" << true << "";
        // A minted deposit has the word "MINT" where an address would be. It is complete and can
        // be viewed, but has no address to show and no explorer, and the test also requires the
        // address cell itself to be empty.
        QTest::newRow("minted")
            << R"({"id":4,"status":true,"type":"deposit","currency":"usdt","network":"usdx","address":"MINT"})"
            << "complete"
            << "view" << false << "";
    }
    void transferRows()
    {
        QFETCH(QString, record);
        QFETCH(QString, status);
        QFETCH(QString, action);
        QFETCH(bool, showAddress);
        QFETCH(QString, explorer);
        // The list holds eth alone, so the minted usdt record is also built without a matching
        // coin and must still give a complete row.
        const QList<ConstantCoin> coins{coinOf(R"({"code":"eth","fullname":"Ethereum"})")};
        const QVariantMap row =
            HistoryRows::transfer(DepositWithdrawData::fromJson(parseObject(record.toUtf8().constData())), coins);
        QCOMPARE(row.value("status").toString(), status);
        QCOMPARE(row.value("action").toString(), action);
        QCOMPARE(row.value("showAddress").toBool(), showAddress);
        // Both sides are reduced to "is it empty", so the wording of the explorer entry can change
        // without touching the data rows.
        QCOMPARE(row.value("explorer").toString().isEmpty(), explorer.isEmpty());
        if (!showAddress)
            QCOMPARE(row.value("address").toString(), QString());
        // Missing values read "-", a missing fee too.
        QCOMPARE(row.value("fee").toString(), QStringLiteral("-"));
    }

    void tradingFees()
    {
        // The taker key is in capitals while the maker keys and the catalogue's pairs are in small
        // letters. The 0.15% expected for BTC/USDT below holds only if the two are matched
        // regardless of case. doge-usdt has no pair in the catalogue.
        Tier tier = Tier::fromJson(parseObject(R"({"id":1,"name":"Basic","fees":{
            "maker":{"btc-usdt":0.1,"eth-usdt":0.2,"doge-usdt":0.3},
            "taker":{"BTC-USDT":0.15}}})"));
        const GetConstantsResponse c = demoCatalogue();
        const QVariantList rows = FeesLimitsRows::tradingFees(tier, c.pairs, c.coins, QString());
        // The unknown pair is hidden; highest maker fee first; eth-usdt has no taker fee.
        QCOMPARE(rows.size(), 2);
        // Maker fees are 0.1 for btc-usdt and 0.2 for eth-usdt, so ETH/USDT comes first although
        // the tier lists it second.
        QCOMPARE(cellOf(rows[0], "market"), QStringLiteral("ETH/USDT"));
        QCOMPARE(cellOf(rows[0], "maker"), QStringLiteral("0.2%"));
        // A missing taker fee leaves the number out but keeps the sign, so the cell is a bare "%".
        QCOMPARE(cellOf(rows[0], "taker"), QStringLiteral("%"));
        QCOMPARE(cellOf(rows[1], "market"), QStringLiteral("BTC/USDT"));
        QCOMPARE(cellOf(rows[1], "taker"), QStringLiteral("0.15%"));
        // The last argument is a search text. "BTC" in capitals keeps BTC/USDT and drops ETH/USDT,
        // leaving one of the two rows.
        QCOMPARE(FeesLimitsRows::tradingFees(tier, c.pairs, c.coins, QStringLiteral("BTC")).size(), 1);
        // An empty tier shows the header alone.
        QVERIFY(FeesLimitsRows::tradingFees(Tier{}, c.pairs, c.coins, QString()).isEmpty());
    }

    void withdrawalFees_data()
    {
        QTest::addColumn<QString>("coinJson");
        QTest::addColumn<double>("markup");
        QTest::addColumn<QStringList>("expected");
        // The value is text and the type is in capitals, and both must be understood: 0.1 + 0.05
        // gives 0.15%. The network trx is shown as TRC20.
        QTest::newRow("percentage plus markup") << R"({"code":"usdt","display_name":"USDT","allow_withdrawal":true,
                   "withdrawal_fees":{"trx":{"value":"0.1","type":"PERCENTAGE"}}})"
                                                << 0.05 << QStringList{"USDT (TRC20)|0.15%"};
        // eth is shown as ERC20, while the network btc adds nothing to the name. The second fee
        // has no symbol, so its unit comes from the coin. A value of 1.0 prints as "1", without
        // decimals.
        QTest::newRow("networks and units") << R"({"code":"usdt","display_name":"USDT","allow_withdrawal":true,
                   "withdrawal_fees":{"eth":{"value":1.0,"symbol":"usdt"},"btc":{"value":1}}})"
                                            << 0.0 << QStringList{"USDT (ERC20)|1 USDT", "USDT|1 USDT"};
        // allow_withdrawal is absent, which counts as not allowed. The coin then gets one row
        // without a network, and its fee of 1 is not shown.
        QTest::newRow("not allowed") << R"({"code":"xrp","display_name":"XRP","withdrawal_fees":{"xrp":{"value":1}}})"
                                     << 0.0 << QStringList{"XRP|Not allowed"};
        // A display name that is the text "null" counts as missing and the code in capitals is
        // used. With no fee of either kind the coin still gets a row, reading 0.
        QTest::newRow("single fee, nothing set")
            << R"({"code":"btc","display_name":"null","allow_withdrawal":true})" << 0.0 << QStringList{"BTC|0 BTC"};
        // The markup is added exactly: 0.7 + 0.1 is 0.8, not the 0.79999999 of binary floating point.
        QTest::newRow("network fee plus markup") << R"({"code":"eth","allow_withdrawal":true,
                   "withdrawal_fees":{"eth":{"value":0.7}}})"
                                                 << 0.1 << QStringList{"ETH (ERC20)|0.8 ETH"};
        QTest::newRow("percentage fee plus markup") << R"({"code":"usdt","allow_withdrawal":true,
                   "withdrawal_fees":{"trx":{"value":0.7,"type":"percentage"}}})"
                                                    << 0.1 << QStringList{"USDT (TRC20)|0.8%"};
        // Without fees per network the coin's single withdrawal_fee is used, and it takes the
        // markup as well: 0.7 + 0.1 is 0.8. The name then carries no network.
        QTest::newRow("single fee plus markup")
            << R"({"code":"eth","allow_withdrawal":true,"withdrawal_fee":0.7})" << 0.1 << QStringList{"ETH|0.8 ETH"};
        // The tier used by the test has id 1, so the level "1" replaces the value 2. It is shown
        // exactly as written: the two trailing zeros stay and the markup of 0.5 is not added.
        QTest::newRow("level of the tier as written") << R"({"code":"eth","allow_withdrawal":true,
                   "withdrawal_fees":{"eth":{"value":2,"levels":{"1":"0.0100","2":null}}}})"
                                                      << 0.5 << QStringList{"ETH (ERC20)|0.0100 ETH"};
    }
    void withdrawalFees()
    {
        QFETCH(QString, coinJson);
        QFETCH(double, markup);
        QFETCH(QStringList, expected);
        const Tier tier = Tier::fromJson(parseObject(R"({"id":1,"name":"Basic"})"));
        // The markup comes from a callback that takes a string. The one here ignores it and gives
        // the same markup for whatever is asked.
        const QVariantList rows = FeesLimitsRows::withdrawalFees({coinOf(coinJson.toUtf8().constData())}, tier,
                                                                 [markup](const QString&) { return markup; }, {});
        QStringList got;
        // Name and fee are joined into one string per row, so the comparison below covers the
        // number of rows and their order as well as the texts.
        for (const QVariant& row : rows)
            got << cellOf(row, "name") + QLatin1Char('|') + cellOf(row, "fee");
        QCOMPARE(got, expected);
    }

    void limits()
    {
        // -1 and 0 are codes, not amounts: -1 blocks and 0 lifts the limit. A missing amount reads
        // like 0.
        QCOMPARE(FeesLimitsRows::limitText(-1, QStringLiteral("xrp")).text, QStringLiteral("BLOCKED"));
        QCOMPARE(FeesLimitsRows::limitText(0, QStringLiteral("xrp")).text, QStringLiteral("UNLIMITED"));
        QCOMPARE(FeesLimitsRows::limitText(std::nullopt, QStringLiteral("xrp")).text, QStringLiteral("UNLIMITED"));
        // Amounts carry thousands separators and up to ten decimals.
        QCOMPARE(FeesLimitsRows::limitText(1234567.5, QStringLiteral("btc")).text, QStringLiteral("1,234,567.5 BTC"));
        // The amount has eleven decimals; the eleventh, a 2, is dropped and ten remain.
        QCOMPARE(FeesLimitsRows::limitText(0.12345678912, QStringLiteral("btc")).text,
                 QStringLiteral("0.1234567891 BTC"));
        // Without a currency the text ends at the number, with no trailing blank.
        QCOMPARE(FeesLimitsRows::limitText(4000, QString()).text, QStringLiteral("4,000"));
        const GetConstantsResponse c = demoCatalogue();
        const Tier tier = Tier::fromJson(parseObject(R"({"id":1,"name":"Basic"})"));
        // Of the two limits in the catalogue only xrp's has its own coin as limit currency, so
        // this list has one row. Its daily amount is -1, hence BLOCKED.
        const QVariantList independent = FeesLimitsRows::independentLimits(c.transactionLimits, tier, c.coins);
        QCOMPARE(independent.size(), 1);
        QCOMPARE(cellOf(independent[0], "daily"), QStringLiteral("BLOCKED"));
        // The collective list leaves out the coin with its own limit; the limit once, then the two descriptions.
        const QVariantList collective = FeesLimitsRows::collectiveLimits(c.transactionLimits, tier, c.coins);
        // One row for the usdt limit plus the two description rows that follow it. The xrp limit
        // would make it four.
        QCOMPARE(collective.size(), 3);
        // "default" only marks the limit as collective: the amounts are in the limit's currency.
        QCOMPARE(cellOf(collective[0], "daily"), QStringLiteral("5,000 USDT"));
        QCOMPARE(cellOf(collective[0], "monthly"), QStringLiteral("100,000 USDT"));
        // The first description sits in the daily column; the row after it leaves that column
        // empty.
        QCOMPARE(cellOf(collective[1], "daily"), QStringLiteral("DAILY_LIMIT_DESC"));
        QCOMPARE(cellOf(collective[2], "daily"), QString());
    }
};

// The history page, the session and login lists and the fees page against the simulated exchange.
class TestHistoryScreens : public SecurityFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The exchange is started once and shared by the tests of this class. What has to be fresh
        // for a test is set up in init() instead.
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpSecurity();
        (void)m_sim.request("POST", QStringLiteral("/__control/history"), "{}");
        m_catalogue = std::make_shared<CatalogueStore>();
        m_catalogue->setConstants(demoCatalogue());
        // Tier 1 has the fees and tier 2 has none. eth-usdt has a maker fee but no taker fee, so
        // the fees page must still list two pairs.
        m_catalogue->setTiers(GetTiersResponse::fromJson(parseObject(R"({"tiers":[
            {"id":1,"name":"Basic","description":"Starter tier","fees":{"maker":{"btc-usdt":0.1,"eth-usdt":0.2},
             "taker":{"btc-usdt":0.2}}},
            {"id":2,"name":"Pro","fees":{"maker":{},"taker":{}}}]})")));
        // Both stores are in the locator before registerHistoryFeature runs, so whatever the
        // feature resolves from there is this test's instance. The members keep a second
        // reference, through which a test can change the state, as signedOut() does.
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        m_account = std::make_shared<AccountStore>();
        m_account->setLoggedIn(true);
        DI::locator().registerInstance<AccountStore>(m_account);
        registerHistoryFeature(DI::locator());
        setWindowSize(1280, 900);
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(): first this test's references to the
        // stores, then the security fixture, and the base class last.
        m_account.reset();
        m_catalogue.reset();
        tearDownSecurity();
        TestBase::cleanup();
    }

    // The deposits tab with 45 records: pages of 20 ("1 / 3"), the check and download links, and a row that
    // opens with the keyboard to its address, transaction id and explorer line; both themes on record.
    void depositsTab()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            // The grabber is made inside the loop, so each theme loads the screen anew in its own
            // window instead of recolouring one that is already open.
            ScreenGrabber grabber;
            // Tall enough for a page of 20 rows and the pager under it.
            setWindowSize(1280, 1500);
            QQuickItem* root = grabber.loadUrl(
                QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 1500});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* state = root->property("screenState").value<HistoryScreenState*>();
            QVERIFY(state);
            // The screen opens on the trades tab. Waiting for its data first keeps that load from
            // overlapping the one started by the tab switch.
            QTRY_VERIFY_WITH_TIMEOUT(state->trades().isValid(), 20000);
            state->tabPressed(HistoryScreenState::Deposits);
            QTRY_VERIFY_WITH_TIMEOUT(state->deposits().isValid(), 20000);
            // 45 records in pages of 20 make three pages, 20 + 20 + 5. The first is full and a
            // next page must be available.
            QCOMPARE(state->deposits().toList().size(), 20);
            QTRY_VERIFY(findItem(root, "pageText"));
            QTRY_COMPARE(findItem(root, "pageText")->property("shownText").toString(), QStringLiteral("1 / 3"));
            QVERIFY(state->viewModel()->canNext());
            QVERIFY(findItem(root, "checkDepositLink")->isVisible());
            QVERIFY(findItem(root, "downloadLink")->isVisible());

            // shown() is used rather than findItem() because the header row has a hidden item of
            // the same name, which could be found first.
            QQuickItem* expand = shown(root, "expandArea");
            QVERIFY(expand);
            // An item can hold active focus only in an active window, so the window is activated
            // before the row takes the focus and the Space key is sent.
            grabber.window()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
            expand->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(expand->hasActiveFocus());
            QTest::keyClick(grabber.window(), Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(shown(root, "addressText"), 20000);
            QQuickItem* address = shown(root, "addressText");
            QCOMPARE(address->property("text").toString(), QStringLiteral("addr-1"));
            QCOMPARE(shown(root, "transactionIdText")->property("text").toString(), QStringLiteral("tx-deposit-1"));
            QVERIFY(shown(root, "explorerLine"));
            // The theme is part of the picture's name, which keeps the two themes apart.
            QVERIFY(!grabber.grab(QStringLiteral("history_deposits_") + name).isEmpty());
        }
    }

    // A link from elsewhere (the wallet's deposit history) opens the history on the tab it names.
    void historyTabFromHome()
    {
        // The home view model is declared here by hand, with this test's own stores, because the
        // request comes from it.
        ProviderList::instance().declare<HomeViewModel>([this] { return new HomeViewModel(m_account, m_catalogue); });
        HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
        // Fetched before the signal is emitted: a Qt signal reaches only the receivers connected
        // at that moment.
        HistoryViewModel* history = ProviderList::instance().get<HistoryViewModel>();
        QCOMPARE(history->tabIndex(), 0);
        Q_EMIT home->historyTabRequested(2);
        QCOMPARE(history->tabIndex(), 2);
        // -1 names no tab and must leave the chosen one, 2, as it is.
        Q_EMIT home->historyTabRequested(-1);
        QCOMPARE(history->tabIndex(), 2);
    }

    // Orders have no download link; the custom period shows the range text and loads nothing until a range is
    // chosen; a chosen range loads with it.
    void ordersAndCustomPeriod()
    {
        ThemeFixture theme;
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = root->property("screenState").value<HistoryScreenState*>();
        QTRY_VERIFY_WITH_TIMEOUT(state->trades().isValid(), 20000);
        state->tabPressed(HistoryScreenState::Orders);
        // A valid list can still be empty, so the test waits for rows as well.
        QTRY_VERIFY_WITH_TIMEOUT(state->orders().isValid() && !state->orders().toList().isEmpty(), 20000);
        QTRY_VERIFY(findItem(root, "ordersFrame"));
        QVERIFY(!findItem(root, "downloadLink")->isVisible());
        QVERIFY(findItem(root, "refreshLink")->isVisible());

        // The calls made so far are taken as a baseline, because opening the tab has already
        // loaded orders. The later checks count from here.
        const int before = calls("/orders");
        QQuickItem* chip = findItem(root, "periodChip5");
        QVERIFY(chip);
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        // The chip itself does not take the focus; its last child does, so Space is sent with that
        // one focused. Adding another child after it in the chip would break this step.
        chip->childItems().last()->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        QTRY_COMPARE(state->periodOption(), 5);
        QQuickItem* range = findItem(root, "dateRangeText");
        QTRY_VERIFY(range->isVisible());
        QCOMPARE(range->property("shownText").toString(), QStringLiteral("Start date - End date"));
        // By now the option has changed and the range text is visible, and still no call was made.
        // Choosing the custom period alone must not load.
        QCOMPARE(calls("/orders"), before);
        state->setRange(QDate(2026, 2, 1), QDate(2026, 2, 28));
        QTRY_COMPARE(range->property("shownText").toString(), QStringLiteral("2026-02-01 - 2026-02-28"));
        // Exactly one more call: setting start and end together must not load once for each date.
        QTRY_COMPARE(calls("/orders"), before + 1);
    }

    // A visitor sees the sign-in card and nothing loads; the tabs still switch.
    void signedOut()
    {
        // The state changes before the screen is loaded, so the page starts out as a visitor's and
        // no load can begin first.
        m_account->setLoggedIn(false);
        ThemeFixture theme;
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = root->property("screenState").value<HistoryScreenState*>();
        QTRY_VERIFY(findItem(root, "nonLoggedInView"));
        state->tabPressed(HistoryScreenState::Deposits);
        QCOMPARE(state->tabIndex(), 2);
        // These are totals, not differences. The exchange is shared by the whole class, so the
        // zeros rely on counts that start afresh for this test.
        QCOMPARE(calls("/user/trades"), 0);
        QCOMPARE(calls("/user/deposits"), 0);
    }

    // A pending withdrawal's CANCEL opens the dialog; confirming cancels it and the row turns rejected. A rejected
    // one's action shows its notice and opens no explorer page.
    void cancelAndRejectedWithdrawal()
    {
        LinkCatcher catcher;
        // From here https addresses go to the catcher instead of the browser. The handler is set
        // for the whole process and points to a local object, which is why the test removes it at
        // its end.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = root->property("screenState").value<HistoryScreenState*>();
        QTRY_VERIFY_WITH_TIMEOUT(state->trades().isValid(), 20000);
        state->tabPressed(HistoryScreenState::Withdraws);
        QTRY_VERIFY_WITH_TIMEOUT(state->withdrawals().isValid(), 20000);
        const QVariantList rows = state->withdrawals().toList();
        // Finds the position of a record by its id, because transferAction takes a row index and
        // not an id. It searches the copy of the rows taken above and gives -1 if the id is not
        // there.
        const auto at = [&rows](qint64 id) {
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (rows[i].toMap().value("id").toLongLong() == id)
                    return int(i);
            return -1;
        };
        const int pending = at(101);
        const int rejected = at(103);
        QVERIFY(pending >= 0 && rejected >= 0);
        QCOMPARE(cellOf(rows[pending], "action"), QStringLiteral("CANCEL"));

        // The result is false on the path that opens the cancel dialog, and true below for the
        // rejected and the complete withdrawal.
        QVERIFY(!state->transferAction(HistoryScreenState::Withdraws, pending));
        QTRY_VERIFY(f.item("confirmAction"));
        QCOMPARE(f.item("cancelAmount")->property("shownText").toString(), QStringLiteral("1.25"));
        f.click(f.item("confirmAction"));
        // Confirming closes the dialog and changes the row, and neither has to happen at once, so
        // both are waited for.
        QTRY_COMPARE(f.builder->openDialogs(), 0);
        // The list is read again from the state, since the copy in rows was taken before the
        // cancelling. The index still fits because the row keeps its place and changes only its
        // status.
        QTRY_COMPARE(cellOf(state->withdrawals().toList().at(pending), "status"), QStringLiteral("rejected"));
        QCOMPARE(calls("/user/withdrawal"), 1);

        QVERIFY(state->transferAction(HistoryScreenState::Withdraws, rejected));
        QVERIFY(catcher.opened.isEmpty());
        // The complete withdrawal is the counter-check: it opens one page. This shows that the
        // catcher does receive addresses, so the empty list after the rejected one means
        // something.
        const int complete = at(104);
        QVERIFY(state->transferAction(HistoryScreenState::Withdraws, complete));
        QCOMPARE(catcher.opened.size(), 1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // The deposits tab's check link opens the wallet's deposit status dialog over the page.
    void checkDepositLinkOpensStatusDialog()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = root->property("screenState").value<HistoryScreenState*>();
        QTRY_VERIFY_WITH_TIMEOUT(state->trades().isValid(), 20000);
        state->tabPressed(HistoryScreenState::Deposits);
        QTRY_VERIFY_WITH_TIMEOUT(state->deposits().isValid(), 20000);
        QQuickItem* link = findItem(root, "checkDepositLink");
        // The width has to be above 0 before the centre is worked out. Until the layout has run,
        // the click would land beside the link.
        QTRY_VERIFY(link && link->isVisible() && link->width() > 0);
        const QPoint p = link->mapToScene(QPointF(link->width() / 2, link->height() / 2)).toPoint();
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, p);
        QTRY_VERIFY(f.item("transactionIdField"));
        QCOMPARE(f.builder->openDialogs(), 1);
    }

    // The session and login tabs: "Active" with the revoke link, the login outcomes; both themes on record.
    void sessionLists()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            ScreenGrabber grabber;
            QQuickItem* root = grabber.loadUrl(
                QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Security/view/components/sessions/SessionsPage.qml")),
                {1280, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* state = root->property("screenState").value<HistoryScreenState*>();
            QTRY_VERIFY_WITH_TIMEOUT(state->sessions().isValid(), 20000);
            QCOMPARE(state->sessions().toList().size(), 3);
            QTRY_VERIFY(findItem(root, "revokeLink"));
            QCOMPARE(findItem(root, "revokeLink")->property("shownText").toString(), QStringLiteral("Revoke"));
            // Opens the first visible row with a click in the middle of its toggle. The device
            // line belongs to the opened part and becomes visible only then.
            QQuickItem* toggle = shown(root, "rowToggle");
            QVERIFY(toggle);
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {},
                              toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
            QTRY_VERIFY(shown(root, "detail_device"));
            QVERIFY(!grabber.grab(QStringLiteral("sessions_") + name).isEmpty());

            // Calls the page's own QML function show() with 1 to switch to the login list. Its
            // data is checked only once the state has it.
            QMetaObject::invokeMethod(root, "show", Q_ARG(int, 1));
            QTRY_VERIFY_WITH_TIMEOUT(state->logins().isValid(), 20000);
            // The outcomes are gathered and then searched, so the test does not depend on the
            // order or the number of logins.
            QStringList outcomes;
            for (const QVariant& row : state->logins().toList())
                outcomes << cellOf(row, "attempts");
            QVERIFY(outcomes.contains(QStringLiteral("✓ Success")));
            QVERIFY(outcomes.contains(QStringLiteral("Failed login: 2x")));
            QTRY_VERIFY(findItem(root, "statusMenu"));
            QVERIFY(!grabber.grab(QStringLiteral("logins_") + name).isEmpty());
        }
    }

    // Texts from the exchange are drawn as plain text: markup in a device name or a coin's name shows as written.
    void exchangeTextsArePlain()
    {
        ThemeFixture theme;
        ScreenGrabber grabber;
        // The row is built inline with markup in two fields, the device and the last-seen time, so
        // one cell of the row and one line of its opened part are covered without the exchange.
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import QtQuick.Layouts
import Mirvex.Security
import Mirvex.History
ColumnLayout {
    width: 1200
    SessionItem {
        objectName: "session"
        Layout.fillWidth: true
        expanded: true
        rowIndex: 1
        rowItem: ({ id: 9, lastSeen: "<i>x</i>", started: "-", expiry: "-", country: "-", ip: "1.2.3.4",
                    device: "<b>bold</b><img src=x>", loginTime: "-" })
    }
})",
                                              {1280, 400});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* device = findItem(root, "detail_device");
        QTRY_VERIFY(device);
        // The named item wraps the text element that does the drawing, and the format has to be
        // checked on the latter.
        QQuickItem* drawn = innerText(device);
        QVERIFY(drawn);
        QCOMPARE(drawn->property("textFormat").toInt(), 0); // Text.PlainText
        // The text property returns what was set whatever the format is, so this line shows only
        // that the text arrived unchanged. The format check above it is what proves that tags are
        // not interpreted.
        QCOMPARE(drawn->property("text").toString(), QStringLiteral("<b>bold</b><img src=x>"));
        QQuickItem* seen = findItem(root, "cell_lastSeen");
        QCOMPARE(innerText(seen)->property("textFormat").toInt(), 0);
    }

    // The fees page: trading fees of the user's tier, the withdrawal fee per network and the refused one, and the
    // limits; both themes on record.
    void feesPage()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            ScreenGrabber grabber;
            QQuickItem* root = grabber.loadUrl(
                QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/fees_limits/FeesLimitsScreen.qml")), {1280, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            // The page exposes the object behind it as "card". The test reads the rows from it and
            // changes the tab through its selectedTab property: 1 for the withdrawal fees, 2 for
            // the limits.
            QObject* card = root->property("card").value<QObject*>();
            QVERIFY(card);
            QCOMPARE(card->property("tradingFees").toList().size(), 2);
            QVERIFY(!grabber.grab(QStringLiteral("fees_trading_") + name).isEmpty());
            card->setProperty("selectedTab", 1);
            QStringList fees;
            for (const QVariant& row : card->property("withdrawalFees").toList())
                fees << cellOf(row, "name") + QLatin1Char('|') + cellOf(row, "fee");
            // The trx fee in the catalogue is the text "1" without a symbol, so the unit comes
            // from the coin. If the row is missing, the message lists the rows that were there.
            QVERIFY2(fees.contains(QStringLiteral("USDT (TRC20)|1 USDT")), qPrintable(fees.join(", ")));
            QVERIFY(fees.contains(QStringLiteral("XRP|Not allowed")));
            QVERIFY(!grabber.grab(QStringLiteral("fees_withdrawal_") + name).isEmpty());
            // The limits are only pictured here; their texts are checked in
            // TestHistoryRowTexts::limits().
            card->setProperty("selectedTab", 2);
            QVERIFY(!grabber.grab(QStringLiteral("fees_limits_") + name).isEmpty());
        }
    }

private:
    // How many calls the simulated exchange has counted for a path, given without the /api/v2
    // prefix. An endpoint with no count reads 0, so a test can check that nothing was loaded.
    int calls(const char* path)
    {
        const json::object last = m_sim.lastCall(QStringLiteral("/api/v2") + QString::fromLatin1(path));
        return last.contains("count") ? static_cast<int>(last.at("count").as_int64()) : 0;
    }

    // Shared with the locator, and set anew by init() for every test.
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc output has to be included below, after
// their definitions.
MIRVEX_TEST(TestHistoryRowTexts)
MIRVEX_TEST(TestHistoryScreens)

} // namespace mirvex::test
#include "tst_history_screens.moc"
