#include "core/widgets/phone/phone_country.h"

#include <array>
#include <vector>

namespace mirvex {

namespace {

struct Row
{
    const char* name;
    const char* iso;
    const char* dial;
    int min;
    int max;
};

// National number lengths are those of mobile numbers; most countries have one length.
constexpr std::array kRows{
    Row{"Afghanistan", "AF", "93", 9, 9},
    Row{"Åland Islands", "AX", "358", 15, 15},
    Row{"Albania", "AL", "355", 9, 9},
    Row{"Algeria", "DZ", "213", 9, 9},
    Row{"American Samoa", "AS", "1684", 7, 7},
    Row{"Andorra", "AD", "376", 6, 6},
    Row{"Angola", "AO", "244", 9, 9},
    Row{"Anguilla", "AI", "1264", 7, 7},
    Row{"Antarctica", "AQ", "672", 6, 6},
    Row{"Antigua and Barbuda", "AG", "1268", 7, 7},
    Row{"Argentina", "AR", "54", 10, 10},
    Row{"Armenia", "AM", "374", 8, 8},
    Row{"Aruba", "AW", "297", 7, 7},
    Row{"Australia", "AU", "61", 9, 9},
    Row{"Austria", "AT", "43", 13, 13},
    Row{"Azerbaijan", "AZ", "994", 9, 9},
    Row{"Bahamas", "BS", "1242", 7, 7},
    Row{"Bahrain", "BH", "973", 8, 8},
    Row{"Bangladesh", "BD", "880", 10, 10},
    Row{"Barbados", "BB", "1246", 7, 7},
    Row{"Belarus", "BY", "375", 9, 9},
    Row{"Belgium", "BE", "32", 9, 9},
    Row{"Belize", "BZ", "501", 7, 7},
    Row{"Benin", "BJ", "229", 8, 8},
    Row{"Bermuda", "BM", "1441", 7, 7},
    Row{"Bhutan", "BT", "975", 8, 8},
    Row{"Bolivia, Plurinational State of bolivia", "BO", "591", 8, 8},
    Row{"Bosnia and Herzegovina", "BA", "387", 8, 8},
    Row{"Botswana", "BW", "267", 7, 7},
    Row{"Bouvet Island", "BV", "47", 8, 8},
    Row{"Brazil", "BR", "55", 11, 11},
    Row{"British Indian Ocean Territory", "IO", "246", 7, 7},
    Row{"Brunei Darussalam", "BN", "673", 7, 7},
    Row{"Bulgaria", "BG", "359", 9, 9},
    Row{"Burkina Faso", "BF", "226", 8, 8},
    Row{"Burundi", "BI", "257", 8, 8},
    Row{"Cambodia", "KH", "855", 9, 9},
    Row{"Cameroon", "CM", "237", 9, 9},
    Row{"Canada", "CA", "1", 10, 10},
    Row{"Cape Verde", "CV", "238", 7, 7},
    Row{"Cayman Islands", "KY", "1345", 7, 7},
    Row{"Central African Republic", "CF", "236", 8, 8},
    Row{"Chad", "TD", "235", 8, 8},
    Row{"Chile", "CL", "56", 9, 9},
    Row{"China", "CN", "86", 11, 11},
    Row{"Christmas Island", "CX", "61", 9, 9},
    Row{"Cocos (Keeling) Islands", "CC", "61", 9, 9},
    Row{"Colombia", "CO", "57", 10, 10},
    Row{"Comoros", "KM", "269", 7, 7},
    Row{"Congo", "CG", "242", 9, 9},
    Row{"Congo, The Democratic Republic of the Congo", "CD", "243", 9, 9},
    Row{"Cook Islands", "CK", "682", 5, 5},
    Row{"Costa Rica", "CR", "506", 8, 8},
    Row{"Cote d'Ivoire", "CI", "225", 10, 10},
    Row{"Croatia", "HR", "385", 9, 9},
    Row{"Cuba", "CU", "53", 8, 8},
    Row{"Cyprus", "CY", "357", 8, 8},
    Row{"Czech Republic", "CZ", "420", 9, 9},
    Row{"Denmark", "DK", "45", 8, 8},
    Row{"Djibouti", "DJ", "253", 8, 8},
    Row{"Dominica", "DM", "1767", 7, 7},
    Row{"Dominican Republic", "DO", "1", 10, 10},
    Row{"Ecuador", "EC", "593", 9, 9},
    Row{"Egypt", "EG", "20", 10, 10},
    Row{"El Salvador", "SV", "503", 8, 8},
    Row{"Equatorial Guinea", "GQ", "240", 9, 9},
    Row{"Eritrea", "ER", "291", 7, 7},
    Row{"Estonia", "EE", "372", 8, 8},
    Row{"Ethiopia", "ET", "251", 9, 9},
    Row{"Falkland Islands (Malvinas)", "FK", "500", 5, 5},
    Row{"Faroe Islands", "FO", "298", 6, 6},
    Row{"Fiji", "FJ", "679", 7, 7},
    Row{"Finland", "FI", "358", 10, 10},
    Row{"France", "FR", "33", 9, 9},
    Row{"French Guiana", "GF", "594", 9, 9},
    Row{"French Polynesia", "PF", "689", 8, 8},
    Row{"French Southern Territories", "TF", "262", 9, 9},
    Row{"Gabon", "GA", "241", 9, 9},
    Row{"Gambia", "GM", "220", 7, 7},
    Row{"Georgia", "GE", "995", 9, 9},
    Row{"Germany", "DE", "49", 9, 13},
    Row{"Ghana", "GH", "233", 9, 9},
    Row{"Gibraltar", "GI", "350", 8, 8},
    Row{"Greece", "GR", "30", 10, 10},
    Row{"Greenland", "GL", "299", 6, 6},
    Row{"Grenada", "GD", "1473", 7, 7},
    Row{"Guadeloupe", "GP", "590", 9, 9},
    Row{"Guam", "GU", "1671", 7, 7},
    Row{"Guatemala", "GT", "502", 8, 8},
    Row{"Guernsey", "GG", "44", 6, 6},
    Row{"Guinea", "GN", "224", 8, 9},
    Row{"Guinea-Bissau", "GW", "245", 9, 9},
    Row{"Guyana", "GY", "592", 7, 7},
    Row{"Haiti", "HT", "509", 8, 8},
    Row{"Heard Island and Mcdonald Islands", "HM", "672", 6, 6},
    Row{"Holy See (Vatican City State)", "VA", "379", 10, 10},
    Row{"Honduras", "HN", "504", 8, 8},
    Row{"Hong Kong", "HK", "852", 8, 8},
    Row{"Hungary", "HU", "36", 9, 9},
    Row{"Iceland", "IS", "354", 7, 9},
    Row{"India", "IN", "91", 10, 10},
    Row{"Indonesia", "ID", "62", 10, 10},
    Row{"Iran, Islamic Republic of Persian Gulf", "IR", "98", 10, 10},
    Row{"Iraq", "IQ", "964", 10, 10},
    Row{"Ireland", "IE", "353", 7, 9},
    Row{"Isle of Man", "IM", "44", 10, 10},
    Row{"Israel", "IL", "972", 9, 9},
    Row{"Italy", "IT", "39", 10, 10},
    Row{"Jamaica", "JM", "1876", 7, 7},
    Row{"Japan", "JP", "81", 10, 10},
    Row{"Jersey", "JE", "44", 10, 10},
    Row{"Jordan", "JO", "962", 9, 9},
    Row{"Kazakhstan", "KZ", "7", 10, 10},
    Row{"Kenya", "KE", "254", 9, 9},
    Row{"Kiribati", "KI", "686", 8, 8},
    Row{"Korea, Democratic People's Republic of Korea", "KP", "850", 10, 10},
    Row{"Korea, Republic of South Korea", "KR", "82", 10, 10},
    Row{"Kosovo", "XK", "383", 8, 8},
    Row{"Kuwait", "KW", "965", 8, 8},
    Row{"Kyrgyzstan", "KG", "996", 9, 9},
    Row{"Laos", "LA", "856", 10, 10},
    Row{"Latvia", "LV", "371", 8, 8},
    Row{"Lebanon", "LB", "961", 8, 8},
    Row{"Lesotho", "LS", "266", 8, 8},
    Row{"Liberia", "LR", "231", 8, 8},
    Row{"Libyan Arab Jamahiriya", "LY", "218", 9, 9},
    Row{"Liechtenstein", "LI", "423", 7, 7},
    Row{"Lithuania", "LT", "370", 8, 8},
    Row{"Luxembourg", "LU", "352", 9, 9},
    Row{"Macao", "MO", "853", 8, 8},
    Row{"Macedonia", "MK", "389", 8, 8},
    Row{"Madagascar", "MG", "261", 9, 9},
    Row{"Malawi", "MW", "265", 7, 9},
    Row{"Malaysia", "MY", "60", 10, 10},
    Row{"Maldives", "MV", "960", 7, 7},
    Row{"Mali", "ML", "223", 8, 8},
    Row{"Malta", "MT", "356", 8, 8},
    Row{"Marshall Islands", "MH", "692", 7, 7},
    Row{"Martinique", "MQ", "596", 9, 9},
    Row{"Mauritania", "MR", "222", 8, 8},
    Row{"Mauritius", "MU", "230", 7, 8},
    Row{"Mayotte", "YT", "262", 9, 9},
    Row{"Mexico", "MX", "52", 10, 10},
    Row{"Micronesia, Federated States of Micronesia", "FM", "691", 7, 7},
    Row{"Moldova", "MD", "373", 8, 8},
    Row{"Monaco", "MC", "377", 8, 8},
    Row{"Mongolia", "MN", "976", 8, 8},
    Row{"Montenegro", "ME", "382", 8, 8},
    Row{"Montserrat", "MS", "1664", 7, 7},
    Row{"Morocco", "MA", "212", 9, 9},
    Row{"Mozambique", "MZ", "258", 9, 9},
    Row{"Myanmar", "MM", "95", 9, 9},
    Row{"Namibia", "NA", "264", 9, 9},
    Row{"Nauru", "NR", "674", 7, 7},
    Row{"Nepal", "NP", "977", 10, 10},
    Row{"Netherlands", "NL", "31", 9, 9},
    Row{"Netherlands Antilles", "AN", "599", 8, 8},
    Row{"New Caledonia", "NC", "687", 6, 6},
    Row{"New Zealand", "NZ", "64", 9, 9},
    Row{"Nicaragua", "NI", "505", 8, 8},
    Row{"Niger", "NE", "227", 8, 8},
    Row{"Nigeria", "NG", "234", 10, 11},
    Row{"Niue", "NU", "683", 4, 4},
    Row{"Norfolk Island", "NF", "672", 6, 6},
    Row{"Northern Mariana Islands", "MP", "1670", 7, 7},
    Row{"Norway", "NO", "47", 8, 8},
    Row{"Oman", "OM", "968", 8, 8},
    Row{"Pakistan", "PK", "92", 10, 10},
    Row{"Palau", "PW", "680", 7, 7},
    Row{"Palestinian Territory, Occupied", "PS", "970", 9, 9},
    Row{"Panama", "PA", "507", 8, 8},
    Row{"Papua New Guinea", "PG", "675", 8, 8},
    Row{"Paraguay", "PY", "595", 9, 9},
    Row{"Peru", "PE", "51", 9, 9},
    Row{"Philippines", "PH", "63", 10, 10},
    Row{"Pitcairn", "PN", "64", 9, 9},
    Row{"Poland", "PL", "48", 9, 9},
    Row{"Portugal", "PT", "351", 9, 9},
    Row{"Puerto Rico", "PR", "1939", 15, 15},
    Row{"Qatar", "QA", "974", 8, 8},
    Row{"Romania", "RO", "40", 9, 9},
    Row{"Russia", "RU", "7", 10, 10},
    Row{"Rwanda", "RW", "250", 9, 9},
    Row{"Reunion", "RE", "262", 9, 9},
    Row{"Saint Barthelemy", "BL", "590", 9, 9},
    Row{"Saint Helena, Ascension and Tristan Da Cunha", "SH", "290", 4, 4},
    Row{"Saint Kitts and Nevis", "KN", "1869", 7, 7},
    Row{"Saint Lucia", "LC", "1758", 7, 7},
    Row{"Saint Martin", "MF", "590", 9, 9},
    Row{"Saint Pierre and Miquelon", "PM", "508", 6, 6},
    Row{"Saint Vincent and the Grenadines", "VC", "1784", 7, 7},
    Row{"Samoa", "WS", "685", 7, 7},
    Row{"San Marino", "SM", "378", 10, 10},
    Row{"Sao Tome and Principe", "ST", "239", 7, 7},
    Row{"Saudi Arabia", "SA", "966", 9, 9},
    Row{"Senegal", "SN", "221", 9, 9},
    Row{"Serbia", "RS", "381", 9, 9},
    Row{"Seychelles", "SC", "248", 7, 7},
    Row{"Sierra Leone", "SL", "232", 8, 8},
    Row{"Singapore", "SG", "65", 8, 8},
    Row{"Slovakia", "SK", "421", 9, 9},
    Row{"Slovenia", "SI", "386", 8, 8},
    Row{"Solomon Islands", "SB", "677", 7, 7},
    Row{"Somalia", "SO", "252", 8, 8},
    Row{"South Africa", "ZA", "27", 9, 9},
    Row{"South Sudan", "SS", "211", 9, 9},
    Row{"South Georgia and the South Sandwich Islands", "GS", "500", 5, 5},
    Row{"Spain", "ES", "34", 9, 9},
    Row{"Sri Lanka", "LK", "94", 9, 9},
    Row{"Sudan", "SD", "249", 9, 9},
    Row{"Suriname", "SR", "597", 7, 7},
    Row{"Svalbard and Jan Mayen", "SJ", "47", 8, 8},
    Row{"Eswatini", "SZ", "268", 8, 8},
    Row{"Sweden", "SE", "46", 9, 9},
    Row{"Switzerland", "CH", "41", 9, 9},
    Row{"Syrian Arab Republic", "SY", "963", 9, 9},
    Row{"Taiwan", "TW", "886", 9, 9},
    Row{"Tajikistan", "TJ", "992", 9, 9},
    Row{"Tanzania, United Republic of Tanzania", "TZ", "255", 9, 9},
    Row{"Thailand", "TH", "66", 9, 9},
    Row{"Timor-Leste", "TL", "670", 8, 8},
    Row{"Togo", "TG", "228", 8, 8},
    Row{"Tokelau", "TK", "690", 4, 4},
    Row{"Tonga", "TO", "676", 7, 7},
    Row{"Trinidad and Tobago", "TT", "1868", 7, 7},
    Row{"Tunisia", "TN", "216", 8, 8},
    Row{"Turkey", "TR", "90", 10, 10},
    Row{"Turkmenistan", "TM", "993", 8, 8},
    Row{"Turks and Caicos Islands", "TC", "1649", 7, 7},
    Row{"Tuvalu", "TV", "688", 6, 6},
    Row{"Uganda", "UG", "256", 9, 9},
    Row{"Ukraine", "UA", "380", 9, 9},
    Row{"United Arab Emirates", "AE", "971", 9, 9},
    Row{"United Kingdom", "GB", "44", 10, 10},
    Row{"United States", "US", "1", 10, 10},
    Row{"Uruguay", "UY", "598", 8, 8},
    Row{"Uzbekistan", "UZ", "998", 9, 9},
    Row{"Vanuatu", "VU", "678", 7, 7},
    Row{"Venezuela, Bolivarian Republic of Venezuela", "VE", "58", 10, 10},
    Row{"Vietnam", "VN", "84", 9, 9},
    Row{"Virgin Islands, British", "VG", "1284", 7, 7},
    Row{"Virgin Islands, U.S.", "VI", "1340", 7, 7},
    Row{"Wallis and Futuna", "WF", "681", 6, 6},
    Row{"Yemen", "YE", "967", 9, 9},
    Row{"Zambia", "ZM", "260", 9, 9},
    Row{"Zimbabwe", "ZW", "263", 9, 9},
};

const std::vector<PhoneCountry>& table()
{
    static const std::vector<PhoneCountry> rows = [] {
        std::vector<PhoneCountry> out;
        out.reserve(kRows.size());
        for (const Row& r : kRows) {
            const QString iso = QString::fromLatin1(r.iso);
            // The Netherlands Antilles no longer exist and have no flag.
            const QString flag = iso == QLatin1String("AN") ? QString() : flagEmoji(iso);
            out.push_back({QString::fromUtf8(r.name), flag, iso, QString::fromLatin1(r.dial), r.min, r.max});
        }
        return out;
    }();
    return rows;
}

} // namespace

std::span<const PhoneCountry> phoneCountries()
{
    return table();
}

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
    return PhoneCountry{*code, *code, *code, *code, 0, 10};
}

QString flagEmoji(const QString& isoCode)
{
    QString out;
    for (const QChar ch : isoCode) {
        const char32_t letter = ch.toUpper().unicode();
        if (letter < U'A' || letter > U'Z')
            return {};
        const char32_t symbol = U'\U0001F1E6' + (letter - U'A');
        out += QString::fromUcs4(&symbol, 1);
    }
    return out;
}

} // namespace mirvex
