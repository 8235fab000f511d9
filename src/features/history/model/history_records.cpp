/*
 * Converts history queries and records between typed structs and JSON, and holds the small lookups
 * for list types and login statuses. A record's flags fall back to false when read, while its
 * other fields stay optional. Whether a withdrawal is pending or cancelled, and the colour of its
 * status, are worked out from those flags on demand and not stored.
 */
#include "features/history/model/history_records.h"

#include "product/constants/icon_keys.h"

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace {

// The key is written even when there is no value, unlike in the queries, which leave unset keys
// out.
void putText(json::object& o, const char* key, const std::optional<QString>& value)
{
    o[key] = BaseModel::primitiveToJson(value);
}

} // namespace

json::object GetTradesQuery::toJson() const
{
    json::object o;
    if (symbol)
        o["symbol"] = json::string(symbol->toStdString());
    // The page number is ignored for an export: page 3 with "csv" sends neither key, while without
    // a format it sends limit 20 and page 3. The deposit query differs and sends both in either
    // case.
    if (!format) {
        o["limit"] = kLimit;
        o["page"] = page;
    }
    if (startDate)
        o["start_date"] = BaseModel::primitiveToJson(startDate);
    if (endDate)
        o["end_date"] = BaseModel::primitiveToJson(endDate);
    if (format)
        o["format"] = json::string(format->toStdString());
    return o;
}

GetTradesQuery GetTradesQuery::copyWith(std::optional<QString> newFormat) const
{
    // Page, symbol and dates are carried over; passing none clears the format and makes it a paged
    // query again.
    GetTradesQuery copy = *this;
    copy.format = std::move(newFormat);
    return copy;
}

DepositWithdrawData DepositWithdrawData::fromJson(const json::object& o)
{
    DepositWithdrawData d;
    d.id = getByType<qint64>(field(o, "id"));
    d.fee = getByType<double>(field(o, "fee"));
    d.amount = getByType<double>(field(o, "amount"));
    d.address = getByType<QString>(field(o, "address"));
    d.transactionId = getByType<QString>(field(o, "transaction_id"));
    d.status = BaseModel::getWithDefault<bool>(field(o, "status"), false);
    d.dismissed = BaseModel::getWithDefault<bool>(field(o, "dismissed"), false);
    d.rejected = BaseModel::getWithDefault<bool>(field(o, "rejected"), false);
    d.processing = BaseModel::getWithDefault<bool>(field(o, "processing"), false);
    d.waiting = BaseModel::getWithDefault<bool>(field(o, "waiting"), false);
    d.description = getByType<QString>(field(o, "description"));
    d.type = getByType<QString>(field(o, "type"));
    d.currency = getByType<QString>(field(o, "currency"));
    d.network = getByType<QString>(field(o, "network"));
    d.createdAt = getByType<QDateTime>(field(o, "created_at"));
    d.updatedAt = getByType<QDateTime>(field(o, "updated_at"));
    d.userId = getByType<qint64>(field(o, "user_id"));
    d.category = getByType<QString>(field(o, "category"));
    return d;
}

json::object DepositWithdrawData::toJson() const
{
    json::object o;
    o["id"] = id ? json::value(*id) : json::value(nullptr);
    o["fee"] = fee ? json::value(*fee) : json::value(nullptr);
    o["amount"] = amount ? json::value(*amount) : json::value(nullptr);
    putText(o, "address", address);
    putText(o, "transaction_id", transactionId);
    o["status"] = status;
    o["dismissed"] = dismissed;
    o["rejected"] = rejected;
    o["processing"] = processing;
    o["waiting"] = waiting;
    putText(o, "description", description);
    putText(o, "type", type);
    putText(o, "currency", currency);
    putText(o, "network", network);
    o["created_at"] = BaseModel::primitiveToJson(createdAt);
    o["updated_at"] = BaseModel::primitiveToJson(updatedAt);
    o["user_id"] = userId ? json::value(*userId) : json::value(nullptr);
    putText(o, "category", category);
    return o;
}

// The processing and waiting flags are not consulted, so a withdrawal already being processed
// still counts as pending. A record without a type is not pending.
bool DepositWithdrawData::isPending() const
{
    return !status && !dismissed && !rejected && type == QLatin1String("withdrawal");
}

