#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mirvex {

// Texts compared "without regard to case" are both lower-cased first.

// False when either text is missing.
[[nodiscard]] bool compareWithoutCase(const std::optional<QString>& text, const std::optional<QString>& other);
// Missing, or "null" in any case: some answers carry the text "null" for a missing value.
[[nodiscard]] bool isNullString(const std::optional<QString>& text);
[[nodiscard]] bool isNullEmpty(const std::optional<QString>& text);

[[nodiscard]] bool searchContains(const QString& text, const QString& query);
// A predicate answering searchContains(text, query) for a query.
[[nodiscard]] std::function<bool(const QString&)> containsIgnoreCase(const QString& text);
[[nodiscard]] bool startsWithIgnoreCase(const QString& text, const QString& prefix);

// Pair symbols "BTC-USDT" or "BTC/USDT".
[[nodiscard]] QString firstCoin(const QString& pair);
[[nodiscard]] QString secondCoin(const QString& pair);

[[nodiscard]] QString capitalize(const QString& text);
// Every blank-separated word gets an upper-case first character; the rest and runs of blanks stay as they are.
[[nodiscard]] QString capitalizeAllWords(const QString& text);

} // namespace mirvex
