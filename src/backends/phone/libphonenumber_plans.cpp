/*
 * Answers questions about phone numbers in a region through libphonenumber's shared
 * PhoneNumberUtil. The methods convert Qt strings, parse or query, and turn a failure into 0,
 * false, an empty string or an empty optional.
 */
#include "core/widgets/phone/i_phone_plans.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <cstdint>

namespace mirvex {

namespace {

using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& util()
{
    return *PhoneNumberUtil::GetInstance();
}

// The region only fills in a missing country code: a text that starts with "+" is read by its own
// code, so a successful parse does not prove that the number belongs to the region.
std::optional<i18n::phonenumbers::PhoneNumber> parse(const QString& text, const std::string& region)
{
    i18n::phonenumbers::PhoneNumber number;
    if (util().Parse(text.toStdString(), region, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    return number;
}

// The lengths a type of number may have, probed one length at a time: the library keeps its length lists private.
std::optional<IPhonePlans::Lengths> lengthsOf(int countryCode, PhoneNumberUtil::PhoneNumberType type)
{
    IPhonePlans::Lengths out;
    // Holds the smallest number of each length: 1, 10, 100 and so on. The last probe is 10^16 and
    // the final multiplication gives 10^17, well within 64 bits.
    std::uint64_t national = 1;
    for (int digits = 1; digits <= 17; ++digits, national *= 10) {
        i18n::phonenumbers::PhoneNumber probe;
        probe.set_country_code(countryCode);
        probe.set_national_number(national);
        // Lengths that are possible only for local dialling have a different result and are
        // skipped.
        if (util().IsPossibleNumberForTypeWithReason(probe, type) != PhoneNumberUtil::IS_POSSIBLE)
            continue;
        // The first hit fixes min and each hit moves max. Hits at 7 and 10 give 7 to 10, so gaps
        // between valid lengths are not recorded.
        if (out.min == 0)
            out.min = digits;
        out.max = digits;
    }
    if (out.max == 0)
        return std::nullopt;
    return out;
}

class LibPhoneNumberPlans : public IPhonePlans
{
public:
    int countryCode(const QString& region) const override
    {
        return util().GetCountryCodeForRegion(region.toStdString());
    }

    std::optional<Lengths> mobileLengths(const QString& region) const override
    {
        const int code = countryCode(region);
        if (code == 0)
            return std::nullopt;
        if (auto mobile = lengthsOf(code, PhoneNumberUtil::MOBILE))
            return mobile;
        // Without mobile lengths, the general lengths for the country code are used.
        return lengthsOf(code, PhoneNumberUtil::UNKNOWN);
    }

    bool isValid(const QString& text, const QString& region) const override
    {
        const std::string code = region.toStdString();
        const auto number = parse(text, code);
        // This rejects numbers of other regions: "+44..." parses with region "US" but is not valid
        // for it.
        return number && util().IsValidNumberForRegion(*number, code);
    }

    QString e164(const QString& text, const QString& region) const override
    {
        const std::string code = region.toStdString();
        const auto number = parse(text, code);
        // Only valid numbers are formatted: "(201) 555-0123" with region "US" gives
        // "+12015550123".
        if (!number || !util().IsValidNumberForRegion(*number, code))
            return {};
        std::string out;
        util().Format(*number, PhoneNumberUtil::E164, &out);
        return QString::fromStdString(out);
    }

    QString exampleNumber(const QString& region) const override
    {
        const std::string code = region.toStdString();
        i18n::phonenumbers::PhoneNumber number;
        // The general example is asked for only when there is no mobile one.
        if (!util().GetExampleNumberForType(code, PhoneNumberUtil::MOBILE, &number) &&
            !util().GetExampleNumber(code, &number))
            return {};
        std::string out;
        // The result carries no country code.
        util().GetNationalSignificantNumber(number, &out);
        return QString::fromStdString(out);
    }
};

} // namespace

} // namespace mirvex

// One instance for the process; the module is never unloaded.
extern "C" Q_DECL_EXPORT mirvex::IPhonePlans* mirvex_phone_plans()
{
    static mirvex::LibPhoneNumberPlans plans;
    return &plans;
}
