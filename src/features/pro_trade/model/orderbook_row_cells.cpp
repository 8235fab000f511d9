#include "features/pro_trade/model/orderbook_row_cells.h"

namespace mirvex {

void OrderbookRowCells::set(const QString& price, const ZeroLead::Parts& amount, const ZeroLead::Parts& total)
{
    if (price == m_price && amount == m_amount && total == m_total)
        return;
    m_price = price;
    m_amount = amount;
    m_total = total;
    Q_EMIT textsChanged();
}

} // namespace mirvex
