#pragma once

#include <QString>

namespace mirvex {

// The two amount fields of the quick-trade form: what is spent and what is received.
enum class QuickTradeForms
{
    convert,
    to
};

// The quick-trade form's two amount setters, as the quick-trade view model offers them.
class IQuickTradeAmounts
{
public:
    virtual ~IQuickTradeAmounts() = default;
    virtual void updateConvert(const QString& amount) = 0;
    virtual void updateTo(const QString& amount) = 0;
};

namespace HelperQuick {
// The translation key of the field's label.
[[nodiscard]] inline QString text(QuickTradeForms form)
{
    return form == QuickTradeForms::convert ? QStringLiteral("CONVERT") : QStringLiteral("to");
}
// Writes a tapped balance into the field of that form value.
inline void updateController(QuickTradeForms form, IQuickTradeAmounts& quickTrade, const QString& amount)
{
    if (form == QuickTradeForms::convert)
        quickTrade.updateConvert(amount);
    else
        quickTrade.updateTo(amount);
}
} // namespace HelperQuick

} // namespace mirvex
