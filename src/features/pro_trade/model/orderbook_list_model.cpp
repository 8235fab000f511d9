/*
 * Presents one side of the order book as rows and works out the smallest useful set of change
 * signals. m_rows, m_shown and m_cells run in parallel, one entry per row, and apply() is the one
 * place that changes them. Both setRows() and setFormat() compute the new texts and shares with
 * shownOf() and pass them to apply(), which compares old and new by position. It then signals the
 * changed roles and adds or removes rows at the end.
 */
#include "features/pro_trade/model/orderbook_list_model.h"

#include "core/helpers/number_extensions.h"
#include "features/pro_trade/utils/order_helpers.h"

#include <algorithm>

namespace mirvex {

OrderbookListModel::OrderbookListModel(QObject* parent) : QAbstractListModel(parent) {}

int OrderbookListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant OrderbookListModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes of another model, out of range or with a parent, so the at() calls below
    // stay within the lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SingleOrderData& row = m_rows.at(index.row());
    // An absent number becomes an invalid QVariant, which QML sees as undefined rather than 0.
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
        // The type is optional, and an absent one compares unequal, so such a row reads as not a
        // bid.
        return row.type == OrderDataTypes::bid;
    case AmountShareRole:
        return m_shown.at(index.row()).amountShare;
    case TotalShareRole:
        return m_shown.at(index.row()).totalShare;
    case PriceTextRole:
        return m_shown.at(index.row()).price;
    case AmountLeadRole:
        return m_shown.at(index.row()).amount.lead;
    case AmountRestRole:
        return m_shown.at(index.row()).amount.rest;
    case TotalLeadRole:
        return m_shown.at(index.row()).total.lead;
    case TotalRestRole:
        return m_shown.at(index.row()).total.rest;
    case CellsRole:
        return QVariant::fromValue(m_cells.at(index.row()));
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderbookListModel::roleNames() const
{
    // The level's id is exposed as "rowId", since id is a reserved word in QML.
    return {{PriceRole, "price"},
            {AmountRole, "amount"},
            {CumulativeRole, "cumulative"},
            {CumulativePriceRole, "cumulativePrice"},
            {IdRole, "rowId"},
            {IsBidRole, "isBid"},
            {AmountShareRole, "amountShare"},
            {TotalShareRole, "totalShare"},
            {PriceTextRole, "priceText"},
            {AmountLeadRole, "amountLead"},
            {AmountRestRole, "amountRest"},
            {TotalLeadRole, "totalLead"},
            {TotalRestRole, "totalRest"},
            {CellsRole, "cells"}};
}

// Earlier texts are reused only when both pointers are given. The caller must pass a row of the
// same price, formatted with the same digits, because neither is checked here.
OrderbookListModel::Shown OrderbookListModel::shownOf(const SingleOrderData& row, const SingleOrderData* was,
                                                      const Shown* wasShown) const
{
    // A level shown before at the same price keeps the texts of the numbers that did not move: most levels of a
    // snapshot stand as they were.
    const bool before = was && wasShown;
    // Picks the number behind the total column, so a move in the other running total does not
    // cause a new text.
    const auto totalOf = [this](const SingleOrderData& r) {
        return m_format.totalInBase ? r.cumulative : r.cumulativePrice;
    };
    Shown out;
    // The shares are computed afresh even for a known level, because m_largerTotal can move while
    // the level stands still: 5 is a quarter of 20 but an eighth of 40. The total's share is taken
    // from cumulative even when the text shows the quote total.
    out.amountShare = OrderHelpers::calcPercentage(row.amount, m_largerTotal);
    out.totalShare = OrderHelpers::calcPercentage(row.cumulative, m_largerTotal);
    out.price = before ? wasShown->price : NumberExtensions::toStringAsFixedAndRounded(row.price, m_priceDigits);
    out.amount = before && row.amount == was->amount
                     ? wasShown->amount
                     : ZeroLead::split(NumberExtensions::toStringAsFixedAndRounded(row.amount, m_sizeDigits));
    if (before && totalOf(row) == totalOf(*was))
        out.total = wasShown->total;
    else
        out.total = ZeroLead::split(
            m_format.totalInBase ? NumberExtensions::toStringAsFixedAndRounded(row.cumulative, m_sizeDigits)
                                 : NumberExtensions::toStringAsFixedAndFloored(row.cumulativePrice, m_priceDigits));
    return out;
}

// Bit n of the result stands for the role PriceRole + n. If the price and its text differ and
// nothing else does, bits 0 and 8 are set, giving 257. The roles must therefore stay consecutive
// and fit in 32 bits. CellsRole has no bit, because a row keeps its cells object.
quint32 OrderbookListModel::changedRoles(const SingleOrderData& was, const Shown& wasShown, const SingleOrderData& now,
                                         const Shown& nowShown)
{
    quint32 mask = 0;
    auto check = [&mask](bool differs, int role) {
        if (differs)
            mask |= 1U << (role - PriceRole);
    };
    check(was.price != now.price, PriceRole);
    check(was.amount != now.amount, AmountRole);
    check(was.cumulative != now.cumulative, CumulativeRole);
    check(was.cumulativePrice != now.cumulativePrice, CumulativePriceRole);
    check(was.id != now.id, IdRole);
    check(was.type != now.type, IsBidRole);
    check(wasShown.amountShare != nowShown.amountShare, AmountShareRole);
    check(wasShown.totalShare != nowShown.totalShare, TotalShareRole);
    check(wasShown.price != nowShown.price, PriceTextRole);
    check(wasShown.amount.lead != nowShown.amount.lead, AmountLeadRole);
    check(wasShown.amount.rest != nowShown.amount.rest, AmountRestRole);
    check(wasShown.total.lead != nowShown.total.lead, TotalLeadRole);
    check(wasShown.total.rest != nowShown.total.rest, TotalRestRole);
    return mask;
}

void OrderbookListModel::setRows(const QList<SingleOrderData>& rows, double largerTotal)
{
    // Has to be set before the shownOf() calls below, which take the shares of it.
    m_largerTotal = largerTotal;
    // The rows shown now by their price, to find a level again when others came or went above it.
    QHash<double, qsizetype> byPrice;
    byPrice.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Rows without a price cannot be found again and are formatted anew; of two rows at one
        // price, the later one stays in the map.
        if (m_rows.at(i).price)
            byPrice.insert(*m_rows.at(i).price, i);
    }
    QList<Shown> shown;
    shown.reserve(rows.size());
    for (const SingleOrderData& row : rows) {
        // The lookup is by price, not position. When a new best level arrives at row 0, the old
        // row 0 is now row 1 and still gets its texts back. The stored positions hold only until
        // apply() changes the lists.
        const auto was = row.price ? byPrice.constFind(*row.price) : byPrice.cend();
        shown.append(was == byPrice.cend() ? shownOf(row) : shownOf(row, &m_rows.at(*was), &m_shown.at(*was)));
    }
    apply(rows, shown);
}

