/*
 * Converts a "/charts" answer, one object with a key per pair, into typed records and back, and
 * looks up a pair's candles by name. Each record's field table drives both its fromJson and its
 * toJson. The pairs sit under keys not known beforehand, so chartsOf and putCharts convert the
 * whole object instead of a named field. GetChartsResponse::fromJson also builds the index; a
 * response filled by other means needs its own call to rebuild before rowOf can find anything.
 */
#include "features/summary/model/chart_records.h"

#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"

namespace mirvex {

using namespace records;

const FieldTable<PairGraphInfo>& PairGraphInfo::fields()
{
    using T = PairGraphInfo;
    // Built once, on the first call, and shared afterwards. C++ makes this initialisation
    // thread-safe, which matters because charts are decoded on worker threads.
    static const FieldTable<T> table{
        field(0, "time", &T::time),     field(1, "close", &T::close), field(2, "high", &T::high),
        field(3, "low", &T::low),       field(4, "open", &T::open),   field(5, "volume", &T::volume),
        field(6, "symbol", &T::symbol),
    };
    return table;
}

PairGraphInfo PairGraphInfo::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object PairGraphInfo::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<PairChartList>& PairChartList::fields()
{
    using T = PairChartList;
    // These keys serve a PairChartList converted on its own. Within a whole answer the pair name
    // is itself the key, so chartsOf and putCharts go round this table.
    static const FieldTable<T> table{
        list(0, "ada-pair_graph_info", &T::candles),
        field(1, "pair_name", &T::pairName).required(),
    };
    return table;
}

PairChartList PairChartList::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object PairChartList::toJson() const
{
    return fields().toJson(*this);
}

void PairChartIndex::rebuild(const QList<PairChartList>& charts)
{
    // Rows are positions in the given list, so the index has to be rebuilt whenever that list is
    // reordered or replaced.
    m_rows.clear();
    m_rows.reserve(charts.size());
    for (qsizetype i = 0; i < charts.size(); ++i) {
        const QString key = charts[i].pairName.toLower();
        // With "BTC-USDT" at row 0 and "btc-usdt" at row 3 the key keeps row 0, the same entry
        // that extractPairInfo finds by walking the list.
        if (!m_rows.contains(key))
            m_rows.insert(key, i);
    }
}

qsizetype PairChartIndex::rowOf(const QString& code) const
{
    // The default is -1 because 0 is a valid row.
    return m_rows.value(code.toLower(), -1);
}

namespace {

// One pair's candles; an element that is no object is left out rather than losing the whole answer.
QList<PairGraphInfo> candlesOf(const json::value& value)
{
    QList<PairGraphInfo> out;
    if (!value.is_array())
        return out;
    const json::array& items = value.get_array();
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const json::value& item : items) {
        if (item.is_object())
            out.append(PairGraphInfo::fromJson(item.get_object()));
    }
    return out;
}

// Every key but "storedDate" is a pair; a value that is not a list gives no candles.
QList<PairChartList> chartsOf(const json::object& o)
{
    QList<PairChartList> out;
    out.reserve(static_cast<qsizetype>(o.size()));
    for (const auto& kv : o) {
        // The date shares the object with the pairs and is read by its own table field; without
        // this skip it would become a pair with no candles.
        if (kv.key() == "storedDate")
            continue;
        PairChartList entry;
        entry.pairName = QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        entry.candles = candlesOf(kv.value());
        out.append(std::move(entry));
    }
    return out;
}

void putCharts(const QList<PairChartList>& charts, json::object& o)
{
    for (const PairChartList& c : charts) {
        // The named byte array keeps the bytes alive while the view into them serves as the key.
        // Entries with the same name share one key, so the later candles replace the earlier ones.
        const QByteArray key = c.pairName.toUtf8();
        o[std::string_view(key.constData(), static_cast<size_t>(key.size()))] =
            BaseModel::embeddedListToJson(c.candles);
    }
}

} // namespace

const FieldTable<GetChartsResponse>& GetChartsResponse::fields()
{
    using T = GetChartsResponse;
    static const FieldTable<T> table{
        list(0, {}, &T::pairCharts).fromObject(&chartsOf).toObject(&putCharts),
        field(1, "storedDate", &T::storedDate),
    };
    return table;
}

GetChartsResponse GetChartsResponse::fromJson(const json::object& o)
{
    GetChartsResponse r = fields().fromJson(o);
    // Runs once the list is complete. The index holds row numbers, not pointers, so it stays valid
    // when the response is copied or moved.
    r.index.rebuild(r.pairCharts);
    return r;
}

json::object GetChartsResponse::toJson() const
{
    return fields().toJson(*this);
}

std::optional<QList<PairGraphInfo>> ChartListExtensions::extractPairInfo(const QList<PairChartList>& charts,
                                                                         const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    // A matching pair without candles gives an empty list, which callers can tell from the nothing
    // returned when no name matches.
    for (const PairChartList& c : charts) {
        if (c.pairName.compare(*code, Qt::CaseInsensitive) == 0)
            return c.candles;
    }
    return std::nullopt;
}

QString ConstantHelpers::pairCode(const std::optional<QString>& code)
{
    if (!code || !code->contains(QLatin1Char('-')))
        return QStringLiteral("NOT FOUND");
    QString out = *code;
    // Replaces the first dash alone: "a-b-c" becomes "A/B-C:".
    out.replace(out.indexOf(QLatin1Char('-')), 1, QLatin1Char('/'));
    return out.toUpper() + QLatin1Char(':');
}

void provideChartStoreAdapters()
{
    provideRecordAdapter<GetChartsResponse>();
    provideRecordAdapter<PairChartList>();
    provideRecordAdapter<PairGraphInfo>();
}

} // namespace mirvex
