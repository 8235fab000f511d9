#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace mirvex {

template <class T> [[nodiscard]] std::optional<T> safeFirst(const QList<T>& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<T>(list.first());
}

template <class T> [[nodiscard]] std::optional<T> safeLast(const QList<T>& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<T>(list.last());
}

template <class T> [[nodiscard]] std::optional<T> safeMin(const QList<T>& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<T>(*std::min_element(list.begin(), list.end()));
}

template <class T> [[nodiscard]] std::optional<T> safeMax(const QList<T>& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<T>(*std::max_element(list.begin(), list.end()));
}

[[nodiscard]] QStringList toUpperCase(const QStringList& list);
// Whether some element equals value without regard to case; false for a missing value.
[[nodiscard]] bool containsIgnoreCase(const QStringList& list, const std::optional<QString>& value);

class ListHelpers
{
public:
    // A sorted copy: entries equal to `first` without regard to case come first, the rest in code-unit order.
    [[nodiscard]] static QStringList placeFirstSort(const QStringList& texts, const QString& first);
};

} // namespace mirvex
