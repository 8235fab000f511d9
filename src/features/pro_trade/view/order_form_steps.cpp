/*
 * Computes what a numeric order field reads after one arrow press: the text becomes a Decimal,
 * moves by the increment, is held in its bounds and is written back as text.
 */
#include "features/pro_trade/view/order_form_steps.h"

#include "features/pro_trade/utils/order_helpers.h"

#include <algorithm>

namespace mirvex::OrderFormSteps {

QString stepped(const QString& text, const OrderFieldStep& step, bool up)
{
    const Decimal current = OrderHelpers::exact(OrderHelpers::valueOfString(text));
    Decimal delta = OrderHelpers::exact(step.increment);
    if (!up)
        delta = -delta;
    Decimal next = current + delta;
    if (step.sellTrigger) {
        if (next < Decimal())
            next = Decimal();
    } else {
        const Decimal lower = std::max(OrderHelpers::exact(step.min), Decimal());
        const std::optional<Decimal> upper =
            step.max ? std::optional(OrderHelpers::exact(step.max)) : std::optional<Decimal>();
        // At the upper bound Down is held as well: with max 5 and increment 0.1, a 5 stays 5
        // either way, while 4.95 stepped up reaches 5.05 and is cut to 5.
        if ((upper && current >= *upper) || (upper && lower > *upper)) {
            next = current;
        } else {
            if (next < lower)
                next = lower;
            if (upper && next > *upper)
                next = *upper;
        }
    }
    return OrderHelpers::fixedValueWithoutComma(next.toDouble(), step.increment);
}

} // namespace mirvex::OrderFormSteps
