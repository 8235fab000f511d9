#pragma once

#include "core/base/base_model.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Kept in the header: the security feature sends the same query for its session and login lists.
namespace mirvex {

// The query of the deposit, withdrawal, check-transaction, session and login lists.
struct DepositWithdrawQuery
{
    static constexpr int kLimit = 20;

    std::optional<QString> currency;
    int page = 1;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> format;
    std::optional<QString> transactionId;
    std::optional<bool> status;
    std::optional<bool> dismissed;
    std::optional<bool> rejected;
    std::optional<bool> processing;
    std::optional<bool> waiting;
    std::optional<QString> address;
    std::optional<QString> network;

    // "limit" and "page" always; every other key only when set; dates in UTC "yyyy-MM-ddTHH:mm:ssZ".
    [[nodiscard]] json::object toJson() const
    {
        json::object o;
        const auto text = [&o](const char* key, const std::optional<QString>& value) {
            if (value)
                o[key] = json::string(value->toStdString());
        };
        const auto flag = [&o](const char* key, const std::optional<bool>& value) {
            if (value)
                o[key] = *value;
        };
        text("currency", currency);
        o["limit"] = kLimit;
        o["page"] = page;
        if (startDate)
            o["start_date"] = BaseModel::primitiveToJson(startDate);
        if (endDate)
            o["end_date"] = BaseModel::primitiveToJson(endDate);
        text("format", format);
        text("transaction_id", transactionId);
        flag("status", status);
        flag("dismissed", dismissed);
        flag("rejected", rejected);
        flag("processing", processing);
        flag("waiting", waiting);
        text("address", address);
        text("network", network);
        return o;
    }

    [[nodiscard]] DepositWithdrawQuery copyWith(std::optional<QString> newFormat) const
    {
        DepositWithdrawQuery copy = *this;
        copy.format = std::move(newFormat);
        return copy;
    }

    bool operator==(const DepositWithdrawQuery&) const = default;
};

// A query map as query text, in the map's order: texts as they are, numbers and booleans in their JSON form.
[[nodiscard]] inline QList<QPair<QString, QString>> queryParameters(const json::object& query)
{
    QList<QPair<QString, QString>> out;
    for (const auto& kv : query) {
        const QString key = QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        const json::value& v = kv.value();
        if (v.is_null())
            continue;
        const QString value =
            v.is_string() ? QString::fromUtf8(v.as_string().data(), static_cast<qsizetype>(v.as_string().size()))
                          : QString::fromStdString(json::serialize(v));
        out.append({key, value});
    }
    return out;
}

} // namespace mirvex
