/*
 * Converts withdrawal requests and answers to and from JSON. A request is first built as a plain
 * object, whose amount may be rounded to a double, and the body for the wire then gets the exact
 * decimal put in its place. Answers are read leniently: a missing or unreadable field takes a
 * default instead of failing the whole record. The small helpers on top hold these conversions, so
 * the records treat text and numbers alike.
 */
#include "features/wallet/model/withdraw_records.h"

#include <limits>

namespace mirvex {

namespace {

json::string jsonString(const QString& text)
{
    return json::string(text.toStdString());
}

QString textOr(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<QString>(BaseModel::field(o, key)).value_or(QString());
}

double numberOr(const json::object& o, std::string_view key, double fallback)
{
    return BaseModel::getByType<double>(BaseModel::field(o, key)).value_or(fallback);
}

} // namespace

QString decimalTextWithFraction(const Decimal& value)
{
    QString text = value.toString();
    // Only a whole number lacks the point, so 5 becomes "5.0" while 0.3 stays "0.3".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

json::value decimalJsonNumber(const Decimal& value)
{
    if (value.isInteger()) {
        bool ok = false;
        const qlonglong whole = value.toString().toLongLong(&ok);
        // A whole value beyond the 64-bit range fails the conversion and falls through to the
        // double below.
        if (ok)
            return json::value(static_cast<std::int64_t>(whole));
    }
    return json::value(value.toDouble());
}

json::object WithdrawRequest::toJson() const
{
    json::object o;
    // The object keeps its keys in the order of insertion, so the order of these assignments is
    // the order in the output.
    o["currency"] = jsonString(currency);
    o["amount"] = decimalJsonNumber(amount);
    o["address"] = jsonString(address);
    if (network)
        o["network"] = jsonString(*network);
    // An empty code counts as not given. The other optional texts are sent whenever they are set,
    // even when empty.
    if (otpCode && !otpCode->isEmpty())
        o["otp_code"] = jsonString(*otpCode);
    if (bankId)
        o["bank_id"] = jsonString(*bankId);
    if (userbank)
        o["userbank"] = jsonString(*userbank);
    if (fee)
        o["fee"] = jsonString(decimalTextWithFraction(*fee));
    if (withdrawalType)
        o["withdrawal_type"] = jsonString(*withdrawalType);
    return o;
}

JsonBody WithdrawRequest::toBody() const
{
    JsonBody body(toJson());
    // The key must be the same as in toJson(), whose amount this replaces. A double holds about 17
    // significant digits, so a longer amount would otherwise be changed on its way out.
    body.setExactNumber("amount", amount);
    return body;
}

bool WithdrawRequest::operator==(const WithdrawRequest& other) const
{
    return currency == other.currency && amount == other.amount && address == other.address &&
           network == other.network && otpCode == other.otpCode && bankId == other.bankId;
}

WithdrawResponse WithdrawResponse::fromJson(const json::object& o)
{
    WithdrawResponse r;
    r.message = textOr(o, "message");
    r.amount = numberOr(o, "amount", 0.0);
    r.transactionId = textOr(o, "transaction_id");
    r.currency = textOr(o, "currency");
    r.id = BaseModel::getByType<qint64>(BaseModel::field(o, "id")).value_or(0);
    r.fee = numberOr(o, "fee", 0.0);
    r.feeCoin = textOr(o, "fee_coin");
    return r;
}

json::object WithdrawResponse::toJson() const
{
    json::object o;
    o["message"] = jsonString(message);
    // The numbers are written as JSON strings here, the id included, unlike the amount of a
    // request.
    o["amount"] = jsonString(BaseModel::doubleText(amount));
    o["fee"] = jsonString(BaseModel::doubleText(fee));
    o["id"] = jsonString(QString::number(id));
    o["transaction_id"] = jsonString(transactionId);
    o["currency"] = jsonString(currency);
    o["fee_coin"] = jsonString(feeCoin);
    return o;
}

MaxWithdrawalResponse MaxWithdrawalResponse::fromJson(const json::object& o)
{
    // The fallback is the largest double, so a comparison with any real amount finds no limit. A
    // default-constructed record holds 0 instead, so an answer has to be read through this
    // function.
    return MaxWithdrawalResponse{numberOr(o, "amount", std::numeric_limits<double>::max())};
}

json::object MaxWithdrawalResponse::toJson() const
{
    return json::object{{"amount", BaseModel::doubleText(amount).toStdString()}};
}

} // namespace mirvex
