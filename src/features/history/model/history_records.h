#pragma once

#include "core/base/base_model.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// The query of the trade and order lists. An export (a format set) asks for the whole filtered list: no
// "limit" and no "page".
struct GetTradesQuery
{
    static constexpr int kLimit = 20;

    std::optional<QString> symbol;
    int page = 1;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> format;

    [[nodiscard]] json::object toJson() const;
    [[nodiscard]] GetTradesQuery copyWith(std::optional<QString> newFormat) const;
    bool operator==(const GetTradesQuery&) const = default;
};

// One deposit or withdrawal.
struct DepositWithdrawData
{
    std::optional<qint64> id;
    std::optional<double> fee;
    std::optional<double> amount;
    std::optional<QString> address;
    std::optional<QString> transactionId;
    bool status = false;
    bool dismissed = false;
    bool rejected = false;
    bool processing = false;
    bool waiting = false;
    std::optional<QString> description;
    std::optional<QString> type;
    std::optional<QString> currency;
    std::optional<QString> network;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> userId;
    std::optional<QString> category;

    static DepositWithdrawData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const DepositWithdrawData&) const = default;

    // A withdrawal that is neither complete, dismissed nor rejected: only such a one can be cancelled.
    [[nodiscard]] bool isPending() const;
    [[nodiscard]] bool isCanceled() const;
    // The kit palette's colour name for the status cell.
    [[nodiscard]] QString statusColorKey() const;
};

// The answer of the deposit, withdrawal and check-transaction lists; an export's CSV arrives under "list" and is
// kept as the exchange's bytes.
struct DepositWithdrawResponse
{
    qint64 count = 0;
    QList<DepositWithdrawData> data;
    std::optional<QByteArray> csv;

    static DepositWithdrawResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const DepositWithdrawResponse&) const = default;
};

enum class HistoryListType
{
    trades,
    orders,
    deposits,
    withdraws,
    sessions,
    logins,
    referrals
};

namespace HistoryListHelpers {
// "user_deposit_2024-05-01" for the deposits exported on 1 May 2024.
[[nodiscard]] QString filename(HistoryListType type, const QDate& today = QDate::currentDate());
// The picture of an empty list, or none.
[[nodiscard]] std::optional<QString> noDataIconKey(HistoryListType type);
[[nodiscard]] bool isDepositWithdraw(HistoryListType type);
} // namespace HistoryListHelpers

// The status filter of the login list: the menu's label and the "status" it sends (none sends no key).
struct LoginHistoryStatus
{
    QString label;
    std::optional<bool> value;
};

namespace LoginHistoryStatuses {
[[nodiscard]] const QList<LoginHistoryStatus>& all();
// The member whose label equals the text exactly.
[[nodiscard]] std::optional<LoginHistoryStatus> findByName(const std::optional<QString>& text);
} // namespace LoginHistoryStatuses

} // namespace mirvex
