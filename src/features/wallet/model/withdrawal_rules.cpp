/*
 * Decides whether a withdrawal may be sent, what it costs and which request sends it. The
 * functions keep no state: each answer is computed from the WithdrawalForm passed in. The typed
 * amount goes through amountValue into amountValidator, which weighs it against limits, balance
 * and fee. validAmount, fieldsValid and isActiveWithdraw each build on the one before, so a new
 * amount rule placed in the validator reaches the button as well. buildRequest validates nothing
 * and puts zero or empty text for what is absent, so isActiveWithdraw has to be true before its
 * result is sent.
 */
#include "features/wallet/model/withdrawal_rules.h"

#include "core/base/base_model.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/validators.h"
#include "core/managers/localisation/replace_value.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/model/fiat_records.h"

namespace mirvex {

QString dopWithdrawalMethodName(DopWithdrawalMethods method)
{
    return method == DopWithdrawalMethods::lbtr ? QStringLiteral("lbtr") : QStringLiteral("ach");
}

namespace WithdrawalRules {

namespace {

// The pointer leads into `form` itself and is valid only as long as that form lives unchanged;
// null means that no coin is selected.
const ConstantCoin* coinOf(const WithdrawalForm& form)
{
    return form.coin ? &*form.coin : nullptr;
}

// Balances and limits arrive as doubles and are turned into Decimal before they are compared. A
// value that cannot be converted counts as zero.
Decimal exactDecimal(double value)
{
    return NumberExtensions::toDecimal(value).value_or(Decimal());
}

// A number for display with the coin's digits.
QString shown(const Decimal& value, std::optional<int> digits)
{
    // The value passes through a double here, so the result is for reading only and must not go
    // back into a comparison or a request.
    ValueStringOptions options;
    options.coinDigit = digits;
    return NumberExtensions::valueString(value.toDouble(), options);
}

std::optional<int> digitsOf(const ConstantCoin* coin)
{
    return coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
}

QString fullnameOf(const ConstantCoin* coin)
{
    return coin ? ConstantCoinExtension::fullname(*coin).value_or(QString()) : QString();
}

// The translated message carries `shownMin`, which is cut to the coin's digits, while the English
// one prints the exact minimum.
QString minMessage(const std::optional<ValidationContext>& context, const Decimal& min, const QString& shownMin)
{
    if (context)
        return LanguageHelpers::tr(context->localizations, QStringLiteral("VALIDATIONS_MIN_VALUE"),
                                   QList<ReplaceValue>{ReplaceValue::literal(shownMin)});
    return QStringLiteral("Min value is ") + decimalTextWithFraction(min);
}

// `amount` is the complete text with the coin's name, and it appears only in the translated
// message.
QString lowerBalance(const std::optional<ValidationContext>& context, const QString& amount)
{
    if (context)
        return LanguageHelpers::replaceFirstReplaced(context->localizations,
                                                     QStringLiteral("WITHDRAWALS_LOWER_BALANCE"), amount);
    return QStringLiteral("You do not have enough balance");
}

} // namespace

bool isMethodEmail(const WithdrawalForm& form)
{
    return form.method.compare(emailMethod, Qt::CaseInsensitive) == 0;
}

bool isFiat(const WithdrawalForm& form)
{
    return ConstantCoinExtension::isFiat(coinOf(form));
}

// Every comma is taken for a thousands separator and never for a decimal point: "1,234.50" gives
// 1234.50, and "1,5" gives 15.
std::optional<Decimal> amountValue(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return Decimal::parse(plain.trimmed());
}

// None means that no coin is selected or the wallet has no entry for it. The callers here turn
// that into a balance of zero.
std::optional<Decimal> findBalance(const WithdrawalForm& form)
{
    const ConstantCoin* coin = coinOf(form);
    if (!coin)
        return std::nullopt;
    const WalletData* entry = WalletListHelpers::findByCoin(form.balances, coin->code);
    if (!entry)
        return std::nullopt;
    return exactDecimal(entry->available);
}

// Looks for a fee of the user's level first and falls back to the flat "withdrawal_fee". For level
// 2 the key is "withdrawal_fee_2", and for a DOP coin sent by lbtr it is "lbtr_withdrawal_fee_2".
Decimal fiatWithdrawalFee(const WithdrawalForm& form)
{
    QString key = QStringLiteral("withdrawal_fee_") + QString::number(form.verificationLevel);
    const ConstantCoin* coin = coinOf(form);
    if (coin && ConstantCoinExtension::isDOP(*coin))
        key = dopWithdrawalMethodName(form.dopMethod) + QLatin1Char('_') + key;
    if (form.fiatMeta) {
        const json::value* entry = form.fiatMeta->if_contains(key.toStdString());
        // Only an object counts as a level's entry. Once one is found the flat fee is no longer
        // considered: an entry without a readable number means a fee of zero.
        if (entry && entry->is_object())
            return FiatMeta::numberValue(form.fiatMeta, key).value_or(Decimal());
    }
    return FiatMeta::decimalValue(form.fiatMeta, QStringLiteral("withdrawal_fee")).value_or(Decimal());
}

// The national-currency fee is worked out and handed over for every coin; findTransactFee gets the
// coin, the network and the e-mail flag along with it.
TransactFee transactFee(const WithdrawalForm& form)
{
    return WalletHelpers::findTransactFee(coinOf(form), form.network, isMethodEmail(form), fiatWithdrawalFee(form),
                                          form.markup);
}

// The first broken rule gives the message, in this order: the coin's minimum, its maximum, the
// balance, the balance of the fee coin, the plug-in's minimum. Text that is not a number counts as
// 0 here, so validAmount has to reject it separately.
std::optional<QString> amountValidator(const WithdrawalForm& form, const QString& text,
                                       const std::optional<ValidationContext>& context)
{
    const ConstantCoin* coin = coinOf(form);
    // True when the fee is paid in another coin than the one withdrawn.
    const bool warn = WalletHelpers::warnCoin(coin, form.network);
    const TransactFee fee = transactFee(form);
    const Decimal available = findBalance(form).value_or(Decimal());
    const Decimal amount = amountValue(text).value_or(Decimal());
    // The fee is paid from the same balance unless another coin pays it.
    const Decimal total = warn ? amount : amount + fee.fee;
    const std::optional<int> digits = digitsOf(coin);

    // Without a minimum of its own the coin gets -1, so that an empty or zero amount raises no
    // message while the user has yet to type.
    const Decimal min = coin && coin->min ? exactDecimal(*coin->min) : Decimal(-1);
    if (amount < min)
        return minMessage(context, min, shown(min, digits));
    if (coin && coin->max) {
        const Decimal max = exactDecimal(*coin->max);
        if (amount > max) {
            if (context)
                return LanguageHelpers::tr(context->localizations, QStringLiteral("VALIDATIONS_MAX_VALUE"),
                                           QList<ReplaceValue>{ReplaceValue::literal(shown(max, digits))});
            return QStringLiteral("Max value is ") + decimalTextWithFraction(max);
        }
    }
    // With 100 available and a fee of 2, an amount of 99 needs 101 and is refused, while 98 needs
    // exactly 100 and passes. If another coin pays the fee, 99 is compared alone and passes.
    if (available < total)
        return lowerBalance(context, shown(total, digits) + QLatin1Char(' ') + fullnameOf(coin));
    if (warn) {
        // The fee coin's wallet entry is looked up by the network's name. A missing entry counts
        // as 0, so any positive fee is then refused.
        const WalletData* feeBalance = WalletListHelpers::findByCoin(form.balances, form.network);
        const Decimal held = feeBalance ? exactDecimal(feeBalance->balance) : Decimal();
        if (held < fee.fee) {
            const ConstantCoin* feeCoin = CoinListHelper::findCoin(form.catalogue, fee.feeCoin);
            // The fee is in another coin, so the digits of the selected coin are not applied to
            // it.
            return lowerBalance(context, shown(fee.fee, std::nullopt) + QLatin1Char(' ') + fullnameOf(feeCoin));
        }
    }
    if (ConstantCoinExtension::isFiat(coin)) {
        const std::optional<Decimal> fiatMin =
            FiatMeta::decimalValue(form.fiatMeta, QStringLiteral("min_withdrawal_amount"));
        if (fiatMin && amount < *fiatMin) {
            if (context)
                return LanguageHelpers::replaceFirstReplaced(
                    context->localizations, QStringLiteral("VALIDATIONS_MIN_VALUE"), decimalTextWithFraction(*fiatMin));
            return QStringLiteral("Min value is ") + decimalTextWithFraction(*fiatMin);
        }
    }
    return std::nullopt;
}

// Runs the validator without a context, because only the presence of a message matters here and
// not its language.
bool validAmount(const WithdrawalForm& form)
{
    if (form.amountText.isEmpty())
        return false;
    // A negative amount may pass a coin's minimum; nothing below or at zero is ever sent.
    const std::optional<Decimal> amount = amountValue(form.amountText);
    if (!amount || amount->sign() <= 0)
        return false;
    return !amountValidator(form, form.amountText);
}

// Checks just the destination field that the chosen method uses. A validator's answer is its
// complaint, so no answer means that the field is accepted.
bool fieldsValid(const WithdrawalForm& form)
{
    if (!validAmount(form))
        return false;
    if (isMethodEmail(form))
        return !Validators::email(form.emailText);
    if (isFiat(form))
        return true;
    return !Validators::lengthCheck(form.addressText, 3, false, true);
}

bool isActiveWithdraw(const WithdrawalForm& form)
{
    const bool fiat = isFiat(form);
    // This tells only that some destination was entered; whether it is well formed is left to
    // fieldsValid. National currency needs none of these fields, but it does need a bank account,
    // which `bankGiven` covers.
    const bool destinationGiven = (form.network && !form.addressText.isEmpty()) || fiat || !form.emailText.isEmpty();
    const bool bankGiven = !(fiat && !form.bankAccount);
    return destinationGiven && validAmount(form) && fieldsValid(form) && bankGiven;
}

// The order matters: a bank account wins over an e-mail, and an e-mail over an address. An address
// "abc" with the tag "12" becomes "abc:12" if the network takes tags, otherwise it stays "abc".
QString destination(const WithdrawalForm& form)
{
    if (isFiat(form) && form.bankAccount)
        return form.bankAccount->id.value_or(QString());
    if (isMethodEmail(form))
        return form.emailText;
    // A tag typed for a network that takes one stays behind when the user moves to one that does not: it is not
    // part of an address there.
    const bool takesTag = ConstantCoinExtension::isSpecial(coinOf(form), form.network);
    return form.tagText.isEmpty() || !takesTag ? form.addressText : form.addressText + QLatin1Char(':') + form.tagText;
}

WithdrawRequest buildRequest(const WithdrawalForm& form, const QString& otpCode)
{
    const ConstantCoin* coin = coinOf(form);
    WithdrawRequest request;
    request.currency = coin ? coin->code.value_or(QString()) : QString();
    request.amount = amountValue(form.amountText).value_or(Decimal());
    request.address = destination(form);
    // A transfer by e-mail has no chain, so the word "email" takes the network's place whatever
    // network the form still holds.
    request.network = isMethodEmail(form) ? std::optional<QString>(QStringLiteral("email")) : form.network;
    if (!otpCode.isEmpty())
        request.otpCode = otpCode;
    if (isFiat(form)) {
        if (form.bankAccount) {
            // The bank account's id goes out three times: as the address set above, as bankId and
            // as userbank.
            request.bankId = form.bankAccount->id.value_or(QString());
            request.userbank = request.bankId;
        }
        request.fee = fiatWithdrawalFee(form);
        if (ConstantCoinExtension::isDOP(*coin))
            request.withdrawalType = dopWithdrawalMethodName(form.dopMethod);
    }
    return request;
}

QString maxText(const WithdrawalForm& form, const Decimal& maximum)
{
    const ConstantCoin* coin = coinOf(form);
    // The coin's digits apply only if it has an increment unit; in every other case 10 digits are
    // kept.
    const int digits = (coin && coin->incrementUnit ? digitsOf(coin) : std::nullopt).value_or(10);
    // Rounding down keeps the text from exceeding the maximum: with 2 digits 1.239 becomes 1.23,
    // where 1.24 would ask for more than there is.
    const Decimal floored = maximum.isNegative() ? Decimal() : maximum.rounded(digits, Decimal::Rounding::Floor);
    return floored.toString();
}

Decimal fiatMaximum(const WithdrawalForm& form)
{
    // A balance of 100 with a fee of 3 leaves 97. A balance of 2 does not cover the fee and gives
    // 0, as does a missing balance.
    const Decimal rest = findBalance(form).value_or(Decimal()) - transactFee(form).fee;
    return rest.isNegative() ? Decimal() : rest;
}

// Recognises the error by its English wording anywhere in the text, in any letter case. A missing
// text is not such an error.
bool isOtpError(const std::optional<QString>& text)
{
    return text && text->contains(QLatin1String("Invalid OTP Code"), Qt::CaseInsensitive);
}

} // namespace WithdrawalRules

} // namespace mirvex
