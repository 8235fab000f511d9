#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariant>

namespace mirvex {

// The rows of a choice menu. An entry is a text, or a map with "label", "leadingIcon" and "iconWidthFactor".
class MenuEntryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a menu's state")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role
    {
        ValueRole = Qt::UserRole + 1,
        LabelRole,
        LeadingIconRole,
        IconWidthFactorRole,
        SelectedRole,
        IsLastRole,
    };

    explicit MenuEntryModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return static_cast<int>(m_entries.size()); }
    [[nodiscard]] const QVariantList& entries() const { return m_entries; }
    Q_INVOKABLE [[nodiscard]] QVariant entryAt(int row) const;
    void setEntries(const QVariantList& entries);
    // Marks the entries equal to `selected` (by value).
    void setSelected(const QVariantList& selected);

    [[nodiscard]] static QString labelOf(const QVariant& entry);

Q_SIGNALS:
    void countChanged();

private:
    QVariantList m_entries;
    QVariantList m_selected;
};

} // namespace mirvex
