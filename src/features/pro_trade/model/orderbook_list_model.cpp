#include "features/pro_trade/model/orderbook_list_model.h"

namespace mirvex {

OrderbookListModel::OrderbookListModel(QObject* parent) : QAbstractListModel(parent) {}

int OrderbookListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant OrderbookListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SingleOrderData& row = m_rows.at(index.row());
    auto number = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    switch (role) {
    case PriceRole:
        return number(row.price);
    case AmountRole:
        return number(row.amount);
    case CumulativeRole:
        return number(row.cumulative);
    case CumulativePriceRole:
        return number(row.cumulativePrice);
    case IdRole:
        return number(row.id);
    case IsBidRole:
        return row.type == OrderDataTypes::bid;
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderbookListModel::roleNames() const
{
    return {{PriceRole, "price"},
            {AmountRole, "amount"},
            {CumulativeRole, "cumulative"},
            {CumulativePriceRole, "cumulativePrice"},
            {IdRole, "rowId"},
            {IsBidRole, "isBid"}};
}

void OrderbookListModel::setRows(const QList<SingleOrderData>& rows)
{
    const qsizetype common = std::min(m_rows.size(), rows.size());
    // Runs of changed rows in the common part, one dataChanged per run.
    qsizetype i = 0;
    while (i < common) {
        if (m_rows.at(i) == rows.at(i)) {
            ++i;
            continue;
        }
        const qsizetype first = i;
        while (i < common && !(m_rows.at(i) == rows.at(i))) {
            m_rows[i] = rows.at(i);
            ++i;
        }
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(i - 1)));
    }
    if (rows.size() > m_rows.size()) {
        beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(rows.size() - 1));
        for (qsizetype k = m_rows.size(); k < rows.size(); ++k)
            m_rows.append(rows.at(k));
        endInsertRows();
    } else if (rows.size() < m_rows.size()) {
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(m_rows.size() - 1));
        m_rows.resize(rows.size());
        endRemoveRows();
    }
}

} // namespace mirvex
