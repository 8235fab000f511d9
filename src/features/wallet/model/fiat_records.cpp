/*
 * Converts deposit and payment-id messages to and from JSON, and reads the deposit plug-in's
 * settings. Reading goes through small typed helpers that yield an optional per field; writing
 * turns an absent optional into an explicit null, so the keys of an object are the same whatever
 * is filled in. A deposit request is sent through toBody, which starts from toJson and then
 * replaces the amount. The FiatMeta functions share settingValue, which finds a setting's inner
 * value, and differ in which kinds of value they accept.
 */
#include "features/wallet/model/fiat_records.h"

#include "core/helpers/number_extensions.h"
#include "features/wallet/model/withdraw_records.h"

namespace mirvex {

namespace {

// Absent text is written as null, whereas present but empty text is written as "".
json::value textOrNull(const std::optional<QString>& text)
{
    return text ? json::value(json::string(text->toStdString())) : json::value(nullptr);
}

// For numbers and booleans, which json::value takes directly; QString needs textOrNull because it
// must first become UTF-8.
template <class T> json::value valueOrNull(const std::optional<T>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

std::optional<QString> text(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<QString>(BaseModel::field(o, key));
}

std::optional<bool> flag(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<bool>(BaseModel::field(o, key));
}

std::optional<qint64> integer(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<qint64>(BaseModel::field(o, key));
}

// Unwraps the "value" member of a setting's object. A JSON null is treated like a missing setting,
// so callers have a single nullptr case to handle. The pointer refers into `meta` and is valid
// only as long as that object is alive and unchanged.
const json::value* settingValue(const std::optional<json::object>& meta, const QString& key)
{
    if (!meta)
        return nullptr;
    const json::value* entry = meta->if_contains(key.toStdString());
    if (!entry || !entry->is_object())
        return nullptr;
    const json::value* value = entry->get_object().if_contains("value");
    return value && !value->is_null() ? value : nullptr;
}

} // namespace

// The amount here is a plain JSON number; use toBody for sending, as it keeps every digit.
json::object DepositFiatRequest::toJson() const
{
    json::object o;
    o["amount"] = amount ? decimalJsonNumber(*amount) : json::value(nullptr);
    o["transaction_id"] = textOrNull(transactionId);
    o["bank"] = nullptr;
    o["type"] = nullptr;
    return o;
}

JsonBody DepositFiatRequest::toBody() const
{
    JsonBody body(toJson());
    // Without an amount there is nothing to replace, and the null written by toJson stays.
    if (amount)
        body.setExactNumber("amount", *amount);
    return body;
}

DepositFiatResponse DepositFiatResponse::fromJson(const json::object& o)
{
    DepositFiatResponse r;
    r.amount = BaseModel::getByType<double>(BaseModel::field(o, "amount"));
    r.transactionId = text(o, "transaction_id");
    r.currency = text(o, "currency");
    r.description = text(o, "description");
    r.dismissed = flag(o, "dismissed");
    r.fee = integer(o, "fee");
    // The presence of the key decides, not its value: an answer with both keys uses "id", and
    // "deposit_id" is read only when "id" is absent altogether.
    r.id = o.contains("id") ? integer(o, "id") : integer(o, "deposit_id");
    r.network = text(o, "network");
    r.processing = flag(o, "processing");
    r.rejected = flag(o, "rejected");
    r.status = flag(o, "status");
    r.type = text(o, "type");
    r.updatedAt = text(o, "updated_at");
    r.userId = integer(o, "user_id");
    r.waiting = flag(o, "waiting");
    r.redirectUrl = text(o, "redirectUrl");
    return r;
}

// The identifier is always written as "id", even if it was read from "deposit_id"; fromJson looks
// for "id" first, so it finds it again.
json::object DepositFiatResponse::toJson() const
{
    json::object o;
    o["amount"] = valueOrNull(amount);
    o["transaction_id"] = textOrNull(transactionId);
    o["currency"] = textOrNull(currency);
    o["description"] = textOrNull(description);
    o["dismissed"] = valueOrNull(dismissed);
    o["fee"] = valueOrNull(fee);
    o["id"] = valueOrNull(id);
    o["network"] = textOrNull(network);
    o["processing"] = valueOrNull(processing);
    o["rejected"] = valueOrNull(rejected);
    o["status"] = valueOrNull(status);
    o["type"] = textOrNull(type);
    o["updated_at"] = textOrNull(updatedAt);
    o["user_id"] = valueOrNull(userId);
    o["waiting"] = valueOrNull(waiting);
    o["redirectUrl"] = textOrNull(redirectUrl);
    return o;
}

CreateJibitVandarId CreateJibitVandarId::fromJson(const json::object& o)
{
    // The values are matched to members by position, so their order must follow the declaration:
    // message, then code.
    return CreateJibitVandarId{text(o, "message"), text(o, "code")};
}

json::object CreateJibitVandarId::toJson() const
{
    json::object o;
    o["message"] = textOrNull(message);
    o["code"] = textOrNull(code);
    return o;
}

namespace FiatMeta {

QString accountKey(const QString& key, int n)
{
    // The first account has no prefix: key "iban" stays "iban" for n = 1 and becomes "3_iban" for
    // n = 3.
    return n > 1 ? QString::number(n) + QLatin1Char('_') + key : key;
}

QString bankLabel(const FiatMetaBank& bank)
{
    const QString nullText = QStringLiteral("null");
    return bank.bankName.value.value_or(nullText) + QStringLiteral(" (") + bank.accountNumber.value.value_or(nullText) +
           QLatin1Char(')');
}

QList<FiatMetaBank> bankList(const std::optional<json::object>& meta)
{
    QList<FiatMetaBank> banks;
    if (!meta)
        return banks;
    // Numbering starts at 1, and an incomplete account does not end the scan: with 1 and 3
    // complete but 2 not, the result holds 1 and 3.
    for (int n = 1; n <= 10; ++n) {
        FiatMetaBank bank = FiatMetaBank::fromJson(*meta, n);
        if (bank.isComplete())
            banks.append(std::move(bank));
    }
    return banks;
}

std::optional<Decimal> decimalValue(const std::optional<json::object>& meta, const QString& key)
{
    const json::value* value = settingValue(meta, key);
    if (!value)
        return std::nullopt;
    // A JSON number is converted through double, and only other kinds are parsed as text, so both
    // 250 and " 250 " give 250. to_number needs a numeric value, hence the test before it.
    if (value->is_number())
        return NumberExtensions::toDecimal(value->to_number<double>());
    return Decimal::parse(BaseModel::textForm(*value).trimmed());
}

// Stricter than decimalValue: a setting stored as the text "5" gives none here but 5 there.
std::optional<Decimal> numberValue(const std::optional<json::object>& meta, const QString& key)
{
    const json::value* value = settingValue(meta, key);
    if (!value || !value->is_number())
        return std::nullopt;
    return NumberExtensions::toDecimal(value->to_number<double>());
}

} // namespace FiatMeta

} // namespace mirvex
