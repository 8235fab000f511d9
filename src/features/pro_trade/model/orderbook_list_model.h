#pragma once

#include "features/pro_trade/model/orderbook_response.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// One side of the grouped order book for QML. A new set of rows changes only the rows that differ.
class OrderbookListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the trading view model")
public:
    enum Roles
    {
        PriceRole = Qt::UserRole + 1,
        AmountRole,
        CumulativeRole,
        CumulativePriceRole,
        IdRole,
        IsBidRole
    };

    explicit OrderbookListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<SingleOrderData>& rows);
    [[nodiscard]] const QList<SingleOrderData>& rows() const { return m_rows; }

private:
    QList<SingleOrderData> m_rows;
};

} // namespace mirvex
