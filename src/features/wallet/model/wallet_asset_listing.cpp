/*
 * Joins balances, catalogue coins and prices into the sorted rows of the wallet's asset list.
 * Codes are lower-cased first, so the lookups between the three sources ignore case. The listing
 * then runs in a fixed order: collect the coins, value them, hide zero balances, apply the search
 * and sort. An optional memo carries products from one call to the next, so unchanged coins need
 * no new multiplication. The rows point into the caller's coin list, which must stay alive and
 * unchanged while they are used.
 */
#include "features/wallet/model/wallet_asset_listing.h"

#include "core/helpers/number_extensions.h"
#include "features/home/model/catalogue_lookups.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace mirvex {

// Takes each code's first place in the pinned list, or -1 when it is absent. With "btc", "eth"
// pinned, "ETH" against "btc" gives 1, and "eth" against an unpinned coin gives -1.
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

QList<AssetRow> WalletAssetListing::rows(const AssetListInputs& in, AssetValueMemo* memo)
{
    // Every catalogue coin gets a row; a held coin the catalogue lacks keeps its own.
    struct Held
    {
        WalletData data;
        QString code; // lower case
    };
    QList<Held> wallet;
    wallet.reserve(in.balances.size() + in.coins.size());
    QSet<QString> held;
    held.reserve(in.balances.size() + in.coins.size());
    for (const WalletData& entry : in.balances) {
        QString code = entry.coin.toLower();
        // The set only stops the catalogue loop from adding a zero row for a coin that is already
        // listed. Repeated balance entries of one coin each keep their row.
        held.insert(code);
        wallet << Held{entry, std::move(code)};
    }
    QHash<QString, const ConstantCoin*> byCode;
    byCode.reserve(in.coins.size());
    for (const ConstantCoin& coin : in.coins) {
        const QString code = coin.code.value_or(QString()).toLower();
        // The first catalogue coin of a code wins. The pointer goes out in the rows, so it must
        // refer to the caller's list and not to a copy.
        if (!byCode.contains(code))
            byCode.insert(code, &coin);
        if (!held.contains(code)) {
            held.insert(code);
            wallet << Held{WalletData{coin.code.value_or(QString()), 0, 0}, code};
        }
    }

    // Value of each held coin; coins worth nothing have none. Of two entries of one coin, the larger value counts.
    QHash<QString, double> valueOf;
    // Collected afresh instead of updating the old memo, so coins that are gone drop out. Without
    // prices it stays empty, and the caller's memo is emptied with it.
    AssetValueMemo products;
    if (in.prices) {
        QHash<QString, double> priceOf;
        priceOf.reserve(in.prices->size());
        for (const SinglePriceResponse& p : *in.prices) {
            const QString code = p.coin.toLower();
            if (!priceOf.contains(code))
                priceOf.insert(code, p.price);
        }
        valueOf.reserve(wallet.size());
        if (memo)
            products.byCode.reserve(wallet.size());
        for (const Held& entry : std::as_const(wallet)) {
            // Written as a negation so that a NaN balance is skipped along with zero and negative
            // ones.
            if (!(entry.data.balance > 0))
                continue;
            const double price = priceOf.value(entry.code, 0);
            // Without a memo the end iterator is only a placeholder of the right type; the test
            // below checks memo before it touches known.
            const auto known = memo ? memo->byCode.constFind(entry.code) : products.byCode.cend();
            // A product is reused only when balance and price are both exactly those of the
            // listing before. A change in either one forces a new multiplication.
            const bool same =
                memo && known != memo->byCode.cend() && known->balance == entry.data.balance && known->price == price;
            const double value = same ? known->value : NumberExtensions::safeMultiply(entry.data.balance, price);
            if (memo)
                products.byCode.insert(entry.code, {entry.data.balance, price, value});
            if (std::isnan(value) || !(value > 0))
                continue;
            const auto it = valueOf.find(entry.code);
            if (it == valueOf.end())
                valueOf.insert(entry.code, value);
            else if (value > *it)
                *it = value;
        }
    }
    // Replaced only after the loop, which still reads the old products through it.
    if (memo)
        *memo = std::move(products);

    if (in.hideZero)
        wallet.removeIf([](const Held& entry) { return entry.data.balance == 0.0; });

    // Pinned coins first; then the priced coins by value, the others behind them in their order here; with no value
    // at all, by amount.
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
    entries.reserve(wallet.size());
    for (qsizetype i = 0; i < wallet.size(); ++i) {
        const Held& entry = wallet[i];
        const ConstantCoin* coin = byCode.value(entry.code, nullptr);
        // A match on the code spares building the name. A coin the catalogue lacks has no name to
        // search, so only its code can match.
        if (!needle.isEmpty() && !entry.code.contains(needle)) {
            if (!coin)
                continue;
            const QString name =
                in.fullname ? in.fullname(*coin) : ConstantCoinExtension::fullname(*coin).value_or(QString());
            if (!name.toLower().contains(needle))
                continue;
        }
        const double value = valueOf.value(entry.code, 0);
        entries << Entry{i, static_cast<int>(pinned.indexOf(entry.code)), value, AssetRow{entry.data, value, coin}};
    }
    // Taken from the values before the search is applied, so typing a search text does not switch
    // the order between value and amount.
    const bool anyValue = !valueOf.isEmpty();
    std::stable_sort(entries.begin(), entries.end(), [anyValue](const Entry& a, const Entry& b) {
        if (a.pinned >= 0 || b.pinned >= 0) {
            if (a.pinned >= 0 && b.pinned >= 0)
                return a.pinned < b.pinned;
            return a.pinned >= 0;
        }
        if (anyValue) {
            // Unpriced coins have value 0 and so fall behind: values 0, 50 and 20 come out as 50,
            // 20 and 0. Two zeros keep the order in which they were collected.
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
