#pragma once

#include "core/base/base_model.h"
#include "core/base/decimal.h"
#include "core/managers/network/json_body.h"

#include <QString>

#include <optional>

namespace mirvex {

// The body of a crypto or national-currency withdrawal. The amount and the fee are kept exact: the amount goes out
// as a JSON number, the fee as its decimal text.
struct WithdrawRequest
{
    QString currency;
    Decimal amount;
    QString address;
    std::optional<QString> network;
    // Left out of the body when empty.
    std::optional<QString> otpCode;
    std::optional<QString> bankId;
    std::optional<QString> userbank;
    std::optional<Decimal> fee;
    std::optional<QString> withdrawalType;

    // Keys in a fixed order; optional keys only when set. The amount as its nearest double.
    [[nodiscard]] json::object toJson() const;
    // What goes on the wire: toJson() with the amount's every digit.
    [[nodiscard]] JsonBody toBody() const;
    // currency, amount, address, network, otp_code and bank_id take part.
    bool operator==(const WithdrawRequest& other) const;
};

// What both withdrawal calls answer.
struct WithdrawResponse
{
    QString message;
    double amount = 0;
    QString transactionId;
    QString currency;
    qint64 id = 0;
    double fee = 0;
    QString feeCoin;

    static WithdrawResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const WithdrawResponse&) const = default;
};

// The largest amount the exchange lets the user withdraw of a coin on a network.
struct MaxWithdrawalResponse
{
    // A missing or unreadable amount sets no limit.
    double amount = 0;

    static MaxWithdrawalResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const MaxWithdrawalResponse&) const = default;
};

// A decimal as the shortest text with at least one fraction digit ("5.0", "0.3").
[[nodiscard]] QString decimalTextWithFraction(const Decimal& value);
// The JSON number nearest to the exact value.
[[nodiscard]] json::value decimalJsonNumber(const Decimal& value);

} // namespace mirvex
