/*
 * Answers lookups on the exchange's catalogue by scanning lists the caller passes in: coins,
 * pairs, quick-trade entries and transaction limits. The scans are linear, and the earliest
 * fitting record in list order wins unless a function ranks its matches by several passes or a
 * sort. Pointer results point into the caller's list, so they last only as long as that list lives
 * unchanged, and null means no match. Kit texts, native currency, base coin and language arrive in
 * a LookupContext, which live() fills from the theme and language providers. Colours are the one
 * part that writes: getColor stores a newly drawn colour through IColorCache, and StringColorCache
 * passes that on to the app's string cache once it is initialised.
 */
#include "features/home/model/catalogue_lookups.h"

#include "features/home/model/balance_records.h"
#include "features/home/model/record_support.h"
#include "features/home/model/tier_records.h"

#include "core/helpers/type_conversions.h"
#include "core/managers/localisation/languages.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <vector>

namespace mirvex {

using namespace records;

QString assetInfoTypeText(AssetInfoType type)
{
    switch (type) {
    case AssetInfoType::Orderbook:
        return QStringLiteral("pro");
    case AssetInfoType::NetworkBrokerOtc:
        return QStringLiteral("network");
    case AssetInfoType::LocalBrokerOtc:
        return QStringLiteral("broker");
    }
    // Reached only by a value outside the three enumerators; the switch has no default case, so a
    // compiler can warn when a new enumerator is left out.
    return {};
}

// Inverts assetInfoTypeText by comparing the text with each kind's own text, so the two cannot
// drift apart. Case is ignored: "PRO" gives Orderbook. A new kind must also be added to the list
// in this loop, or its text will not be recognised.
std::optional<AssetInfoType> assetInfoTypeFromText(const std::optional<QString>& text)
{
    for (auto t : {AssetInfoType::Orderbook, AssetInfoType::NetworkBrokerOtc, AssetInfoType::LocalBrokerOtc}) {
        if (sameIgnoringCase(text, assetInfoTypeText(t)))
            return t;
    }
    return std::nullopt;
}

// ---- coin ----

std::optional<QString> ConstantCoinExtension::fullname(const ConstantCoin& coin, const LookupContext& context)
{
    for (const auto& entry : context.kitTexts) {
        if (entry.language.compare(context.language, Qt::CaseInsensitive) != 0)
            continue;
        // Kit keys carry the code in upper case, so a coin stored as "btc" is looked up as
        // "BTC_FULLNAME".
        if (coin.code) {
            const auto it = entry.texts.constFind(coin.code->toUpper() + QStringLiteral("_FULLNAME"));
            if (it != entry.texts.cend())
                return *it;
        }
        // Only the first block of the current language is consulted. If it lacks the key, the
        // search ends here and the coin's own name is used, even when a later block repeats the
        // language.
        break;
    }
    return coin.fullnameField;
}

// Splits the comma-separated network field and drops parts that isNullEmpty rejects. Parts are not
// trimmed, so "eth, trx" gives "eth" and " trx" with its leading space.
QStringList ConstantCoinExtension::networkList(const ConstantCoin& coin)
{
    QStringList out;
    if (!coin.network)
        return out;
    for (const QString& part : coin.network->split(QLatin1Char(','))) {
        if (!isNullEmpty(part))
            out << part;
    }
    return out;
}

bool ConstantCoinExtension::isDOP(const ConstantCoin& coin)
{
    return sameIgnoringCase(coin.code, QLatin1String("dop"));
}

bool ConstantCoinExtension::isIRT(const ConstantCoin& coin)
{
    return sameIgnoringCase(coin.code, QLatin1String("irt"));
}

bool ConstantCoinExtension::isFiat(const ConstantCoin* coin)
{
    return coin && sameIgnoringCase(coin->type, QLatin1String("fiat"));
}

// Gives nullopt when the coin has no increment unit, unlike PairHelper, which falls back to 8
// digits; the caller has to pick its own default.
std::optional<int> ConstantCoinExtension::digit(const ConstantCoin& coin)
{
    if (!coin.incrementUnit)
        return std::nullopt;
    return digitNum(coin.incrementUnit);
}

std::optional<QString> ConstantCoinExtension::upperCaseCode(const ConstantCoin* coin)
{
    if (!coin || !coin->code)
        return std::nullopt;
    return coin->code->toUpper();
}

bool ConstantCoinExtension::isRipple(const ConstantCoin* coin)
{
    return coin && sameIgnoringCase(coin->code, QLatin1String("xrp"));
}

bool ConstantCoinExtension::isStellar(const ConstantCoin* coin)
{
    return coin && sameIgnoringCase(coin->code, QLatin1String("xlm"));
}

bool ConstantCoinExtension::isTon(const ConstantCoin* coin)
{
    return coin && sameIgnoringCase(coin->code, QLatin1String("ton"));
}

// XLM and TON count by coin code or by network, so another coin sent over one of those networks is
// special too, and a null coin can still be special through its network. XRP counts by coin code
// alone.
bool ConstantCoinExtension::isSpecial(const ConstantCoin* coin, const std::optional<QString>& network)
{
    return isRipple(coin) || isStellar(coin) || isTon(coin) || sameIgnoringCase(network, QLatin1String("xlm")) ||
           sameIgnoringCase(network, QLatin1String("ton"));
}

// True only when both conditions hold: the coin or network is special, and the user's address list
// already has a record for that coin and network. A null coin is looked up with no code.
bool ConstantCoinExtension::showTagWarning(const ConstantCoin* coin, const std::optional<QString>& network,
                                           const QList<WalletCurrencyData>& addresses)
{
    if (!isSpecial(coin, network))
        return false;
    return WalletCurrencyDataHelpers::findByCoinAndNetwork(addresses, coin ? coin->code : std::nullopt, network) !=
           nullptr;
}

// ---- colour ----

std::optional<QColor> CoinMetaHelpers::toColor(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return TypeConversions::toColor(*text);
}

QColor CoinMetaHelpers::coinColor(const ConstantCoinMeta& meta, const QString& key)
{
    // The adapter holds no data of its own, since its calls go to the StringCacheManager
    // singleton, so a temporary one per call loses nothing.
    StringColorCache cache;
    return getColor(meta, key, cache);
}

// Reports a miss until the string cache is initialised. As put drops its value in that state too,
// getColor may return a different colour for the same key on each call until then.
std::optional<QString> StringColorCache::get(const QString& key) const
{
    const StringCacheManager& cache = StringCacheManager::instance();
    return cache.isInitialised() ? cache.get(key) : std::nullopt;
}

QStringList StringColorCache::allValues() const
{
    const StringCacheManager& cache = StringCacheManager::instance();
    return cache.isInitialised() ? QStringList(cache.allValues()) : QStringList{};
}

void StringColorCache::put(const QString& key, const QString& value)
{
    StringCacheManager& cache = StringCacheManager::instance();
    if (cache.isInitialised())
        (void)cache.addOrUpdate(key, value); // written in the background; the colour is returned at once
}

// Takes a snapshot: later changes of kit or language do not reach a context already built, so
// build a fresh one when they matter. Without an applied kit the text list stays empty and
// fullname falls back to the coin's own name.
LookupContext LookupContext::live()
{
    LookupContext context;
    if (const auto kit = ThemeProvider::kits()) {
        for (const LanguageChanges& changes : kit->strings) {
            KitLanguageTexts texts;
            texts.language = changes.language;
            for (const auto& [key, value] : changes.changes) {
                // Entries that are not strings are skipped. The sizes are passed explicitly
                // because the key and value views need not end in a null character.
                if (value.is_string())
                    texts.texts.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                       QString::fromUtf8(value.get_string().data(),
                                                         static_cast<qsizetype>(value.get_string().size())));
            }
            context.kitTexts.append(std::move(texts));
        }
    }
    context.nativeCurrency = ThemeProvider::formattedNativeCur();
    context.baseCoin = ThemeProvider::baseCoinCode();
    // This name is what fullname compares with each block's language, ignoring case, so both must
    // use the same naming.
    context.language = LanguagesHelpers::name(LanguageProvider::lang());
    return context;
}

