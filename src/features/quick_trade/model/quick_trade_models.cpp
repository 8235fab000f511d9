/*
 * Reads and writes quick-trade answers through static field tables and picks out of them what the
 * mini charts show. The list helpers return new lists and leave their input alone. None of them
 * sorts points or entries, so points have to arrive oldest first and entries from best to worst
 * change. A coin's points can go through findByCoinCode, quickChangeBased, compressedList and
 * priceList in turn, each taking the previous result.
 */
#include "features/quick_trade/model/quick_trade_models.h"

#include "core/base/clock.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"

#include <algorithm>
#include <cmath>

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;
using BaseModel::primitiveToJson;

namespace {

// Answer fields in the base model's text forms.
template <class T, class M> records::FieldSpec<T, M> answerField(std::string_view key, M T::*member)
{
    // M has to be a std::optional: its value_type selects the getByType conversion used for
    // reading.
    return records::field(-1, key, member).from(&BaseModel::getByType<typename M::value_type>).to(&primitiveToJson);
}

} // namespace

const records::FieldTable<QuickTradeResponse>& QuickTradeResponse::fields()
{
    using Q = QuickTradeResponse;
    // Built on the first call and shared from then on. fromJson and toJson both go through this
    // table, so a key added here is read and written alike.
    static const records::FieldTable<QuickTradeResponse> table({
        answerField("spending_currency", &Q::spendingCurrency),
        answerField("spending_amount", &Q::spendingAmount),
        answerField("receiving_amount", &Q::receivingAmount),
        answerField("receiving_currency", &Q::receivingCurrency),
        answerField("token", &Q::token),
        answerField("expiry", &Q::expiry),
        answerField("type", &Q::type),
    });
    return table;
}

QuickTradeResponse QuickTradeResponse::fromJson(const json::object& object)
{
    QuickTradeResponse r = fields().fromJson(object);
    const QDateTime now = Clock::now();
    // An expiry already past is also moved to 30 s ahead, while one exactly 2 s ahead is kept and
    // a missing one stays missing. With now at 12:00:00, 12:00:01 becomes 12:00:30.
    if (r.expiry && *r.expiry < now.addSecs(2))
        r.expiry = now.addSecs(30);
    return r;
}

json::object QuickTradeResponse::toJson() const
{
    return fields().toJson(*this);
}

const records::FieldTable<ChartDataDetails>& ChartDataDetails::fields()
{
    using C = ChartDataDetails;
    static const records::FieldTable<ChartDataDetails> table({
        answerField("symbol", &C::symbol),
        answerField("time", &C::time),
        answerField("price", &C::price),
        answerField("quote", &C::quote),
    });
    return table;
}

ChartDataDetails ChartDataDetails::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object ChartDataDetails::toJson() const
{
    return fields().toJson(*this);
}

QuickTradeChartResponse QuickTradeChartResponse::fromJson(const json::object& object)
{
    QuickTradeChartResponse r;
    for (const auto& kv : object)
        r.data.append({QString::fromStdString(std::string(kv.key())),
                       BaseModel::embeddedListFromJson(kv.value(), ChartDataDetails{})});
    return r;
}

json::object QuickTradeChartResponse::toJson() const
{
    json::array entries;
    for (const ChartEntry& e : data)
        entries.push_back(json::array{json::string(e.first.toStdString()), BaseModel::embeddedListToJson(e.second)});
    return json::object{{"data", std::move(entries)}};
}

QList<ChartDataDetails> QuickTradeChartResponse::getCoinDetails(const QString& code) const
{
    return ChartDataListExt::findByCoinCode(data, code);
}

namespace QuicktradeChangeTypes {
QString name(QuicktradeChangeType type)
{
    // Every value other than h24 takes the d7 text, here and in the functions below, so a further
    // period needs its own branch in each.
    return type == QuicktradeChangeType::h24 ? QStringLiteral("QuicktradeChangeType.h24")
                                             : QStringLiteral("QuicktradeChangeType.d7");
}
QString changeText(QuicktradeChangeType type)
{
    return type == QuicktradeChangeType::h24 ? QStringLiteral("SUMMARY_CHANGE_24H")
                                             : QStringLiteral("SUMMARY_CHANGE_7D");
}
QString highText(QuicktradeChangeType type)
{
    return type == QuicktradeChangeType::h24 ? QStringLiteral("QUICK_TRADE_COMPONENT_HIGH_24H")
                                             : QStringLiteral("QUICK_TRADE_COMPONENT_HIGH_7D");
}
QString lowText(QuicktradeChangeType type)
{
    return type == QuicktradeChangeType::h24 ? QStringLiteral("QUICK_TRADE_COMPONENT_LOW_24H")
                                             : QStringLiteral("QUICK_TRADE_COMPONENT_LOW_7D");
}
QString periodText(QuicktradeChangeType type)
{
    return type == QuicktradeChangeType::h24 ? QStringLiteral("SUMMARY_1D") : QStringLiteral("SUMMARY_7D");
}
} // namespace QuicktradeChangeTypes

