#include "features/home/model/ticker_records.h"

#include "features/home/model/record_support.h"

#include <QDebug>

namespace mirvex {

using namespace records;

TickerPair TickerPair::fromJson(const json::object& o)
{
    TickerPair t;
    t.pair = readText(o, "pair");
    t.open = read<double>(o, "open");
    t.close = read<double>(o, "close");
    t.high = read<double>(o, "high");
    t.low = read<double>(o, "low");
    t.last = read<double>(o, "last");
    t.volume = read<double>(o, "volume");
    return t;
}

json::object TickerPair::toJson() const
{
    json::object o;
    o["pair"] = toJsonValue(pair);
    o["open"] = toJsonValue(open);
    o["close"] = toJsonValue(close);
    o["high"] = toJsonValue(high);
    o["low"] = toJsonValue(low);
    o["last"] = toJsonValue(last);
    o["volume"] = toJsonValue(volume);
    return o;
}

TickerPair TickerPair::copyWith(std::optional<double> newClose, std::optional<double> newHigh,
                                std::optional<double> newLast, std::optional<double> newLow,
                                std::optional<double> newVolume, std::optional<double> newOpen,
                                std::optional<QString> newPair) const
{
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
    if (!open || *open == 0.0)
        return 0.0;
    const double diff = close.value_or(0.0) - *open;
    if (diff == 0.0)
        return 0.0;
    return diff / *open * 100.0;
}

GetTickersResponse GetTickersResponse::fromJson(const json::object& o)
{
    json::array entries;
    entries.reserve(o.size());
    for (const auto& kv : o) {
        try {
            json::object ticker;
            if (kv.value().is_object())
                ticker = kv.value().as_object();
            ticker["pair"] = kv.key();
            entries.emplace_back(std::move(ticker));
        } catch (const std::exception& e) {
            qDebug() << e.what();
            entries.emplace_back(json::object{});
        }
    }
    GetTickersResponse r;
    r.tickers = BaseModel::embeddedListFromJson(json::value(std::move(entries)), TickerPair{});
    r.storedDate = read<QDateTime>(o, "storedDate");
    return r;
}

json::object GetTickersResponse::toJson() const
{
    json::object o;
    for (const auto& t : tickers) {
        if (!t.pair)
            continue;
        const QByteArray key = t.pair->toUtf8();
        o[std::string_view(key.constData(), static_cast<size_t>(key.size()))] = t.toJson();
    }
    o["storedDate"] = isoDate(storedDate);
    return o;
}

const TickerPair* TickerPairListExts::findByCode(const QList<TickerPair>& tickers, const std::optional<QString>& code)
{
    if (!code)
        return nullptr;
    for (const auto& t : tickers) {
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
        if (!m_rows.contains(key))
            m_rows.insert(key, i);
    }
}

qsizetype TickerIndex::rowOf(const QString& code) const
{
    return m_rows.value(code.toUpper(), -1);
}

} // namespace mirvex
