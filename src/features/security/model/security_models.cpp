/*
 * Converts the exchange's JSON for API keys, sessions, sign-ins and the authenticator secret into
 * records, and builds the JSON of records and request bodies. Reading goes name by name through
 * field and getByType into optionals, and a response record hands its "data" array to the fromJson
 * of its element type. Writing goes through the small helpers text, number, flag and texts, which
 * turn an empty optional into null. The request bodies are only written, while the session and
 * sign-in lists are only read. OtpRequestResponse instead takes both directions from one field
 * table.
 */
#include "features/security/model/security_models.h"

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

// The table is a function-local static, built at the first call and shared by fromJson and toJson,
// so a field added here is both read and written.
const records::FieldTable<OtpRequestResponse>& OtpRequestResponse::fields()
{
    static const records::FieldTable<OtpRequestResponse> table({
        records::field(-1, "secret", &OtpRequestResponse::secret).from(&records::textOrNothing),
    });
    return table;
}

OtpRequestResponse OtpRequestResponse::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object OtpRequestResponse::toJson() const
{
    return fields().toJson(*this);
}

namespace {

// The CSV of an export, which the HTTP layer hands over wrapped as {"list": bytes}.
std::optional<QByteArray> listText(const json::object& object)
{
    // Copies the bytes with their length and no text conversion, so the file keeps its encoding
    // and may hold zero bytes. An empty string gives an empty array, which is not the same as the
    // nullopt of a missing or non-string "list".
    if (const json::value& list = field(object, "list"); list.is_string())
        return QByteArray(list.as_string().data(), static_cast<qsizetype>(list.as_string().size()));
    return std::nullopt;
}

json::value text(const std::optional<QString>& value)
{
    return BaseModel::primitiveToJson(value);
}

// Tests whether there is a value, not the value itself: 0 is written as 0, and only an empty
// optional becomes null.
json::value number(const std::optional<qint64>& value)
{
    return value ? json::value(*value) : json::value(nullptr);
}

// Keeps three states apart: true, false, and null for a flag that was not known.
json::value flag(const std::optional<bool>& value)
{
    return value ? json::value(*value) : json::value(nullptr);
}

// Keeps order and duplicates. An empty list gives [] and not null.
json::array texts(const QStringList& list)
{
    json::array out;
    for (const QString& item : list)
        out.emplace_back(item.toStdString());
    return out;
}

} // namespace

// Reads one key from either spelling of the reply. Missing optionals stay distinguishable from
// false or 0, so the permissions and states here are true, false or unknown; only edited has a
// fixed default.
ApiKeyData ApiKeyData::fromJson(const json::object& o)
{
    ApiKeyData k;
    k.id = getByType<qint64>(field(o, "id"));
    k.name = getByType<QString>(field(o, "name"));
    k.key = getByType<QString>(field(o, "apiKey"));
    // The key may also come as the four-letter text "null", which would otherwise pass for a real
    // key. For example {"apiKey": "null", "key": "abc"} gives "abc".
    if (!k.key || *k.key == QLatin1String("null"))
        k.key = getByType<QString>(field(o, "key"));
    k.secret = getByType<QString>(field(o, "secret"));
    k.active = getByType<bool>(field(o, "active"));
    k.revoked = getByType<bool>(field(o, "revoked"));
    k.expiry = getByType<QDateTime>(field(o, "expiry"));
    // The choice goes by whether the name is present, not by its value: with {"created": null,
    // "created_at": "x"} the null is read and "x" is ignored.
    k.created =
        o.contains("created") ? getByType<QString>(field(o, "created")) : getByType<QString>(field(o, "created_at"));
    k.whitelistedIps = BaseModel::getList<QString>(field(o, "whitelisted_ips"));
    k.whitelistingEnabled = getByType<bool>(field(o, "whitelisting_enabled"));
    k.canRead = getByType<bool>(field(o, "can_read"));
    k.canTrade = getByType<bool>(field(o, "can_trade"));
    k.canWithdraw = getByType<bool>(field(o, "can_withdraw"));
    // A plain bool, so it needs a value even when the reply does not name it.
    k.edited = BaseModel::getWithDefault<bool>(field(o, "edited"), false);
    return k;
}

