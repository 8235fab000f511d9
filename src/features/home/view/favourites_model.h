#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The top bar's favourite pairs, one row per favourite in the user's order. A new set of entries tells the view
// only about the rows whose entry changed; rows are made anew only when the favourites or their order change, so
// a trade redraws a price instead of rebuilding the row.
class FavouritesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the market board")
public:
    enum Roles
    {
        EntryRole = Qt::UserRole + 1, // {code, price, hasPrice, change, changeText, pairId}
        CodeRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The entries in order, each a map with at least "code".
    void setEntries(const QVariantList& entries);

private:
    QList<QVariantMap> m_entries;
};

} // namespace mirvex
