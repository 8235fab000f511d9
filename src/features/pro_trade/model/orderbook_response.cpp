/*
 * Reads order-book messages from JSON, writes them back and defines how they are laid out in the
 * binary store. A message passes its "data" to dataFrom(), which builds an OrderbookData; there
 * sortedSide() collects each side's levels with toDataList() and puts the best price first. The
 * field tables describe both forms at once: the key names the JSON entry and the index gives the
 * place in the store. The write and read functions come in pairs and must change together, or
 * stored records no longer read back.
 */
#include "features/pro_trade/model/orderbook_response.h"

#include "core/managers/storage/store_values.h"

#include <algorithm>
#include <cmath>

namespace mirvex {

QString orderDataTypeName(OrderDataTypes type)
{
    return type == OrderDataTypes::ask ? QStringLiteral("ask") : QStringLiteral("bid");
}

namespace {

// NaN or an infinity would break the price order: read as none.
std::optional<double> finiteNumber(const json::value& value)
{
    const std::optional<double> v = BaseModel::getByType<double>(value);
    // A NaN compares false with every number, so std::stable_sort would have no consistent order
    // to work with.
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// A side that is missing, null or not a list reads as empty; a level that cannot give a price and an amount
// (a list of fewer than two values) is dropped.
QList<SingleOrderData> toDataList(const json::value& side, OrderDataTypes type)
{
    QList<SingleOrderData> out;
    if (!side.is_array())
        return out;
    const json::array& levels = side.get_array();
    out.reserve(static_cast<qsizetype>(levels.size()));
    for (const json::value& level : levels) {
        SingleOrderData row;
        row.type = type;
        // Three shapes are accepted: [100, 2] gives price 100 and amount 2, an object gives the
        // same by name, and a bare 5 becomes both price and amount.
        if (level.is_array()) {
            const json::array& pair = level.get_array();
            // Values after the second are ignored. The length must be checked first, because
            // pair[1] is read without a check of its own.
            if (pair.size() < 2)
                continue;
            // An unusable number leaves the field empty but keeps the row, so later code has to
            // expect levels without a price or amount.
            row.price = finiteNumber(pair[0]);
            row.amount = finiteNumber(pair[1]);
        } else if (level.is_object()) {
            row.price = finiteNumber(BaseModel::field(level.get_object(), "price"));
            row.amount = finiteNumber(BaseModel::field(level.get_object(), "amount"));
        } else {
            row.price = finiteNumber(level);
            row.amount = row.price;
        }
        out.append(row);
    }
    return out;
}

json::value typeToJson(const std::optional<OrderDataTypes>& type)
{
    // An absent type is written as null instead of being passed to orderDataTypeName(), which
    // needs a value.
    return type ? json::value(orderDataTypeName(*type).toStdString()) : json::value(nullptr);
}

// A side is stored as one byte: 1 ask, anything else bid.
void writeType(BinaryWriter& w, const std::optional<OrderDataTypes>& type)
{
    // The tag goes first, so that readType() can tell an absent type from a stored bid, whose byte
    // is 0.
    if (!type) {
        writeTag(w, StoreValueTag::null);
        return;
    }
    writeTag(w, StoreValueTag::byte);
    w.writeByte(*type == OrderDataTypes::ask ? 1 : 0);
}

void readType(BinaryReader& r, std::optional<OrderDataTypes>& type)
{
    // Takes the tag and its value in one step, matching what writeType() puts down in either case.
    const StoreValue v = r.readValue();
    if (v.tag == StoreValueTag::null)
        type = std::nullopt;
    else
        type = v.integer == 1 ? OrderDataTypes::ask : OrderDataTypes::bid;
}

template <class T> using Levels = records::FieldSpec<T, QList<SingleOrderData>>;

// The side is a template parameter because the field table takes the address of a function that
// receives the object alone, leaving no argument to name the side.
template <OrderDataTypes side> QList<SingleOrderData> sortedSide(const json::object& object)
{
    const bool bids = side == OrderDataTypes::bid;
    QList<SingleOrderData> levels = toDataList(BaseModel::field(object, bids ? "bids" : "asks"), side);
    // Bids 99, 101, 100 become 101, 100, 99, and the same asks become 99, 100, 101. The stable
    // sort keeps levels of equal price in the order they were sent. A missing price counts as 0,
    // which puts it behind positive bids but ahead of positive asks.
    std::stable_sort(levels.begin(), levels.end(), [bids](const SingleOrderData& a, const SingleOrderData& b) {
        return bids ? a.price.value_or(0) > b.price.value_or(0) : a.price.value_or(0) < b.price.value_or(0);
    });
    return levels;
}

// Gives both sides the same list handling. The JSON reader is left null here, because fields()
// attaches sortedSide() as a reader of the whole object.
template <class T> Levels<T> levels(int index, std::string_view key, QList<SingleOrderData> T::*member)
{
    return Levels<T>{index,
                     key,
                     member,
                     nullptr,
                     &records::listTo<SingleOrderData>,
                     &records::writeList<SingleOrderData>,
                     &records::readList<SingleOrderData>,
                     true};
}

// A book held by value: stored like a nested record; a missing one reads as the empty book.
OrderbookData dataFrom(const json::value& v)
{
    return v.is_object() ? OrderbookData::fromJson(v.get_object()) : OrderbookData{};
}

json::value dataTo(const OrderbookData& d)
{
    return d.toJson();
}

void writeData(BinaryWriter& w, const OrderbookData& d)
{
    // The marker byte says that a book follows. Its value is not looked at when reading; only a
    // null tag in its place means that there is none.
    writeTag(w, StoreValueTag::byte);
    w.writeByte(1);
    OrderbookData::fields().write(w, d);
}

void readData(BinaryReader& r, OrderbookData& d)
{
    // The marker must be taken off the stream before the fields are read, or every later value
    // would be read one place off.
    const StoreValue marker = r.readValue();
    d = marker.tag == StoreValueTag::null ? OrderbookData{} : OrderbookData::fields().read(r);
}

// Ties the four functions above into one field, so that both records holding a book store it in
// the same way.
template <class T> records::FieldSpec<T, OrderbookData> book(int index, std::string_view key, OrderbookData T::*member)
{
    return {index, key, member, &dataFrom, &dataTo, &writeData, &readData};
}

} // namespace

using records::field;

// Renumbering an index changes the store layout, while moving a line changes only the JSON order.
// The type has a JSON writer but no reader, because toDataList() sets it from the side being read.
const records::FieldTable<SingleOrderData>& SingleOrderData::fields()
{
    // JSON in the exchange's key order; the store in index order.
    static const records::FieldTable<SingleOrderData> table{
        field(1, "amount", &SingleOrderData::amount),
        field(0, "price", &SingleOrderData::price),
        records::FieldSpec<SingleOrderData, std::optional<OrderDataTypes>>{2, "type", &SingleOrderData::type, nullptr,
                                                                           &typeToJson, &writeType, &readType},
        field(3, "fixed_price", &SingleOrderData::fixedPrice),
        field(5, "cumulative_price", &SingleOrderData::cumulativePrice),
        field(6, "id", &SingleOrderData::id),
        field(4, "cumulative", &SingleOrderData::cumulative),
    };
    return table;
}

json::object SingleOrderData::toJson() const
{
    return fields().toJson(*this);
}

const records::FieldTable<OrderbookData>& OrderbookData::fields()
{
    // Sorting happens only on the way in from JSON; levels read from the store keep the order in
    // which they were written.
    static const records::FieldTable<OrderbookData> table{
        levels(0, "bids", &OrderbookData::bids).fromObject(&sortedSide<OrderDataTypes::bid>),
        levels(1, "asks", &OrderbookData::asks).fromObject(&sortedSide<OrderDataTypes::ask>),
        field(2, "timestamp", &OrderbookData::timestamp).to(&records::primitiveDate),
    };
    return table;
}

OrderbookData OrderbookData::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object OrderbookData::toJson() const
{
    return fields().toJson(*this);
}

const records::FieldTable<OrderbookResponse>& OrderbookResponse::fields()
{
    // The book goes through book(), so a message whose "data" is not an object still reads, with
    // both sides empty.
    static const records::FieldTable<OrderbookResponse> table{
        field(0, "topic", &OrderbookResponse::topic).from(&records::textOrNothing),
        field(1, "action", &OrderbookResponse::action).from(&records::textOrNothing),
        field(2, "symbol", &OrderbookResponse::symbol).from(&records::textOrNothing),
        book(3, "data", &OrderbookResponse::data),
        field(4, "time", &OrderbookResponse::time),
    };
    return table;
}

OrderbookResponse OrderbookResponse::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object OrderbookResponse::toJson() const
{
    return fields().toJson(*this);
}

const records::FieldTable<SingleCoinOrderbookResponse>& SingleCoinOrderbookResponse::fields()
{
    // Store only: the JSON form is keyed by the symbol.
    static const records::FieldTable<SingleCoinOrderbookResponse> table{
        book(0, "", &SingleCoinOrderbookResponse::data),
        field(1, "", &SingleCoinOrderbookResponse::symbol),
    };
    return table;
}

json::object SingleCoinOrderbookResponse::toJson() const
{
    json::object o;
    // The symbol itself is the key, so the pair "btc-usdt" gives {"btc-usdt": {...}}, which a
    // table of fixed keys cannot express.
    o[symbol.toStdString()] = data.toJson();
    return o;
}

bool OrderbookResponse::isPartial() const
{
    // A message without an action is not partial; case does not matter, so "PARTIAL" counts.
    return action && action->compare(QStringLiteral("partial"), Qt::CaseInsensitive) == 0;
}

} // namespace mirvex
