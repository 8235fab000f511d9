/*
 * Defines the settings as plain value types: five small records held as optionals inside Settings,
 * each with a field table, a JSON pair and member-by-member equality. An empty optional means that
 * no value is known, which is kept apart from false or zero. Edits travel as a Changes value into
 * copyWith, which leaves the source object as it was and returns a new one.
 */
#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QString>

#include <optional>

// The user's settings as the exchange keeps them, plus the local PIN-lock state.
namespace mirvex {

struct Chat
{
    // Has three states: empty, false and true. Empty and false compare as different.
    std::optional<bool> setUsername;

    static const records::FieldTable<Chat>& fields();
    static Chat fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Chat&) const = default;
};

struct Risk
{
    std::optional<double> orderPortfolioPercentage;
    // Cannot be set through Changes; a copy takes it over from the old record.
    bool popupWarning = false;

    static const records::FieldTable<Risk>& fields();
    static Risk fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Risk&) const = default;
};

// Audio cue switches; each is on unless the answer holds a JSON false.
struct Audio
{
    // copyWith takes these defaults from Audio{} when there is no audio record, so changing one
    // here also changes what such a copy holds.
    bool publicTrade = true;
    bool orderCompleted = true;
    bool orderPartiallyCompleted = true;
    bool all = true;
    bool orderPlaced = true;
    bool orderCanceled = true;
    bool clickAmounts = true;
    bool getQuoteQuickTrade = true;
    bool quickTradeSuccess = true;
    bool quickTradeTimeout = true;

    static const records::FieldTable<Audio>& fields();
    static Audio fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Audio&) const = default;
};

struct Interface
{
    std::optional<QString> theme;
    std::optional<qint64> orderBookLevels;

    static const records::FieldTable<Interface>& fields();
    static Interface fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Interface&) const = default;
};

// Pop-up switches; readers take none as on.
struct NotificationItem
{
    // copyWith fills these three by position, so their order here must match the order of its
    // initialisers.
    std::optional<bool> popupOrderCompleted;
    std::optional<bool> popupOrderConfirmation;
    std::optional<bool> popupOrderPartiallyFilled;

    static const records::FieldTable<NotificationItem>& fields();
    static NotificationItem fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const NotificationItem&) const = default;
};

struct Settings
{
    std::optional<Chat> chat;
    std::optional<Risk> risk;
    std::optional<Audio> audio;
    std::optional<QString> language;
    std::optional<Interface> interfaceSettings;
    std::optional<NotificationItem> notification;
    // Independent of the PIN below: copyWith can change either one without touching the other.
    bool requiresLocalAuth = false;
    // The settings store's salted verifier of the local PIN; never read from nor written to JSON.
    std::optional<QString> pin;

    static const records::FieldTable<Settings>& fields();
    static Settings fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // The comparison includes pin, so two settings with the same JSON form can still be unequal.
    bool operator==(const Settings&) const = default;

    // An empty member means "leave as it is", while false or 0 is a real new value. With only
    // theme set to "dark", a copy gets that theme and keeps its language, PIN and order book
    // levels.
    struct Changes
    {
        std::optional<bool> setUsername;
        std::optional<double> orderPortfolioPercentage;
        std::optional<bool> publicTrade;
        std::optional<bool> orderCompletedAudio;
        std::optional<bool> orderPartiallyCompleted;
        std::optional<bool> all;
        std::optional<bool> orderPlaced;
        std::optional<bool> orderCanceled;
        std::optional<bool> clickAmounts;
        std::optional<bool> quickTradeSuccess;
        std::optional<QString> language;
        std::optional<QString> theme;
        std::optional<qint64> orderBookLevels;
        // These three go to popupOrderCompleted, popupOrderConfirmation and
        // popupOrderPartiallyFilled, in that order; orderCompletedAudio above goes to the audio
        // record instead.
        std::optional<bool> completePopup;
        std::optional<bool> confirmPopup;
        std::optional<bool> partialPopup;
        std::optional<bool> requiresLocalAuth;
        std::optional<QString> pin;
    };
    // Always builds the five nested records anew; "get_quote_quick_trade" is switched on in every copy.
    [[nodiscard]] Settings copyWith(const Changes& changes) const;
};

} // namespace mirvex
