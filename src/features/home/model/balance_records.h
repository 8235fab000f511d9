#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Balances (one entry per coin, built from the exchange's flat balance object) and deposit addresses.
namespace mirvex {

struct ConstantCoin;

struct WalletData
{
    QString coin;
    double balance = 0;   // the total
    double available = 0; // the available amount

    static const records::FieldTable<WalletData>& fields();
    static WalletData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const WalletData&) const = default;
};

// The balance-object rule: one entry per coin code, in the order the codes first appear among the keys.
[[nodiscard]] QList<WalletData> walletDataFromBalanceObject(const json::object& object);
// The balance object again: "<code>_available" then "<code>_balance" per entry, in list order.
[[nodiscard]] json::object walletDataToBalanceObject(const QList<WalletData>& entries);
// The entries in list order with later equal entries left out.
[[nodiscard]] QList<WalletData> distinctWalletData(const QList<WalletData>& entries);

struct WalletResponse
{
    std::optional<QString> topic;
    std::optional<QString> action;
    std::optional<qint64> userId;
    QList<WalletData> entries;
    std::optional<qint64> time;
    std::optional<QDateTime> storedDate;

    static const records::FieldTable<WalletResponse>& fields();
    static WalletResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // Entries compare as a set; the stored date takes no part.
    bool operator==(const WalletResponse& other) const;

    [[nodiscard]] QList<WalletData> data() const { return distinctWalletData(entries); }
    [[nodiscard]] WalletResponse copyWith(const QList<WalletData>& newEntries) const;
};

struct WalletCurrencyData
{
    std::optional<QString> currency;
    std::optional<QString> address;
    std::optional<QString> network;
    std::optional<QString> standard;
    bool isValid = false;
    std::optional<QDateTime> createdAt;

    static const records::FieldTable<WalletCurrencyData>& fields();
    static WalletCurrencyData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const WalletCurrencyData&) const = default;

    // The address and the tag of a coin that needs one ("address:tag"); the catalogue decides which coins do.
    [[nodiscard]] static QPair<QString, QString> addressAndTag(const std::optional<QString>& coin,
                                                               const std::optional<QString>& network,
                                                               const std::optional<QString>& address,
                                                               const QList<ConstantCoin>& catalogue);
};

// One coin's price in the native currency, as the price cache hands it in.
struct CoinPrice
{
    QString coin;
    double price = 0;
};
using PriceList = QList<CoinPrice>;

namespace WalletListHelpers {
[[nodiscard]] const WalletData* findByCoin(const QList<WalletData>& entries, const std::optional<QString>& code);
// Non-zero balances worth at most 1 in the native currency, largest first; the base coin never counts.
[[nodiscard]] QList<WalletData> dustList(const QList<WalletData>& entries, const std::optional<PriceList>& prices,
                                         const std::optional<QString>& baseCoin);
// Sorts `entries` by total (largest first) and returns the upper-cased coin values above 0.
[[nodiscard]] PriceList prices(QList<WalletData>& entries, const std::optional<PriceList>& prices);
} // namespace WalletListHelpers

namespace WalletDataHelpers {
[[nodiscard]] double findLocalValue(const WalletData& entry, const std::optional<PriceList>& prices);
} // namespace WalletDataHelpers

namespace WalletCurrencyDataHelpers {
[[nodiscard]] const WalletCurrencyData* findByCoinAndNetwork(const QList<WalletCurrencyData>& addresses,
                                                             const std::optional<QString>& coin,
                                                             const std::optional<QString>& network);
} // namespace WalletCurrencyDataHelpers

} // namespace mirvex