// Writes the newer names "apiKey" and "created", whichever ones were read, and these are the names
// fromJson tries first. The secret goes out whole; the masked form comes only from secretAsSecret.
json::object ApiKeyData::toJson() const
{
    return json::object{{"id", number(id)},
                        {"name", text(name)},
                        {"apiKey", text(key)},
                        {"secret", text(secret)},
                        {"active", flag(active)},
                        {"revoked", flag(revoked)},
                        {"expiry", records::isoDate(expiry)},
                        {"created", text(created)},
                        {"whitelisted_ips", texts(whitelistedIps)},
                        {"whitelisting_enabled", flag(whitelistingEnabled)},
                        {"can_read", flag(canRead)},
                        {"can_trade", flag(canTrade)},
                        {"can_withdraw", flag(canWithdraw)},
                        {"edited", edited}};
}

// The count is taken from the reply and not from the length of data, so the two can differ. A
// reply without a count gives 0 here, while the session and sign-in lists keep an optional.
ApiKeysResponse ApiKeysResponse::fromJson(const json::object& o)
{
    ApiKeysResponse r;
    r.count = BaseModel::getWithDefault<qint64>(field(o, "count"), 0);
    // The empty ApiKeyData names the element type of the list; its values are not meant as data.
    r.data = BaseModel::embeddedListFromJson(field(o, "data"), ApiKeyData{});
    return r;
}

json::object ApiKeysResponse::toJson() const
{
    return json::object{{"count", count}, {"data", BaseModel::embeddedListToJson(data)}};
}

// Reads the flat fields of the sign-in first, then the one value that sits a level deeper.
Login Login::fromJson(const json::object& o)
{
    Login l;
    l.id = getByType<qint64>(field(o, "id"));
    l.ip = getByType<QString>(field(o, "ip"));
    l.device = getByType<QString>(field(o, "device"));
    l.domain = getByType<QString>(field(o, "domain"));
    l.origin = getByType<QString>(field(o, "origin"));
    l.referer = getByType<QString>(field(o, "referer"));
    l.attempt = getByType<qint64>(field(o, "attempt"));
    l.status = getByType<bool>(field(o, "status"));
    l.country = getByType<QString>(field(o, "country"));
    l.timestamp = getByType<QDateTime>(field(o, "timestamp"));
    l.userId = getByType<qint64>(field(o, "user_id"));
    // as_object needs an object, so the type is checked first. A missing or null "User" leaves
    // email empty and the rest of the record intact.
    if (const json::value& user = field(o, "User"); user.is_object())
        l.email = getByType<QString>(field(user.as_object(), "email"));
    return l;
}

json::object Login::toJson() const
{
    return json::object{{"id", number(id)},           {"ip", text(ip)},
                        {"device", text(device)},     {"domain", text(domain)},
                        {"origin", text(origin)},     {"referer", text(referer)},
                        {"attempt", number(attempt)}, {"status", flag(status)},
                        {"country", text(country)},   {"timestamp", records::isoDate(timestamp)},
                        {"user_id", number(userId)},  {"email", text(email)}};
}

// The session has its own id, status and dates beside those of the nested sign-in. Both levels use
// the names "id" and "status", so they must be read from their own objects.
SessionData SessionData::fromJson(const json::object& o)
{
    SessionData s;
    s.id = getByType<qint64>(field(o, "id"));
    s.loginId = getByType<qint64>(field(o, "login_id"));
    s.status = getByType<bool>(field(o, "status"));
    s.lastSeen = getByType<QDateTime>(field(o, "last_seen"));
    s.expiryDate = getByType<QDateTime>(field(o, "expiry_date"));
    s.role = getByType<QString>(field(o, "role"));
    s.createdAt = getByType<QDateTime>(field(o, "created_at"));
    s.updatedAt = getByType<QDateTime>(field(o, "updated_at"));
    s.login = BaseModel::embeddedModelFromJson(field(o, "login"), Login{});
    return s;
}

