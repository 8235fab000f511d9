#pragma once

#include "core/base/base_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// The identity token call's answer: the outside verification page prepared for this user.
struct KYCResponse
{
    std::optional<QString> url;

    static KYCResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const KYCResponse&) const = default;
};

// "client_id" and "flow_id" of the identity plug-in's public settings.
struct PluginSetting
{
    std::optional<QString> type;
    std::optional<QString> value;
    std::optional<bool> required;
    std::optional<QString> description;

    static PluginSetting fromJson(const json::value& value);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const PluginSetting&) const = default;
};

// The exchange's record of its identity-verification plug-in.
struct MatiMetaResponse
{
    std::optional<qint64> version;
    std::optional<QString> name;
    std::optional<bool> enabled;
    std::optional<QString> author;
    std::optional<QString> bio;
    std::optional<QString> description;
    json::value documentation;
    json::value logo;
    json::value icon;
    json::value url;
    PluginSetting flowId;
    PluginSetting clientId;
    json::array webView;
    std::optional<QString> type;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<bool> enabledAdminView;

    static MatiMetaResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
};

// Body of the SMS code check: both keys are always written.
struct VerifySMSCodeRequest
{
    std::optional<QString> phone;
    std::optional<QString> code;

    [[nodiscard]] json::object toJson() const;
};

// Body of a bank-account submission: "bank_name" always (null when empty), the others only when set.
struct VerifyBankRequest
{
    std::optional<QString> note;
    std::optional<QString> bankName;
    std::optional<QString> accountName;
    std::optional<QString> accountNumber;
    std::optional<QString> cardNumber;
    std::optional<QString> shabaNumber;

    [[nodiscard]] json::object toJson() const;
    bool operator==(const VerifyBankRequest&) const = default;
};

} // namespace mirvex
