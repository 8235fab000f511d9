/*
 * Converts the address book between JSON and records, and selects the entries for one coin on one
 * network. Reading hands each object in the address list to the entry parser. Writing leaves out
 * missing optional fields instead of sending null.
 */
#include "features/wallet/model/address_book_records.h"

namespace mirvex {

namespace {

std::optional<QString> textOf(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<QString>(BaseModel::field(o, key));
}

// An absent value adds no key, but an empty string is still written.
void putText(json::object& o, std::string_view key, const std::optional<QString>& value)
{
    if (value)
        o[key] = json::string(value->toStdString());
}

} // namespace

AddressBookAddress AddressBookAddress::fromJson(const json::object& o)
{
    AddressBookAddress a;
    a.label = textOf(o, "label");
    a.address = textOf(o, "address");
    a.network = textOf(o, "network");
    a.currency = textOf(o, "currency");
    a.createdAt = BaseModel::getByType<QDateTime>(BaseModel::field(o, "created_at"));
    return a;
}

json::object AddressBookAddress::toJson() const
{
    // createdAt is left out, so an entry that had one no longer compares equal after being written
    // and read back.
    json::object o;
    putText(o, "label", label);
    putText(o, "address", address);
    putText(o, "network", network);
    putText(o, "currency", currency);
    return o;
}

AddressBookResponse AddressBookResponse::fromJson(const json::object& o)
{
    // A missing or non-array "addresses" gives an empty list, the same result as a book without
    // entries.
    AddressBookResponse r;
    r.id = BaseModel::getByType<qint64>(BaseModel::field(o, "id"));
    r.userId = BaseModel::getByType<qint64>(BaseModel::field(o, "user_id"));
    // Entries that are not objects are skipped: one bad entry must not hide the rest of the book.
    if (const json::value& list = BaseModel::field(o, "addresses"); list.is_array()) {
        for (const json::value& item : list.get_array()) {
            if (item.is_object())
                r.addresses.append(AddressBookAddress::fromJson(item.get_object()));
        }
    }
    r.createdAt = BaseModel::getByType<QDateTime>(BaseModel::field(o, "created_at"));
    r.updatedAt = BaseModel::getByType<QDateTime>(BaseModel::field(o, "updated_at"));
    return r;
}

json::object AddressBookResponse::toJson() const
{
    json::object o;
    if (id)
        o["id"] = *id;
    if (userId)
        o["user_id"] = *userId;
    // Written even for an empty book, unlike the optional fields around it.
    o["addresses"] = BaseModel::embeddedListToJson(addresses);
    if (createdAt)
        o["created_at"] = BaseModel::primitiveToJson(createdAt);
    if (updatedAt)
        o["updated_at"] = BaseModel::primitiveToJson(updatedAt);
    return o;
}

QList<AddressBookAddress> AddressBookListExt::filteredCoinNetwork(const QList<AddressBookAddress>& list,
                                                                  const std::optional<QString>& coinCode,
                                                                  const std::optional<QString>& network)
{
    QList<AddressBookAddress> out;
    // A missing coin or network matches nothing; it does not act as a wildcard.
    if (!coinCode || !network)
        return out;
    for (const AddressBookAddress& a : list) {
        // "btc" matches "BTC", but an entry lacking its currency or network is left out whatever
        // is asked for.
        if (a.currency && a.network && a.currency->compare(*coinCode, Qt::CaseInsensitive) == 0 &&
            a.network->compare(*network, Qt::CaseInsensitive) == 0)
            out.append(a);
    }
    return out;
}

} // namespace mirvex
