// The candles of every market for the summary, as their answer arrives, and the lookup of one pair's candles.
#include "fuzz_support.h"

#include "features/summary/model/chart_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    // The summary provides its adapters before the store registers them, as its feature registration does.
    static const bool adapters = [] {
        provideChartStoreAdapters();
        fuzz::registerStoreAdapters();
        return true;
    }();
    (void)adapters;
    fuzz::readRecord<GetChartsResponse>(data, size);
    const auto result = fuzz::readAnswer<GetChartsResponse>(data, size);
    if (!result.data())
        return 0;
    const GetChartsResponse& charts = *result.data();
    for (const PairChartList& chart : charts.pairCharts) {
        (void)ConstantHelpers::pairCode(chart.pairName);
        const qsizetype row = charts.index.rowOf(chart.pairName);
        fuzz::check(row >= 0 && row < charts.pairCharts.size(), "every pair is in the index");
        fuzz::check(ChartListExtensions::extractPairInfo(charts.pairCharts, chart.pairName).has_value(),
                    "the walk finds every pair");
        // Pair codes are ASCII; beyond it lower-casing and case folding part ways (final sigma), so the index and
        // the walk may pick different entries of names that fold alike.
        bool ascii = true;
        for (QChar c : chart.pairName)
            ascii = ascii && c.unicode() < 0x80;
        if (!ascii)
            continue;
        qsizetype first = 0;
        while (charts.pairCharts.at(first).pairName.compare(chart.pairName, Qt::CaseInsensitive) != 0)
            ++first;
        fuzz::check(first == row, "the index gives the first entry of a name, as the walk does");
    }
    return 0;
}
