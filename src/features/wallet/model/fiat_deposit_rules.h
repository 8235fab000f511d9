#pragma once

#include "core/base/decimal.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/user_record.h"
#include "features/splash/model/fiat_meta_bank.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// What is wrong with a national-currency deposit amount: the message key and the bound it names.
struct FiatAmountError
{
    QString key;
    Decimal bound;
    bool operator==(const FiatAmountError&) const = default;
};

// The payment-id providers of large gateway deposits.
enum class PaymentIdProvider
{
    jibit,
    vandar
};

// One row of an issued payment id's view: its title and fixed text (none: the payment id itself).
struct PaymentIdRow
{
    QString name;
    QString title;
    std::optional<QString> fixedText;
};

// One label/value row of a bank account's details; the label is a translation key.
struct BankDetailRow
{
    QString labelKey;
    QString value;
    bool operator==(const BankDetailRow&) const = default;
};

// The limits, fee and checks of a national-currency deposit, read from the plug-in's public settings.
namespace FiatDepositRules {

// "deposit_fee_<level>" as a JSON number; 0 otherwise.
[[nodiscard]] Decimal depositFee(const std::optional<json::object>& meta, qint64 level);
// "min_deposit_amount" from its text form; 0 when absent or unreadable.
[[nodiscard]] Decimal amountMin(const std::optional<json::object>& meta);
// "max_deposit_amount" from its text form; none (no limit) when absent or unreadable.
[[nodiscard]] std::optional<Decimal> amountMax(const std::optional<json::object>& meta);
// None when the amount may be deposited. The maximum is tested first.
[[nodiscard]] std::optional<FiatAmountError> validate(const std::optional<Decimal>& amount, const ConstantCoin* coin,
                                                      const std::optional<json::object>& meta, qint64 level);
// The amount field's text as a decimal: "," becomes ".", and an empty or unreadable text counts as 0.
[[nodiscard]] Decimal parseAmount(const QString& text);
// The minimum shown on the form: the coin's own "min" or the fee, whichever is larger.
[[nodiscard]] Decimal shownMinimum(const ConstantCoin& coin, const Decimal& fee);

// Payment ids are offered for IRT in the Orun edition once the settings are loaded and the user's level reaches
// "vandarId_generation_min_level".
[[nodiscard]] bool paymentIdsOffered(bool orun, const ConstantCoin* coin, const std::optional<json::object>& meta,
                                     qint64 level);
// Offered only when the flag's "value" is the JSON boolean true.
[[nodiscard]] bool providerOffered(const std::optional<json::object>& meta, PaymentIdProvider provider);
[[nodiscard]] QList<PaymentIdProvider> offeredProviders(const std::optional<json::object>& meta);
[[nodiscard]] QString providerTitle(PaymentIdProvider provider);
// The user's meta key of the provider's id.
[[nodiscard]] QString userMetaKey(PaymentIdProvider provider);
// The user's id with the provider in its text form; none when not issued yet.
[[nodiscard]] std::optional<QString> issuedId(const GetUserResponse& user, PaymentIdProvider provider);
[[nodiscard]] QList<PaymentIdRow> rows(PaymentIdProvider provider);
[[nodiscard]] QStringList warnings(PaymentIdProvider provider);

// The rows of a bank account: each value from the user's account where it has one, else from the exchange's
// account. The RNC number is shown only for an exchange account alone.
[[nodiscard]] QList<BankDetailRow> bankDetailItems(const BankAccount* account, const FiatMetaBank* exchangeAccount,
                                                   bool showAccountType = true);
// A verified account in the withdrawal's bank menu: "<bank name> - <account number>".
[[nodiscard]] QString accountLabel(const BankAccount& account);
// A verified account in the gateway edition's menus: its Sheba number for IRT, else its card number.
[[nodiscard]] QString gatewayAccountLabel(const BankAccount& account, bool irt);

// A gateway page opens only over https with a host.
[[nodiscard]] bool isSecureGatewayUrl(const QString& url);

} // namespace FiatDepositRules

} // namespace mirvex
