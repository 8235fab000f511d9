#pragma once

#include "features/history/model/history_records.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"
#include "features/security/model/security_models.h"

#include <QList>
#include <QVariantMap>

namespace mirvex {

// What one row of an account list shows, as the texts its cells draw. Keys of our own texts stay translation
// keys for the view; texts from the exchange are passed on as they came.
namespace HistoryRows {

// Deposit or withdrawal: its cells, the expanded lines and what its action does.
[[nodiscard]] QVariantMap transfer(const DepositWithdrawData& record, const QList<ConstantCoin>& coins);
[[nodiscard]] QVariantMap order(const OrderResponseData& record, const QList<ConstantPair>& pairs,
                                const QList<ConstantCoin>& coins);
[[nodiscard]] QVariantMap trade(const UsertradeData& record, const QList<ConstantPair>& pairs,
                                const QList<ConstantCoin>& coins);
[[nodiscard]] QVariantMap session(const SessionData& record);
[[nodiscard]] QVariantMap login(const LoginHistoryData& record);

// "Failed login: 3x", or "✓ Success" for no failed attempt.
[[nodiscard]] QString attemptText(const std::optional<qint64>& attempt);
// The flag and the name of the country, no blank between; the code twice for a code the table lacks; "" for none.
[[nodiscard]] QString countryText(const std::optional<QString>& code);
// "complete", "rejected" or "pending".
[[nodiscard]] QString statusKey(const DepositWithdrawData& record);

// The lists as rows, the session and login lists newest first by their sign-in time (none counts as now).
[[nodiscard]] QVariantList transfers(const QList<DepositWithdrawData>& records, const QList<ConstantCoin>& coins);
[[nodiscard]] QVariantList orders(const QList<OrderResponseData>& records, const QList<ConstantPair>& pairs,
                                  const QList<ConstantCoin>& coins);
[[nodiscard]] QVariantList trades(const QList<UsertradeData>& records, const QList<ConstantPair>& pairs,
                                  const QList<ConstantCoin>& coins);
[[nodiscard]] QVariantList sessions(QList<SessionData> records, const QDateTime& now);
[[nodiscard]] QVariantList logins(QList<LoginHistoryData> records, const QDateTime& now);

} // namespace HistoryRows

} // namespace mirvex
