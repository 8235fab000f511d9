#pragma once

#include "core/managers/localisation/languages.h"
#include "core/managers/storage/record_fields.h"
#include "product/theme/kit/colors_response.h"
#include "product/theme/kit/kit_settings.h"
#include "product/theme/kit/language_changes.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace mirvex {

// Palettes by theme name, in the order the kit gives them.
using ThemePalettes = QList<QPair<QString, ColorsResponse>>;
using CoinCustomizations = QList<QPair<QString, CoinCustomizationItem>>;

// The exchange's kit: branding, defaults, per-language texts and feature switches. Built once from one answer
// or one stored text, never edited; a newer kit replaces it whole.
struct KitsResponse
{
    QString logoImage;
    QString description;
    QString nativeCurrency;
    QString validLanguages;
    ThemePalettes color; // always holds "dark" and one of "light" / "white"
    json::object icons;  // theme name -> {icon key -> value}
    Defaults defaults;
    json::object links;
    QList<LanguageChanges> strings;
    QString apiName = QStringLiteral("MIRVEX");
    std::optional<QDateTime> storedDate;
    DustModel dust;
    AppInfo info;
    MetaInfo meta;
    BalanceHistoryConfig balanceHistoryConfig = BalanceHistoryConfig::makeDefault();
    ReferralHistoryConfig referralHistoryConfig = ReferralHistoryConfig::makeDefault();
    FeaturesConfig features;
    CoinCustomizations coinCustomizations;
    P2PConfig p2pConfig;

    // Throws (std::invalid_argument) when a palette, a coin customisation or an object-form language entry is
    // not an object, or a real number is an unreadable text.
    static KitsResponse fromJson(const json::object& object);
    static const records::FieldTable<KitsResponse>& fields();
    // Throws when the text is not a JSON object or the object is not a readable kit.
    static KitsResponse fromStringJson(const QString& text);
    [[nodiscard]] json::object toJson() const;
    [[nodiscard]] QString toStringJson() const;

    static ThemePalettes mappedColors(const json::value& color);

    // The palette of the theme name (exact), if any.
    [[nodiscard]] const ColorsResponse* palette(const QString& themeName) const;
    // The default language; en when the kit names none of the languages.
    [[nodiscard]] Languages language() const;
    // The texts of the default language, if the kit has them.
    [[nodiscard]] std::optional<LanguageChanges> currentLangChanges() const;

    // Coin customisations by the lower-cased code (keys match exactly).
    [[nodiscard]] std::optional<CoinCustomizationItem> findCoinCustomization(const std::optional<QString>& code) const;
    [[nodiscard]] double feeMarkupValue(const std::optional<QString>& code) const;

    bool operator==(const KitsResponse&) const = default;
};

} // namespace mirvex
