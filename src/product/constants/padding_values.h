#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace mirvex {

// The named card and page paddings of the product, for one window size. A tablet-shaped window takes the desktop
// value.
class PaddingValues
{
public:
    explicit PaddingValues(QSizeF window) : m_window(window) {}

    [[nodiscard]] QMarginsF lowCardPadding() const;
    [[nodiscard]] QMarginsF medCardPadding() const;
    [[nodiscard]] QMarginsF highCardPadding() const;
    [[nodiscard]] QMarginsF walletPadding() const;
    [[nodiscard]] QMarginsF closePadding() const;
    [[nodiscard]] QMarginsF assetsPadding() const;
    [[nodiscard]] QMarginsF quickTradePadding() const;

private:
    [[nodiscard]] bool mobile() const;
    [[nodiscard]] QMarginsF scaled(double horizontal, double vertical) const; // factors of the responsive size

    QSizeF m_window;
};

} // namespace mirvex
