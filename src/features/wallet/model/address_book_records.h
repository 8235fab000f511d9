#pragma once

#include "core/base/base_model.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// One saved withdrawal address; a tag coin keeps "address:tag" in `address`.
struct AddressBookAddress
{
    std::optional<QString> label;
    std::optional<QString> address;
    std::optional<QString> network;
    std::optional<QString> currency;
    // Set by the exchange; read, never sent.
    std::optional<QDateTime> createdAt;

    static AddressBookAddress fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const AddressBookAddress&) const = default;
};

// The user's whole address book, read and written as one document.
struct AddressBookResponse
{
    std::optional<qint64> id;
    std::optional<qint64> userId;
    QList<AddressBookAddress> addresses;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static AddressBookResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const AddressBookResponse&) const = default;
};

namespace AddressBookListExt {
// The entries of the coin on the network, both compared ignoring case, in book order.
[[nodiscard]] QList<AddressBookAddress> filteredCoinNetwork(const QList<AddressBookAddress>& list,
                                                            const std::optional<QString>& coinCode,
                                                            const std::optional<QString>& network);
} // namespace AddressBookListExt

} // namespace mirvex