namespace ChartDataListExt {

QList<ChartDataDetails> findByCoinCode(const QList<ChartEntry>& entries, const QString& code)
{
    // The first match wins, ignoring case. An unknown code gives an empty list, the same answer as
    // a known coin without points.
    for (const ChartEntry& e : entries) {
        if (e.first.compare(code, Qt::CaseInsensitive) == 0)
            return e.second;
    }
    return {};
}

namespace {

QList<ChartEntry> sortedByCreationDate(const QList<ChartEntry>& entries, const QList<ConstantCoin>& coins)
{
    const QDateTime now = Clock::now();
    QList<ConstantCoin> fresh;
    for (const ConstantCoin& c : coins) {
        if (!ConstantCoinExtension::isFiat(&c))
            fresh.append(c);
    }
    // A coin without a creation date counts as created now and so sorts ahead of past ones; equal
    // dates keep catalogue order. The single captured now keeps the comparison consistent
    // throughout the sort.
    std::stable_sort(fresh.begin(), fresh.end(), [&now](const ConstantCoin& a, const ConstantCoin& b) {
        return a.createdAt.value_or(now) > b.createdAt.value_or(now);
    });
    if (fresh.size() >= 4)
        fresh = fresh.mid(0, 3);
    QList<ChartEntry> out;
    for (const ConstantCoin& c : fresh) {
        const QString code = c.code.value_or(QString());
        const auto it = std::find_if(entries.begin(), entries.end(), [&code](const ChartEntry& e) {
            return e.first.compare(code, Qt::CaseInsensitive) == 0;
        });
        // A coin missing from entries still takes its place, under its own code and with no
        // points.
        out.append(it != entries.end() ? *it : ChartEntry{code, {}});
    }
    return out;
}

} // namespace

QList<ChartEntry> highlightedList(const QList<ChartEntry>& entries, HighlightType type,
                                  const QList<ConstantCoin>& coins)
{
    // With fewer than four entries, every highlight type gives the same untouched list. For A, B,
    // C, D, E the gainers are A, B, C and the losers E, D, C.
    if (entries.size() < 4)
        return entries;
    switch (type) {
    case HighlightType::gainers:
        return entries.mid(0, 3);
    case HighlightType::losers: {
        QList<ChartEntry> out = entries.mid(entries.size() - 3);
        std::reverse(out.begin(), out.end());
        return out;
    }
    case HighlightType::newAssets:
        return sortedByCreationDate(entries, coins);
    }
    return entries;
}

} // namespace ChartDataListExt

namespace ChartDataDetailsListExt {

QList<ChartDataDetails> quickChangeBased(const QList<ChartDataDetails>& points, QuicktradeChangeType type)
{
    const QDateTime now = Clock::now().toUTC();
    const QDateTime cutoff = type == QuicktradeChangeType::h24 ? now.addSecs(-24 * 3600) : now.addDays(-7);
    // The scan stops at the first point newer than the cutoff and keeps everything from there on,
    // which is right only for points in ascending time. A point exactly at the cutoff does not
    // start the range, nor does one without a time.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const auto& t = points.at(i).time;
        if (t && t->toUTC() > cutoff)
            return points.mid(i);
    }
    return points;
}

QList<ChartDataDetails> compressedList(const QList<ChartDataDetails>& points)
{
    const qsizetype n = points.size();
    if (n <= 24)
        return points;
    QList<ChartDataDetails> out;
    out.reserve(24);
    // 48 points give a step of 2 and the indices 0, 2, up to 46; 36 points give 1.5, where halves
    // round up: 0, 2, 3, 5, up to 35. The first point is always kept, the last not necessarily.
    const double step = static_cast<double>(n) / 24.0;
    for (int i = 0; i < 24; ++i) {
        const auto index = static_cast<qsizetype>(std::round(i * step));
        out.append(points.at(std::min(index, n - 1)));
    }
    return out;
}

QList<double> priceList(const QList<ChartDataDetails>& points)
{
    QList<double> out;
    out.reserve(points.size());
    // A missing price becomes 0 so that the result keeps one value per point.
    for (const ChartDataDetails& p : points)
        out.append(p.price.value_or(0));
    return out;
}

} // namespace ChartDataDetailsListExt

namespace QuickTradeChartResponseListExt {

std::optional<QuickTradeChartResponse> findByPairBase(const QList<QPair<QString, QuickTradeChartResponse>>& cache,
                                                      const std::optional<QString>& code)
{
    // No code and no match both give nullopt, so a cached but empty answer can be told from one
    // that is not cached.
    if (!code)
        return std::nullopt;
    for (const auto& entry : cache) {
        if (entry.first.compare(*code, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

} // namespace QuickTradeChartResponseListExt

} // namespace mirvex
