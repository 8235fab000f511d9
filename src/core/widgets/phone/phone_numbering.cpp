#include "core/widgets/phone/phone_numbering.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace mirvex::PhoneNumbering {

namespace {

using i18n::phonenumbers::PhoneNumberUtil;

const PhoneNumberUtil& util()
{
    return *PhoneNumberUtil::GetInstance();
}

std::string regionOf(const QString& region)
{
    return region.trimmed().toUpper().toStdString();
}

std::optional<i18n::phonenumbers::PhoneNumber> parse(const QString& text, const QString& region)
{
    i18n::phonenumbers::PhoneNumber number;
    if (util().Parse(text.toStdString(), regionOf(region), &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    return number;
}

// The lengths a type of number may have, probed one length at a time: the library keeps its length lists private.
std::optional<Lengths> lengthsOf(int countryCode, PhoneNumberUtil::PhoneNumberType type)
{
    Lengths out;
    std::uint64_t national = 1;
    for (int digits = 1; digits <= 17; ++digits, national *= 10) {
        i18n::phonenumbers::PhoneNumber probe;
        probe.set_country_code(countryCode);
        probe.set_national_number(national);
        if (util().IsPossibleNumberForTypeWithReason(probe, type) != PhoneNumberUtil::IS_POSSIBLE)
            continue;
        if (out.min == 0)
            out.min = digits;
        out.max = digits;
    }
    if (out.max == 0)
        return std::nullopt;
    return out;
}

} // namespace

bool hasPlan(const QString& region)
{
    return util().GetCountryCodeForRegion(regionOf(region)) != 0;
}

QString dialCode(const QString& region)
{
    const int code = util().GetCountryCodeForRegion(regionOf(region));
    return code == 0 ? QString() : QString::number(code);
}

std::optional<Lengths> mobileLengths(const QString& region)
{
    const int code = util().GetCountryCodeForRegion(regionOf(region));
    if (code == 0)
        return std::nullopt;
    if (auto mobile = lengthsOf(code, PhoneNumberUtil::MOBILE))
        return mobile;
    return lengthsOf(code, PhoneNumberUtil::UNKNOWN);
}

bool isValid(const QString& text, const QString& region)
{
    const auto number = parse(text, region);
    return number && util().IsValidNumberForRegion(*number, regionOf(region));
}

QString e164(const QString& text, const QString& region)
{
    const auto number = parse(text, region);
    if (!number || !util().IsValidNumberForRegion(*number, regionOf(region)))
        return {};
    std::string out;
    util().Format(*number, PhoneNumberUtil::E164, &out);
    return QString::fromStdString(out);
}

QString exampleNumber(const QString& region)
{
    i18n::phonenumbers::PhoneNumber number;
    if (!util().GetExampleNumberForType(regionOf(region), PhoneNumberUtil::MOBILE, &number) &&
        !util().GetExampleNumber(regionOf(region), &number))
        return {};
    std::string out;
    util().GetNationalSignificantNumber(number, &out);
    return QString::fromStdString(out);
}

QString englishName(const QString& region)
{
    const std::string code = regionOf(region);
    icu::UnicodeString name;
    icu::Locale(nullptr, code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
    std::string utf8;
    name.toUTF8String(utf8);
    return utf8.empty() ? QString::fromStdString(code) : QString::fromStdString(utf8);
}

} // namespace mirvex::PhoneNumbering
