// One order-book message of the stream and the rows the order-book panel makes of it.
#include "fuzz_support.h"

#include "features/pro_trade/model/orderbook_response.h"
#include "features/pro_trade/utils/pro_trade_helpers.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::registerStoreAdapters();
    // The first byte picks the panel's depth and grouping; the rest is the frame.
    const std::uint8_t options = size > 0 ? data[0] : 0;
    // An empty input fails to parse and comes back as null, so it ends at the object test below.
    const boost::json::value frame = fuzz::parsed(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    if (!frame.is_object())
        return 0;
    const OrderbookResponse book = OrderbookResponse::fromJson(frame.as_object());
    (void)book.isPartial();
    // The book's own JSON is compared, not the frame, so members of the frame that the reader does
    // not keep are no mismatch.
    fuzz::check(OrderbookResponse::fromJson(book.toJson()).toJson() == book.toJson(),
                "a book's JSON reads back the same");
    static constexpr int multipliers[] = {1, 10, 100, 1000};
    // The options byte is used several times over: 0xC5 (197) gives depth 5, an increment of 10^-8
    // as 197 % 9 = 8, and multiplier 10 as 197 % 4 = 1.
    const std::optional<int> depth = (options & 0x40) ? std::optional<int>(options & 0x3f) : std::nullopt;
    const std::optional<double> increment =
        (options & 0x80) ? std::optional<double>(std::pow(10.0, -(options % 9))) : std::nullopt;
    const OrderbookRows rows = ProTradeHelpers::filteredList(
        book.data.asks, book.data.bids, depth, ProTradeHelpers::groupingStep(multipliers[options % 4], increment));
    // With no depth given, the check expects at most 10 rows a side, so this number must follow
    // the default in filteredList. A depth of 0 must leave both sides empty.
    const int kept = depth.value_or(10);
    fuzz::check(kept < 0 || (rows.asks.size() <= std::max(kept, 0) && rows.bids.size() <= std::max(kept, 0)),
                "no side keeps more rows than the depth");
    (void)ProTradeHelpers::totalBidAskSize(book.data.bids);
    return 0;
}
