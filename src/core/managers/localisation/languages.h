#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace mirvex {

// The user-interface languages, in their fixed order (the order is their stored byte).
enum class Languages
{
    ar,
    de,
    en,
    es,
    fa,
    fr,
    id,
    ja,
    ko,
    pt,
    vi,
    zh,
    tr,
    mn
};

class LanguagesHelpers
{
public:
    static constexpr std::array<Languages, 14> all{
        Languages::ar, Languages::de, Languages::en, Languages::es, Languages::fa, Languages::fr, Languages::id,
        Languages::ja, Languages::ko, Languages::pt, Languages::vi, Languages::zh, Languages::tr, Languages::mn};

    [[nodiscard]] static QString name(Languages language);
    // The language named by the text, compared without case; nothing for no text or another text.
    [[nodiscard]] static std::optional<Languages> fromName(const std::optional<QString>& text);
    // "assets/lang/<code>.json": the shipped translation file.
    [[nodiscard]] static QString assetPath(Languages language);
    // Where the shipped file lies among the application's resources.
    [[nodiscard]] static QString resourcePath(Languages language);
    // The supported locale of the language (ar-AE, de-DE, en-US, ...).
    [[nodiscard]] static QLocale locale(Languages language);
    [[nodiscard]] static bool isRightToLeft(Languages language);
    [[nodiscard]] static QString enumToString(Languages language)
    {
        return QStringLiteral("Languages.") + name(language);
    }

    // The store encoding: one byte, the position; any other byte reads as ar.
    [[nodiscard]] static quint8 toByte(Languages language) { return static_cast<quint8>(language); }
    [[nodiscard]] static Languages fromByte(quint8 byte);
};

} // namespace mirvex
