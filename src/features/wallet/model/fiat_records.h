#pragma once

#include "core/base/base_model.h"
#include "core/base/decimal.h"
#include "core/managers/network/json_body.h"
#include "features/splash/model/fiat_meta_bank.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// The body of a national-currency deposit: "bank" and "type" always go out as null.
struct DepositFiatRequest
{
    std::optional<Decimal> amount;
    std::optional<QString> transactionId;

    [[nodiscard]] json::object toJson() const;
    // What goes on the wire: toJson() with the amount's every digit.
    [[nodiscard]] JsonBody toBody() const;
    bool operator==(const DepositFiatRequest&) const = default;
};

// The answer of a national-currency deposit; a gateway deposit carries the payment page's address.
struct DepositFiatResponse
{
    std::optional<double> amount;
    std::optional<QString> transactionId;
    std::optional<QString> currency;
    std::optional<QString> description;
    std::optional<bool> dismissed;
    std::optional<qint64> fee;
    // "id" when the answer has that key (even null), else "deposit_id".
    std::optional<qint64> id;
    std::optional<QString> network;
    std::optional<bool> processing;
    std::optional<bool> rejected;
    std::optional<bool> status;
    std::optional<QString> type;
    std::optional<QString> updatedAt;
    std::optional<qint64> userId;
    std::optional<bool> waiting;
    std::optional<QString> redirectUrl;

    static DepositFiatResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const DepositFiatResponse&) const = default;
};

// The answer of a payment-id request: the issued id is the code.
struct CreateJibitVandarId
{
    std::optional<QString> message;
    std::optional<QString> code;

    static CreateJibitVandarId fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const CreateJibitVandarId&) const = default;
};

// Reading the national-currency plug-in's public settings and its exchange accounts.
namespace FiatMeta {
// The key of exchange account n: the plain key for n <= 1, else "<n>_" and the key.
[[nodiscard]] QString accountKey(const QString& key, int n);
// "<bank name> (<account number>)", an absent value written as "null".
[[nodiscard]] QString bankLabel(const FiatMetaBank& bank);
// Accounts 1 to 10 that carry both a bank name and an account number, in key order.
[[nodiscard]] QList<FiatMetaBank> bankList(const std::optional<json::object>& meta);
// The "value" of the setting `key` as an exact decimal, read from its text form; none when missing or unreadable.
[[nodiscard]] std::optional<Decimal> decimalValue(const std::optional<json::object>& meta, const QString& key);
// The "value" of the setting `key` only when it is a JSON number.
[[nodiscard]] std::optional<Decimal> numberValue(const std::optional<json::object>& meta, const QString& key);
} // namespace FiatMeta

} // namespace mirvex
