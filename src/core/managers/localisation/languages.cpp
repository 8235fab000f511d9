/*
 * Maps each interface language to its code, locale, file paths and text direction. Code and locale
 * come from one table indexed by the enum value, and the paths and the parsing of names are built
 * on the code. The same enum value is the stored byte, so the order of the languages ties all of
 * these together.
 */
#include "core/managers/localisation/languages.h"

namespace mirvex {

namespace {

struct LanguageRow
{
    const char* code;
    const char* locale;
};

// Rows must stand in the order of the enum: tr is 12 and reads row 12. A new language goes at the
// end here, in the enum and in `all`, or stored bytes change their meaning.
constexpr std::array<LanguageRow, 14> kRows{{{"ar", "ar_AE"},
                                             {"de", "de_DE"},
                                             {"en", "en_US"},
                                             {"es", "es_ES"},
                                             {"fa", "fa_IR"},
                                             {"fr", "fr_FR"},
                                             {"id", "id_ID"},
                                             {"ja", "ja_JP"},
                                             {"ko", "ko_KR"},
                                             {"pt", "pt_PT"},
                                             {"vi", "vi_VN"},
                                             {"zh", "zh_CN"},
                                             {"tr", "tr_TR"},
                                             {"mn", "mn_MN"}}};

} // namespace

QString LanguagesHelpers::name(Languages language)
{
    return QLatin1String(kRows.at(static_cast<size_t>(language)).code);
}

std::optional<Languages> LanguagesHelpers::fromName(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // Only bare codes match: "DE" gives de, "de_DE" gives nothing.
    const QString wanted = text->toLower();
    for (Languages l : all) {
        if (name(l) == wanted)
            return l;
    }
    return std::nullopt;
}

QString LanguagesHelpers::assetPath(Languages language)
{
    return QStringLiteral("assets/lang/") + name(language) + QStringLiteral(".json");
}

QString LanguagesHelpers::resourcePath(Languages language)
{
    return QStringLiteral(":/") + assetPath(language);
}

QLocale LanguagesHelpers::locale(Languages language)
{
    return QLocale(QLatin1String(kRows.at(static_cast<size_t>(language)).locale));
}

bool LanguagesHelpers::isRightToLeft(Languages language)
{
    // Not derived from the locale: another right-to-left language must be added here by hand.
    return language == Languages::ar || language == Languages::fa;
}

Languages LanguagesHelpers::fromByte(quint8 byte)
{
    // Bytes 0 to 13 are positions; 14 and above fall back to ar instead of making at() throw.
    return byte < all.size() ? all.at(byte) : Languages::ar;
}

} // namespace mirvex
