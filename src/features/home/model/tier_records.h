#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Account tiers (GET "/tiers") and the user's referral sign-ups (GET "/user/affiliation").
namespace mirvex {

struct Fees
{
    json::object maker; // pair code -> fee of limit orders
    json::object taker; // pair code -> fee of market orders

    static const records::FieldTable<Fees>& fields();
    static Fees fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Fees&) const = default;
};

struct Tier
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> icon;
    std::optional<QString> description;
    std::optional<qint64> depositLimit;
    std::optional<qint64> withdrawalLimit;
    std::optional<Fees> fees;
    std::optional<QString> note;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static const records::FieldTable<Tier>& fields();
    static Tier fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Tier&) const = default;
};

struct GetTiersResponse
{
    QList<Tier> tiers;
    std::optional<QDateTime> storedDate;

    // "tiers" when it is there and not null; else one tier per numeric top-level key, in key order.
    // Throws std::invalid_argument when a numeric key's value is not an object.
    static const records::FieldTable<GetTiersResponse>& fields();
    static GetTiersResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetTiersResponse&) const = default;
};

struct InviteFriendUser
{
    std::optional<qint64> id;
    std::optional<QString> email;

    static const records::FieldTable<InviteFriendUser>& fields();
    static InviteFriendUser fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const InviteFriendUser&) const = default;
};

struct InviteFriendData
{
    json::value code; // kept in whatever kind the server sends
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<InviteFriendUser> user;

    static const records::FieldTable<InviteFriendData>& fields();
    static InviteFriendData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const InviteFriendData&) const = default;
};

struct GetUserAffiliationResponse
{
    std::optional<qint64> count;
    QList<InviteFriendData> data;

    static const records::FieldTable<GetUserAffiliationResponse>& fields();
    static GetUserAffiliationResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetUserAffiliationResponse&) const = default;
};

} // namespace mirvex
