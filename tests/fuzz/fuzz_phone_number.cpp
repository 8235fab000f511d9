// A phone number typed for a country, and the country a stored number is read back with.
#include "fuzz_support.h"

#include "core/widgets/phone/phone_country.h"
#include "core/widgets/phone/phone_field_state.h"
#include "core/widgets/phone/phone_numbering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    if (size < 2)
        return 0;
    // Two bytes give a region code (mostly two letters, sometimes not), the rest is the typed text.
    const auto letter = [](std::uint8_t c) { return (c & 0x80) ? QChar(c & 0x7f) : QChar('A' + c % 26); };
    const QString region = QString(letter(data[0])) + letter(data[1]);
    const QString typed = fuzz::text(data + 2, size - 2);

    (void)PhoneNumbering::hasPlan(region);
    (void)PhoneNumbering::dialCode(region);
    (void)PhoneNumbering::mobileLengths(region);
    (void)PhoneNumbering::exampleNumber(region);
    (void)PhoneNumbering::englishName(region);
    const bool valid = PhoneNumbering::isValid(typed, region);
    const QString e164 = PhoneNumbering::e164(typed, region);
    fuzz::check(valid == !e164.isEmpty(), "a number has an E.164 form exactly when it is valid");
    if (valid)
        fuzz::check(PhoneNumbering::isValid(e164, region), "a number's E.164 form is valid too");

    (void)countryFromCode(typed);
    (void)phoneCountryRow(region);
    (void)extractCountryName(typed);
    (void)flagEmoji(region);

    PhoneFieldState state;
    state.setCountryCode(region);
    (void)state.validationMessage(typed);
    (void)state.phoneNumberFor(typed);
    (void)state.formatted(typed);
    (void)state.exampleNumber();
    return 0;
}
