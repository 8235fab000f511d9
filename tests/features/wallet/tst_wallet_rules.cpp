/*
 * Checks the wallet's withdrawal rules, deposit fees, bank records and network labels by feeding
 * them hand-built input and comparing the results with fixed values. Where a test function has a
 * twin ending in _data, Qt Test runs the twin first to fill a table, then runs the function once
 * per row; the column names and types in the two must agree. Withdrawal tests start from a form
 * built on a small coin catalogue and then set the balances, texts and fee metadata the case
 * needs. Each test builds its own form, so none depends on what another one left behind.
 */
#include "core/managers/localisation/translations.h"
#include "features/wallet/model/deposit_network_searchable_item.h"
#include "features/wallet/model/fiat_records.h"
#include "features/wallet/model/wallet_helpers.h"
#include "features/wallet/model/withdrawal_rules.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

// Lets lists of balances travel through a test table, whose cells are stored as QVariant. The
// macro specialises a template of the global namespace, so it has to stay outside any namespace
// and ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(mirvex::WalletData)

using namespace mirvex;

namespace {

// The text must hold a JSON object at its top level; an array or a bare value is not accepted
// here.
json::object parsed(const char* text)
{
    return json::parse(text).as_object();
}

// The code is passed apart from the JSON and written into the object before parsing, so the
// catalogue's entries need not repeat it.
ConstantCoin coin(const char* code, const char* json)
{
    json::object o = parsed(json);
    o["code"] = code;
    // The full name is derived from the code: "btc" becomes "BTC Coin". The translated balance
    // messages expected below end in this name, so a change here breaks those rows.
    o["fullname"] = QString::fromLatin1(code).toUpper().toStdString() + " Coin";
    return ConstantCoin::fromJson(o);
}

// A coin whose fee is paid in itself, one whose fee is paid in the network's coin, the network's coin, a national
// currency and a coin without limits.
QList<ConstantCoin> catalogue()
{
    // The numbers are load-bearing: the btc fee of 0.2, its limits of 0.0001 and 10 and the two
    // usdt fees appear, added up or formatted, in expected results further down. The trx fee is
    // given as text on purpose, beside the numeric eth fee, so that both spellings get read.
    return {coin("btc", R"({"id":1,"min":0.0001,"max":10,"increment_unit":0.00000001,"withdrawal_fee":0.2,
                         "network":"btc","type":"blockchain"})"),
            coin("usdt", R"({"id":2,"min":1,"increment_unit":0.01,"network":"eth,trx","type":"blockchain",
                          "withdrawal_fees":{"eth":{"value":0.02,"symbol":"eth"},"trx":{"value":"1","symbol":"usdt"}}})"),
            coin("eth", R"({"id":3,"increment_unit":0.000001,"network":"eth","type":"blockchain"})"),
            coin("dop", R"({"id":4,"increment_unit":0.01,"type":"Fiat"})"),
            coin("free", R"({"id":5,"network":"free","type":"blockchain"})")};
}

// Builds a form with the coin of the given code. A code that is not in the catalogue raises no
// error: the loop matches nothing and the form keeps its default coin, so a new code needs a
// catalogue entry first.
WithdrawalForm formFor(const char* code, const char* network = nullptr)
{
    WithdrawalForm form;
    form.catalogue = catalogue();
    for (const ConstantCoin& c : form.catalogue) {
        if (c.code == QLatin1String(code))
            form.coin = c;
    }
    // A null pointer leaves the network as the form creates it, which is what the
    // national-currency tests want; an empty string would assign an empty network instead.
    if (network)
        form.network = QString::fromLatin1(network);
    form.method = QStringLiteral("Address");
    // The level selects the fee keys of the metadata: with 2, the tests expect keys that end in
    // "_2", such as "lbtr_withdrawal_fee_2", to be found. Changing it means changing those keys
    // too.
    form.verificationLevel = 2;
    return form;
}

