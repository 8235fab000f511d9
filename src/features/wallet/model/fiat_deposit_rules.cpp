/*
 * Decides whether a national-currency deposit is allowed and what its form shows. The settings
 * arrive as an optional JSON object whose entries wrap their content in a "value" member; amounts
 * are read through FiatMeta, flags and levels through the local fiatSetting. validate combines the
 * fee, minimum and maximum into one range, while the payment-id functions decide who is offered an
 * id, by which provider, and what its view lists. The functions keep no state, so each result
 * follows from the arguments and the fixed texts here.
 */
#include "features/wallet/model/fiat_deposit_rules.h"

#include "core/base/base_model.h"
#include "core/helpers/number_extensions.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/model/fiat_records.h"

#include <QUrl>

namespace mirvex {

namespace {

// Returns the inner "value" of a setting, or nullptr when the settings, the entry or the member is
// missing or the entry is no object. A JSON null comes back as a non-null pointer, so callers must
// test the kind themselves.
const json::value* fiatSetting(const std::optional<json::object>& meta, const char* key)
{
    if (!meta)
        return nullptr;
    const json::value* entry = meta->if_contains(key);
    if (!entry || !entry->is_object())
        return nullptr;
    return entry->get_object().if_contains("value");
}

// A number that toDecimal cannot convert counts as 0.
Decimal exact(double value)
{
    return NumberExtensions::toDecimal(value).value_or(Decimal());
}

// The edition's destination accounts of large deposits.
const QString kMellatAccount = QStringLiteral("4839201746");
const QString kMellatSheba = QStringLiteral("IR460120000000004839201746");
const QString kAyandehAccount = QStringLiteral("0402718395001");
const QString kAyandehSheba = QStringLiteral("IR210620000000402718395001");

} // namespace

namespace FiatDepositRules {

// The level is part of the key, so level 2 reads "deposit_fee_2". A fee stored as text is not a
// JSON number and gives 0, unlike the limits below, which also accept text.
Decimal depositFee(const std::optional<json::object>& meta, qint64 level)
{
    return FiatMeta::numberValue(meta, QStringLiteral("deposit_fee_") + QString::number(level)).value_or(Decimal());
}

Decimal amountMin(const std::optional<json::object>& meta)
{
    return FiatMeta::decimalValue(meta, QStringLiteral("min_deposit_amount")).value_or(Decimal());
}

// The missing case stays distinct from 0: with 0 as the default, validate would refuse every
// positive amount whenever no maximum is set.
std::optional<Decimal> amountMax(const std::optional<json::object>& meta)
{
    return FiatMeta::decimalValue(meta, QStringLiteral("max_deposit_amount"));
}

// Both bounds are inclusive. With a fee of 5, a minimum of 10, a settings maximum of 1000 and a
// coin maximum of 500, the range is 10 to 500: 500 passes, 501 returns the maximum error with 500,
// and 7 returns the minimum error with 10.
std::optional<FiatAmountError> validate(const std::optional<Decimal>& amount, const ConstantCoin* coin,
                                        const std::optional<json::object>& meta, qint64 level)
{
    // An empty field and a typed 0 give the same error, whose bound is only a placeholder.
    if (!amount || *amount == Decimal())
        return FiatAmountError{QStringLiteral("VALIDATIONS_REQUIRED"), Decimal()};
    const Decimal fee = depositFee(meta, level);
    const Decimal min = amountMin(meta);
    // The larger of fee and minimum applies, so an accepted amount is never below the fee.
    const Decimal lower = fee > min ? fee : min;
    std::optional<Decimal> upper = amountMax(meta);
    if (coin && coin->max) {
        const Decimal coinMax = exact(*coin->max);
        // The tighter maximum wins; the coin's also applies when the settings have none.
        if (!upper || coinMax < *upper)
            upper = coinMax;
    }
    // If the lower bound lies above the upper one, an amount outside both is reported against the
    // maximum, because this test comes first.
    if (upper && *amount > *upper)
        return FiatAmountError{QStringLiteral("VALIDATIONS_MAX_VALUE"), *upper};
    if (*amount < lower)
        return FiatAmountError{QStringLiteral("VALIDATIONS_MIN_VALUE"), lower};
    return std::nullopt;
}

// " 1,5 " becomes 1.5. Unreadable text gives 0, which validate then reports as a required value.
Decimal parseAmount(const QString& text)
{
    QString cleaned = text.trimmed();
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(cleaned).value_or(Decimal());
}

// A coin without a minimum counts as 0, leaving the fee to decide; a minimum of 50 with a fee of
// 20 gives 50.
Decimal shownMinimum(const ConstantCoin& coin, const Decimal& fee)
{
    const Decimal min = coin.min ? exact(*coin.min) : Decimal();
    return fee > min ? fee : min;
}

bool paymentIdsOffered(bool orun, const ConstantCoin* coin, const std::optional<json::object>& meta, qint64 level)
{
    if (!orun || !coin || !ConstantCoinExtension::isIRT(*coin) || !meta)
        return false;
    // A missing, null or unreadable threshold stays 0, so the setting can only restrict users when
    // it holds a whole number.
    qint64 minimum = 0;
    if (const json::value* value = fiatSetting(meta, "vandarId_generation_min_level"); value && !value->is_null()) {
        bool ok = false;
        const qint64 parsed = BaseModel::textForm(*value).trimmed().toLongLong(&ok);
        minimum = ok ? parsed : 0;
    }
    return level >= minimum;
}

bool providerOffered(const std::optional<json::object>& meta, PaymentIdProvider provider)
{
    const json::value* value =
        fiatSetting(meta, provider == PaymentIdProvider::jibit ? "jibit_id_exist" : "vandar_id_exist");
    // The kind is tested before as_bool, which needs a boolean; a text "true" or a number 1
    // therefore does not switch the provider on.
    return value && value->is_bool() && value->as_bool();
}

QList<PaymentIdProvider> offeredProviders(const std::optional<json::object>& meta)
{
    QList<PaymentIdProvider> providers;
    // The list order here is the order of the result, whatever order the settings have.
    for (const PaymentIdProvider p : {PaymentIdProvider::jibit, PaymentIdProvider::vandar}) {
        if (providerOffered(meta, p))
            providers.append(p);
    }
    return providers;
}

QString providerTitle(PaymentIdProvider provider)
{
    return provider == PaymentIdProvider::jibit ? QStringLiteral("Jibit") : QStringLiteral("Vandar");
}

QString userMetaKey(PaymentIdProvider provider)
{
    return provider == PaymentIdProvider::jibit ? QStringLiteral("jibit_payid") : QStringLiteral("vandar_unique");
}

// A missing key and a JSON null both mean not issued. Other kinds go through textForm, so an id
// stored as a number is returned as text too.
std::optional<QString> issuedId(const GetUserResponse& user, PaymentIdProvider provider)
{
    if (!user.meta)
        return std::nullopt;
    const json::value* value = user.meta->if_contains(userMetaKey(provider).toStdString());
    if (!value || value->is_null())
        return std::nullopt;
    return BaseModel::textForm(*value);
}

QList<PaymentIdRow> rows(PaymentIdProvider provider)
{
    // This row has no fixed text because its value differs per user; it closes the list for both
    // providers.
    const PaymentIdRow paymentId{QStringLiteral("paymentId"), QStringLiteral("Payment ID"), std::nullopt};
    if (provider == PaymentIdProvider::jibit)
        return {
            {QStringLiteral("mellatAccountNumber"), QStringLiteral("Destination Mellat Bank Account Number"),
             kMellatAccount},
            {QStringLiteral("mellatShabaNumber"), QStringLiteral("Destination Mellat Bank Sheba Number"), kMellatSheba},
            paymentId};
    return {
        {QStringLiteral("ayandehAccountNumber"), QStringLiteral("Destination Ayandeh Bank Account Number"),
         kAyandehAccount},
        {QStringLiteral("ayandehShabaNumber"), QStringLiteral("Destination Ayandeh Bank Sheba Number"), kAyandehSheba},
        paymentId};
}

QStringList warnings(PaymentIdProvider provider)
{
    QStringList texts{QStringLiteral("Payments must be transferred from your own bank accounts."),
                      QStringLiteral("Deposits with wrong payment ID will not be added to your wallet.")};
    if (provider == PaymentIdProvider::jibit)
        texts << QStringLiteral("Please reach out the support after depositing your money.");
    return texts;
}

QList<BankDetailRow> bankDetailItems(const BankAccount* account, const FiatMetaBank* exchangeAccount,
                                     bool showAccountType)
{
    // Presence decides, not content: an empty text in the user's account still hides the
    // exchange's value. With neither present the row remains, with an empty value.
    const auto pick = [](const std::optional<QString>& own, const FiatMetaBankDetails* theirs) {
        if (own)
            return *own;
        return theirs && theirs->value ? *theirs->value : QString();
    };
    const FiatMetaBank* x = exchangeAccount;
    QList<BankDetailRow> rows;
    // The member's address is taken only when there is an exchange account; nullptr tells pick
    // there is nothing to fall back on.
    rows.append({QStringLiteral("USER_VERIFICATION_BANK_NAME"),
                 pick(account ? account->bankName : std::nullopt, x ? &x->bankName : nullptr)});
    rows.append({QStringLiteral("USER_VERIFICATION_ACCOUNT_NAME_SHORT"),
                 pick(account ? account->accountName : std::nullopt, x ? &x->accountName : nullptr)});
    if (showAccountType)
        rows.append({QStringLiteral("USER_VERIFICATION_ACCOUNT_TYPE"),
                     pick(account ? account->note : std::nullopt, x ? &x->accountType : nullptr)});
    rows.append({QStringLiteral("USER_VERIFICATION_ACCOUNT_NUMBER"),
                 pick(account ? account->accountNumber : std::nullopt, x ? &x->accountNumber : nullptr)});
    // The user's account has no counterpart for this number, so nullopt forces the exchange's
    // value.
    if (!account)
        rows.append({QStringLiteral("USER_VERIFICATION_DOMINICAN_RNC_NUMBER"),
                     pick(std::nullopt, x ? &x->dominicanRncNumber : nullptr)});
    return rows;
}

QString accountLabel(const BankAccount& account)
{
    // Absent parts become empty but the separator stays, so an account with neither reads " - ".
    return account.bankName.value_or(QString()) + QStringLiteral(" - ") + account.accountNumber.value_or(QString());
}

QString gatewayAccountLabel(const BankAccount& account, bool irt)
{
    return (irt ? account.shabaNumber : account.cardNumber).value_or(QString());
}

bool isSecureGatewayUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

} // namespace FiatDepositRules

} // namespace mirvex
