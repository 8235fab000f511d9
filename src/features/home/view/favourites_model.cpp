/*
 * Holds the favourites as maps and serves them to a view by row, either the whole map or just its
 * code. setEntries compares the new codes with the held ones, position by position: an equal
 * sequence is updated in place, and a differing one replaces the rows in a model reset.
 */
#include "features/home/view/favourites_model.h"

#include <algorithm>

namespace mirvex {

namespace {

const QString kCode = QStringLiteral("code");

} // namespace

int FavouritesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FavouritesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap& entry = m_entries.at(index.row());
    switch (role) {
    case EntryRole:
        return entry;
    case CodeRole:
        return entry.value(kCode);
    default:
        return {};
    }
}

QHash<int, QByteArray> FavouritesModel::roleNames() const
{
    return {{EntryRole, "entry"}, {CodeRole, "code"}};
}

void FavouritesModel::setEntries(const QVariantList& entries)
{
    QList<QVariantMap> next;
    next.reserve(entries.size());
    for (const QVariant& entry : entries)
        next.append(entry.toMap());
    // With both ends given, std::equal compares the lengths too, so past this test next and
    // m_entries can be indexed by the same row.
    const bool sameRows =
        std::equal(next.cbegin(), next.cend(), m_entries.cbegin(), m_entries.cend(),
                   [](const QVariantMap& a, const QVariantMap& b) { return a.value(kCode) == b.value(kCode); });
    if (!sameRows) {
        beginResetModel();
        m_entries = std::move(next);
        endResetModel();
        return;
    }
    for (int row = 0; row < next.size(); ++row) {
        if (next.at(row) == m_entries.at(row))
            continue;
        m_entries[row] = next.at(row);
        const QModelIndex changed = index(row);
        // The codes are known to be equal here, so only EntryRole is reported.
        Q_EMIT dataChanged(changed, changed, {EntryRole});
    }
}

} // namespace mirvex
