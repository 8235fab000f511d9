// A quick trade's priced quote and the mini charts beside it, as their answers arrive.
#include "fuzz_support.h"

#include "features/home/model/constant_records.h"
#include "features/quick_trade/model/quick_trade_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::readRecord<QuickTradeResponse>(data, size);
    // The charts write themselves as a list of [code, points] pairs for the log, a form no answer has: read only.
    const auto result = fuzz::readAnswer<QuickTradeChartResponse>(data, size);
    if (!result.data())
        return 0;
    const QList<ChartEntry>& entries = result.data()->data;
    for (const ChartEntry& entry : entries) {
        const QList<ChartDataDetails> points = result.data()->getCoinDetails(entry.first);
        const QList<ChartDataDetails> compressed = ChartDataDetailsListExt::compressedList(points);
        fuzz::check(compressed.size() <= 24 && compressed.size() <= points.size(), "a compressed chart is short");
        fuzz::check(points.isEmpty() == compressed.isEmpty(), "a chart with points keeps some");
        fuzz::check(ChartDataDetailsListExt::priceList(points).size() == points.size(), "one price per point");
        (void)ChartDataDetailsListExt::quickChangeBased(points, QuicktradeChangeType::h24);
    }
    for (HighlightType type : {HighlightType::gainers, HighlightType::losers, HighlightType::newAssets})
        fuzz::check(ChartDataListExt::highlightedList(entries, type, {}).size() <= entries.size(),
                    "a highlight list picks among the charts");
    return 0;
}
