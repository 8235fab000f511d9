/*
 * Builds the request body for a new code and reads the list answers by checking each JSON kind
 * before use, so a missing or mistyped field gives an empty or zero result rather than an
 * exception.
 */
#include "features/referral/model/referral_records.h"

#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"

namespace mirvex {

namespace json = boost::json;

json::object ReferralCodeRequest::toJson() const
{
    return json::object{{"discount", discount}, {"earning_rate", earningRate}, {"code", code.toStdString()}};
}

json::array ReferralRecords::listOf(const json::object& answer)
{
    const json::value* data = answer.if_contains("data");
    // {"data": {"data": [1, 2]}} gives [1, 2]. The inner lookup may return null, so the pointer is
    // tested again below.
    if (data && data->is_object())
        data = data->get_object().if_contains("data");
    if (!data || !data->is_array())
        return {};
    return data->get_array();
}

std::optional<double> ReferralRecords::total(const json::object& answer)
{
    const json::value* total = answer.if_contains("total");
    if (!total || !total->is_number())
        return std::nullopt;
    return total->to_number<double>();
}

double ReferralRecords::totalFees(const json::array& entries)
{
    Decimal sum;
    for (const json::value& entry : entries) {
        const json::value* fees = entry.is_object() ? entry.get_object().if_contains("accumulated_fees") : nullptr;
        // Fees sent as a JSON string are not a number here and count 0.
        if (fees && fees->is_number())
            sum = sum + NumberExtensions::toDecimal(fees->to_number<double>()).value_or(Decimal());
    }
    return NumberExtensions::toNearestDouble(sum);
}

} // namespace mirvex
