#include "core/helpers/list_extensions.h"

#include "core/helpers/string_extensions.h"

namespace mirvex {

QStringList toUpperCase(const QStringList& list)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString& s : list)
        out.append(s.toUpper());
    return out;
}

bool containsIgnoreCase(const QStringList& list, const std::optional<QString>& value)
{
    if (!value)
        return false;
    return std::any_of(list.begin(), list.end(), [&](const QString& s) { return compareWithoutCase(s, value); });
}

QStringList ListHelpers::placeFirstSort(const QStringList& texts, const QString& first)
{
    // A strict order (favoured entries first, then code units) rather than a comparator that answers
    // "after" for two favoured entries, which std::sort must never be given.
    QStringList out = texts;
    std::sort(out.begin(), out.end(), [&](const QString& a, const QString& b) {
        const bool aFirst = compareWithoutCase(a, first);
        const bool bFirst = compareWithoutCase(b, first);
        if (aFirst != bFirst)
            return aFirst;
        return a < b;
    });
    return out;
}

} // namespace mirvex
