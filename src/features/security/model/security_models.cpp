#include "features/security/model/security_models.h"

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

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

const records::FieldTable<ApiKeyData>& ApiKeyData::fields()
{
    using records::textOrNothing;
    using A = ApiKeyData;
    static const records::FieldTable<ApiKeyData> table({
        records::field(-1, "id", &A::id),
        records::field(-1, "name", &A::name).from(&textOrNothing),
        records::field(-1, "key", &A::key).from(&textOrNothing),
        records::field(-1, "secret", &A::secret).from(&textOrNothing),
        records::field(-1, "active", &A::active),
        records::field(-1, "created", &A::created).from(&textOrNothing),
    });
    return table;
}

ApiKeyData ApiKeyData::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object ApiKeyData::toJson() const
{
    return fields().toJson(*this);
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
