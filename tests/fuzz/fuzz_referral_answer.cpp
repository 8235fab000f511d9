// The referral programme's list answers: codes, history and earnings with their totals.
#include "fuzz_support.h"

#include "features/referral/model/referral_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    const auto result = fuzz::readAnswer<AnyModel>(data, size);
    // An answer can end as an error, or as a model that holds no object; neither has a list to
    // read.
    if (!result.data() || !result.data()->data)
        return 0;
    const boost::json::object& answer = *result.data()->data;
    const boost::json::array entries = ReferralRecords::listOf(answer);
    (void)ReferralRecords::total(answer);
    const double fees = ReferralRecords::totalFees(entries);
    bool anyFee = false;
    for (const boost::json::value& entry : entries) {
        // A fee counts only when it is a JSON number, whole or real; a text such as "5" does not.
        const boost::json::value* f = entry.is_object() ? entry.get_object().if_contains("accumulated_fees") : nullptr;
        anyFee = anyFee || (f && f->is_number());
    }
    // The sum is known beforehand only when no entry has a numeric fee; an empty list is such a
    // case too. Nothing is then added, so comparing exactly with 0 is sound.
    if (!anyFee)
        fuzz::check(fees == 0, "no fees sum to 0");
    return 0;
}
