/*
 * Holds the two built-in palettes as JSON text and reads them through ColorsResponse::fromJson,
 * the same path a palette from the kit's JSON takes. Both texts set all 17 keys, so a palette
 * merged over one of them with mergeWith() leaves no entry unset.
 */
#include "product/theme/base_theme_colors.h"

namespace mirvex {

namespace {

// Entries are found by key, so their order in the text is free. A misspelt key raises no error:
// its palette entry just stays unset. Text that is not a JSON object throws.
ColorsResponse parse(const char* text)
{
    return ColorsResponse::fromJson(json::parse(text).as_object());
}

} // namespace

ColorsResponse BaseThemeColors::lightColors()
{
    return parse(R"({
        "base_background": "#f8f8f8",
        "base_top-bar-navigation": "#000000",
        "base_secondary-navigation-bar": "#e9e9e9",
        "base_wallet-sidebar-and-popup": "#f3f3f3",
        "base_footer": "#000000",
        "labels_important-active-labels-text-graphics": "#000000",
        "labels_secondary-inactive-label-text-graphics": "#4d4d4d",
        "labels_fields": "#dfdfdf",
        "labels_inactive-button": "#cccccc",
        "trading_selling-related-elements": "#ee4036",
        "trading_buying-related-elements": "#00a69c",
        "specials_buttons-links-and-highlights": "#0066b4",
        "specials_chat-messages": "#3b5c4c",
        "specials_my-username-in-chat": "#80a000",
        "specials_checks-okay-done": "#008000",
        "specials_pending-waiting-caution": "#A35200",
        "specials_notifications-alerts-warnings": "#ed1c24"
    })");
}

// Differs from the light palette in ten entries. The top bar, footer, buying, selling, link, done
// and alert colours are the same in both, so a change to one of those usually belongs in both
// texts.
ColorsResponse BaseThemeColors::darkColors()
{
    return parse(R"({
        "base_background": "#202020",
        "base_top-bar-navigation": "#000000",
        "base_secondary-navigation-bar": "#2B2B2B",
        "base_wallet-sidebar-and-popup": "#333333",
        "base_footer": "#000000",
        "labels_important-active-labels-text-graphics": "#e1e2d8",
        "labels_secondary-inactive-label-text-graphics": "#beb3b3",
        "labels_fields": "#191919",
        "labels_inactive-button": "#535353",
        "trading_selling-related-elements": "#ee4036",
        "trading_buying-related-elements": "#00a69c",
        "specials_buttons-links-and-highlights": "#0066b4",
        "specials_chat-messages": "#98ccb2",
        "specials_my-username-in-chat": "#ffff00",
        "specials_checks-okay-done": "#008000",
        "specials_pending-waiting-caution": "#F6921E",
        "specials_notifications-alerts-warnings": "#ed1c24"
    })");
}

} // namespace mirvex