// login is a plain member, so it is written as an object even when nothing was read into it, with
// null for its empty values.
json::object SessionData::toJson() const
{
    return json::object{{"id", number(id)},
                        {"login_id", number(loginId)},
                        {"status", flag(status)},
                        {"last_seen", records::isoDate(lastSeen)},
                        {"expiry_date", records::isoDate(expiryDate)},
                        {"role", text(role)},
                        {"created_at", records::isoDate(createdAt)},
                        {"updated_at", records::isoDate(updatedAt)},
                        {"login", login.toJson()}};
}

// One type serves two replies: a page of rows under "data", or an export under "list". Both are
// looked for in the same object, so the caller tells an export by whether list has a value.
GetSessionsResponse GetSessionsResponse::fromJson(const json::object& o)
{
    GetSessionsResponse r;
    r.count = getByType<qint64>(field(o, "count"));
    r.data = BaseModel::embeddedListFromJson(field(o, "data"), SessionData{});
    r.list = listText(o);
    return r;
}

// Uses the same JSON names as Login for what they share, but has no id, origin, referer or email.
LoginHistoryData LoginHistoryData::fromJson(const json::object& o)
{
    LoginHistoryData l;
    l.ip = getByType<QString>(field(o, "ip"));
    l.device = getByType<QString>(field(o, "device"));
    l.domain = getByType<QString>(field(o, "domain"));
    l.attempt = getByType<qint64>(field(o, "attempt"));
    l.status = getByType<bool>(field(o, "status"));
    l.country = getByType<QString>(field(o, "country"));
    l.timestamp = getByType<QDateTime>(field(o, "timestamp"));
    l.userId = getByType<qint64>(field(o, "user_id"));
    return l;
}

json::object LoginHistoryData::toJson() const
{
    return json::object{{"ip", text(ip)},
                        {"device", text(device)},
                        {"domain", text(domain)},
                        {"attempt", number(attempt)},
                        {"status", flag(status)},
                        {"country", text(country)},
                        {"timestamp", records::isoDate(timestamp)},
                        {"user_id", number(userId)}};
}

// Works as GetSessionsResponse does, with the rows read as LoginHistoryData.
GetLoginsResponse GetLoginsResponse::fromJson(const json::object& o)
{
    GetLoginsResponse r;
    r.count = getByType<qint64>(field(o, "count"));
    r.data = BaseModel::embeddedListFromJson(field(o, "data"), LoginHistoryData{});
    r.list = listText(o);
    return r;
}

json::object ChangePassword::toJson() const
{
    json::object o{{"old_password", oldPassword.toStdString()}, {"new_password", newPassword.toStdString()}};
    // Tests for presence and not for text: no code leaves the name out of the body, while an empty
    // string is still sent as "".
    if (otpCode)
        o["otp_code"] = otpCode->toStdString();
    return o;
}

// These are plain bools, so a permission that was not set goes out as false and not as null.
json::object TokenPermissions::toJson() const
{
    return json::object{{"can_read", canRead}, {"can_trade", canTrade}, {"can_withdraw", canWithdraw}};
}

// Sends the full set of values, with no way to mark one as unchanged. A caller that changes only
// the name must therefore fill in the current permissions and addresses too, or their defaults
// (false and an empty list) are sent. The permissions are nested here, while ApiKeyData reads them
// from the top level.
json::object UpdateToken::toJson() const
{
    return json::object{{"name", name.toStdString()},
                        {"email_code", emailCode.toStdString()},
                        {"otp_code", otpCode.toStdString()},
                        {"token_id", tokenId},
                        {"permissions", permissions.toJson()},
                        {"whitelisting_enabled", whitelistingEnabled},
                        {"whitelisted_ips", texts(whitelistedIps)}};
}

// The number of asterisks is fixed and so does not show the secret's length: "abcdef" gives
// "abc********". No secret gives eleven asterisks, and an empty one gives eight.
QString ApiKeyData::secretAsSecret() const
{
    return secret.value_or(QStringLiteral("***")).left(3) + QString(8, QLatin1Char('*'));
}

} // namespace mirvex