// Tries three sources in order: the colour in the coin's own record, the cached one for the key,
// then a random draw that is stored for next time. The record's colour is never written to the
// cache, so a change on the server shows at once.
QColor CoinMetaHelpers::getColor(const ConstantCoinMeta& meta, const QString& key, IColorCache& cache,
                                 const std::function<quint32()>& randomRgb)
{
    if (const auto own = toColor(meta.color))
        return *own;
    // Cached text that does not parse as a colour counts as a miss; the draw below then replaces
    // it under the same key.
    if (const auto cached = cache.get(key)) {
        if (const auto colour = toColor(cached))
            return *colour;
    }
    const auto draw = [&randomRgb] {
        // The mask keeps an injected generator within 24 bits; bounded already yields 0 to
        // 0xffffff. The alpha set below is qRound(216.75), which is 217.
        const quint32 rgb = (randomRgb ? randomRgb() : QRandomGenerator::global()->bounded(0x1000000u)) & 0xffffffu;
        QColor c = QColor::fromRgb(static_cast<QRgb>(rgb | 0xff000000u));
        c.setAlpha(qRound(0.85 * 255));
        return c;
    };
    // Turns a colour into the same text that is stored, so the comparison with the taken values is
    // between like forms.
    const auto textOf = [](const QColor& c) {
        const json::value v = BaseModel::primitiveToJson(std::optional<QColor>(c));
        return v.is_string() ? fromJsonString(v.as_string()) : QString();
    };
    const QStringList taken = cache.allValues();
    QColor colour = draw();
    // Redraws until the text matches no value in the cache, so two keys do not share a drawn
    // colour. There is no other way out of the loop, so an injected randomRgb must sooner or later
    // return an untaken value.
    while (taken.contains(textOf(colour)))
        colour = draw();
    const QString text = textOf(colour);
    cache.put(key, text.isEmpty() ? QStringLiteral("0fffff") : text);
    return colour;
}

