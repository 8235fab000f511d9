/*
 * Builds the country list once and answers lookups by scanning it. Each code in kCodes becomes a
 * row through rowOf(), which takes the fixed data of kNoPlan if the code is listed there and
 * otherwise asks PhoneNumbering. The rows never change after the first use, so spans over them
 * stay valid while the program runs. The order of kCodes is both the display order and what
 * decides between several matches in extractCountryName().
 */
#include "core/widgets/phone/phone_country.h"

#include "core/widgets/phone/phone_numbering.h"

#include <array>
#include <vector>

namespace mirvex {

namespace {

// The countries in display order (alphabetical by English name, as users know the list).
constexpr std::array<const char*, 246> kCodes{
    "AF", "AX", "AL", "DZ", "AS", "AD", "AO", "AI", "AQ", "AG", "AR", "AM", "AW", "AU", "AT", "AZ", "BS", "BH", "BD",
    "BB", "BY", "BE", "BZ", "BJ", "BM", "BT", "BO", "BA", "BW", "BV", "BR", "IO", "BN", "BG", "BF", "BI", "KH", "CM",
    "CA", "CV", "KY", "CF", "TD", "CL", "CN", "CX", "CC", "CO", "KM", "CG", "CD", "CK", "CR", "CI", "HR", "CU", "CY",
    "CZ", "DK", "DJ", "DM", "DO", "EC", "EG", "SV", "GQ", "ER", "EE", "ET", "FK", "FO", "FJ", "FI", "FR", "GF", "PF",
    "TF", "GA", "GM", "GE", "DE", "GH", "GI", "GR", "GL", "GD", "GP", "GU", "GT", "GG", "GN", "GW", "GY", "HT", "HM",
    "VA", "HN", "HK", "HU", "IS", "IN", "ID", "IR", "IQ", "IE", "IM", "IL", "IT", "JM", "JP", "JE", "JO", "KZ", "KE",
    "KI", "KP", "KR", "XK", "KW", "KG", "LA", "LV", "LB", "LS", "LR", "LY", "LI", "LT", "LU", "MO", "MK", "MG", "MW",
    "MY", "MV", "ML", "MT", "MH", "MQ", "MR", "MU", "YT", "MX", "FM", "MD", "MC", "MN", "ME", "MS", "MA", "MZ", "MM",
    "NA", "NR", "NP", "NL", "AN", "NC", "NZ", "NI", "NE", "NG", "NU", "NF", "MP", "NO", "OM", "PK", "PW", "PS", "PA",
    "PG", "PY", "PE", "PH", "PN", "PL", "PT", "PR", "QA", "RO", "RU", "RW", "RE", "BL", "SH", "KN", "LC", "MF", "PM",
    "VC", "WS", "SM", "ST", "SA", "SN", "RS", "SC", "SL", "SG", "SK", "SI", "SB", "SO", "ZA", "SS", "GS", "ES", "LK",
    "SD", "SR", "SJ", "SZ", "SE", "CH", "SY", "TW", "TJ", "TZ", "TH", "TL", "TG", "TK", "TO", "TT", "TN", "TR", "TM",
    "TC", "TV", "UG", "UA", "AE", "GB", "US", "UY", "UZ", "VU", "VE", "VN", "VG", "VI", "WF", "YE", "ZM", "ZW"};

// Places without a numbering plan of their own in libphonenumber: the dialling code they are reached by and
// the length of their numbers.
struct NoPlan
{
    const char* iso;
    const char* dial;
    // Null means the name is looked up through PhoneNumbering::englishName().
    const char* name;
    // Serves as both minimum and maximum, so numbers here have one exact length.
    int digits;
};
constexpr std::array kNoPlan{
    NoPlan{"AQ", "672", nullptr, 6},
    NoPlan{"BV", "47", nullptr, 8},
    NoPlan{"HM", "672", nullptr, 6},
    NoPlan{"TF", "262", nullptr, 9},
    NoPlan{"GS", "500", nullptr, 5},
    NoPlan{"PN", "64", nullptr, 9},
    NoPlan{"AN", "599", "Netherlands Antilles", 8},
};

PhoneCountry rowOf(const QString& iso)
{
    for (const NoPlan& p : kNoPlan) {
        if (iso == QLatin1String(p.iso)) {
            const QString name = p.name ? QString::fromLatin1(p.name) : PhoneNumbering::englishName(iso);
            // The Netherlands Antilles no longer exist and have no flag.
            const QString flag = iso == QLatin1String("AN") ? QString() : flagEmoji(iso);
            return {name, flag, iso, QString::fromLatin1(p.dial), p.digits, p.digits};
        }
    }
    // A region without known mobile lengths still gets a row, with the wide range of 4 to 15
    // digits.
    const auto lengths = PhoneNumbering::mobileLengths(iso).value_or(PhoneNumbering::Lengths{4, 15});
    return {PhoneNumbering::englishName(iso), flagEmoji(iso), iso,
            PhoneNumbering::dialCode(iso),    lengths.min,    lengths.max};
}

const std::vector<PhoneCountry>& table()
{
    // A function-local static is initialised on the first call, and only once even when threads
    // race for it.
    static const std::vector<PhoneCountry> rows = [] {
        std::vector<PhoneCountry> out;
        out.reserve(kCodes.size());
        for (const char* code : kCodes)
            out.push_back(rowOf(QString::fromLatin1(code)));
        return out;
    }();
    return rows;
}

} // namespace

std::span<const PhoneCountry> phoneCountries()
{
    return table();
}

QString extractCountryName(const QString& number)
{
    QString name;
    for (const PhoneCountry& row : table()) {
        const QString prefix = QLatin1Char('+') + row.dialCode;
        if (!number.startsWith(prefix))
            continue;
        // Counts what follows the prefix: "+4712345678" has 11 characters, "+47" takes 3, and the
        // remaining 8 fit the BV row. The loop goes on after a match, so a later fitting row
        // replaces the name.
        const qsizetype rest = number.size() - prefix.size();
        if (rest >= row.minDigits && rest <= row.maxDigits)
            name = row.name;
    }
    return name;
}

// The comparison is exact and case-sensitive, so callers pass the code trimmed and in upper case.
// The result is a copy of the row.
std::optional<PhoneCountry> phoneCountryRow(const QString& isoCode)
{
    for (const PhoneCountry& c : table()) {
        if (c.isoCode == isoCode)
            return c;
    }
    return std::nullopt;
}

std::optional<PhoneCountry> countryFromCode(const std::optional<QString>& code)
{
    if (!code || *code == QLatin1String("null"))
        return std::nullopt;
    if (auto row = phoneCountryRow(*code))
        return row;
    // The code stands in for name, flag, ISO code and dialling code alike, so callers can't take
    // dialCode here as digits.
    return PhoneCountry{*code, *code, *code, *code, 0, 10};
}

QString flagEmoji(const QString& isoCode)
{
    QString out;
    for (const QChar ch : isoCode) {
        const char32_t letter = ch.toUpper().unicode();
        if (letter < U'A' || letter > U'Z')
            return {};
        // Each letter's distance from A selects its symbol: for "SG", S is 18 on and gives
        // U+1F1F8, G is 6 on and gives U+1F1EC. One character outside A to Z makes the whole
        // result empty.
        const char32_t symbol = U'\U0001F1E6' + (letter - U'A');
        out += QString::fromUcs4(&symbol, 1);
    }
    return out;
}

} // namespace mirvex
