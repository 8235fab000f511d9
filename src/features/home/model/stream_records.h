#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Payloads of the websocket topics "order", "trade", "usertrade" and "deposit".
namespace mirvex {

struct OrderFees
{
    double maker = 0;
    double taker = 0;

    static const records::FieldTable<OrderFees>& fields();
    static OrderFees fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const OrderFees&) const = default;
};

struct OrderResponseData
{
    std::optional<QString> id;
    std::optional<QString> side;
    std::optional<QString> symbol;
    std::optional<QString> type;
    std::optional<double> size;
    std::optional<double> filled;
    std::optional<double> price;
    std::optional<double> stop;
    std::optional<QString> status;
    std::optional<double> fee;
    std::optional<QString> feeCoin;
    std::optional<OrderFees> feeStructure;
    std::optional<qint64> createdBy;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> method;
    std::optional<double> average;

    static const records::FieldTable<OrderResponseData>& fields();
    static OrderResponseData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const OrderResponseData&) const = default;

    [[nodiscard]] OrderResponseData copyWith(std::optional<QDateTime> createdAt,
                                             std::optional<double> price = std::nullopt) const;
    // Every field from the update unless the update lacks it.
    [[nodiscard]] OrderResponseData mergeWith(const OrderResponseData& update) const;
    [[nodiscard]] bool isNewOrder() const;
    [[nodiscard]] bool isBuy() const;
};

namespace OrderResponseExt {
// Open orders of the symbol (all open orders without one), newest first.
[[nodiscard]] QList<OrderResponseData> filtered(const QList<OrderResponseData>& orders,
                                                const std::optional<QString>& symbol);
} // namespace OrderResponseExt

struct OrderStreamResponse
{
    std::optional<QString> topic;
    std::optional<QString> action;
    std::optional<QString> userId;
    QList<OrderResponseData> orders;
    std::optional<qint64> time;
    std::optional<QDateTime> storedDate;
    std::optional<qint64> count;
    std::optional<QString> list;
    std::optional<QString> symbol;
    // An export's CSV as the exchange's bytes ("list" read as text would alter one that is not UTF-8). Neither
    // stored nor compared: it only passes from the answer to the export's file.
    std::optional<QByteArray> csv;

    static const records::FieldTable<OrderStreamResponse>& fields();
    static OrderStreamResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const OrderStreamResponse& b) const
    {
        return topic == b.topic && action == b.action && userId == b.userId && orders == b.orders && time == b.time &&
               storedDate == b.storedDate && count == b.count && list == b.list && symbol == b.symbol;
    }

    // The orders in list order, later equal ones left out.
    [[nodiscard]] QList<OrderResponseData> data() const;
    [[nodiscard]] OrderStreamResponse copyWith(const QList<OrderResponseData>& newOrders) const;
};

struct TradeData
{
    std::optional<double> size;
    std::optional<double> price;
    std::optional<QString> side;
    std::optional<QDateTime> timestamp;

    static const records::FieldTable<TradeData>& fields();
    static TradeData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const TradeData&) const = default;

    [[nodiscard]] bool isBuy() const { return side == QStringLiteral("buy"); }
    [[nodiscard]] bool isSell() const { return side == QStringLiteral("sell"); }
};

namespace TradeListExtension {
[[nodiscard]] double maxSize(const QList<TradeData>& trades);
} // namespace TradeListExtension

struct TradeResponse
{
    std::optional<QString> topic;
    std::optional<QString> action;
    std::optional<QString> symbol;
    QList<TradeData> trades;
    std::optional<qint64> time;
    std::optional<QDateTime> storedDate;

    static const records::FieldTable<TradeResponse>& fields();
    static TradeResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const TradeResponse&) const = default;
};

struct UsertradeData
{
    std::optional<double> size;
    std::optional<double> price;
    std::optional<QString> side;
    std::optional<QDateTime> timestamp;
    std::optional<QString> symbol;
    std::optional<QString> orderId;
    std::optional<QString> feeCoin;
    std::optional<double> fee;

    static const records::FieldTable<UsertradeData>& fields();
    static UsertradeData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const UsertradeData&) const = default;
};

size_t qHash(const UsertradeData& trade, size_t seed = 0);

struct UserTradeResponse
{
    std::optional<QString> topic;
    std::optional<QString> action;
    std::optional<QString> userId;
    QList<UsertradeData> trades;
    std::optional<qint64> time;
    std::optional<QDateTime> storedDate;
    std::optional<qint64> count;
    std::optional<QString> list;
    std::optional<QString> symbol;
    // An export's CSV as the exchange's bytes ("list" read as text would alter one that is not UTF-8). Neither
    // stored nor compared: it only passes from the answer to the export's file.
    std::optional<QByteArray> csv;

    static const records::FieldTable<UserTradeResponse>& fields();
    static UserTradeResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // Trades compare as a set; the stored date takes no part.
    bool operator==(const UserTradeResponse& other) const;

    [[nodiscard]] QList<UsertradeData> data() const;
    [[nodiscard]] UserTradeResponse copyWith(const QList<UsertradeData>& newTrades) const;
};

// A credited or pending deposit of the user.
struct DepositNotification
{
    std::optional<double> amount;
    std::optional<QString> currency;
    std::optional<QString> status;

    static const records::FieldTable<DepositNotification>& fields();
    static DepositNotification fromJson(const json::object& object);
};

} // namespace mirvex
