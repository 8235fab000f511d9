/*
 * Converts wallet messages and deposit addresses between JSON and records, and works out coin
 * values and dust from the balances. In JSON the balances form one flat object with keys such as
 * "btc_balance" and "btc_available"; reading gathers them into one entry per coin code, and
 * writing spreads them out again. Messages are compared through an index grouped by coin, which
 * leaves the order of entries out of account. The look-ups return pointers into the caller's
 * lists, so those lists must stay unchanged while a result is in use.
 */
#include "features/home/model/balance_records.h"

#include "core/base/clock.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/record_support.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

namespace mirvex {

using namespace records;

namespace {

QString keyText(const json::string& key)
{
    return fromJsonString(key);
}

double amountOf(const json::value& value)
{
    return BaseModel::getWithDefault<double>(value, 0.0);
}

double times(double a, double b)
{
    const auto x = Decimal::fromDouble(a);
    const auto y = Decimal::fromDouble(b);
    // The product is taken in decimal arithmetic to avoid binary rounding in the multiplication;
    // if either factor has no decimal form, the result is 0.
    return (x && y) ? (*x * *y).toDouble() : 0.0;
}

// The first entry for a coin wins. The result 0 stands for a missing list, an unlisted coin and a
// listed price of 0 alike.
double priceOf(const std::optional<PriceList>& prices, const QString& coin)
{
    if (!prices)
        return 0.0;
    for (const auto& p : *prices) {
        if (p.coin.compare(coin, Qt::CaseInsensitive) == 0)
            return p.price;
    }
    return 0.0;
}

} // namespace

// Built from the balance object's entries; its own JSON form is the one it writes.
const FieldTable<WalletData>& WalletData::fields()
{
    using T = WalletData;
    static const FieldTable<T> table{
        field(0, "coin_name", &T::coin),
        field(2, "coin_available", &T::available),
        field(1, "coin_balance", &T::balance),
    };
    return table;
}

WalletData WalletData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object WalletData::toJson() const
{
    return fields().toJson(*this);
}

QList<WalletData> walletDataFromBalanceObject(const json::object& object)
{
    // One pass over the keys: the first value of each key (compared ignoring case), and the coin codes in the order
    // they first appear. A scan of every key per coin grew with the square of the coins held.
    QHash<QString, const json::value*> firstByKey;
    firstByKey.reserve(static_cast<qsizetype>(object.size()));
    QList<QString> codes;
    QSet<QString> seenCodes;
    for (const auto& kv : object) {
        const QString key = keyText(kv.key());
        const QString folded = key.toCaseFolded();
        // The map holds pointers to values inside the object, so the object must not change while
        // the map is in use.
        if (!firstByKey.contains(folded))
            firstByKey.insert(folded, &kv.value());
        // The code is the text before the first underscore, so "btc_available" gives "btc".
        // Whatever follows is not checked: "x_y" alone adds a coin "x" with both amounts 0.
        const qsizetype at = key.indexOf(QLatin1Char('_'));
        if (at < 0)
            continue;
        const QString code = key.left(at);
        // Codes are compared exactly here, while amounts are looked up ignoring case. Given
        // "btc_balance" and "BTC_available", the result has an entry for "btc" and one for "BTC",
        // both with the same two amounts.
        if (!seenCodes.contains(code)) {
            seenCodes.insert(code);
            codes << code;
        }
    }
    const auto amountAt = [&firstByKey](const QString& key) {
        // An absent key gives a null pointer, so a coin with only a balance key gets 0 as its
        // available amount.
        const json::value* value = firstByKey.value(key.toCaseFolded());
        return value ? amountOf(*value) : 0.0;
    };
    QList<WalletData> out;
    out.reserve(codes.size());
    for (const QString& code : codes)
        out << WalletData{code, amountAt(code + QStringLiteral("_balance")),
                          amountAt(code + QStringLiteral("_available"))};
    return out;
}

json::object walletDataToBalanceObject(const QList<WalletData>& entries)
{
    json::object o;
    for (const auto& e : entries) {
        // The byte arrays need names of their own because the string views below only point at
        // their data; the object copies the key when it inserts it.
        const QByteArray available = (e.coin + QStringLiteral("_available")).toUtf8();
        const QByteArray total = (e.coin + QStringLiteral("_balance")).toUtf8();
        // Assignment overwrites, so if a coin occurs twice in the list, its last entry is the one
        // written.
        o[std::string_view(available.constData(), static_cast<size_t>(available.size()))] = e.available;
        o[std::string_view(total.constData(), static_cast<size_t>(total.size()))] = e.balance;
    }
    return o;
}

namespace {

// Entries grouped by coin code, so a look-up compares only the few entries of one coin: a wallet message carries
// every coin held, and a list scan per entry grew with the square of the coins.
class WalletDataIndex
{
public:
    [[nodiscard]] bool contains(const WalletData& e) const
    {
        // Only entries with the same spelling of the coin are compared, so equality of WalletData
        // must not hold across two spellings.
        const auto it = m_byCoin.constFind(e.coin);
        if (it == m_byCoin.cend())
            return false;
        return std::any_of(it->cbegin(), it->cend(), [&e](const WalletData* held) { return *held == e; });
    }
    // Stores the address of the entry, not a copy: the entries have to outlive the index and must
    // not be moved by a change to their list.
    void insert(const WalletData& e) { m_byCoin[e.coin].append(&e); }

private:
    QHash<QString, QVarLengthArray<const WalletData*, 1>> m_byCoin;
};

// The index points into the list passed in, so a temporary list must not be given here.
WalletDataIndex indexOf(const QList<WalletData>& entries)
{
    WalletDataIndex index;
    for (const auto& e : entries)
        index.insert(e);
    return index;
}

} // namespace

QList<WalletData> distinctWalletData(const QList<WalletData>& entries)
{
    QList<WalletData> out;
    out.reserve(entries.size());
    WalletDataIndex seen;
    for (const auto& e : entries) {
        if (!seen.contains(e)) {
            // The index refers to the input list and not to the output, so growing the output
            // cannot invalidate it. The first of several equal entries is kept, in input order.
            seen.insert(e);
            out << e;
        }
    }
    return out;
}

const FieldTable<WalletResponse>& WalletResponse::fields()
{
    using T = WalletResponse;
    static const FieldTable<T> table{
        field(0, "topic", &T::topic),
        field(1, "action", &T::action),
        field(2, "user_id", &T::userId),
        list(3, "data", &T::entries)
            .from([](const json::value& v) {
                // Data that is not an object is read as an empty list, not as an error.
                return v.is_object() ? walletDataFromBalanceObject(v.as_object()) : QList<WalletData>();
            })
            .to([](const QList<WalletData>& v) { return json::value(walletDataToBalanceObject(v)); }),
        field(4, "time", &T::time),
        field(5, "storedDate", &T::storedDate),
    };
    return table;
}

WalletResponse WalletResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object WalletResponse::toJson() const
{
    return fields().toJson(*this);
}

bool WalletResponse::operator==(const WalletResponse& other) const
{
    // storedDate takes no part in the comparison, so two messages that differ only there are
    // equal.
    if (topic != other.topic || action != other.action || userId != other.userId || time != other.time)
        return false;
    const WalletDataIndex otherIndex = indexOf(other.entries);
    const WalletDataIndex thisIndex = indexOf(entries);
    const auto inOther = [&otherIndex](const WalletData& e) { return otherIndex.contains(e); };
    const auto inThis = [&thisIndex](const WalletData& e) { return thisIndex.contains(e); };
    // Both directions are needed: [A] is contained in [A, B], but B is missing from [A], so they
    // differ. Repeats do not count, so [A, A, B] equals [B, A].
    return std::all_of(entries.cbegin(), entries.cend(), inOther) &&
           std::all_of(other.entries.cbegin(), other.entries.cend(), inThis);
}

WalletResponse WalletResponse::copyWith(const QList<WalletData>& newEntries) const
{
    WalletResponse r = *this;
    // Duplicates are dropped here, so the copy can hold fewer entries than were passed in; the
    // other fields are carried over.
    r.entries = distinctWalletData(newEntries);
    return r;
}

// Written back in the base model's text forms (the flag as "true" or "false"); a missing creation time is now.
const FieldTable<WalletCurrencyData>& WalletCurrencyData::fields()
{
    using T = WalletCurrencyData;
    static const FieldTable<T> table{
        field(0, "currency", &T::currency),
        field(1, "address", &T::address),
        field(2, "network", &T::network),
        field(3, "standard", &T::standard),
        field(4, "is_valid", &T::isValid).to([](const bool& v) {
            return BaseModel::primitiveToJson(std::optional<bool>(v));
        }),
        field(5, "created_at", &T::createdAt)
            .from([](const json::value& v) {
                const auto at = BaseModel::getByType<QDateTime>(v);
                // The fallback is the time of parsing, so reading the same record twice without a
                // usable date can give two different times.
                return at ? at : std::optional<QDateTime>(Clock::now());
            })
            .to(&primitiveDate),
    };
    return table;
}

WalletCurrencyData WalletCurrencyData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object WalletCurrencyData::toJson() const
{
    return fields().toJson(*this);
}

QPair<QString, QString> WalletCurrencyData::addressAndTag(const std::optional<QString>& coin,
                                                          const std::optional<QString>& network,
                                                          const std::optional<QString>& address,
                                                          const QList<ConstantCoin>& catalogue)
{
    const QString text = address.value_or(QString());
    const ConstantCoin* found = CoinListHelper::findCoin(catalogue, coin);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The text is split at the first colon only, so "abc:12:3" gives "abc" and "12:3". For a coin
    // and network that are not special, a colon stays part of the address and the tag is empty.
    if (ConstantCoinExtension::isSpecial(found, network) && colon >= 0)
        return {text.left(colon), text.mid(colon + 1)};
    return {text, QString()};
}

const WalletData* WalletListHelpers::findByCoin(const QList<WalletData>& entries, const std::optional<QString>& code)
{
    if (!code)
        return nullptr;
    for (const auto& e : entries) {
        if (e.coin.compare(*code, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

double WalletDataHelpers::findLocalValue(const WalletData& entry, const std::optional<PriceList>& prices)
{
    if (!prices)
        return 0.0;
    // A balance of 2 at price 1.5 gives 3. An unpriced coin gives 0, which is why dustList checks
    // the price before it looks at the value.
    return times(entry.balance, priceOf(prices, entry.coin));
}

QList<WalletData> WalletListHelpers::dustList(const QList<WalletData>& entries, const std::optional<PriceList>& prices,
                                              const std::optional<QString>& baseCoin)
{
    if (!prices)
        return {};
    QList<QPair<double, WalletData>> small;
    for (const auto& e : entries) {
        if (e.balance == 0.0)
            continue;
        if (baseCoin && e.coin.compare(*baseCoin, Qt::CaseInsensitive) == 0)
            continue;
        // A coin the price list does not value is of unknown worth, not worth nothing: it is never dust.
        if (!(priceOf(prices, e.coin) > 0.0))
            continue;
        const double value = WalletDataHelpers::findLocalValue(e, prices);
        // The limit is inclusive and in the unit of the price list: 0.5 coins at price 2 are worth
        // 1.0 and count as dust, at price 2.2 they are worth 1.1 and do not.
        if (value <= 1.0)
            small.append({value, e});
    }
    // Most valuable first; the stable sort keeps coins of equal value in the order of the input.
    std::stable_sort(small.begin(), small.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<WalletData> out;
    out.reserve(small.size());
    for (const auto& s : small)
        out << s.second;
    return out;
}

PriceList WalletListHelpers::prices(QList<WalletData>& entries, const std::optional<PriceList>& prices)
{
    // This reorders the caller's own list. The order is by amount held, not by worth, and the
    // result follows it.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WalletData& a, const WalletData& b) { return a.balance > b.balance; });
    PriceList out;
    for (const auto& e : entries) {
        if (e.balance <= 0.0)
            continue;
        // The figure stored with each coin is the worth of the whole holding, not the unit price:
        // a balance of 2 at price 100 gives 200. Coins without a price come out as 0 and are left
        // out.
        const double value = times(e.balance, priceOf(prices, e.coin));
        if (value > 0.0)
            out << CoinPrice{e.coin.toUpper(), value};
    }
    return out;
}

const WalletCurrencyData* WalletCurrencyDataHelpers::findByCoinAndNetwork(const QList<WalletCurrencyData>& addresses,
                                                                          const std::optional<QString>& coin,
                                                                          const std::optional<QString>& network)
{
    // An empty network is refused like a missing one, so it cannot match an address stored with an
    // empty network.
    if (!coin || !network || network->isEmpty())
        return nullptr;
    for (const auto& a : addresses) {
        if (sameIgnoringCase(a.currency, coin) && sameIgnoringCase(a.network, network))
            return &a;
    }
    return nullptr;
}

} // namespace mirvex
