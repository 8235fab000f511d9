#pragma once

#include "core/base/decimal.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/user_record.h"
#include "features/wallet/model/wallet_helpers.h"
#include "features/wallet/model/withdraw_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

class AppLocalizations;

// The transfer methods of a DOP withdrawal.
enum class DopWithdrawalMethods
{
    ach,
    lbtr
};
[[nodiscard]] QString dopWithdrawalMethodName(DopWithdrawalMethods method);

// Everything the withdrawal rules read: the form as the wallet holds it at one moment.
struct WithdrawalForm
{
    std::optional<ConstantCoin> coin;
    std::optional<QString> network;
    // "form_fields_email_label" for a transfer by e-mail, otherwise the address method's label.
    QString method;
    QList<WalletData> balances;
    QString addressText;
    QString tagText;
    QString emailText;
    QString amountText;
    std::optional<BankAccount> bankAccount;
    DopWithdrawalMethods dopMethod = DopWithdrawalMethods::ach;
    qint64 verificationLevel = 1;
    // The national-currency plug-in's public settings; none before the plug-in list was loaded.
    std::optional<json::object> fiatMeta;
    // The kit's fee markup of the coin.
    Decimal markup;
    // For the fee coin's display name.
    QList<ConstantCoin> catalogue;
};

// Where a message goes: with localisations its texts are translated, without them they are fixed English.
struct ValidationContext
{
    const AppLocalizations* localizations = nullptr;
};

// Whether a withdrawal may be sent, what it costs, and the request that sends it. Every amount is exact.
namespace WithdrawalRules {

inline const QString emailMethod = QStringLiteral("form_fields_email_label");

[[nodiscard]] bool isMethodEmail(const WithdrawalForm& form);
[[nodiscard]] bool isFiat(const WithdrawalForm& form);
// The typed amount without "," separators, exactly; none when it is not a number.
[[nodiscard]] std::optional<Decimal> amountValue(const QString& text);
// The available balance of the selected coin.
[[nodiscard]] std::optional<Decimal> findBalance(const WithdrawalForm& form);
// The national-currency withdrawal fee of the user's level (and DOP method).
[[nodiscard]] Decimal fiatWithdrawalFee(const WithdrawalForm& form);
[[nodiscard]] TransactFee transactFee(const WithdrawalForm& form);
// The message under the amount field, none when the amount is acceptable.
[[nodiscard]] std::optional<QString> amountValidator(const WithdrawalForm& form, const QString& text,
                                                     const std::optional<ValidationContext>& context = std::nullopt);
// A positive amount that the validator accepts.
[[nodiscard]] bool validAmount(const WithdrawalForm& form);
[[nodiscard]] bool fieldsValid(const WithdrawalForm& form);
// The withdraw button's enabled state.
[[nodiscard]] bool isActiveWithdraw(const WithdrawalForm& form);
// The address (with ":" and the tag), the bank account's id or the e-mail.
[[nodiscard]] QString destination(const WithdrawalForm& form);
[[nodiscard]] WithdrawRequest buildRequest(const WithdrawalForm& form, const QString& otpCode);
// The amount field's text for a maximum: floored to the coin's digits (10 without), no separators, no trailing
// zeros, never below 0.
[[nodiscard]] QString maxText(const WithdrawalForm& form, const Decimal& maximum);
// A national-currency maximum: the available balance less the whole fee, never below 0.
[[nodiscard]] Decimal fiatMaximum(const WithdrawalForm& form);
// The text is about a wrong one-time code.
[[nodiscard]] bool isOtpError(const std::optional<QString>& text);

} // namespace WithdrawalRules

} // namespace mirvex
