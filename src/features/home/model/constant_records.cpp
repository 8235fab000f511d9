/*
 * Converts the exchange catalogue between JSON and typed records, with one static field table per
 * struct. A struct's fromJson() and toJson() both go through its fields(), so the keys for reading
 * and writing stand in one place. GetConstantsResponse sits on top: its table reads coins and
 * pairs from keyed objects with recordsInKeyOrder(), reads the other lists from arrays with
 * listOrEmpty(), and writes keyed objects with keyedBy(). A new field needs both a struct member
 * and a table entry.
 */
#include "features/home/model/constant_records.h"

#include "features/home/model/record_support.h"

namespace mirvex {

using namespace records;

namespace {

// The records of a code-keyed object, in key order, read in place; anything that is not an object gives none.
// Element rules as for a list: a value that is not an object fails the whole answer, a record that fails alone
// is logged and left out.
template <class N> QList<N> recordsInKeyOrder(const json::value& value)
{
    QList<N> out;
    if (!value.is_object())
        return out;
    const json::object& object = value.get_object();
    // Sized for all entries, though the result is shorter when some records fail and are left out.
    out.reserve(static_cast<qsizetype>(object.size()));
    // The entry's key is not handed to fromJson(), so a record knows its code only from its own
    // "code" value, not from the name it was filed under.
    for (const auto& entry : object) {
        // This check stands outside the try and ends the call at once. For {"a": {}, "b": 5} the
        // record already read from "a" is lost with the rest.
        if (!entry.value().is_object())
            throw JsonTypeError("list element is not a JSON object");
        try {
            out.append(N::fromJson(entry.value().get_object()));
        } catch (const JsonTypeError&) {
            // Handlers are tried in order, so this one has to stand before the general one, which
            // would log a type error and carry on with the next record.
            throw;
        } catch (const std::exception& e) {
            BaseModel::logElementFailure(e.what());
        }
    }
    return out;
}

// Lets a missing, null or otherwise unsuitable value read as an empty list, so the list reader
// behind it is handed an array in every case.
json::value listOrEmpty(const json::value& value)
{
    return value.is_array() ? value : json::value(json::array{});
}

// The records as an object keyed by one of their texts; records without it are left out.
template <class R> json::value keyedBy(const QList<R>& items, std::optional<QString> R::*key)
{
    // Assigning through a key replaces what is there, so with two records of the same code the
    // later one stays: codes "btc", "eth", "btc" give two entries, and "btc" holds the third
    // record.
    json::object out;
    for (const R& item : items) {
        if (const auto& k = item.*key) {
            // The string_view below only points at these bytes, so they are held in a local until
            // the assignment is done. The size is passed along, so the key does not depend on a
            // terminating zero.
            const QByteArray utf8 = k->toUtf8();
            out[std::string_view(utf8.constData(), static_cast<size_t>(utf8.size()))] = item.toJson();
        }
    }
    return out;
}

} // namespace

// The leading numbers are the field indexes of the store record, so they belong to the stored
// format: a new field takes the next free number, and an existing one keeps its own even when its
// key or member is renamed.
const FieldTable<ConstantCoinMeta>& ConstantCoinMeta::fields()
{
    using T = ConstantCoinMeta;
    // Built on the first call and then shared by all reads and writes. Initialising a local static
    // is thread-safe, and the reference returned stays valid until the program ends.
    static const FieldTable<T> table{
        field(0, "color", &T::color),
        field(1, "supply", &T::supply),
        field(2, "decimal_points", &T::decimalPoints),
        field(3, "website", &T::website),
        field(4, "explorer", &T::explorer),
    };
    return table;
}

ConstantCoinMeta ConstantCoinMeta::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object ConstantCoinMeta::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<ConstantCoin>& ConstantCoin::fields()
{
    using T = ConstantCoin;
    // "meta" goes through nested() because its member is a record with a table of its own, while
    // "withdrawal_fees" is a plain field that holds a raw JSON object.
    static const FieldTable<T> table{
        field(0, "id", &T::id),
        field(1, "fullname", &T::fullnameField),
        field(2, "symbol", &T::symbol),
        field(3, "active", &T::active),
        field(4, "verified", &T::verified),
        field(5, "allow_deposit", &T::allowDeposit),
        field(6, "allow_withdrawal", &T::allowWithdrawal),
        field(7, "withdrawal_fee", &T::withdrawalFee),
        field(8, "min", &T::min),
        field(9, "max", &T::max),
        field(10, "increment_unit", &T::incrementUnit),
        field(11, "logo", &T::logo),
        field(12, "code", &T::code),
        field(13, "is_public", &T::isPublic),
        nested(14, "meta", &T::meta),
        field(15, "estimated_price", &T::estimatedPrice),
        field(16, "description", &T::description),
        field(17, "type", &T::type),
        field(18, "network", &T::network),
        field(19, "standard", &T::standard),
        field(20, "issuer", &T::issuer),
        field(21, "withdrawal_fees", &T::withdrawalFees),
        field(22, "created_at", &T::createdAt),
        field(23, "updated_at", &T::updatedAt),
        field(24, "created_by", &T::createdBy),
        field(25, "owner_id", &T::ownerId),
        field(26, "display_name", &T::displayName),
        field(27, "market_cap", &T::marketCap),
    };
    return table;
}

ConstantCoin ConstantCoin::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object ConstantCoin::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<ConstantPair>& ConstantPair::fields()
{
    using T = ConstantPair;
    // "estimated_price" is the one entry here whose member is a bare JSON value instead of an
    // optional, so its kind is not fixed by the table.
    static const FieldTable<T> table{
        field(0, "id", &T::id),
        field(1, "name", &T::name),
        field(2, "pair_base", &T::pairBase),
        field(3, "pair_2", &T::pair2),
        field(4, "min_size", &T::minSize),
        field(5, "max_size", &T::maxSize),
        field(6, "min_price", &T::minPrice),
        field(7, "max_price", &T::maxPrice),
        field(8, "increment_size", &T::incrementSize),
        field(9, "increment_price", &T::incrementPrice),
        field(10, "active", &T::active),
        field(11, "verified", &T::verified),
        field(12, "code", &T::code),
        field(13, "is_public", &T::isPublic),
        field(14, "estimated_price", &T::estimatedPrice),
        field(15, "circuit_breaker", &T::circuitBreaker),
        field(16, "created_at", &T::createdAt),
        field(17, "updated_at", &T::updatedAt),
        field(18, "created_by", &T::createdBy),
    };
    return table;
}

ConstantPair ConstantPair::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object ConstantPair::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<QuickTradeItem>& QuickTradeItem::fields()
{
    using T = QuickTradeItem;
    // Each index is -1 because this type has no store adapter of its own and so no numbered
    // fields.
    static const FieldTable<T> table{
        field(-1, "type", &T::type),
        field(-1, "symbol", &T::symbol),
        field(-1, "active", &T::active),
    };
    return table;
}

QuickTradeItem QuickTradeItem::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object QuickTradeItem::toJson() const
{
    return fields().toJson(*this);
}

// Case does not matter, so "Broker" and "BROKER" both count. An item without a type is neither
// broker nor network.
bool QuickTradeItem::isBroker() const
{
    return sameIgnoringCase(type, QLatin1String("broker"));
}

bool QuickTradeItem::isNetwork() const
{
    return sameIgnoringCase(type, QLatin1String("network"));
}

const FieldTable<NetworkQuickTradeItem>& NetworkQuickTradeItem::fields()
{
    using T = NetworkQuickTradeItem;
    static const FieldTable<T> table{
        field(-1, "symbol", &T::symbol),
        field(-1, "min_size", &T::minSize),
        field(-1, "max_size", &T::maxSize),
        field(-1, "increment_size", &T::incrementSize),
        field(-1, "quote_expiry_time", &T::quoteExpiryTime),
    };
    return table;
}

NetworkQuickTradeItem NetworkQuickTradeItem::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object NetworkQuickTradeItem::toJson() const
{
    return fields().toJson(*this);
}

// Only the fields that are present are written.
const FieldTable<ConstantTransactionLimit>& ConstantTransactionLimit::fields()
{
    using T = ConstantTransactionLimit;
    // Unlike the other tables, this one takes a second argument with options. With omitNulls a
    // limit that has only id 7 and tier 2 is written as {"id": 7, "tier": 2}, without null entries
    // for the rest.
    static const FieldTable<T> table(
        {
            field(-1, "id", &T::id),
            field(-1, "tier", &T::tier),
            field(-1, "amount", &T::amount),
            field(-1, "monthly_amount", &T::monthlyAmount),
            field(-1, "currency", &T::currency),
            field(-1, "limit_currency", &T::limitCurrency),
            field(-1, "type", &T::type),
            field(-1, "created_at", &T::createdAt),
            field(-1, "updated_at", &T::updatedAt),
        },
        {.absent = {}, .omitNulls = true});
    return table;
}

ConstantTransactionLimit ConstantTransactionLimit::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object ConstantTransactionLimit::toJson() const
{
    return fields().toJson(*this);
}

// Position and index differ here: storedDate stands last but has index 2. Go by the numbers when
// adding a field, not by the place in the list.
const FieldTable<GetConstantsResponse>& GetConstantsResponse::fields()
{
    using T = GetConstantsResponse;
    // Coins, pairs and quick-trade entries travel as objects keyed by their code, in key order.
    static const FieldTable<T> table{
        list(0, "coins", &T::coins).from(&recordsInKeyOrder<ConstantCoin>).to([](const QList<ConstantCoin>& v) {
            return keyedBy(v, &ConstantCoin::code);
        }),
        list(1, "pairs", &T::pairs).from(&recordsInKeyOrder<ConstantPair>).to([](const QList<ConstantPair>& v) {
            return keyedBy(v, &ConstantPair::code);
        }),
        jsonList(3, "quicktrade", &T::quicktrade)
            .from(
                [](const json::value& v) { return BaseModel::embeddedListFromJson(listOrEmpty(v), QuickTradeItem{}); })
            .to([](const QList<QuickTradeItem>& v) { return keyedBy(v, &QuickTradeItem::symbol); }),
        jsonList(4, "transactionLimits", &T::transactionLimits).from([](const json::value& v) {
            // Only reading is customised for this list and the next one; neither has a keyed form
            // for writing, as coins and pairs do.
            return BaseModel::embeddedListFromJson(listOrEmpty(v), ConstantTransactionLimit{});
        }),
        jsonList(5, "networkQuickTrades", &T::networkQuickTrades).from([](const json::value& v) {
            return BaseModel::embeddedListFromJson(listOrEmpty(v), NetworkQuickTradeItem{});
        }),
        field(2, "storedDate", &T::storedDate),
    };
    return table;
}

GetConstantsResponse GetConstantsResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

// A coin or pair without a code is missing from the result, so what is written can hold fewer
// records than the lists in memory.
json::object GetConstantsResponse::toJson() const
{
    return fields().toJson(*this);
}

} // namespace mirvex
