/*
 * Feeds small JSON texts to the account records and checks what they read, how they compare and
 * copy, and what they write back. Reading is mostly lenient: numbers may come as text, and many
 * missing or mistyped fields fall back to a default, while some wrong shapes throw
 * std::invalid_argument. The helpers for wallets, deposit addresses and bank accounts are checked
 * on lists built by hand or read from JSON. The tests share no state; each builds its own records
 * and needs no exchange or event loop.
 */
#include "features/home/model/balance_records.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/settings_record.h"
#include "features/home/model/tier_records.h"
#include "features/home/model/user_record.h"
#include "test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace mirvex;

namespace {

// Throws when the text is malformed or is not an object, so a mistake in a test's JSON fails that
// test instead of reading as empty.
json::object parse(const char* text)
{
    return json::parse(text).as_object();
}

// Keeps the list's order, so comparing the text checks the sorting as well as the amounts. Doubles
// use the default short format: 0.00001 becomes "1e-05".
QString entries(const QList<WalletData>& list)
{
    QStringList out;
    for (const auto& e : list)
        out << QStringLiteral("%1:%2/%3").arg(e.coin).arg(e.balance).arg(e.available);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestAccountRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void balanceObject_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        // The text "1.5" is read as a number, and usdt, which has no available amount, gets 0.
        QTest::newRow("texts and numbers") << R"({"btc_balance": "1.5", "btc_available": 1, "usdt_balance": 10})"
                                           << "btc:1.5/1 usdt:10/0";
        // The key with a network creates the usdt entry but its 5 is not taken as the balance: the
        // result is 0 held and 2 available.
        QTest::newRow("network suffix groups under the coin") << R"({"usdt_trc20_balance": 5, "usdt_available": 2})"
                                                              << "usdt:0/2";
        // Codes are grouped exactly as spelled, so each entry has one amount from its own key and
        // 0 for the other.
        QTest::newRow("codes differ by case") << R"({"BTC_balance": 2, "btc_available": 1})"
                                              << "BTC:2/1 btc:2/1";
        // "total" has no underscore and creates no coin. The null and the list both read as 0, yet
        // eth stays listed because its keys are there.
        QTest::newRow("keys without underscore and bad values")
            << R"({"total": 5, "eth_balance": null, "eth_available": [1]})"
            << "eth:0/0";
        QTest::newRow("empty") << "{}"
                               << "";
    }
    void balanceObject()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const auto o = json::parse(json.toStdString()).as_object();
        QCOMPARE(entries(walletDataFromBalanceObject(o)), expected);
    }

    void walletMessageAndHelpers()
    {
        const auto a = WalletResponse::fromJson(parse(R"({"topic": "wallet", "action": "partial", "user_id": 1,
            "data": {"btc_balance": 1, "btc_available": 1, "eth_balance": 2, "eth_available": 0}, "time": 5})"));
        const auto b = WalletResponse::fromJson(parse(R"({"topic": "wallet", "action": "partial", "user_id": 1,
            "data": {"eth_balance": 2, "eth_available": 0, "btc_balance": 1, "btc_available": 1}, "time": 5,
            "storedDate": "2024-01-01T00:00:00Z"})"));
        // Entries follow the order of the message's keys; b lists eth first and must still equal
        // a.
        QCOMPARE(entries(a.entries), QStringLiteral("btc:1/1 eth:2/0"));
        QVERIFY(a == b); // order and stored date do not count
        QVERIFY(WalletResponse::fromJson(parse(R"({"data": [1]})")).entries.isEmpty());
        const auto out = a.toJson().at("data").as_object();
        // Written back, the available amount of a coin comes before its balance, whatever the
        // order in the message.
        QCOMPARE(out.begin()->key(), "btc_available");

        // The lookup ignores case but returns the entry with its stored spelling. Without a code
        // it finds nothing.
        QCOMPARE(WalletListHelpers::findByCoin(a.entries, QStringLiteral("BTC"))->coin, QStringLiteral("btc"));
        QVERIFY(!WalletListHelpers::findByCoin(a.entries, std::nullopt));

        const QList<WalletData> wallet{{QStringLiteral("usdt"), 0.5, 0.5}, {QStringLiteral("btc"), 0.00001, 0},
                                       {QStringLiteral("eth"), 1, 1},      {QStringLiteral("doge"), 10, 10},
                                       {QStringLiteral("xrp"), 2, 2},      {QStringLiteral("ada"), 0, 0}};
        // Prices are keyed in mixed case against a lower-case wallet, so matching must ignore
        // case. The worths are btc 0.00001 * 50000 = 0.5, eth 3000, doge 10 * 0.1 = 1 and xrp 2 *
        // 0.50005 = 1.0001. That leaves doge and btc, with doge first although the wallet lists
        // btc before it.
        const PriceList prices{{QStringLiteral("BTC"), 50000},
                               {QStringLiteral("ETH"), 3000},
                               {QStringLiteral("doge"), 0.1},
                               {QStringLiteral("xrp"), 0.50005}};
        QVERIFY(WalletListHelpers::dustList(wallet, std::nullopt, std::nullopt).isEmpty());
        // usdt is the base coin; doge is worth exactly 1; xrp 1.0001 is too much; ada is empty.
        QCOMPARE(entries(WalletListHelpers::dustList(wallet, prices, QStringLiteral("USDT"))),
                 QStringLiteral("doge:10/10 btc:1e-05/0"));
        // eur and zzz have no price: their worth is unknown, not small, whatever the amount.
        QCOMPARE(entries(WalletListHelpers::dustList(
                     wallet + QList<WalletData>{{QStringLiteral("eur"), 850, 850}, {QStringLiteral("zzz"), 0.1, 0.1}},
                     prices, QStringLiteral("USDT"))),
                 QStringLiteral("doge:10/10 btc:1e-05/0"));
        // Works on a copy because prices() reorders the list it is given.
        auto sorted = wallet;
        const auto values = WalletListHelpers::prices(sorted, std::nullopt);
        QVERIFY(values.isEmpty());
        // Even with no prices the list is sorted: doge, with the largest balance of 10, moves
        // ahead of usdt.
        QCOMPARE(sorted.first().coin, QStringLiteral("doge"));
    }

    void depositAddresses()
    {
        const QList<WalletCurrencyData> addresses{WalletCurrencyData::fromJson(parse(R"({"currency": "usdt",
            "address": "T1", "network": "trc20", "is_valid": "true"})"))};
        // The text "true" is not accepted as a flag, so the address counts as not valid.
        QVERIFY(!addresses[0].isValid);
        // The JSON has no creation date, yet the record has one after reading.
        QVERIFY(addresses[0].createdAt.has_value());
        // An empty network does not act as a wildcard: the stored address has a network, so it is
        // not found. With a network given, both coin and network match regardless of case.
        QVERIFY(!WalletCurrencyDataHelpers::findByCoinAndNetwork(addresses, QStringLiteral("USDT"), QString()));
        QVERIFY(WalletCurrencyDataHelpers::findByCoinAndNetwork(addresses, QStringLiteral("USDT"),
                                                                QStringLiteral("TRC20")));
        const QList<ConstantCoin> catalogue{ConstantCoin::fromJson(parse(R"({"code": "XRP"})")),
                                            ConstantCoin::fromJson(parse(R"({"code": "eth"})"))};
        using Split = QPair<QString, QString>;
        // For xrp the text is split at the colon: "rAddr:123" gives the address "rAddr" and the
        // tag "123".
        QCOMPARE(WalletCurrencyData::addressAndTag(QStringLiteral("xrp"), QStringLiteral("xrp"),
                                                   QStringLiteral("rAddr:123"), catalogue),
                 Split("rAddr", "123"));
        // Without a colon the whole text is the address and the tag is empty, not missing.
        QCOMPARE(WalletCurrencyData::addressAndTag(QStringLiteral("xrp"), QStringLiteral("xrp"),
                                                   QStringLiteral("rAddr"), catalogue),
                 Split("rAddr", ""));
        // A colon in an eth address is part of the address, so "a:b" stays whole.
        QCOMPARE(WalletCurrencyData::addressAndTag(QStringLiteral("eth"), QStringLiteral("eth"), QStringLiteral("a:b"),
                                                   catalogue),
                 Split("a:b", ""));
    }

    void userReading()
    {
        const auto u = GetUserResponse::fromJson(parse(R"({"verification_level": "2", "username": 12,
            "gender": "true", "balance": [1], "bank_account": [{"id": 7, "status": 3}]})"));
        // The level accepts a number as text, and the username and bank id accept a number and
        // keep it as text. The gender given as text and the balance given as a list are ignored
        // without an error.
        QCOMPARE(u.verificationLevel, 2);
        QCOMPARE(*u.username, QStringLiteral("12"));
        QVERIFY(!u.gender);
        QVERIFY(u.balance.isEmpty());
        QCOMPARE(*u.bankAccount[0].id, QStringLiteral("7"));
        QVERIFY(u.wallet.isEmpty());

        const auto empty = GetUserResponse::fromJson(parse(R"({"verification_level": "x"})"));
        // A level that cannot be read as a number falls back to 1, not 0.
        QCOMPARE(empty.verificationLevel, 1);
        // A missing username becomes the text "null", so testing the optional for a value does not
        // tell whether the user has a name.
        QCOMPARE(*empty.username, QStringLiteral("null"));
        // Fractions are cut off, not rounded: 2.9 gives 2.
        QCOMPARE(GetUserResponse::fromJson(parse(R"({"verification_level": 2.9})")).verificationLevel, 2);
        // Without "settings": local lock off, everything else none.
        QCOMPARE(*empty.settings, Settings{});

        // Unlike the balance, these three fields do not tolerate a wrong shape: a number for the
        // object, or a list whose items are not objects, makes the whole read fail.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GetUserResponse::fromJson(parse(R"({"meta": 5})")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GetUserResponse::fromJson(parse(R"({"wallet": [1]})")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GetUserResponse::fromJson(parse(R"({"bank_account": ["x"]})")));
    }

    void userEqualityAndCopies()
    {
        const auto a = GetUserResponse::fromJson(parse(R"({"id": 1, "meta": {"a": 1}})"));
        const auto b = GetUserResponse::fromJson(parse(R"({"id": 1, "meta": {"b": 2}})"));
        // The two differ only in their meta data, which equality leaves out.
        QVERIFY(a == b);

        WalletCurrencyData address;
        address.currency = QStringLiteral("btc");
        GetUserResponse::Changes append;
        // This change adds one address to the wallet instead of replacing the list, and the source
        // record keeps its own empty wallet.
        append.data = address;
        const auto c = a.copyWith(append);
        QVERIFY(a.wallet.isEmpty());
        QCOMPARE(c.wallet.size(), 1);
        GetUserResponse::Changes otp;
        otp.enableOtp = true;
        QCOMPARE(c.copyWith(otp).otpEnabled, std::optional<bool>(true));

        // Balance written back as one object with _available before _balance per coin.
        const auto withBalance =
            GetUserResponse::fromJson(parse(R"({"balance": {"btc_balance": 2, "btc_available": 1}})"));
        const auto balance = withBalance.toJson().at("balance").as_object();
        // Compared as text because the order of the keys matters here. The JSON library writes
        // doubles with an exponent, hence 1E0 and 2E0.
        QCOMPARE(json::serialize(balance), std::string(R"({"btc_available":1E0,"btc_balance":2E0})"));
    }

    void bankAccounts()
    {
        // Builds the list from accounts with status 3, the verified ones, followed by accounts
        // with status 1, the pending ones.
        const auto make = [](int verified, int pending) {
            QList<BankAccount> list;
            BankAccount account;
            account.status = 3;
            for (int i = 0; i < verified; ++i)
                list << account;
            account.status = 1;
            for (int i = 0; i < pending; ++i)
                list << account;
            return list;
        };
        QVERIFY(BankAccountListExtensions::canAddNew({}));
        // The limit is ten verified accounts: nine leave room for one more, ten do not. A single
        // pending account blocks a new one even when none is verified.
        QVERIFY(BankAccountListExtensions::canAddNew(make(9, 0)));
        QVERIFY(!BankAccountListExtensions::canAddNew(make(10, 0)));
        QVERIFY(!BankAccountListExtensions::canAddNew(make(0, 1)));

        GetUserResponse u;
        QVERIFY(!u.canFiatWorD());
        u.idData = IDData{3, std::nullopt, std::nullopt};
        // A 3 in the first field of the id data, with no bank account, is not enough. A 3 in the
        // third field together with a verified bank account is.
        QVERIFY(!u.canFiatWorD());
        u.idData = IDData{std::nullopt, std::nullopt, 3};
        u.bankAccount = make(1, 0);
        QVERIFY(u.canFiatWorD());
    }

    void settings()
    {
        const auto s = Settings::fromJson(parse(R"({"audio": {"all": "false"}, "notification": {},
            "interface": {"order_book_levels": 20.7}, "risk": {"order_portfolio_percentage": "12.5"},
            "pin": "1234", "requiresLocalAuth": true})"));
        QVERIFY(s.audio->all); // a text is no flag
        // 20.7 is cut to 20 because the field holds whole numbers, while the percentage keeps its
        // fraction even when it comes as text.
        QCOMPARE(s.interfaceSettings->orderBookLevels, std::optional<qint64>(20));
        QCOMPARE(s.risk->orderPortfolioPercentage, std::optional<double>(12.5));
        QVERIFY(!s.notification->popupOrderCompleted);
        // A pin in the JSON is ignored on reading, although the local lock flag beside it is read.
        QVERIFY(!s.pin);
        // A real false does switch the flag off, which shows that the true above is the default
        // and not a fixed value.
        QVERIFY(!Settings::fromJson(parse(R"({"audio": {"all": false}})")).audio->all);
        QCOMPARE(*Settings::fromJson(parse("{}")).risk, Risk{});

        Settings::Changes pin;
        pin.pin = QStringLiteral("verifier");
        const auto json = s.copyWith(pin).toJson();
        // The seven keys are counted, so a new key in the output fails here even if nobody thought
        // to check it by name.
        QCOMPARE(json.size(), size_t(7));
        QVERIFY(!json.contains("pin"));
        QVERIFY(json.at("requiresLocalAuth").as_bool());
        // Searches the whole text, so the pin would also be found under another name or inside a
        // nested group.
        QVERIFY(json::serialize(json).find("verifier") == std::string::npos);
    }

    void settingsCopy()
    {
        Settings old;
        Audio quiet;
        quiet.getQuoteQuickTrade = false;
        quiet.quickTradeTimeout = false;
        old.audio = quiet;
        // The theme is given at the top level of the changes but ends up in the interface group,
        // which the old settings do not have.
        Settings::Changes theme;
        theme.theme = QStringLiteral("dark");
        const auto copy = old.copyWith(theme);
        QCOMPARE(copy.interfaceSettings->theme, std::optional<QString>(QStringLiteral("dark")));
        QVERIFY(!copy.interfaceSettings->orderBookLevels);
        // Of the two flags that were off, this one is back on in the copy, while quickTradeTimeout
        // stays off.
        QVERIFY(copy.audio->getQuoteQuickTrade);
        QVERIFY(!copy.audio->quickTradeTimeout);
        // Groups that the old settings left unset exist in the copy, with their default values.
        QVERIFY(copy.chat && copy.risk && copy.notification);
        QVERIFY(!copy.risk->popupWarning);
    }

    void tiers()
    {
        const auto byKeys = GetTiersResponse::fromJson(
            parse(R"({"2": {"id": 2, "name": "Two"}, "1": {"id": 1}, "storedDate": "2024-01-02T03:04:05Z"})"));
        // Each numbered key is a tier and the stored date is not counted as one. Tiers keep the
        // order of the message, so "2" comes first and nothing is sorted by id.
        QCOMPARE(byKeys.tiers.size(), 2);
        QCOMPARE(*byKeys.tiers[0].name, QStringLiteral("Two"));
        QCOMPARE(*byKeys.tiers[1].name, QStringLiteral("null"));
        QVERIFY(byKeys.storedDate);
        // A "tiers" list wins over numbered keys even when it is empty; only a null one falls back
        // to them.
        QVERIFY(GetTiersResponse::fromJson(parse(R"({"tiers": [], "1": {"id": 1}})")).tiers.isEmpty());
        QCOMPARE(GetTiersResponse::fromJson(parse(R"({"tiers": null, "1": {"id": 1}})")).tiers.size(), 1);
        // A tier that is not an object fails the whole read instead of being skipped.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GetTiersResponse::fromJson(parse(R"({"1": "text"})")));

        const auto t = Tier::fromJson(parse(R"({"deposit_limit": "1000", "withdrawal_limit": 12.5,
            "fees": {"maker": [1], "taker": {"btc-usdt": 0.1}}})"));
        // Limits are whole numbers: the text "1000" is accepted and 12.5 is cut to 12.
        QCOMPARE(t.depositLimit, std::optional<qint64>(1000));
        QCOMPARE(t.withdrawalLimit, std::optional<qint64>(12));
        // A fee table of the wrong shape reads as empty and leaves the other table intact.
        QVERIFY(t.fees->maker.empty());
        QCOMPARE(t.fees->taker.size(), size_t(1));
        QCOMPARE(*Tier::fromJson({}).fees, Fees{});

        const auto aff = GetUserAffiliationResponse::fromJson(
            parse(R"({"count": "3", "data": [{"code": 5, "user": {"email": "a@b.c"}}, {"code": "X"}]})"));
        // The count comes from its own field, not from the list: it is 3 although only two items
        // are given.
        QCOMPARE(aff.count, std::optional<qint64>(3));
        // The code keeps the JSON type it came with, so a user of it has to handle both numbers
        // and texts.
        QVERIFY(aff.data[0].code.is_int64());
        QVERIFY(aff.data[1].code.is_string());
        QVERIFY(GetUserAffiliationResponse::fromJson({}).data.isEmpty());
    }
};

MIRVEX_TEST(TestAccountRecords)
#include "tst_account_records.moc"