// ---- coin lists ----

const ConstantCoin* CoinListHelper::findCoin(const QList<ConstantCoin>& coins, const std::optional<QString>& code)
{
    for (const auto& c : coins) {
        if (sameIgnoringCase(c.code, code))
            return &c;
    }
    return nullptr;
}

std::optional<QString> CoinListHelper::findCoinFullname(const QList<ConstantCoin>& coins,
                                                        const std::optional<QString>& code,
                                                        const LookupContext& context)
{
    const ConstantCoin* coin = findCoin(coins, code);
    if (!coin)
        return std::nullopt;
    return ConstantCoinExtension::fullname(*coin, context);
}

// Keeps list order. A coin passes only if it is not fiat and networkList finds at least one usable
// part, so a network field of "" is treated like a missing one.
QList<ConstantCoin> CoinListHelper::nonFiatCoinsWithNetwork(const QList<ConstantCoin>& coins)
{
    QList<ConstantCoin> out;
    for (const auto& c : coins) {
        if (!ConstantCoinExtension::isFiat(&c) && !ConstantCoinExtension::networkList(c).isEmpty())
            out << c;
    }
    return out;
}

namespace {

// Works on its own copy, leaving the caller's order alone. A missing market cap counts as 0, and
// the stable sort keeps coins with equal caps in their given order.
QList<ConstantCoin> sortedByMarketCap(QList<ConstantCoin> coins)
{
    std::stable_sort(coins.begin(), coins.end(), [](const ConstantCoin& a, const ConstantCoin& b) {
        return a.marketCap.value_or(0.0) > b.marketCap.value_or(0.0);
    });
    return coins;
}

// Case matters here, as QString::startsWith is case-sensitive by default, so the search text has
// to be in the case of the stored field. An empty search matches any field that is set.
bool startsWith(const std::optional<QString>& field, const QString& search)
{
    return field && field->startsWith(search);
}

bool contains(const std::optional<QString>& field, const QString& search)
{
    return field && searchContains(*field, search);
}

} // namespace

QList<ConstantCoin> CoinListHelper::marketCapSortedNonFiats(const QList<ConstantCoin>& coins)
{
    QList<ConstantCoin> nonFiat;
    for (const auto& c : coins) {
        if (!ConstantCoinExtension::isFiat(&c))
            nonFiat << c;
    }
    return sortedByMarketCap(std::move(nonFiat));
}

