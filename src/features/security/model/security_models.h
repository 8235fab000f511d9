#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// The answer of the two-factor secret request.
struct OtpRequestResponse
{
    std::optional<QString> secret;
    static const records::FieldTable<OtpRequestResponse>& fields();
    static OtpRequestResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const OtpRequestResponse&) const = default;
};

// One API key of the user. The secret comes whole only in the answer that created the key.
struct ApiKeyData
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> key; // "apiKey", else the older "key"
    std::optional<QString> secret;
    std::optional<bool> active;
    std::optional<bool> revoked;
    std::optional<QDateTime> expiry;
    std::optional<QString> created; // "created", else "created_at"
    QStringList whitelistedIps;
    std::optional<bool> whitelistingEnabled;
    std::optional<bool> canRead;
    std::optional<bool> canTrade;
    std::optional<bool> canWithdraw;
    bool edited = false;
    // The secret for display: its first three characters (of "***" when there is none) and eight asterisks.
    [[nodiscard]] QString secretAsSecret() const;
    static ApiKeyData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ApiKeyData&) const = default;
};

// The answer of the key list.
struct ApiKeysResponse
{
    qint64 count = 0;
    QList<ApiKeyData> data;
    static ApiKeysResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ApiKeysResponse&) const = default;
};

// The sign-in that opened a session.
struct Login
{
    std::optional<qint64> id;
    std::optional<QString> ip;
    std::optional<QString> device;
    std::optional<QString> domain;
    std::optional<QString> origin;
    std::optional<QString> referer;
    std::optional<qint64> attempt;
    std::optional<bool> status;
    std::optional<QString> country;
    std::optional<QDateTime> timestamp;
    std::optional<qint64> userId;
    std::optional<QString> email; // from the nested "User"
    static Login fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Login&) const = default;
};
using SessionLogin = Login;

// One signed-in session of the user.
struct SessionData
{
    std::optional<qint64> id;
    std::optional<qint64> loginId;
    std::optional<bool> status;
    std::optional<QDateTime> lastSeen;
    std::optional<QDateTime> expiryDate;
    std::optional<QString> role;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    Login login;
    static SessionData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const SessionData&) const = default;
};

// The session list; an export's CSV arrives under "list" and is kept as the exchange's bytes.
struct GetSessionsResponse
{
    std::optional<qint64> count;
    QList<SessionData> data;
    std::optional<QByteArray> list;
    static GetSessionsResponse fromJson(const json::object& object);
    bool operator==(const GetSessionsResponse&) const = default;
};

// One sign-in attempt of the login history.
struct LoginHistoryData
{
    std::optional<QString> ip;
    std::optional<QString> device;
    std::optional<QString> domain;
    std::optional<qint64> attempt;
    std::optional<bool> status;
    std::optional<QString> country;
    std::optional<QDateTime> timestamp;
    std::optional<qint64> userId;
    static LoginHistoryData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const LoginHistoryData&) const = default;
};

struct GetLoginsResponse
{
    std::optional<qint64> count;
    QList<LoginHistoryData> data;
    std::optional<QByteArray> list;
    static GetLoginsResponse fromJson(const json::object& object);
    bool operator==(const GetLoginsResponse&) const = default;
};

// The request bodies.
struct ChangePassword
{
    QString oldPassword;
    QString newPassword;
    std::optional<QString> otpCode; // left out when none
    [[nodiscard]] json::object toJson() const;
};

struct TokenPermissions
{
    bool canRead = false;
    bool canTrade = false;
    bool canWithdraw = false;
    [[nodiscard]] json::object toJson() const;
};

struct UpdateToken
{
    QString name;
    QString emailCode;
    QString otpCode;
    qint64 tokenId = 0;
    TokenPermissions permissions;
    bool whitelistingEnabled = false;
    QStringList whitelistedIps;
    [[nodiscard]] json::object toJson() const;
};

// What the e-mail and one-time codes confirm.
enum class ApiKeySecurityTypes
{
    create,
    update,
    revoke,
    deleteAccount
};

} // namespace mirvex
