/*
 * Declares the plain value records of the exchange catalogue, which GetConstantsResponse gathers
 * into lists. Nearly all members are optional, so a value that was not given stays distinct from
 * zero or false. Each struct offers the same trio: fields() describes the mapping, and fromJson()
 * and toJson() apply it. Equality is defaulted throughout and compares member by member, so a new
 * member joins the comparison without further work.
 */
#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The exchange catalogue as GET "/constants" answers it: coins, pairs, quick-trade entries and limits.
namespace mirvex {

// Held inside ConstantCoin::meta. An absent decimalPoints is not equal to one of 0, so code that
// needs a number has to choose its own fallback.
struct ConstantCoinMeta
{
    std::optional<QString> color;
    std::optional<QString> supply;
    std::optional<qint64> decimalPoints;
    std::optional<QString> website;
    std::optional<QString> explorer;

    static const records::FieldTable<ConstantCoinMeta>& fields();
    static ConstantCoinMeta fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ConstantCoinMeta&) const = default;
};

// The limits and fees are separate optionals, and nothing here checks that min lies below max or
// that one comes with the other.
struct ConstantCoin
{
    std::optional<qint64> id;
    std::optional<QString> fullnameField; // the server's "fullname"; the shown name is a lookup
    std::optional<QString> symbol;
    std::optional<bool> active;
    std::optional<bool> verified;
    std::optional<bool> allowDeposit;
    std::optional<bool> allowWithdrawal;
    std::optional<double> withdrawalFee;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> incrementUnit;
    std::optional<QString> logo;
    std::optional<QString> code;
    std::optional<bool> isPublic;
    std::optional<ConstantCoinMeta> meta;
    std::optional<qint64> estimatedPrice;
    std::optional<QString> description;
    std::optional<QString> type;
    std::optional<QString> network;
    std::optional<QString> standard;
    std::optional<QString> issuer;
    // Kept as raw JSON next to the single withdrawalFee above. Its contents are not mapped to a
    // record, so a reader has to check the kind of each value inside.
    std::optional<json::object> withdrawalFees;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> createdBy;
    std::optional<qint64> ownerId;
    std::optional<QString> displayName;
    std::optional<double> marketCap;

    static const records::FieldTable<ConstantCoin>& fields();
    static ConstantCoin fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ConstantCoin&) const = default;
};

// PairOrdering sorts lists of these and tells them apart by code alone.
struct ConstantPair
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> pairBase;
    std::optional<QString> pair2;
    std::optional<double> minSize;
    std::optional<double> maxSize;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> incrementSize;
    std::optional<double> incrementPrice;
    std::optional<bool> active;
    std::optional<bool> verified;
    // Compared exactly with the pinned list but in upper case with the tickers, so "btc-usdt"
    // finds a ticker "BTC-USDT" yet not a pinned "BTC-USDT".
    std::optional<QString> code;
    std::optional<bool> isPublic;
    json::value estimatedPrice; // any kind, null when missing
    std::optional<bool> circuitBreaker;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> createdBy;

    static const records::FieldTable<ConstantPair>& fields();
    static ConstantPair fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ConstantPair&) const = default;
};

struct QuickTradeItem
{
    std::optional<QString> type;
    std::optional<QString> symbol;
    std::optional<bool> active;

    static const records::FieldTable<QuickTradeItem>& fields();
    static QuickTradeItem fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const QuickTradeItem&) const = default;

    // Both tests look at type alone, so an item with active set to false can still be a broker or
    // a network one.
    [[nodiscard]] bool isBroker() const;
    [[nodiscard]] bool isNetwork() const;
};

struct NetworkQuickTradeItem
{
    std::optional<QString> symbol;
    std::optional<double> minSize;
    std::optional<double> maxSize;
    std::optional<double> incrementSize;
    std::optional<qint64> quoteExpiryTime;

    static const records::FieldTable<NetworkQuickTradeItem>& fields();
    static NetworkQuickTradeItem fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const NetworkQuickTradeItem&) const = default;
};

// Absent amounts stay absent when written back, so a reader of the output cannot count on finding
// each key.
struct ConstantTransactionLimit
{
    std::optional<qint64> id;
    std::optional<qint64> tier;
    std::optional<double> amount;
    std::optional<double> monthlyAmount;
    std::optional<QString> currency;
    std::optional<QString> limitCurrency;
    std::optional<QString> type;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static const records::FieldTable<ConstantTransactionLimit>& fields();
    static ConstantTransactionLimit fromJson(const json::object& object);
    // Only the fields that are present.
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ConstantTransactionLimit&) const = default;
};

// The lists are not optional, so a missing list and an empty one look the same once read. Equality
// also depends on the order of the elements.
struct GetConstantsResponse
{
    QList<ConstantCoin> coins;
    QList<ConstantPair> pairs;
    // Takes part in the equality below: two catalogues with identical lists but different dates
    // compare unequal.
    std::optional<QDateTime> storedDate;
    QList<QuickTradeItem> quicktrade;
    QList<ConstantTransactionLimit> transactionLimits;
    QList<NetworkQuickTradeItem> networkQuickTrades;

    // Throws std::invalid_argument when a value inside "coins" or "pairs" is not an object.
    static const records::FieldTable<GetConstantsResponse>& fields();
    // A wrong element in coins or pairs gives an exception, not a partly filled catalogue, so
    // callers that must go on need to catch it.
    static GetConstantsResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetConstantsResponse&) const = default;
};

} // namespace mirvex