// Shares the status and type tests with isPending, so a withdrawal can be one or the other but not
// both, and a completed one is neither.
bool DepositWithdrawData::isCanceled() const
{
    return !status && (dismissed || rejected) && type == QLatin1String("withdrawal");
}

QString DepositWithdrawData::statusColorKey() const
{
    // Completion is tested first, so a record with both status and dismissed set gets the done
    // colour. The type is not looked at: deposits are coloured by the same rule.
    if (status)
        return QStringLiteral("specials_checks-okay-done");
    if (dismissed || rejected)
        return QStringLiteral("specials_notifications-alerts-warnings");
    return QStringLiteral("specials_pending-waiting-caution");
}

DepositWithdrawResponse DepositWithdrawResponse::fromJson(const json::object& o)
{
    DepositWithdrawResponse r;
    // Anything but an integer, a missing count included, leaves the default of 0.
    if (const json::value& count = field(o, "count"); count.is_int64() || count.is_uint64())
        r.count = count.to_number<qint64>();
    r.data = BaseModel::embeddedListFromJson(field(o, "data"), DepositWithdrawData{});
    // The length is passed explicitly, so the text is copied whole even with a zero byte inside. A
    // value of another kind leaves the CSV unset, which is different from an empty text.
    if (const json::value& list = field(o, "list"); list.is_string())
        r.csv = QByteArray(list.as_string().data(), static_cast<qsizetype>(list.as_string().size()));
    return r;
}

json::object DepositWithdrawResponse::toJson() const
{
    json::object o;
    o["count"] = count;
    o["data"] = BaseModel::embeddedListToJson(data);
    o["csv_string"] =
        csv ? json::value(json::string(std::string_view(csv->constData(), static_cast<size_t>(csv->size()))))
            : json::value(nullptr);
    return o;
}

namespace HistoryListHelpers {

QString filename(HistoryListType type, const QDate& today)
{
    // There is no default case, so a compiler that checks enum switches can point out a new type
    // without a stem. With the stem left empty, the name would begin with the underscore.
    const char* stem = "";
    switch (type) {
    case HistoryListType::trades:
        stem = "user_trade";
        break;
    case HistoryListType::orders:
        stem = "user_order";
        break;
    case HistoryListType::deposits:
        stem = "user_deposit";
        break;
    case HistoryListType::withdraws:
        stem = "user_withdrawal";
        break;
    case HistoryListType::sessions:
        stem = "sessions_history";
        break;
    case HistoryListType::logins:
        stem = "logins_history";
        break;
    case HistoryListType::referrals:
        stem = "referrals_history";
        break;
    }
    return QString::fromLatin1(stem) + QLatin1Char('_') + today.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QString> noDataIconKey(HistoryListType type)
{
    switch (type) {
    case HistoryListType::trades:
        return IconKeys::noTradeIcon();
    case HistoryListType::orders:
        return IconKeys::noActiveOrderIcon();
    case HistoryListType::deposits:
        return IconKeys::noDepositIcon();
    case HistoryListType::withdraws:
        return IconKeys::noWithdrawalIcon();
    // Sessions, logins and referrals have no picture.
    default:
        return std::nullopt;
    }
}

bool isDepositWithdraw(HistoryListType type)
{
    // Sessions and logins are left out although they use the same query; downloadHistory adds them
    // itself.
    return type == HistoryListType::deposits || type == HistoryListType::withdraws;
}

} // namespace HistoryListHelpers

namespace LoginHistoryStatuses {

const QList<LoginHistoryStatus>& all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<LoginHistoryStatus> statuses{
        {QStringLiteral("All"), std::nullopt}, {QStringLiteral("Failed"), false}, {QStringLiteral("Success"), true}};
    return statuses;
}

std::optional<LoginHistoryStatus> findByName(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // "Success" finds the entry with true, and "success" finds nothing. "All" finds an entry whose
    // value is none, so callers must tell that apart from no match.
    for (const LoginHistoryStatus& s : all()) {
        if (s.label == *text)
            return s;
    }
    return std::nullopt;
}

} // namespace LoginHistoryStatuses

} // namespace mirvex
