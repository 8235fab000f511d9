#include "features/security/model/security_models.h"

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

OtpRequestResponse OtpRequestResponse::fromJson(const json::object& object)
{
    return OtpRequestResponse{getByType<QString>(field(object, "secret"))};
}

json::object OtpRequestResponse::toJson() const
{
    json::object o;
    o["secret"] = secret ? json::value(secret->toStdString()) : json::value(nullptr);
    return o;
}

ApiKeyData ApiKeyData::fromJson(const json::object& object)
{
    ApiKeyData d;
    d.id = getByType<qint64>(field(object, "id"));
    d.name = getByType<QString>(field(object, "name"));
    d.key = getByType<QString>(field(object, "key"));
    d.secret = getByType<QString>(field(object, "secret"));
    d.active = getByType<bool>(field(object, "active"));
    d.created = getByType<QString>(field(object, "created"));
    return d;
}

json::object ApiKeyData::toJson() const
{
    json::object o;
    const auto text = [](const std::optional<QString>& v) {
        return v ? json::value(v->toStdString()) : json::value(nullptr);
    };
    o["id"] = id ? json::value(*id) : json::value(nullptr);
    o["name"] = text(name);
    o["key"] = text(key);
    o["secret"] = text(secret);
    o["active"] = active ? json::value(*active) : json::value(nullptr);
    o["created"] = text(created);
    return o;
}

SessionData SessionData::fromJson(const json::object& object)
{
    SessionData s;
    s.id = getByType<qint64>(field(object, "id"));
    s.status = getByType<bool>(field(object, "status"));
    if (const json::value& login = field(object, "login"); login.is_object()) {
        const json::object& l = login.as_object();
        s.login.ip = getByType<QString>(field(l, "ip"));
        s.login.device = getByType<QString>(field(l, "device"));
        s.login.timestamp = getByType<QDateTime>(field(l, "timestamp"));
    }
    return s;
}

GetSessionsResponse GetSessionsResponse::fromJson(const json::object& object)
{
    GetSessionsResponse r;
    r.count = getByType<qint64>(field(object, "count"));
    if (const json::value& data = field(object, "data"); data.is_array()) {
        for (const json::value& item : data.as_array()) {
            if (item.is_object())
                r.data << SessionData::fromJson(item.as_object());
        }
    }
    return r;
}

} // namespace mirvex