// The two amounts have the same type, so swapping them would compile unnoticed; the total comes
// first.
WalletData balance(const char* coin, double total, double available)
{
    return WalletData{QString::fromLatin1(coin), total, available};
}

// Returns the keys in the order in which the object yields them, unsorted, so a comparison of two
// lists also catches fields written in a different order.
QStringList keysOf(const json::object& o)
{
    QStringList keys;
    for (const auto& kv : o)
        keys << QString::fromStdString(std::string(kv.key()));
    return keys;
}

} // namespace

// The withdrawal rules, fees, limits and the national-currency records, without a server.
class TestWalletRules : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives one form and amount with two expected messages: "plain" for a call without a
    // validation context and "translated" for a call with one. Empty text in both means that the
    // amount is accepted. An empty network, method or metadata cell leaves the form's default
    // alone.
    void amountValidator_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<WalletData>>("balances");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("translated");

        // With 0.3 held and a fee of 0.2, the highest amount that still fits is 0.1, so the first
        // two rows stand on either side of that limit.
        const QList<WalletData> btc{balance("btc", 0.3, 0.3)};
        // Exact sums: 0.1 + 0.2 is 0.3, not the double just above it.
        QTest::newRow("amount and fee equal the balance") << "btc"
                                                          << "btc"
                                                          << "" << btc << ""
                                                          << "0.1"
                                                          << ""
                                                          << "";
        // 0.11 plus the fee of 0.2 is 0.31, and the translated message names this sum, not the
        // amount typed. The plain message carries no figure.
        QTest::newRow("amount and fee above the balance") << "btc"
                                                          << "btc"
                                                          << "" << btc << ""
                                                          << "0.11"
                                                          << "You do not have enough balance"
                                                          << "Your balance is lower than 0.31 BTC Coin";
        // "1,000" must be read as one thousand. It exceeds both the maximum of 10 and the balance
        // of 0.3, and the expected message is the one about the maximum, so the limit takes
        // precedence over the balance. The plain text writes the limit as "10.0", the translated
        // one as "10".
        QTest::newRow("thousands separators") << "btc"
                                              << "btc"
                                              << "" << btc << ""
                                              << "1,000"
                                              << "Max value is 10.0"
                                              << "The maximum is 10";
        QTest::newRow("below the minimum") << "btc"
                                           << "btc"
                                           << "" << btc << ""
                                           << "0.00001"
                                           << "Min value is 0.0001"
                                           << "The minimum is 0.0001";
        // A coin without a minimum is checked against -1, and -1 itself passes. No balance is
        // needed, since a negative amount without a fee asks for nothing. The form's own validity
        // check is stricter and refuses such amounts.
        QTest::newRow("no minimum accepts -1") << "free"
                                               << "free"
                                               << "" << QList<WalletData>{} << ""
                                               << "-1"
                                               << ""
                                               << "";
        QTest::newRow("no minimum below -1") << "free"
                                             << "free"
                                             << "" << QList<WalletData>{} << ""
                                             << "-2"
                                             << "Min value is -1.0"
                                             << "The minimum is -1";
        // The whole balance of 0.3 can be sent. Were the coin's fee of 0.2 added, the sum would be
        // 0.5 and the row would fail.
        QTest::newRow("e-mail transfers are free") << "btc"
                                                   << "email"
                                                   << "form_fields_email_label" << btc << ""
                                                   << "0.3"
                                                   << ""
                                                   << "";
        // The fee is paid in ETH: not added to the USDT amount, but ETH must cover it.
        QTest::newRow("fee coin missing") << "usdt"
                                          << "eth"
                                          << "" << QList<WalletData>{balance("usdt", 10, 10)} << ""
                                          << "10"
                                          << "You do not have enough balance"
                                          << "Your balance is lower than 0.02 ETH Coin";
        // The ETH balance has a total of 1 but nothing available, and the withdrawal is still
        // accepted: cover for a fee in another coin does not hinge on the available figure. The
        // USDT amount may also use up the full 10.
        QTest::newRow("fee coin held") << "usdt"
                                       << "eth"
                                       << "" << QList<WalletData>{balance("usdt", 10, 10), balance("eth", 1, 0)} << ""
                                       << "10"
                                       << ""
                                       << "";
        // On this network the fee is 1 in USDT itself, so it joins the amount: 9.5 + 1 = 10.5,
        // above the 10 held. No ETH is asked for.
        QTest::newRow("fee in the coin, given as text") << "usdt"
                                                        << "trx"
                                                        << "" << QList<WalletData>{balance("usdt", 10, 10)} << ""
                                                        << "9.5"
                                                        << "You do not have enough balance"
                                                        << "Your balance is lower than 10.5 USDT Coin";
        // Here the fee is a JSON number and the minimum is text; the rows below need both to be
        // read.
        const QString fiatMeta = R"({"lbtr_withdrawal_fee_2":{"value":5},"min_withdrawal_amount":{"value":"50"}})";
        // The catalogue sets no minimum for dop, so the 50 comes from the metadata. With the fee,
        // 40 makes 45, well inside the balance of 100, which leaves the minimum as the only reason
        // to refuse. This minimum keeps its "50.0" in the translated message as well.
        QTest::newRow("national currency below its minimum")
            << "dop"
            << ""
            << "" << QList<WalletData>{balance("dop", 100, 100)} << fiatMeta << "40"
            << "Min value is 50.0"
            << "The minimum is 50.0";
        // 95 + 5 is exactly the 100 held, and equality is accepted. The next row is one hundredth
        // higher, 95.01 + 5 = 100.01, and is refused.
        QTest::newRow("national currency with its fee")
            << "dop"
            << ""
            << "" << QList<WalletData>{balance("dop", 100, 100)} << fiatMeta << "95"
            << ""
            << "";
        QTest::newRow("national currency fee too much")
            << "dop"
            << ""
            << "" << QList<WalletData>{balance("dop", 100, 100)} << fiatMeta << "95.01"
            << "You do not have enough balance"
            << "Your balance is lower than 100.01 DOP Coin";
    }
    // Runs the same form through the validator twice, without and with a context, so that both
    // wordings are tied to the same decision.
    void amountValidator()
    {
        QFETCH(QString, code);
        QFETCH(QString, network);
        QFETCH(QString, method);
        QFETCH(QList<WalletData>, balances);
        QFETCH(QString, meta);
        QFETCH(QString, amount);
        QFETCH(QString, plain);
        QFETCH(QString, translated);
        // The pointers from qPrintable last only until the end of this statement. That is enough
        // because formFor turns them into strings of its own before it returns.
        WithdrawalForm form = formFor(qPrintable(code), network.isEmpty() ? nullptr : qPrintable(network));
        if (!method.isEmpty())
            form.method = method;
        form.balances = balances;
        if (!meta.isEmpty())
            form.fiatMeta = json::parse(meta.toStdString()).as_object();
        // The dop rows' metadata has a fee key for lbtr only, so this method has to be chosen for
        // the fee of 5 to count.
        if (code == QLatin1String("dop"))
            form.dopMethod = DopWithdrawalMethods::lbtr;
        // No message means a valid amount; value_or turns that into an empty string, which matches
        // the empty cells of the table.
        QCOMPARE(WithdrawalRules::amountValidator(form, amount).value_or(QString()), plain);
        const ValidationContext context{Translations::instance()->localizations()};
        QCOMPARE(WithdrawalRules::amountValidator(form, amount, context).value_or(QString()), translated);
    }

    // Nothing at or below zero is valid, whatever the coin's minimum says; the button also needs a destination.
    void validAmountAndButton_data()
    {
        // "valid" judges the amount alone, while "active" takes in the address as well. The last
        // two rows keep a good amount and spoil only the address, so there the two columns differ.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("active");
        QTest::newRow("empty") << ""
                               << "addr1" << false << false;
        QTest::newRow("zero") << "0"
                              << "addr1" << false << false;
        // -0.5 lies above the -1 that amountValidator tolerates for a coin without a minimum, so
        // this row fails if the validity check relies on that validator alone.
        QTest::newRow("negative") << "-0.5"
                                  << "addr1" << false << false;
        QTest::newRow("not a number") << "1.2.3"
                                      << "addr1" << false << false;
        QTest::newRow("valid") << "1"
                               << "addr1" << true << true;
        // One letter between two blanks is not enough of an address, although the field is not
        // empty.
        QTest::newRow("short address") << "1"
                                       << " a " << true << false;
        QTest::newRow("no address") << "1"
                                    << "" << true << false;
    }
    // The "free" coin has no limits and no fee, and 5 are held, so the amount of 1 passes every
    // other rule and the row's text alone decides the outcome.
    void validAmountAndButton()
    {
        QFETCH(QString, amount);
        QFETCH(QString, address);
        WithdrawalForm form = formFor("free", "free");
        form.balances = {balance("free", 5, 5)};
        form.amountText = amount;
        form.addressText = address;
        QTEST(WithdrawalRules::validAmount(form), "valid");
        QTEST(WithdrawalRules::isActiveWithdraw(form), "active");
    }

    // For a national currency the bank account takes the place of the address. The form is
    // otherwise complete from the start, so adding the account is the one change that makes the
    // button active, and the destination is then the account's id.
    void nationalCurrencyNeedsABankAccount()
    {
        WithdrawalForm form = formFor("dop");
        form.balances = {balance("dop", 100, 100)};
        form.amountText = QStringLiteral("10");
        QVERIFY(!WithdrawalRules::isActiveWithdraw(form));
        form.bankAccount = BankAccount::fromJson(parsed(R"({"id":"77","status":3})"));
        QVERIFY(WithdrawalRules::isActiveWithdraw(form));
        QCOMPARE(WithdrawalRules::destination(form), QStringLiteral("77"));
    }

    // The "method" column holds the enumerator's number: 0 selects the ach fee key and 1 stands
    // for lbtr. The shared metadata gives every key a different value, so the result tells which
    // key was read.
    void fiatWithdrawalFee_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("fee");
        const QString meta = R"({"withdrawal_fee_2":{"value":5},"ach_withdrawal_fee_2":{"value":7},
                                "withdrawal_fee":{"value":"10.5"}})";
        QTest::newRow("level") << "eur" << 0 << meta << "5";
        QTest::newRow("dop ach") << "dop" << 0 << meta << "7";
        // There is no lbtr key for level 2, so the fee comes from the general "withdrawal_fee",
        // 10.5, and not from "withdrawal_fee_2", which would give 5.
        QTest::newRow("dop lbtr falls back") << "dop" << 1 << meta << "10.5";
        // The key of a level counts only when its value is a JSON number: the text "5" gives 0.
        // The general key is more lenient, as the text "10.5" in the row above shows, and yields 0
        // only when its text is no number.
        QTest::newRow("value not a number") << "eur" << 0 << R"({"withdrawal_fee_2":{"value":"5"}})"
                                            << "0";
        QTest::newRow("unreadable fallback") << "eur" << 0 << R"({"withdrawal_fee":{"value":"x"}})"
                                             << "0";
        QTest::newRow("no meta") << "eur" << 0 << ""
                                 << "0";
    }
    void fiatWithdrawalFee()
    {
        QFETCH(QString, code);
        QFETCH(int, method);
        QFETCH(QString, meta);
        WithdrawalForm form = formFor("dop");
        // The catalogue has no eur, so the dop coin is taken and its code replaced. The form thus
        // stays a national-currency one in every row.
        form.coin->code = code;
        // The cast depends on the order of the enumerators. If they are reordered, the numbers in
        // the table have to follow, or the rows check the wrong method.
        form.dopMethod = static_cast<DopWithdrawalMethods>(method);
        if (!meta.isEmpty())
            form.fiatMeta = json::parse(meta.toStdString()).as_object();
        QTEST(WithdrawalRules::fiatWithdrawalFee(form).toString(), "fee");
    }

    // The maximum is floored to the coin's digits, never rounded up, and a national-currency maximum leaves room
    // for the whole fee.
    void maximum()
    {
        WithdrawalForm btc = formFor("btc", "btc");
        // The increment unit of 0.00000001 allows 8 digits. Rounding to the nearest would end in
        // 79 and offer more than is there; flooring ends in 78.
        QCOMPARE(WithdrawalRules::maxText(btc, *Decimal::parse(QStringLiteral("0.123456789"))),
                 QStringLiteral("0.12345678"));
        // Trailing zeros are dropped from the text, and a negative maximum, in the next line, is
        // shown as 0.
        QCOMPARE(WithdrawalRules::maxText(btc, *Decimal::parse(QStringLiteral("2.50000000"))), QStringLiteral("2.5"));
        QCOMPARE(WithdrawalRules::maxText(btc, Decimal(-3)), QStringLiteral("0"));
        WithdrawalForm free = formFor("free", "free"); // no increment unit: 10 digits
        // Ten digits leave 1.1234567890, and the final zero is then dropped, which is why the
        // expected text has only nine.
        QCOMPARE(WithdrawalRules::maxText(free, *Decimal::parse(QStringLiteral("1.123456789012"))),
                 QStringLiteral("1.123456789"));

        WithdrawalForm dop = formFor("dop");
        dop.fiatMeta = parsed(R"({"ach_withdrawal_fee_2":{"value":5}})");
        // The markup is taken off on top of the fee of 5, so 6 in all must be left over. No method
        // is set here, and the ach fee is the one that applies.
        dop.markup = Decimal(1);
        // 3 held less 6 would be -3; the maximum stops at zero instead.
        dop.balances = {balance("dop", 3, 3)};
        QCOMPARE(WithdrawalRules::fiatMaximum(dop), Decimal());
        // 100.3 - 5 - 1 = 94.3. The balance starts as a double, so the exact text also shows that
        // no binary remainder slips into the result.
        dop.balances = {balance("dop", 100.3, 100.3)};
        dop.amountText = WithdrawalRules::maxText(dop, WithdrawalRules::fiatMaximum(dop));
        QCOMPARE(dop.amountText, QStringLiteral("94.3"));
        // The offered maximum goes back through the validator, which must raise no objection: the
        // two calculations have to agree, or a user who picks the maximum would get an error.
        QVERIFY(!WithdrawalRules::amountValidator(dop, dop.amountText));
    }

    // Each row holds the full body expected for one kind of withdrawal. The order of the fields in
    // the text matters, because the test compares it. The amount is a JSON number in every body,
    // while the dop fee is text.
    void requestBodies_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("otp");
        QTest::addColumn<QString>("body");
        QTest::newRow("crypto") << "btc"
                                << "btc"
                                << ""
                                << ""
                                << ""
                                << R"({"currency":"btc","amount":1.5,"address":"addr1","network":"btc"})";
        // The one-time code comes last, and without a code the field is absent instead of empty,
        // as the row above shows.
        QTest::newRow("crypto with code")
            << "btc"
            << "btc"
            << ""
            << ""
            << "123456"
            << R"({"currency":"btc","amount":1.5,"address":"addr1","network":"btc","otp_code":"123456"})";
        // On this network the tag is joined to the address with a colon, giving "addr1:99". The
        // next row has the same tag on btc, where it must be left out.
        QTest::newRow("tag") << "btc"
                             << "xlm"
                             << ""
                             << "99"
                             << ""
                             << R"({"currency":"btc","amount":1.5,"address":"addr1:99","network":"xlm"})";
        QTest::newRow("tag left on a network without tags")
            << "btc"
            << "btc"
            << ""
            << "99"
            << ""
            << R"({"currency":"btc","amount":1.5,"address":"addr1","network":"btc"})";
        // The method overrides what else the form holds: the e-mail address becomes the
        // destination, the network is sent as "email" although btc is selected, and the tag is
        // ignored.
        QTest::newRow("e-mail") << "btc"
                                << "btc"
                                << "form_fields_email_label"
                                << "99"
                                << ""
                                << R"({"currency":"btc","amount":1.5,"address":"a@b.example","network":"email"})";
        // The bank account's id fills three fields, and no network is sent. The fee of 5 from the
        // metadata is written as "5.0".
        QTest::newRow("dop") << "dop"
                             << ""
                             << ""
                             << ""
                             << ""
                             << R"({"currency":"dop","amount":1.5,"address":"77","bank_id":"77","userbank":"77",)"
                                R"("fee":"5.0","withdrawal_type":"lbtr"})";
    }
    void requestBodies()
    {
        QFETCH(QString, code);
        QFETCH(QString, network);
        QFETCH(QString, method);
        QFETCH(QString, tag);
        QFETCH(QString, otp);
        QFETCH(QString, body);
        const bool fiat = code == QLatin1String("dop");
        WithdrawalForm form = formFor(qPrintable(code), fiat ? nullptr : qPrintable(network));
        if (!method.isEmpty())
            form.method = method;
        // Address, tag and e-mail are filled in for every row, so a body that picks the wrong
        // source shows up as a difference.
        form.addressText = QStringLiteral("addr1");
        form.tagText = tag;
        form.emailText = QStringLiteral("a@b.example");
        form.amountText = QStringLiteral("1.5");
        if (fiat) {
            form.fiatMeta = parsed(R"({"lbtr_withdrawal_fee_2":{"value":5}})");
            form.dopMethod = DopWithdrawalMethods::lbtr;
            form.bankAccount = BankAccount::fromJson(parsed(R"({"id":"77"})"));
        }
        const json::object sent = WithdrawalRules::buildRequest(form, otp).toJson();
        const json::object expected = json::parse(body.toStdString()).as_object();
        // The keys are compared first, so that a missing, extra or misplaced field is reported as
        // such before the values are looked at.
        QCOMPARE(keysOf(sent), keysOf(expected));
        // The expected body is parsed and serialised like the one sent, so spacing and number
        // notation in the table have no influence.
        QCOMPARE(QString::fromStdString(json::serialize(sent)), QString::fromStdString(json::serialize(expected)));
    }

    void recordsReadLeniently()
    {
        // A reply without an amount means no upper limit, represented by the largest double, so a
        // comparison with it never restricts the user.
        QCOMPARE(MaxWithdrawalResponse::fromJson({}).amount, std::numeric_limits<double>::max());
        QCOMPARE(MaxWithdrawalResponse::fromJson(parsed(R"({"amount":"0.5"})")).amount, 0.5);
        // Numbers may arrive as text, and a null fee counts as 0.
        const WithdrawResponse w = WithdrawResponse::fromJson(parsed(R"({"amount":"2","id":"7","fee":null})"));
        QCOMPARE(w.amount, 2.0);
        QCOMPARE(w.id, qint64(7));
        QCOMPARE(w.fee, 0.0);
        // "id" wins over "deposit_id" when both are there, and "deposit_id" is used only if "id"
        // is absent. An "id" that is present but null still blocks the fallback and leaves no id.
        QCOMPARE(DepositFiatResponse::fromJson(parsed(R"({"id":7,"deposit_id":9})")).id, std::optional<qint64>(7));
        QCOMPARE(DepositFiatResponse::fromJson(parsed(R"({"deposit_id":9})")).id, std::optional<qint64>(9));
        QCOMPARE(DepositFiatResponse::fromJson(parsed(R"({"id":null,"deposit_id":9})")).id, std::nullopt);
        // Fields without a value are sent as null, not left out, and a whole amount is written
        // without a decimal point.
        const json::object gateway = DepositFiatRequest{Decimal(250000), std::nullopt}.toJson();
        QCOMPARE(QString::fromStdString(json::serialize(gateway)),
                 QStringLiteral(R"({"amount":250000,"transaction_id":null,"bank":null,"type":null})"));
    }

    void bankAccounts()
    {
        // Accounts 1 and 3 (its number a JSON number); 2 lacks its number; 11 is never read.
        const json::object meta = parsed(R"({"bank_name":{"value":"B1"},"account_number":{"value":"111"},
            "2_bank_name":{"value":"B2"},"3_bank_name":{"value":"B3"},"3_account_number":{"value":333},
            "11_bank_name":{"value":"B11"},"11_account_number":{"value":"1111"}})");
        const QList<FiatMetaBank> banks = FiatMeta::bankList(meta);
        // A failed QCOMPARE leaves the function, so a wrong count ends the test before at(1) could
        // reach past the end of the list.
        QCOMPARE(banks.size(), 2);
        QCOMPARE(FiatMeta::bankLabel(banks.at(0)), QStringLiteral("B1 (111)"));
        QCOMPARE(FiatMeta::bankLabel(banks.at(1)), QStringLiteral("B3 (333)"));
        // An entry without any data still gets a label, with the word "null" for each missing
        // part.
        QCOMPARE(FiatMeta::bankLabel(FiatMetaBank::fromJson({}, 0)), QStringLiteral("null (null)"));
        // Index 0 yields the bare key and index 2 the key with "2_" in front, the same two forms
        // used in the metadata above.
        QCOMPARE(FiatMeta::accountKey(QStringLiteral("bank_name"), 0), QStringLiteral("bank_name"));
        QCOMPARE(FiatMeta::accountKey(QStringLiteral("bank_name"), 2), QStringLiteral("2_bank_name"));
    }

    // The expected fees fit 0.02 percent rounded to a whole number: 1,234,567 gives 246.9, so 247,
    // and 602,500 gives 120.5, which has to go up to 121. The other rows sit on or next to 600,000
    // and 20,000,000, where the fee must not jump.
    void irtDepositFee_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("fee");
        QTest::newRow("none") << ""
                              << "0";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("599,999") << "599999"
                                 << "120";
        QTest::newRow("600,000") << "600000"
                                 << "120";
        QTest::newRow("602,500 rounds half up") << "602500"
                                                << "121";
        QTest::newRow("1,234,567") << "1234567"
                                   << "247";
        QTest::newRow("20,000,000") << "20000000"
                                    << "4000";
        QTest::newRow("20,000,001") << "20000001"
                                    << "4000";
    }
    void irtDepositFee()
    {
        QFETCH(QString, amount);
        // The empty cell stands for no amount at all, which is a different input from a zero; both
        // must lead to a fee of 0.
        const std::optional<Decimal> value = amount.isEmpty() ? std::nullopt : Decimal::parse(amount);
        QTEST(WalletHelpers::calculateIRTDepositFee(value).toString(), "fee");
    }

    void cardBank_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("icon");
        QTest::newRow("melli") << "6037991234567890"
                               << "melli"
                               << "/assets/150p/melli.png";
        // Six digits are enough to find a bank; the rest of the card number is not needed. The
        // four digits in the "short" row are too few, even though they begin the card number of
        // the first row.
        QTest::newRow("eghtesad novin") << "627412"
                                        << "eghtesadNovin"
                                        << "/assets/150p/eghtesadNovin.png";
        QTest::newRow("second sepah prefix") << "6049321111"
                                             << "sepah"
                                             << "/assets/150p/sepah.png";
        QTest::newRow("unknown") << "1234561234567890"
                                 << "--"
                                 << "--";
        QTest::newRow("short") << "6037"
                               << "--"
                               << "--";
        QTest::newRow("empty") << ""
                               << "--"
                               << "--";
    }
    void cardBank()
    {
        QFETCH(QString, card);
        // An unrecognised card has to give "--" under both keys. QMap::value returns an empty
        // string for a missing key, so a map without these entries would fail the row.
        const QMap<QString, QString> info = WalletHelpers::getCardBankInfo(card);
        QTEST(info.value(QStringLiteral("english")), "bank");
        QTEST(info.value(QStringLiteral("icon")), "icon");
    }

    // Labels and keys are looked up in both directions, and a key in capitals is found too. No
    // input gives an empty string for the label but no value for the key, so callers have to check
    // the two differently.
    void networkLabels()
    {
        QCOMPARE(WalletHelpers::getNetworkLabelByKey(QStringLiteral("ETH")), QStringLiteral("ERC20"));
        QCOMPARE(WalletHelpers::getNetworkLabelByKey(QStringLiteral("ton")), QStringLiteral("TON"));
        QCOMPARE(WalletHelpers::getNetworkLabelByKey(std::nullopt), QString());
        QCOMPARE(WalletHelpers::getNetworkKeyByLabel(QStringLiteral("Polygon")),
                 std::optional<QString>(QStringLiteral("matic")));
        QCOMPARE(WalletHelpers::getNetworkKeyByLabel(QStringLiteral("TON")),
                 std::optional<QString>(QStringLiteral("ton")));
        QCOMPARE(WalletHelpers::getNetworkKeyByLabel(std::nullopt), std::nullopt);
    }

    // A network entry of the selector: its label, and the icon of the catalogue's coin of the network's code (in
    // any case); a network that no coin is named after has no icon, and no network has neither.
    void networkItems_data()
    {
        // The column is optional so that an empty network and no network are separate inputs; both
        // must end with an empty label and no icon.
        QTest::addColumn<std::optional<QString>>("network");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("icon");
        QTest::newRow("coin of that code") << std::optional<QString>(QStringLiteral("eth")) << "ERC20" << true;
        QTest::newRow("code in capitals") << std::optional<QString>(QStringLiteral("ETH")) << "ERC20" << true;
        QTest::newRow("no coin of that code") << std::optional<QString>(QStringLiteral("ton")) << "TON" << false;
        QTest::newRow("empty") << std::optional<QString>(QString()) << "" << false;
        QTest::newRow("none") << std::optional<QString>() << "" << false;
    }
    void networkItems()
    {
        QFETCH(std::optional<QString>, network);
        QFETCH(bool, icon);
        const DepositNetworkSearchableItem item = DepositNetworkSearchableItem::of(network, catalogue());
        QTEST(item.label, "label");
        QCOMPARE(!item.icon.isEmpty(), icon);
        // The icon's path is not spelled out. It is compared with that of the lower-case "eth",
        // which for the row in capitals proves that the same coin was found.
        if (icon)
            QCOMPARE(item.icon, DepositNetworkSearchableItem::of(QStringLiteral("eth"), catalogue()).icon);
        QVERIFY(item.enabled);
        QCOMPARE(item.iconWidthFactor, 2.0);
    }

    // The phrase is recognised inside a longer message. The capitalised wording "Invalid OTP" does
    // not count, nor does the absence of a message.
    void otpErrors()
    {
        QVERIFY(WithdrawalRules::isOtpError(QStringLiteral("Error: invalid otp code.")));
        QVERIFY(!WithdrawalRules::isOtpError(QStringLiteral("Invalid OTP")));
        QVERIFY(!WithdrawalRules::isOtpError(std::nullopt));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc file has
// to be included here, below the definition; without it the meta-object would be missing when
// linking.
MIRVEX_TEST(TestWalletRules)
#include "tst_wallet_rules.moc"