void OrderbookListModel::setFormat(const OrderbookCellFormat& format)
{
    if (format == m_format)
        return;
    m_format = format;
    // The digits must be updated before shownOf() runs. It is called below without the earlier
    // row, since texts made with the old digits cannot be reused.
    m_priceDigits = OrderHelpers::digitNum(format.incrementPrice);
    m_sizeDigits = OrderHelpers::digitNum(format.incrementSize);
    // Keeps apply()'s source apart from the list it writes to; Qt shares the data until the first
    // write.
    const QList<SingleOrderData> rows = m_rows;
    QList<Shown> shown;
    shown.reserve(rows.size());
    for (const SingleOrderData& row : rows)
        shown.append(shownOf(row));
    apply(rows, shown);
}

// Rows and shown must have the same length. Going from 3 rows to 5 compares rows 0 to 2 and
// inserts 3 and 4; going from 5 to 3 compares the same three and removes 3 and 4.
void OrderbookListModel::apply(const QList<SingleOrderData>& rows, const QList<Shown>& shown)
{
    const qsizetype common = std::min(m_rows.size(), rows.size());
    // One bit per role, from PriceRole up.
    QList<quint32> changed(common);
    for (qsizetype i = 0; i < common; ++i) {
        // The comparison needs the old values, so it comes before they are overwritten.
        changed[i] = changedRoles(m_rows.at(i), m_shown.at(i), rows.at(i), shown.at(i));
        m_rows[i] = rows.at(i);
        m_shown[i] = shown.at(i);
        // The cells object sends its own signals, so bindings to it are refreshed without
        // dataChanged.
        m_cells.at(i)->set(shown.at(i).price, shown.at(i).amount, shown.at(i).total);
    }
    // Runs of changed rows in the common part, one dataChanged per run naming the roles that changed in it.
    for (qsizetype i = 0; i < common;) {
        if (!changed.at(i)) {
            ++i;
            continue;
        }
        const qsizetype first = i;
        quint32 mask = 0;
        // The masks of a run are merged. With changed = 0, 1, 2, 0, 1, rows 1 and 2 share one
        // signal with mask 3 and row 4 gets its own, so a role may be named for a row where it did
        // not move.
        for (; i < common && changed.at(i); ++i)
            mask |= changed.at(i);
        QList<int> roles;
        for (int role = PriceRole; role <= TotalRestRole; ++role)
            if (mask & (1U << (role - PriceRole)))
                roles.append(role);
        // i already stands one past the run, hence i - 1 for the inclusive last row.
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(i - 1)), roles);
    }
    if (rows.size() > m_rows.size()) {
        // Qt requires this call before the rows exist, with an inclusive last index. All three
        // lists grow before endInsertRows(), so views never find them of different lengths.
        beginInsertRows({}, static_cast<int>(m_rows.size()), static_cast<int>(rows.size() - 1));
        for (qsizetype k = m_rows.size(); k < rows.size(); ++k) {
            m_rows.append(rows.at(k));
            m_shown.append(shown.at(k));
            // The model is the parent, so cells still present when it is destroyed go with it.
            auto* cells = new OrderbookRowCells(this);
            cells->set(shown.at(k).price, shown.at(k).amount, shown.at(k).total);
            m_cells.append(cells);
        }
        endInsertRows();
    } else if (rows.size() < m_rows.size()) {
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(m_rows.size() - 1));
        m_rows.resize(rows.size());
        m_shown.resize(rows.size());
        // The removed rows' delegates may still read their cells until they go.
        for (qsizetype k = rows.size(); k < m_cells.size(); ++k)
            m_cells.at(k)->deleteLater();
        // Shrunk only after the loop, which still needs the pointers to schedule their deletion.
        m_cells.resize(rows.size());
        endRemoveRows();
    }
}

} // namespace mirvex
