#pragma once

#include "core/widgets/phone/i_phone_plans.h"

#include <QString>

#include <optional>

namespace mirvex {

// Numbering plans of the world's regions, as libphonenumber knows them (loaded at the first question). Regions are ISO
// 3166 alpha-2 codes.
namespace PhoneNumbering {

using Lengths = IPhonePlans::Lengths;

// Whether libphonenumber has a numbering plan for the region.
[[nodiscard]] bool hasPlan(const QString& region);
// The region's dialling code, digits only; "" without a plan.
[[nodiscard]] QString dialCode(const QString& region);
// The fewest and most digits of the region's mobile numbers (national significant number); nothing without a plan.
[[nodiscard]] std::optional<Lengths> mobileLengths(const QString& region);
// Whether the text, typed as a number of the region, is a valid number there.
[[nodiscard]] bool isValid(const QString& text, const QString& region);
// The number in E.164 form ("+6581234567"); "" when the text is no valid number of the region.
[[nodiscard]] QString e164(const QString& text, const QString& region);
// An example mobile number of the region, national significant digits only; "" without a plan.
[[nodiscard]] QString exampleNumber(const QString& region);
// The English name of the region from ICU; the code itself when ICU has none.
[[nodiscard]] QString englishName(const QString& region);

} // namespace PhoneNumbering

} // namespace mirvex
