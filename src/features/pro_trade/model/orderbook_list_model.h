#pragma once

#include "core/widgets/text/zero_lead.h"
#include "features/pro_trade/model/orderbook_response.h"
#include "features/pro_trade/model/orderbook_row_cells.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// How a level's cells read: the price to the pair's price increment, the amount to its size increment, the running
// total in the base coin (to the size increment) or in the quote coin (floored to the price increment).
struct OrderbookCellFormat
{
    std::optional<double> incrementPrice;
    std::optional<double> incrementSize;
    bool totalInBase = true;
    bool operator==(const OrderbookCellFormat&) const = default;
};

// One side of the grouped order book for QML. A new set of rows changes only the rows, and only the roles, that
// differ, depth-bar shares and cell texts included: a snapshot that moves one level leaves the other rows'
// bindings alone, and a cell whose text reads the same is not touched even when its number moved.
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
        TotalShareRole,
        PriceTextRole,
        AmountLeadRole, // the amount's faint leading zeros, then the rest
        AmountRestRole,
        TotalLeadRole,
        TotalRestRole,
        CellsRole // the row's OrderbookRowCells, the same object for as long as the row exists
    };

    explicit OrderbookListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // largerTotal is the larger of the two sides' totals, which the depth-bar shares are taken of.
    void setRows(const QList<SingleOrderData>& rows, double largerTotal = 0);
    [[nodiscard]] const QList<SingleOrderData>& rows() const { return m_rows; }
    // A new format reads every row's cells again; rows whose texts stay are not signalled.
    void setFormat(const OrderbookCellFormat& format);
    [[nodiscard]] const OrderbookCellFormat& format() const { return m_format; }

private:
    // What a row shows besides its level.
    struct Shown
    {
        int amountShare = 0;
        int totalShare = 0;
        QString price;
        ZeroLead::Parts amount;
        ZeroLead::Parts total;
    };
    // With the level shown before at the same price, where there was one.
    [[nodiscard]] Shown shownOf(const SingleOrderData& row, const SingleOrderData* was = nullptr,
                                const Shown* wasShown = nullptr) const;
    [[nodiscard]] static quint32 changedRoles(const SingleOrderData& was, const Shown& wasShown,
                                              const SingleOrderData& now, const Shown& nowShown);
    void apply(const QList<SingleOrderData>& rows, const QList<Shown>& shown);

    QList<SingleOrderData> m_rows;
    QList<Shown> m_shown;
    QList<OrderbookRowCells*> m_cells;
    OrderbookCellFormat m_format;
    // The decimals of the format's increments, read once per format rather than for every cell.
    int m_priceDigits = 0;
    int m_sizeDigits = 0;
    double m_largerTotal = 0;
};

} // namespace mirvex
