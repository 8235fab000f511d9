/*
 * Answers numbering questions by forwarding them to the IPhonePlans module, after bringing the
 * region code into one form. Every forwarded call tests plans() first, so a module that can't be
 * loaded yields the same empty answers as a region without a plan. englishName() is independent of
 * the module and asks ICU.
 */
#include "core/widgets/phone/phone_numbering.h"

#include "core/base/backend_library.h"
#include "core/widgets/phone/i_phone_plans.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>


namespace mirvex::PhoneNumbering {

namespace {

// Loaded at the first question; without the module every region is without a plan.
const IPhonePlans* plans()
{
    return BackendLibrary::loadOnce<IPhonePlans>("mirvex_phone_plans", "Phone numbering plans");
}

QString regionOf(const QString& region)
{
    return region.trimmed().toUpper();
}

int countryCode(const QString& region)
{
    // 0 covers both a missing module and a region without a plan; hasPlan() and dialCode() rely on
    // that.
    return plans() ? plans()->countryCode(regionOf(region)) : 0;
}

} // namespace

bool hasPlan(const QString& region)
{
    return countryCode(region) != 0;
}

QString dialCode(const QString& region)
{
    const int code = countryCode(region);
    return code == 0 ? QString() : QString::number(code);
}

std::optional<Lengths> mobileLengths(const QString& region)
{
    return plans() ? plans()->mobileLengths(regionOf(region)) : std::nullopt;
}

bool isValid(const QString& text, const QString& region)
{
    return plans() && plans()->isValid(text, regionOf(region));
}

QString e164(const QString& text, const QString& region)
{
    return plans() ? plans()->e164(text, regionOf(region)) : QString();
}

QString exampleNumber(const QString& region)
{
    return plans() ? plans()->exampleNumber(regionOf(region)) : QString();
}

QString englishName(const QString& region)
{
    // Kept in a local because the c_str() pointer below must stay valid while the locale is built.
    const std::string code = regionOf(region).toStdString();
    icu::UnicodeString name;
    // The null language leaves a locale with only a country, which is all getDisplayCountry()
    // needs.
    icu::Locale(nullptr, code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
    std::string utf8;
    name.toUTF8String(utf8);
    return utf8.empty() ? QString::fromStdString(code) : QString::fromStdString(utf8);
}

} // namespace mirvex::PhoneNumbering
