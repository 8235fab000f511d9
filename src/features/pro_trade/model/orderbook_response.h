#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

enum class OrderDataTypes
{
    bid,
    ask
};

[[nodiscard]] QString orderDataTypeName(OrderDataTypes type);

// One order-book level, or one grouped row.
struct SingleOrderData
{
    std::optional<double> price;
    std::optional<double> amount;
    std::optional<OrderDataTypes> type;
    std::optional<double> fixedPrice;
    std::optional<double> cumulative;
    std::optional<double> cumulativePrice;
    std::optional<double> id;

    static const records::FieldTable<SingleOrderData>& fields();
    [[nodiscard]] json::object toJson() const;
    bool operator==(const SingleOrderData&) const = default;
};

// Both sides of a snapshot, best price first: bids descending, asks ascending.
struct OrderbookData
{
    QList<SingleOrderData> bids;
    QList<SingleOrderData> asks;
    std::optional<QDateTime> timestamp;

    static const records::FieldTable<OrderbookData>& fields();
    static OrderbookData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const OrderbookData&) const = default;
};

// One "orderbook" message of the stream.
struct OrderbookResponse
{
    std::optional<QString> topic;
    std::optional<QString> action;
    std::optional<QString> symbol;
    OrderbookData data;
    std::optional<qint64> time;

    static const records::FieldTable<OrderbookResponse>& fields();
    static OrderbookResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const OrderbookResponse&) const = default;

    [[nodiscard]] bool isPartial() const;
};

// One pair's book as the network cache would keep it: {symbol: data}. Nothing fills it from the network.
struct SingleCoinOrderbookResponse
{
    QString symbol;
    OrderbookData data;

    static const records::FieldTable<SingleCoinOrderbookResponse>& fields();
    [[nodiscard]] json::object toJson() const;
    bool operator==(const SingleCoinOrderbookResponse&) const = default;
};

} // namespace mirvex
