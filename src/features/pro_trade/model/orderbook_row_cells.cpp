/*
 * Holds the texts of one order-book row and signals only the parts that changed, plus the joined
 * text when any of them did.
 */
#include "features/pro_trade/model/orderbook_row_cells.h"

namespace mirvex {

void OrderbookRowCells::set(const QString& price, const ZeroLead::Parts& amount, const ZeroLead::Parts& total)
{
    const bool priceMoved = price != m_price;
    const bool amountMoved = amount != m_amount;
    const bool totalMoved = total != m_total;
    // All three are stored before the first signal, so a slot that calls readText() never sees a
    // half-updated row.
    m_price = price;
    m_amount = amount;
    m_total = total;
    if (priceMoved)
        Q_EMIT priceChanged();
    if (amountMoved)
        Q_EMIT amountChanged();
    if (totalMoved)
        Q_EMIT totalChanged();
    if (priceMoved || amountMoved || totalMoved)
        Q_EMIT readTextChanged();
}

QString OrderbookRowCells::readText() const
{
    // Lead and rest join without a gap: "0.00" and "25" read as 0.0025.
    return m_price + QStringLiteral(", ") + m_amount.lead + m_amount.rest + QStringLiteral(", ") + m_total.lead +
           m_total.rest;
}

} // namespace mirvex
