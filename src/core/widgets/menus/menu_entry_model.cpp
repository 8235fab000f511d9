/*
 * Presents a flat list of menu entries to a view, together with which of them are selected. An
 * entry is either a map with named fields or a plain value that serves as its own label. Replacing
 * the entries resets the model, while changing the selection only refreshes the selected role. The
 * two lists are independent, so a selected value need not be among the entries.
 */
#include "core/widgets/menus/menu_entry_model.h"

namespace mirvex {

namespace {

QVariant field(const QVariant& entry, const char* name)
{
    // Plain values have no fields, so their icon roles come out empty.
    if (entry.typeId() == QMetaType::QVariantMap)
        return entry.toMap().value(QLatin1String(name));
    return {};
}

} // namespace

MenuEntryModel::MenuEntryModel(QObject* parent) : QAbstractListModel(parent) {}

int MenuEntryModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children; only the invisible root has a count.
    return parent.isValid() ? 0 : count();
}

QVariant MenuEntryModel::data(const QModelIndex& index, int role) const
{
    // Rejects stale or foreign indexes before at(), which requires a row in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return labelOf(entry);
    case ValueRole:
        return entry;
    case LeadingIconRole:
        return field(entry, "leadingIcon").toString();
    case IconWidthFactorRole: {
        const QVariant factor = field(entry, "iconWidthFactor");
        // A null factor and a missing one both become an invalid value, so the view has one case
        // to handle.
        return factor.isValid() && !factor.isNull() ? factor : QVariant();
    }
    case SelectedRole:
        // Compared by value, so equal entries are all marked.
        return m_selected.contains(entry);
    case IsLastRole:
        return index.row() == count() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> MenuEntryModel::roleNames() const
{
    return {{ValueRole, "value"},
            {LabelRole, "label"},
            {LeadingIconRole, "leadingIcon"},
            {IconWidthFactorRole, "iconWidthFactor"},
            {SelectedRole, "selected"},
            {IsLastRole, "isLast"}};
}

QVariant MenuEntryModel::entryAt(int row) const
{
    return row >= 0 && row < count() ? m_entries.at(row) : QVariant();
}

void MenuEntryModel::setEntries(const QVariantList& entries)
{
    // An equal list is skipped because a reset makes the view rebuild its rows.
    if (entries == m_entries)
        return;
    const int before = count();
    beginResetModel();
    m_entries = entries;
    endResetModel();
    if (before != count())
        Q_EMIT countChanged();
}

void MenuEntryModel::setSelected(const QVariantList& selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // With no rows, count() - 1 would be -1 and give an invalid index.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {SelectedRole});
}

QString MenuEntryModel::labelOf(const QVariant& entry)
{
    // A map without a label gives "", while the number 42 gives "42".
    if (entry.typeId() == QMetaType::QVariantMap)
        return entry.toMap().value(QStringLiteral("label")).toString();
    return entry.toString();
}

} // namespace mirvex
