/*
 * Converts the account tiers and the referral sign-ups to and from JSON. Each record type has one
 * field table, and its fromJson and toJson do nothing but hand over to that table, so a change to
 * a table changes reading and writing together. The answer with the tiers needs more than a table
 * row: its list is gathered by tiersOf, which accepts two layouts and builds the tiers of the
 * second one through Tier::fromJson.
 */
#include "features/home/model/tier_records.h"

#include "features/home/model/record_support.h"

#include <stdexcept>

namespace mirvex {

using namespace records;

const FieldTable<Fees>& Fees::fields()
{
    using T = Fees;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls share it.
    static const FieldTable<T> table{
        field(0, "maker", &T::maker).required(),
        field(1, "taker", &T::taker).required(),
    };
    return table;
}

Fees Fees::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Fees::toJson() const
{
    return fields().toJson(*this);
}

namespace {

// Name and description hold a null string rather than nullopt, so this value is not equal to a
// plain Tier{}.
Tier absentTier()
{
    Tier t;
    t.name = QString();
    t.description = QString();
    return t;
}

// The tiers come as a list under "tiers", or as the entries whose keys are whole numbers.
QList<Tier> tiersOf(const json::object& o)
{
    // An empty list under "tiers" is not null, so it is taken as the answer and the numeric keys
    // are not looked at.
    const json::value& tiers = BaseModel::field(o, "tiers");
    if (!tiers.is_null())
        return BaseModel::embeddedListFromJson(tiers, Tier{});
    QList<Tier> out;
    for (const auto& kv : o) {
        // The key is wrapped in a JSON value because the conversion works on values. With the keys
        // "1", "2" and "storedDate", the first two give tiers and the third is skipped.
        if (!BaseModel::getByType<qint64>(json::value(kv.key())))
            continue;
        if (!kv.value().is_object())
            throw std::invalid_argument("tier " + std::string(kv.key()) + " is not an object");
        // The key itself is not copied into the tier; its id comes from the entry's own "id"
        // field.
        out << Tier::fromJson(kv.value().as_object());
    }
    return out;
}

} // namespace

const FieldTable<Tier>& Tier::fields()
{
    using T = Tier;
    static const FieldTable<T> table(
        {
            field(0, "id", &T::id),
            field(1, "name", &T::name),
            field(2, "icon", &T::icon),
            field(3, "description", &T::description),
            field(4, "deposit_limit", &T::depositLimit),
            field(5, "withdrawal_limit", &T::withdrawalLimit),
            nested(6, "fees", &T::fees),
            field(7, "note", &T::note),
            field(8, "created_at", &T::createdAt),
            field(9, "updated_at", &T::updatedAt),
        },
        {.absent = absentTier(), .omitNulls = false});
    return table;
}

Tier Tier::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Tier::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<GetTiersResponse>& GetTiersResponse::fields()
{
    using T = GetTiersResponse;
    // The reader gets the whole answer instead of the value under "tiers"; without that, tiersOf
    // could not see the top-level numeric keys.
    static const FieldTable<T> table{
        list(0, "tiers", &T::tiers).fromObject(&tiersOf),
        field(1, "storedDate", &T::storedDate),
    };
    return table;
}

GetTiersResponse GetTiersResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object GetTiersResponse::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<InviteFriendUser>& InviteFriendUser::fields()
{
    using T = InviteFriendUser;
    static const FieldTable<T> table{field(-1, "id", &T::id), field(-1, "email", &T::email)};
    return table;
}

InviteFriendUser InviteFriendUser::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object InviteFriendUser::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<InviteFriendData>& InviteFriendData::fields()
{
    using T = InviteFriendData;
    static const FieldTable<T> table{
        field(-1, "code", &T::code),
        field(-1, "created_at", &T::createdAt),
        field(-1, "updated_at", &T::updatedAt),
        jsonNested(-1, "user", &T::user),
    };
    return table;
}

InviteFriendData InviteFriendData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object InviteFriendData::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<GetUserAffiliationResponse>& GetUserAffiliationResponse::fields()
{
    using T = GetUserAffiliationResponse;
    static const FieldTable<T> table{field(-1, "count", &T::count), jsonList(-1, "data", &T::data)};
    return table;
}

GetUserAffiliationResponse GetUserAffiliationResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object GetUserAffiliationResponse::toJson() const
{
    return fields().toJson(*this);
}

} // namespace mirvex
