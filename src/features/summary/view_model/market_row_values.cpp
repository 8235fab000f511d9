/*
 * Each setter stores a value of the market row and emits its signal just when the value differs,
 * so setting the same price text twice wakes the bindings once.
 */
#include "features/summary/view_model/market_row_values.h"

namespace mirvex {

// One signal stands for the whole struct, so a new rowIndex alone also re-reads the name and logo
// bindings.
void MarketRowValues::setPair(const Pair& pair)
{
    if (m_pair == pair)
        return;
    m_pair = pair;
    Q_EMIT pairChanged();
}

void MarketRowValues::setPriceText(const QString& text)
{
    if (m_priceText == text)
        return;
    m_priceText = text;
    Q_EMIT priceTextChanged();
}

void MarketRowValues::setChange(double change)
{
    // Exact: any move of the value is shown (and flashes).
    if (m_change == change)
        return;
    m_change = change;
    Q_EMIT changeChanged();
}

void MarketRowValues::setVolumeText(const QString& text)
{
    if (m_volumeText == text)
        return;
    m_volumeText = text;
    Q_EMIT volumeTextChanged();
}

} // namespace mirvex
