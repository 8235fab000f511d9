#include "features/home/model/tier_records.h"

#include "features/home/model/record_support.h"

#include <stdexcept>

namespace mirvex {

using namespace records;

Fees Fees::fromJson(const json::object& o)
{
    Fees f;
    if (const json::value& maker = BaseModel::field(o, "maker"); maker.is_object())
        f.maker = maker.as_object();
    if (const json::value& taker = BaseModel::field(o, "taker"); taker.is_object())
        f.taker = taker.as_object();
    return f;
}

json::object Fees::toJson() const
{
    json::object o;
    o["maker"] = maker;
    o["taker"] = taker;
    return o;
}

Tier Tier::fromJson(const json::object& o)
{
    Tier t;
    t.id = read<qint64>(o, "id");
    t.name = readText(o, "name");
    t.icon = readText(o, "icon");
    t.description = readText(o, "description");
    t.depositLimit = read<qint64>(o, "deposit_limit");
    t.withdrawalLimit = read<qint64>(o, "withdrawal_limit");
    t.fees = BaseModel::embeddedModelFromJson(BaseModel::field(o, "fees"), Fees{});
    t.note = readText(o, "note");
    t.createdAt = read<QDateTime>(o, "created_at");
    t.updatedAt = read<QDateTime>(o, "updated_at");
    return t;
}

json::object Tier::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["name"] = toJsonValue(name);
    o["icon"] = toJsonValue(icon);
    o["description"] = toJsonValue(description);
    o["deposit_limit"] = toJsonValue(depositLimit);
    o["withdrawal_limit"] = toJsonValue(withdrawalLimit);
    o["fees"] = fees ? json::value(fees->toJson()) : json::value(nullptr);
    o["note"] = toJsonValue(note);
    o["created_at"] = isoDate(createdAt);
    o["updated_at"] = isoDate(updatedAt);
    return o;
}

GetTiersResponse GetTiersResponse::fromJson(const json::object& o)
{
    GetTiersResponse r;
    const json::value& tiers = BaseModel::field(o, "tiers");
    if (!tiers.is_null()) {
        r.tiers = BaseModel::embeddedListFromJson(tiers, Tier{});
    } else {
        for (const auto& kv : o) {
            if (!BaseModel::getByType<qint64>(json::value(kv.key())))
                continue;
            if (!kv.value().is_object())
                throw std::invalid_argument("tier " + std::string(kv.key()) + " is not an object");
            r.tiers << Tier::fromJson(kv.value().as_object());
        }
    }
    r.storedDate = read<QDateTime>(o, "storedDate");
    return r;
}

json::object GetTiersResponse::toJson() const
{
    json::object o;
    o["tiers"] = BaseModel::embeddedListToJson(tiers);
    o["storedDate"] = isoDate(storedDate);
    return o;
}

InviteFriendUser InviteFriendUser::fromJson(const json::object& o)
{
    return InviteFriendUser{read<qint64>(o, "id"), readText(o, "email")};
}

json::object InviteFriendUser::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["email"] = toJsonValue(email);
    return o;
}

InviteFriendData InviteFriendData::fromJson(const json::object& o)
{
    InviteFriendData d;
    d.code = readAny(o, "code");
    d.createdAt = read<QDateTime>(o, "created_at");
    d.updatedAt = read<QDateTime>(o, "updated_at");
    d.user = BaseModel::embeddedModelFromJson(BaseModel::field(o, "user"), InviteFriendUser{});
    return d;
}

json::object InviteFriendData::toJson() const
{
    json::object o;
    o["code"] = code;
    o["created_at"] = isoDate(createdAt);
    o["updated_at"] = isoDate(updatedAt);
    o["user"] = user ? json::value(user->toJson()) : json::value(nullptr);
    return o;
}

GetUserAffiliationResponse GetUserAffiliationResponse::fromJson(const json::object& o)
{
    GetUserAffiliationResponse r;
    r.count = read<qint64>(o, "count");
    r.data = BaseModel::embeddedListFromJson(BaseModel::field(o, "data"), InviteFriendData{});
    return r;
}

json::object GetUserAffiliationResponse::toJson() const
{
    json::object o;
    o["count"] = toJsonValue(count);
    o["data"] = BaseModel::embeddedListToJson(data);
    return o;
}

} // namespace mirvex