// Runs seven tests from strongest to weakest, each over the whole list, so the strength of the
// match outranks list position. With "weth" before "eth", the search "eth" returns "eth": it
// passes the first test, a code prefix, while "weth" would match only in the fifth, code contains.
// The result is a copy, so it does not depend on the list's lifetime.
std::optional<ConstantCoin> CoinListHelper::findAnyContainsCoin(const QList<ConstantCoin>& coins, const QString& search,
                                                                bool needPair, const QList<ConstantPair>& pairs,
                                                                const LookupContext& context)
{
    // The coins that some pair trades, gathered once per search rather than once per tested coin.
    QSet<QString> traded;
    // Both sides of each pair go in, in lower case to match the lookup in hasPair. The set stays
    // empty when needPair is false, as hasPair then accepts every coin without reading it.
    if (needPair) {
        for (const auto& p : pairs) {
            if (p.pairBase)
                traded.insert(p.pairBase->toLower());
            if (p.pair2)
                traded.insert(p.pair2->toLower());
        }
    }
    const auto hasPair = [&](const ConstantCoin& c) {
        return !needPair || (c.code && traded.contains(c.code->toLower()));
    };
    // Shown names are looked up once, not once per pass.
    std::vector<std::optional<QString>> names;
    // Entry i holds the name of coins[i]; the passes below index both by the same i, so neither
    // may be filtered or reordered alone.
    names.reserve(static_cast<size_t>(coins.size()));
    for (const auto& c : coins)
        names.push_back(ConstantCoinExtension::fullname(c, context));

    using Test = bool (*)(const ConstantCoin&, const std::optional<QString>&, const QString&);
    // The order of this array is the ranking: code, symbol, shown name and display name by prefix,
    // then code, symbol and either name by content. The lambdas must stay without captures to
    // convert to the plain function pointer type Test.
    const Test passes[] = {
        [](const ConstantCoin& c, const std::optional<QString>&, const QString& s) { return startsWith(c.code, s); },
        [](const ConstantCoin& c, const std::optional<QString>&, const QString& s) { return startsWith(c.symbol, s); },
        [](const ConstantCoin&, const std::optional<QString>& n, const QString& s) { return startsWith(n, s); },
        [](const ConstantCoin& c, const std::optional<QString>&, const QString& s) {
            return startsWith(c.displayName, s);
        },
        [](const ConstantCoin& c, const std::optional<QString>&, const QString& s) { return contains(c.code, s); },
        [](const ConstantCoin& c, const std::optional<QString>&, const QString& s) { return contains(c.symbol, s); },
        [](const ConstantCoin& c, const std::optional<QString>& n, const QString& s) {
            return contains(n, s) || contains(c.displayName, s);
        },
    };
    for (const Test test : passes) {
        for (qsizetype i = 0; i < coins.size(); ++i) {
            // The pair check comes last, so a coin that matches the text but is not traded is
            // passed over and the same pass goes on to the next coin.
            if (test(coins[i], names[static_cast<size_t>(i)], search) && hasPair(coins[i]))
                return coins[i];
        }
    }
    return std::nullopt;
}

// Sorting first makes the larger market cap win within a pass. It does not override the passes: a
// small coin whose code starts with the search still beats a large one that only contains it.
std::optional<ConstantCoin> CoinListHelper::findAnySortedByMarketCap(const QList<ConstantCoin>& coins,
                                                                     const QString& search, bool needPair,
                                                                     const QList<ConstantPair>& pairs,
                                                                     const LookupContext& context)
{
    return findAnyContainsCoin(sortedByMarketCap(coins), search, needPair, pairs, context);
}

// ---- pairs ----

int PairHelper::priceDigit(const ConstantPair& pair)
{
    // Eight digits is the fallback when the pair states no price increment; sizeDigit uses the
    // same fallback for sizes.
    return pair.incrementPrice ? digitNum(pair.incrementPrice) : 8;
}

int PairHelper::sizeDigit(const ConstantPair& pair)
{
    return pair.incrementSize ? digitNum(pair.incrementSize) : 8;
}

