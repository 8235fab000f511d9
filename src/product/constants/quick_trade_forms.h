#pragma once

#include <QString>

namespace mirvex {

// The two amount fields of the quick-trade form: what is spent and what is received.
enum class QuickTradeForms
{
    convert,
    to
};

namespace HelperQuick {
// The translation key of the field's label.
[[nodiscard]] inline QString text(QuickTradeForms form)
{
    return form == QuickTradeForms::convert ? QStringLiteral("CONVERT") : QStringLiteral("to");
}
} // namespace HelperQuick

} // namespace mirvex
