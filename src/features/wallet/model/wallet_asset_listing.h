#pragma once

#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/pro_trade/model/order_models.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirvex {

// One row of the wallet's asset list: the balance entry, its value in the native currency and the catalogue coin
// (none for a balance of a coin the catalogue lacks). `coin` points into the coin list of the inputs the row was
// listed from, and lives as long as that list's data.
struct AssetRow
{
    WalletData data;
    double value = 0;
    const ConstantCoin* coin = nullptr;
};

struct AssetListInputs
{
    QList<WalletData> balances;
    QList<ConstantCoin> coins;
    std::optional<QList<SinglePriceResponse>> prices;
    QStringList pinnedAssets;
    bool hideZero = false;
    QString search;
    // The shown name of a catalogue coin; the server's name when empty.
    std::function<QString(const ConstantCoin&)> fullname;
};

// The exact products of balance and price of the listing before, by lower-case code: a listing that is handed it
// recomputes only the coins whose balance or price changed.
struct AssetValueMemo
{
    struct Product
    {
        double balance = 0;
        double price = 0;
        double value = 0;
    };
    QHash<QString, Product> byCode;
};

namespace WalletAssetListing {
// Compares two codes by their place among the pinned assets, ignoring case: <0 A first, >0 B first, none when
// neither is pinned.
[[nodiscard]] std::optional<int> pinnedAssetCheck(const QStringList& pinned, const QString& a, const QString& b);
// Every catalogue coin and every held coin, hide-zero and search applied: pinned coins first, then the priced
// coins by value, then the rest in balance-list and then catalogue order; with no value at all, by amount.
// `memo`, when given, supplies the products of the listing before and keeps those of this one.
[[nodiscard]] QList<AssetRow> rows(const AssetListInputs& in, AssetValueMemo* memo = nullptr);
} // namespace WalletAssetListing

} // namespace mirvex
