#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace mirvex {

// Date texts. Patterns use the locale-aware pattern language (y M d H m s S fields, quoted literals) and run in
// the default locale (QLocale(), which follows the app language). Skeletons ("Hms") give the locale's own pattern.

// These take an optional date: nothing means now (Clock); the date is converted to local time first.
[[nodiscard]] QString convertDefault(const std::optional<QDateTime>& date = std::nullopt); // yyyy-MM-dd HH:mm:ss
[[nodiscard]] QString ymd(const std::optional<QDateTime>& date = std::nullopt);            // yyyy-MM-dd
[[nodiscard]] QString hms(const std::optional<QDateTime>& date = std::nullopt);            // skeleton Hms
[[nodiscard]] QString yMMMdHm(const std::optional<QDateTime>& date = std::nullopt);        // d MMM - HH:mm
// Same local day, month and year; false when other is missing.
[[nodiscard]] bool dmyEquals(const std::optional<QDateTime>& date, const std::optional<QDateTime>& other);

// These format the date as it is, without conversion (except jsDate, which is in UTC).
[[nodiscard]] QString utcString(const QDateTime& date); // ISO 8601 in UTC with milliseconds and "Z"
[[nodiscard]] QString jsDate(const QDateTime& date);    // yyyy-MM-ddTHH:mm:ss.SSSZ in UTC, en-US
[[nodiscard]] QString fullDate(const QDateTime& date);  // yyyy-MM-dd – HH:mm:ss
[[nodiscard]] QString dMMMY(const QDateTime& date);     // skeleton yMMMd
[[nodiscard]] QString dMMM(const QDateTime& date);      // skeleton MMMd
[[nodiscard]] QString yMd(const QDateTime& date);       // skeleton yMd

// The building blocks: the date's wall-clock fields in a pattern or a skeleton of the given locale.
[[nodiscard]] QString formatDatePattern(const QDateTime& date, const QString& pattern,
                                        const QLocale& locale = QLocale());
[[nodiscard]] QString formatDateSkeleton(const QDateTime& date, const QString& skeleton,
                                         const QLocale& locale = QLocale());

} // namespace mirvex
