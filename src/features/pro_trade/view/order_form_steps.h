#pragma once

#include <QString>

#include <optional>

namespace mirvex {

// The arrow-key step of a numeric order field.
struct OrderFieldStep
{
    std::optional<double> increment; // none steps by 0
    std::optional<double> min;       // none: 0
    std::optional<double> max;       // none: no upper bound
    bool sellTrigger = false;        // a sell order's trigger: only kept from going below 0
};

namespace OrderFormSteps {

// The field's text after one step up or down: the value moved by the increment and held inside the bounds,
// written with the increment's decimals. A value at or above the upper bound stays as it is; so does any value
// when the bounds contradict each other (lower above upper).
[[nodiscard]] QString stepped(const QString& text, const OrderFieldStep& step, bool up);

} // namespace OrderFormSteps

} // namespace mirvex
