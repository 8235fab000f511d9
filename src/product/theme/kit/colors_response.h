/*
 * Keeps a palette as optional texts in an array indexed by Key, and turns a text into a QColor
 * only when a colour is asked for. Because the raw text is kept, a palette can be merged, stored
 * and written back to JSON without loss, even where a text is no readable colour. The same index
 * selects the JSON key in jsonKeys and marks the entry in the box store, so enum, key list and
 * stored records have to stay in step.
 */
#pragma once

#include "core/base/base_model.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace mirvex {

// One palette of the exchange's kit: 17 optional colour texts ("#RRGGBB"), in this fixed field order.
class ColorsResponse
{
public:
    // The numbers are part of the stored format: ColorsResponseAdapter writes each one as the
    // entry's index byte. Moving a name would make existing records load their colours into the
    // wrong entries, so a new key belongs at the end, just before keyCount.
    enum Key
    {
        baseFooter,
        labelsFields,
        baseBackground,
        labelsInactiveButton,
        specialsChatMessages,
        baseTopBarNavigation,
        specialsChecksOkayDone,
        specialsMyUsernameInChat,
        baseSecondaryNavigationBar,
        baseWalletSidebarAndPopup,
        tradingBuyingRelatedElements,
        specialsPendingWaitingCaution,
        tradingSellingRelatedElements,
        specialsButtonsLinksAndHighlights,
        specialsNotificationsAlertsWarnings,
        labelsImportantActiveLabelsTextGraphics,
        labelsSecondaryInactiveLabelTextGraphics,
        // Not a colour but the number of keys, 17. It sizes both arrays and bounds the loops and
        // the adapter's index check.
        keyCount
    };
    // Position must match Key: baseBackground is 2, and jsonKeys[2] is "base_background". Too many
    // entries fail to compile, but one too few compiles and leaves the last key as an empty name.
    static constexpr std::array<std::string_view, keyCount> jsonKeys{"base_footer",
                                                                     "labels_fields",
                                                                     "base_background",
                                                                     "labels_inactive-button",
                                                                     "specials_chat-messages",
                                                                     "base_top-bar-navigation",
                                                                     "specials_checks-okay-done",
                                                                     "specials_my-username-in-chat",
                                                                     "base_secondary-navigation-bar",
                                                                     "base_wallet-sidebar-and-popup",
                                                                     "trading_buying-related-elements",
                                                                     "specials_pending-waiting-caution",
                                                                     "trading_selling-related-elements",
                                                                     "specials_buttons-links-and-highlights",
                                                                     "specials_notifications-alerts-warnings",
                                                                     "labels_important-active-labels-text-graphics",
                                                                     "labels_secondary-inactive-label-text-graphics"};

    // Starts from an empty palette and ignores JSON keys that are not in jsonKeys.
    static ColorsResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // Key by key this palette's text when present, else the other's.
    [[nodiscard]] ColorsResponse mergeWith(const ColorsResponse& other) const;

    // The reference points into this palette and must not outlive it. Passing keyCount throws
    // std::out_of_range.
    [[nodiscard]] const std::optional<QString>& text(Key key) const { return m_values.at(key); }
    // Passing std::nullopt clears the entry, which lets mergeWith() fall back to the other palette
    // there.
    void setText(Key key, std::optional<QString> value) { m_values.at(key) = std::move(value); }
    // The text read as a colour; nothing when unset or unreadable.
    [[nodiscard]] std::optional<QColor> color(Key key) const;

    // The named getters all go through color(Key), so each call parses the text again. The footer,
    // top bar, chat message and chat username entries have no getter of their own and are read
    // with color(Key).
    [[nodiscard]] std::optional<QColor> labelsImportantActiveLabelsTextGraphicsColor() const
    {
        return color(labelsImportantActiveLabelsTextGraphics);
    }
    [[nodiscard]] std::optional<QColor> labelsSecondaryInactiveLabelTextGraphicsColor() const
    {
        return color(labelsSecondaryInactiveLabelTextGraphics);
    }
    [[nodiscard]] std::optional<QColor> labelsFieldsColor() const { return color(labelsFields); }
    [[nodiscard]] std::optional<QColor> labelsInactiveButtonColor() const { return color(labelsInactiveButton); }
    [[nodiscard]] std::optional<QColor> baseBackgroundColor() const { return color(baseBackground); }
    [[nodiscard]] std::optional<QColor> baseSecondaryNavigationBarColor() const
    {
        return color(baseSecondaryNavigationBar);
    }
    [[nodiscard]] std::optional<QColor> sidebarPopupColor() const { return color(baseWalletSidebarAndPopup); }
    [[nodiscard]] std::optional<QColor> tradingBuyingRelatedElementsColor() const
    {
        return color(tradingBuyingRelatedElements);
    }
    [[nodiscard]] std::optional<QColor> tradingSellingRelatedElementsColor() const
    {
        return color(tradingSellingRelatedElements);
    }
    [[nodiscard]] std::optional<QColor> specialsButtonsLinksAndHighlightsColor() const
    {
        return color(specialsButtonsLinksAndHighlights);
    }
    [[nodiscard]] std::optional<QColor> specialsChecksOkayDoneColor() const { return color(specialsChecksOkayDone); }
    [[nodiscard]] std::optional<QColor> specialsPendingWaitingCautionColor() const
    {
        return color(specialsPendingWaitingCaution);
    }
    [[nodiscard]] std::optional<QColor> specialsNotificationsAlertsWarningsColor() const
    {
        return color(specialsNotificationsAlertsWarnings);
    }

    // Compares texts, not colours: "#A35200" and "#a35200" count as different, and so do an unset
    // entry and an empty text.
    bool operator==(const ColorsResponse&) const = default;

private:
    // A new palette has all entries unset.
    std::array<std::optional<QString>, keyCount> m_values;
};

} // namespace mirvex
