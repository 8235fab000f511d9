#pragma once

#include "features/pro_trade/model/orderbook_response.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// One side of the grouped order book for QML. A new set of rows changes only the rows, and only the roles, that
// differ, depth-bar shares included: a snapshot that moves one level leaves the other rows' bindings alone.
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
        IsBidRole,
        AmountShareRole, // whole percent of the larger side total, for the depth bar
        TotalShareRole
    };

    explicit OrderbookListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // largerTotal is the larger of the two sides' totals, which the depth-bar shares are taken of.
    void setRows(const QList<SingleOrderData>& rows, double largerTotal = 0);
    [[nodiscard]] const QList<SingleOrderData>& rows() const { return m_rows; }

private:
    struct Shares
    {
        int amount = 0;
        int total = 0;
        bool operator==(const Shares&) const = default;
    };
    [[nodiscard]] static quint32 changedRoles(const SingleOrderData& was, Shares wasShares, const SingleOrderData& now,
                                              Shares nowShares);

    QList<SingleOrderData> m_rows;
    QList<Shares> m_shares;
};

} // namespace mirvex
