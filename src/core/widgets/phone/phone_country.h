#pragma once

#include <QString>

#include <optional>
#include <span>

namespace mirvex {

// One country of the phone field: English name, flag, ISO code, dialling code and national number lengths
// (those of its mobile numbers).
struct PhoneCountry
{
    QString name;
    QString flag;
    QString isoCode;
    QString dialCode;
    int minDigits = 0;
    int maxDigits = 0;

    bool operator==(const PhoneCountry&) const = default;
};

// The phone countries in display order; numbering data from libphonenumber, names from ICU.
[[nodiscard]] std::span<const PhoneCountry> phoneCountries();

// The row of a two-letter code; for an unknown code a placeholder row named by the code (0 to 10 digits);
// nothing for an absent code or the text "null".
[[nodiscard]] std::optional<PhoneCountry> countryFromCode(const std::optional<QString>& code);

// The table's row for a code, without the placeholder.
[[nodiscard]] std::optional<PhoneCountry> phoneCountryRow(const QString& isoCode);

// The country of a number in international form ("+" and digits): the last row whose dialling code starts it
// and whose length range holds the digits after that code; "" when none does.
[[nodiscard]] QString extractCountryName(const QString& number);

// The two regional-indicator symbols of an ISO code.
[[nodiscard]] QString flagEmoji(const QString& isoCode);

} // namespace mirvex
