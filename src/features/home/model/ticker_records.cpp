/*
 * Reads a set of market tickers from a JSON object keyed by pair code, writes it back in the same
 * shape, and offers lookups and small calculations on the result. On reading, each key is moved
 * into its ticker's record; on writing, it becomes the key again. A ticker can be found by a
 * linear search or through TickerIndex, which must be rebuilt after the list changes.
 */
#include "features/home/model/ticker_records.h"

#include "features/home/model/record_support.h"

#include <QDebug>

namespace mirvex {

using namespace records;

const FieldTable<TickerPair>& TickerPair::fields()
{
    using T = TickerPair;
    static const FieldTable<T> table{
        field(0, "pair", &T::pair),     field(1, "open", &T::open), field(2, "close", &T::close),
        field(3, "high", &T::high),     field(4, "low", &T::low),   field(5, "last", &T::last),
        field(6, "volume", &T::volume),
    };
    return table;
}

TickerPair TickerPair::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object TickerPair::toJson() const
{
    return fields().toJson(*this);
}

TickerPair TickerPair::copyWith(std::optional<double> newClose, std::optional<double> newHigh,
                                std::optional<double> newLast, std::optional<double> newLow,
                                std::optional<double> newVolume, std::optional<double> newOpen,
                                std::optional<QString> newPair) const
{
    // Only pair and open fall back on this record. The other five figures are taken from the
    // arguments as they are, so an empty argument leaves that field empty in the copy.
    TickerPair t;
    t.pair = newPair ? std::move(newPair) : pair;
    t.open = newOpen ? newOpen : open;
    t.close = newClose;
    t.high = newHigh;
    t.low = newLow;
    t.last = newLast;
    t.volume = newVolume;
    return t;
}

double TickerPair::changePercent() const
{
    // Without this check a zero open would be a divisor below.
    if (!open || *open == 0.0)
        return 0.0;
    const double diff = close.value_or(0.0) - *open;
    if (diff == 0.0)
        return 0.0;
    // An open of 200 and a close of 210 give 10 / 200 * 100 = 5.
    return diff / *open * 100.0;
}

namespace {

// Every entry of the answer is one pair's ticker under its code (the code goes into the record).
QList<TickerPair> tickersOf(const json::object& o)
{
    json::array entries;
    entries.reserve(o.size());
    for (const auto& kv : o) {
        try {
            json::object ticker;
            // A value that is not an object leaves the ticker empty, so its record starts from the
            // pair code alone.
            if (kv.value().is_object())
                ticker = kv.value().as_object();
            // Replaces a "pair" that the ticker may already carry; the outer key decides.
            ticker["pair"] = kv.key();
            entries.emplace_back(std::move(ticker));
        } catch (const std::exception& e) {
            qDebug() << e.what();
            // An empty object takes the failed entry's place, so one bad entry does not end the
            // loop.
            entries.emplace_back(json::object{});
        }
    }
    return BaseModel::embeddedListFromJson(json::value(std::move(entries)), TickerPair{});
}

void putTickers(const QList<TickerPair>& tickers, json::object& o)
{
    for (const auto& t : tickers) {
        // Without a pair there is no key to write under, so the ticker is left out. Of two tickers
        // with the same pair, the later one overwrites the earlier.
        if (!t.pair)
            continue;
        // The string_view below points into this array, so it must stay a named local until the
        // assignment is done.
        const QByteArray key = t.pair->toUtf8();
        o[std::string_view(key.constData(), static_cast<size_t>(key.size()))] = t.toJson();
    }
}

} // namespace

const FieldTable<GetTickersResponse>& GetTickersResponse::fields()
{
    using T = GetTickersResponse;
    static const FieldTable<T> table{
        list(0, {}, &T::tickers).fromObject(&tickersOf).toObject(&putTickers),
        field(1, "storedDate", &T::storedDate),
    };
    return table;
}

GetTickersResponse GetTickersResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object GetTickersResponse::toJson() const
{
    return fields().toJson(*this);
}

const TickerPair* TickerPairListExts::findByCode(const QList<TickerPair>& tickers, const std::optional<QString>& code)
{
    if (!code)
        return nullptr;
    for (const auto& t : tickers) {
        // The result points into the caller's list, so it must not be used after that list is
        // changed or destroyed. The first match wins.
        if (sameIgnoringCase(t.pair, code))
            return &t;
    }
    return nullptr;
}

std::optional<QString> TickerPairExts::firstCoin(const TickerPair& ticker)
{
    if (!ticker.pair)
        return std::nullopt;
    const qsizetype at = ticker.pair->indexOf(QLatin1Char('-'));
    // "btc-usdt" has its dash at 3 and gives "btc"; a code without a dash is returned whole.
    return at < 0 ? *ticker.pair : ticker.pair->left(at);
}

void TickerIndex::rebuild(const QList<TickerPair>& tickers)
{
    m_rows.clear();
    m_rows.reserve(tickers.size());
    for (qsizetype i = 0; i < tickers.size(); ++i) {
        if (!tickers[i].pair)
            continue;
        const QString key = tickers[i].pair->toUpper();
        // The first of several equal codes keeps its row, as in findByCode. Rows are positions in
        // the full list, including tickers without a pair: btc-usdt, none, BTC-USDT, eth-usdt
        // gives BTC-USDT row 0 and ETH-USDT row 3.
        if (!m_rows.contains(key))
            m_rows.insert(key, i);
    }
}

qsizetype TickerIndex::rowOf(const QString& code) const
{
    // Must fold case exactly as rebuild does, or stored keys would not be found. An unknown code
    // gives -1, so check before using the row.
    return m_rows.value(code.toUpper(), -1);
}

} // namespace mirvex
