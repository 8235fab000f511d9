#pragma once

#include <QString>

#include <optional>

namespace mirvex {

// The world's numbering plans. Regions are ISO 3166 alpha-2 codes, upper case.
class IPhonePlans
{
public:
    struct Lengths
    {
        int min = 0;
        int max = 0;
    };

    virtual ~IPhonePlans() = default;
    // The region's dialling code; 0 without a plan.
    [[nodiscard]] virtual int countryCode(const QString& region) const = 0;
    // The fewest and most digits of the region's mobile numbers (national significant number).
    [[nodiscard]] virtual std::optional<Lengths> mobileLengths(const QString& region) const = 0;
    [[nodiscard]] virtual bool isValid(const QString& text, const QString& region) const = 0;
    // E.164 form; "" when the text is no valid number of the region.
    [[nodiscard]] virtual QString e164(const QString& text, const QString& region) const = 0;
    // National significant digits of an example mobile number; "" without one.
    [[nodiscard]] virtual QString exampleNumber(const QString& region) const = 0;
};

} // namespace mirvex
