#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QList>
#include <QString>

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
    std::optional<QString> key;
    std::optional<QString> secret;
    std::optional<bool> active;
    std::optional<QString> created;
    static const records::FieldTable<ApiKeyData>& fields();
    static ApiKeyData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ApiKeyData&) const = default;
};

struct SessionLogin
{
    std::optional<QString> ip;
    std::optional<QString> device;
    std::optional<QDateTime> timestamp;
    bool operator==(const SessionLogin&) const = default;
};

// One signed-in session of the user.
struct SessionData
{
    std::optional<qint64> id;
    std::optional<bool> status;
    SessionLogin login;
    static SessionData fromJson(const json::object& object);
    bool operator==(const SessionData&) const = default;
};

struct GetSessionsResponse
{
    std::optional<qint64> count;
    QList<SessionData> data;
    static GetSessionsResponse fromJson(const json::object& object);
    bool operator==(const GetSessionsResponse&) const = default;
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