namespace ConstantPairListExtensions {

namespace {

// Shared scan behind the single-pair finders. It returns the address of an element of the caller's
// list, so do not pass a temporary list and keep the result.
template <class Pred> const ConstantPair* first(const Pairs& pairs, Pred pred)
{
    for (const auto& p : pairs) {
        if (pred(p))
            return &p;
    }
    return nullptr;
}

template <class Pred> Pairs all(const Pairs& pairs, Pred pred)
{
    Pairs out;
    for (const auto& p : pairs) {
        if (pred(p))
            out << p;
    }
    return out;
}

} // namespace

const ConstantPair* findPair(const Pairs& pairs, const std::optional<QString>& code)
{
    return first(pairs, [&](const ConstantPair& p) { return sameIgnoringCase(p.code, code); });
}

const ConstantPair* findById(const Pairs& pairs, const std::optional<qint64>& id)
{
    return first(pairs, [&](const ConstantPair& p) { return p.id == id; });
}

// Matches the coin on either side of a pair. Both sides are tested pair by pair, so an earlier
// pair with the coin second wins over a later one with it first, unlike the quick-trade
// firstMatch.
const ConstantPair* findByCoinCode(const Pairs& pairs, const std::optional<QString>& code)
{
    return first(pairs, [&](const ConstantPair& p) {
        return sameIgnoringCase(p.pairBase, code) || sameIgnoringCase(p.pair2, code);
    });
}

const ConstantPair* findByFirstCoinCode(const Pairs& pairs, const std::optional<QString>& code)
{
    return first(pairs, [&](const ConstantPair& p) { return sameIgnoringCase(p.pairBase, code); });
}

Pairs findListByFirstCoinCode(const Pairs& pairs, const std::optional<QString>& code)
{
    return all(pairs, [&](const ConstantPair& p) { return sameIgnoringCase(p.pairBase, code); });
}

// The order of the two coins does not matter: a pair with BTC as base and USDT as second coin is
// found for (BTC, USDT) and (USDT, BTC) alike.
const ConstantPair* findFromCoins(const Pairs& pairs, const ConstantCoin& a, const ConstantCoin& b)
{
    return first(pairs, [&](const ConstantPair& p) {
        return (sameIgnoringCase(p.pairBase, a.code) && sameIgnoringCase(p.pair2, b.code)) ||
               (sameIgnoringCase(p.pairBase, b.code) && sameIgnoringCase(p.pair2, a.code));
    });
}

// The code here is that of the pair, not of a coin; the pair must also have the context's native
// currency as its second coin, or it is passed over.
const ConstantPair* findNativeBasedSymbol(const Pairs& pairs, const std::optional<QString>& code,
                                          const LookupContext& context)
{
    return first(pairs, [&](const ConstantPair& p) {
        return sameIgnoringCase(p.code, code) && sameIgnoringCase(p.pair2, context.nativeCurrency);
    });
}

// Here the code is that of the second coin, and the first side must be the context's base coin.
Pairs findQvxBasedList(const Pairs& pairs, const std::optional<QString>& code, const LookupContext& context)
{
    return all(pairs, [&](const ConstantPair& p) {
        return sameIgnoringCase(p.pair2, code) && sameIgnoringCase(p.pairBase, context.baseCoin);
    });
}

// Returns every pair, reordered and not cut to three. With eth pinned and changes of btc 2 and xrp
// 5, the descending order is eth, xrp, btc. The direction flag affects only the unpinned part.
Pairs sortPairsTop3(const Pairs& pairs, const QStringList& pinned, const QList<TickerPair>& tickers,
                    bool sortDescending)
{
    QHash<QString, qsizetype> pinnedAt;
    // A code pinned twice keeps its first position. Pinned codes are compared exactly, case
    // included, while tickers are matched in upper case.
    for (qsizetype i = 0; i < pinned.size(); ++i)
        if (!pinnedAt.contains(pinned[i]))
            pinnedAt.insert(pinned[i], i);
    QHash<QString, double> change;
    change.reserve(tickers.size());
    for (const auto& t : tickers) {
        if (!t.pair)
            continue;
        const QString key = t.pair->toUpper();
        // The first ticker of a pair wins, as it would in a front-to-back scan.
        if (!change.contains(key))
            change.insert(key, t.changePercent());
    }

    // Sort key of one pair. Sorting these small keys and copying the records once at the end
    // avoids moving whole pairs around during the sort.
    struct Key
    {
        qsizetype pinnedIndex; // -1 when not pinned
        double change;
        qsizetype row;
    };
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(pairs.size()));
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const auto& p = pairs[i];
        const qsizetype at = p.code ? pinnedAt.value(*p.code, -1) : -1;
        // Pinned pairs never have their change compared, so 0 stands in. An unpinned pair without
        // a ticker also counts as 0, which puts it between the risers and the fallers.
        const double c = at >= 0 ? 0.0 : change.value(p.code ? p.code->toUpper() : QString(), 0.0);
        keys.push_back(Key{at, c, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [sortDescending](const Key& a, const Key& b) {
        const bool ap = a.pinnedIndex >= 0;
        const bool bp = b.pinnedIndex >= 0;
        // When just one of the two is pinned, that one goes first. Equal keys make the comparison
        // false both ways, as the sort requires, and keep their input order because it is stable.
        if (ap != bp)
            return ap;
        if (ap)
            return a.pinnedIndex < b.pinnedIndex;
        return sortDescending ? a.change > b.change : a.change < b.change;
    });
    Pairs out;
    out.reserve(pairs.size());
    for (const auto& k : keys)
        out << pairs[k.row];
    return out;
}

} // namespace ConstantPairListExtensions

// ---- quick trade ----

