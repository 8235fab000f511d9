#include "features/wallet/model/wallet_asset_listing.h"

#include "core/helpers/number_extensions.h"
#include "features/home/model/catalogue_lookups.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace mirvex {

std::optional<int> WalletAssetListing::pinnedAssetCheck(const QStringList& pinned, const QString& a, const QString& b)
{
    const auto place = [&pinned](const QString& code) -> qsizetype {
        for (qsizetype i = 0; i < pinned.size(); ++i)
            if (pinned[i].compare(code, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const qsizetype ia = place(a);
    const qsizetype ib = place(b);
    if (ia >= 0 && ib >= 0)
        return ia < ib ? -1 : (ia > ib ? 1 : 0);
    if (ia >= 0)
        return -1;
    if (ib >= 0)
        return 1;
    return std::nullopt;
}

QList<AssetRow> WalletAssetListing::rows(const AssetListInputs& in)
{
    // Every catalogue coin gets a row; a held coin the catalogue lacks keeps its own.
    QList<WalletData> wallet = in.balances;
    QSet<QString> held;
    held.reserve(wallet.size());
    for (const WalletData& entry : wallet)
        held.insert(entry.coin.toLower());
    QHash<QString, const ConstantCoin*> byCode;
    byCode.reserve(in.coins.size());
    for (const ConstantCoin& coin : in.coins) {
        const QString code = coin.code.value_or(QString()).toLower();
        if (!byCode.contains(code))
            byCode.insert(code, &coin);
        if (!held.contains(code)) {
            held.insert(code);
            wallet << WalletData{coin.code.value_or(QString()), 0, 0};
        }
    }

    // Value of each held coin, largest first; coins worth nothing are left out.
    QHash<QString, double> priceOf;
    if (in.prices) {
        priceOf.reserve(in.prices->size());
        for (const SinglePriceResponse& p : *in.prices) {
            const QString code = p.coin.toLower();
            if (!priceOf.contains(code))
                priceOf.insert(code, p.price);
        }
    }
    QList<SinglePriceResponse> values;
    if (in.prices) {
        for (const WalletData& entry : wallet) {
            if (!(entry.balance > 0))
                continue;
            const double value = NumberExtensions::safeMultiply(entry.balance, priceOf.value(entry.coin.toLower(), 0));
            if (!std::isnan(value) && value > 0)
                values << SinglePriceResponse{entry.coin.toUpper(), value};
        }
    }
    std::stable_sort(values.begin(), values.end(),
                     [](const SinglePriceResponse& a, const SinglePriceResponse& b) { return a.price > b.price; });

    if (in.hideZero)
        wallet.removeIf([](const WalletData& entry) { return entry.balance == 0.0; });

    // The priced coins move to the front in value order; the others keep their order behind them.
    QList<WalletData> balances = wallet;
    qsizetype front = 0;
    for (const SinglePriceResponse& v : values) {
        for (qsizetype i = front; i < balances.size(); ++i) {
            if (balances[i].coin.compare(v.coin, Qt::CaseInsensitive) == 0) {
                balances.move(i, front++);
                break;
            }
        }
    }

    QHash<QString, double> valueOf;
    valueOf.reserve(values.size());
    for (const SinglePriceResponse& v : values)
        if (!valueOf.contains(v.coin.toLower()))
            valueOf.insert(v.coin.toLower(), v.price);

    QStringList pinned;
    for (const QString& code : in.pinnedAssets)
        pinned << code.toLower();
    const QString needle = in.search.toLower();
    struct Entry
    {
        qsizetype place;
        int pinned; // place among the pinned assets, -1 when not pinned
        double value;
        AssetRow row;
    };
    QList<Entry> entries;
    entries.reserve(balances.size());
    for (qsizetype i = 0; i < balances.size(); ++i) {
        const WalletData& entry = balances[i];
        const QString code = entry.coin.toLower();
        const ConstantCoin* coin = byCode.value(code, nullptr);
        if (!needle.isEmpty() && !code.contains(needle)) {
            if (!coin)
                continue;
            const QString name =
                in.fullname ? in.fullname(*coin) : ConstantCoinExtension::fullname(*coin).value_or(QString());
            if (!name.toLower().contains(needle))
                continue;
        }
        const double value = valueOf.value(code, 0);
        entries << Entry{i, static_cast<int>(pinned.indexOf(code)), value,
                         AssetRow{entry, value, coin ? std::optional<ConstantCoin>(*coin) : std::nullopt}};
    }
    const bool anyValue = !values.isEmpty();
    std::stable_sort(entries.begin(), entries.end(), [anyValue](const Entry& a, const Entry& b) {
        if (a.pinned >= 0 || b.pinned >= 0) {
            if (a.pinned >= 0 && b.pinned >= 0)
                return a.pinned < b.pinned;
            return a.pinned >= 0;
        }
        if (anyValue) {
            if (a.value != 0 || b.value != 0)
                return a.value > b.value;
            return a.place < b.place;
        }
        return a.row.data.balance > b.row.data.balance;
    });
    QList<AssetRow> out;
    out.reserve(entries.size());
    for (Entry& e : entries)
        out << std::move(e.row);
    return out;
}

} // namespace mirvex