AssetInfoType QuickItemExtensions::findType(const QuickTradeItem* item, const ConstantCoin* coin)
{
    // The entry's own type decides if it is recognised; a missing or unknown text falls through to
    // the coin's type, and then to Orderbook. Either pointer may be null.
    if (const auto t = assetInfoTypeFromText(item ? item->type : std::nullopt))
        return *t;
    if (const auto t = assetInfoTypeFromText(coin ? coin->type : std::nullopt))
        return *t;
    return AssetInfoType::Orderbook;
}

namespace {

bool hasCoin(const std::optional<QString>& symbol, const QString& code, bool firstSide)
{
    if (!symbol)
        return false;
    return (firstSide ? firstCoin(*symbol) : secondCoin(*symbol)).compare(code, Qt::CaseInsensitive) == 0;
}

// Two full scans, so a match on the first side anywhere beats one on the second side. For "usdt",
// an entry of btc and usdt loses to a later entry of usdt and dai.
template <class Item> const Item* firstMatch(const QList<Item>& items, const QString& code)
{
    for (const auto& i : items) {
        if (hasCoin(i.symbol, code, true))
            return &i;
    }
    for (const auto& i : items) {
        if (hasCoin(i.symbol, code, false))
            return &i;
    }
    return nullptr;
}

// Accepts the two coins in either order within one scan, so list position alone decides between an
// entry and its reverse.
template <class Item> const Item* pairMatch(const QList<Item>& items, const QString& a, const QString& b)
{
    for (const auto& i : items) {
        if ((hasCoin(i.symbol, a, true) && hasCoin(i.symbol, b, false)) ||
            (hasCoin(i.symbol, a, false) && hasCoin(i.symbol, b, true)))
            return &i;
    }
    return nullptr;
}

} // namespace

const QuickTradeItem* QuickTradeItemExtension::findFirstMatch(const QList<QuickTradeItem>& items, const QString& code)
{
    return firstMatch(items, code);
}

// Keeps list order and does not put first-side matches ahead as findFirstMatch does, so its first
// element may differ from that function's result. An entry is added once even if both sides match.
QList<QuickTradeItem> QuickTradeItemExtension::findAllMatch(const QList<QuickTradeItem>& items, const QString& code)
{
    QList<QuickTradeItem> out;
    for (const auto& i : items) {
        if (hasCoin(i.symbol, code, true) || hasCoin(i.symbol, code, false))
            out << i;
    }
    return out;
}

const QuickTradeItem* QuickTradeItemExtension::findPair(const QList<QuickTradeItem>& items, const QString& a,
                                                        const QString& b)
{
    return pairMatch(items, a, b);
}

const NetworkQuickTradeItem* NetworkQuickTradeItemExtension::findFirstMatch(const QList<NetworkQuickTradeItem>& items,
                                                                            const QString& code)
{
    return firstMatch(items, code);
}

const NetworkQuickTradeItem* NetworkQuickTradeItemExtension::findPair(const QList<NetworkQuickTradeItem>& items,
                                                                      const QString& a, const QString& b)
{
    return pairMatch(items, a, b);
}

// ---- limits ----

TransactionLimitListExt::Limits TransactionLimitListExt::tierLimits(const Limits& limits, const Tier& tier)
{
    Limits out;
    for (const auto& l : limits) {
        if (sameIgnoringCase(l.type, QLatin1String("withdrawal")) && l.tier && l.tier == tier.id)
            out << l;
    }
    return out;
}

// Limits of the tier that are set for a particular currency, not the shared "default" one. The
// type is not tested here, so limits other than withdrawals are included.
TransactionLimitListExt::Limits TransactionLimitListExt::independents(const Limits& limits, const Tier& tier)
{
    Limits out;
    for (const auto& l : limits) {
        if (!sameIgnoringCase(l.limitCurrency, QLatin1String("default")) && l.tier && l.tier == tier.id)
            out << l;
    }
    return out;
}

// The tier's shared withdrawal limit, marked by the currency "default". If several fit, the first
// in the list is returned; null means the tier has none.
const ConstantTransactionLimit* TransactionLimitListExt::collectiveLimit(const Limits& limits, const Tier& tier)
{
    for (const auto& l : limits) {
        if (sameIgnoringCase(l.type, QLatin1String("withdrawal")) &&
            sameIgnoringCase(l.limitCurrency, QLatin1String("default")) && l.tier && l.tier == tier.id)
            return &l;
    }
    return nullptr;
}

} // namespace mirvex
