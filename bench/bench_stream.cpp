// One stream message applied to the live state, against the bare JSON parse of the same frame in the same run:
// a public trade insert with 1,000 pairs loaded (p50 and p99 per message, the ticker moved through the home view
// model), and a burst of 50 order-book partials of 2 x 500 levels handed on as trading reads them.
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_shell_adapter.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/model/orderbook_response.h"

#include "bench_per_message.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace json = boost::json;
using namespace mirvex;

namespace {

// Sets both the size of the catalogue and the wrap of tradeFrame's symbols, so no frame names a
// pair the catalogue lacks.
constexpr int kPairs = 1000;

// Makes pairs c0-usdt to c(pairs-1)-usdt, each with a ticker under the same code. The codes must
// keep the spelling tradeFrame gives its symbols, or the inserts would name unknown pairs.
std::shared_ptr<CatalogueStore> catalogueOf(int pairs)
{
    auto catalogue = std::make_shared<CatalogueStore>();
    GetConstantsResponse constants;
    GetTickersResponse tickers;
    for (int i = 0; i < pairs; ++i) {
        ConstantPair pair;
        pair.id = i;
        pair.code = QStringLiteral("c%1-usdt").arg(i);
        pair.name = pair.code;
        pair.pairBase = QStringLiteral("c%1").arg(i);
        pair.pair2 = QStringLiteral("usdt");
        constants.pairs << pair;
        TickerPair ticker;
        ticker.pair = pair.code;
        ticker.close = 100 + i;
        ticker.last = 100 + i;
        ticker.volume = 1000;
        tickers.tickers << ticker;
    }
    catalogue->setConstants(constants);
    catalogue->setTickers(tickers);
    return catalogue;
}

// The values follow from n alone, so both trade benchmarks get identical text. Frames 3 and 1003
// both name c3-usdt, as a buy at 64250.53; their sizes differ (0.004 and 0.003), and so do their
// times.
std::string tradeFrame(int n)
{
    json::object trade{{"size", 0.001 * (1 + n % 7)},
                       {"price", 64250.5 + 0.01 * (n % 1000)},
                       {"side", n % 2 ? "buy" : "sell"},
                       {"timestamp", "2026-12-14T21:00:00.000Z"}};
    json::object frame{{"topic", "trade"},
                       {"action", "insert"},
                       {"symbol", std::string("c").append(std::to_string(n % kPairs)).append("-usdt")},
                       {"data", json::array{trade}},
                       {"time", 1765746000 + n}};
    return json::serialize(frame);
}

// Asks climb and bids fall by 0.37 a level from a top spread of 0.02, so both sides run best price
// first: level 1 is 64250.88 against 64250.12.
std::string bookFrame(int levels, int n)
{
    json::array asks;
    json::array bids;
    for (int i = 0; i < levels; ++i) {
        // The multiplier scatters the amounts between 0.00137 and 0.13289: for n = 0, level 0 gets
        // 0.00137 and level 1 gets 63 times that, 0.08631. A different n shifts them, so
        // consecutive books in a burst differ.
        const double amount = 0.00137 * (1 + (i * 7919 + n) % 97);
        asks.push_back(json::array{64250.51 + 0.37 * i, amount});
        bids.push_back(json::array{64250.49 - 0.37 * i, amount});
    }
    json::object frame{
        {"topic", "orderbook"},
        {"action", "partial"},
        {"symbol", "c0-usdt"},
        {"data", json::object{{"bids", bids}, {"asks", asks}, {"timestamp", "2026-12-14T21:00:00.000Z"}}},
        {"time", 1765746000 + n}};
    return json::serialize(frame);
}

// Trading's side of an order-book partial: the snapshot parsed into its levels.
class BookReader : public IStreamListeners
{
public:
    void setOrderbookResponse(const json::object& message) override
    {
        const OrderbookResponse r = OrderbookResponse::fromJson(message);
        // Nothing reads the parsed book, so this keeps the compiler from dropping the work being
        // measured.
        benchmark::DoNotOptimize(r);
    }
    void setOrders(const std::optional<QList<OrderResponseData>>&) override {}
    void setTrades(const std::optional<QList<UsertradeData>>&) override {}
    void setBalances(const QList<WalletData>&) override {}
    [[nodiscard]] bool openOrdersShowSelectedPair() const override { return false; }
    void animateOpenOrderInsert(int) override {}
    void animateOpenOrderRemoval(int, const OrderResponseData&) override {}
};

// Two rounds over the 1,000 pairs, built ahead so that making the JSON stays out of the
// per-message work.
std::vector<QString> tradeFrames()
{
    std::vector<QString> frames;
    for (int i = 0; i < 2000; ++i)
        frames.push_back(QString::fromStdString(tradeFrame(i)));
    return frames;
}

// Floor: the frame's UTF-16 text to UTF-8 and the bare JSON parse, as the handler starts.
void BM_TradeRawParse(benchmark::State& state)
{
    const std::vector<QString> frames = tradeFrames();
    timedPerMessage(state, frames, parseFrame);
}

void BM_TradeInsertApplied(benchmark::State& state)
{
    auto catalogue = catalogueOf(kPairs);
    auto account = std::make_shared<AccountStore>();
    HomeViewModel home(account, catalogue);
    // The adapter gets a plain pointer to home, which it doesn't own. Declaring home before host
    // and vm means it is destroyed after them.
    auto host = std::make_shared<HomeShellAdapter>([&home] { return &home; });
    host->setMounted(true);
    HomeStreamViewModel vm({host, nullptr, nullptr, catalogue, nullptr, QStringLiteral("usdt")});
    // Every pair holds a full list of trades first.
    for (int i = 0; i < kPairs; ++i)
        vm.handleFrame(QString::fromStdString(tradeFrame(i)));
    const std::vector<QString> frames = tradeFrames();
    timedPerMessage(state, frames, [&vm](const QString& frame) { vm.handleFrame(frame); });
}

std::vector<QString> bookFrames()
{
    std::vector<QString> frames;
    for (int i = 0; i < 50; ++i)
        frames.push_back(QString::fromStdString(bookFrame(500, i)));
    return frames;
}

void BM_BookBurstRawParse(benchmark::State& state)
{
    const std::vector<QString> frames = bookFrames();
    // One iteration is the whole burst, so the reported time covers 50 frames and 50,000 levels,
    // not one message.
    for (auto _ : state) {
        for (const QString& frame : frames) {
            // Converted inside the loop so the floor includes the UTF-16 to UTF-8 step. The named
            // array must outlive the parse, because the string view only points into it.
            const QByteArray utf8 = frame.toUtf8();
            json::value v = json::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
            benchmark::DoNotOptimize(v);
        }
    }
}

void BM_BookBurstApplied(benchmark::State& state)
{
    auto listeners = std::make_shared<BookReader>();
    // Only the listeners are supplied, so the partials run with no host or catalogue behind them.
    HomeStreamViewModel vm({nullptr, listeners, nullptr, nullptr, nullptr, QStringLiteral("usdt")});
    const std::vector<QString> frames = bookFrames();
    for (auto _ : state) {
        for (const QString& frame : frames)
            vm.handleFrame(frame);
    }
}

} // namespace

// A fixed count gives both trade benchmarks the same number of messages behind their percentiles;
// the book bursts below leave the count to the library.
BENCHMARK(BM_TradeRawParse)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TradeInsertApplied)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookBurstRawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookBurstApplied)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Stands in for BENCHMARK_MAIN because Qt's event machinery needs an application object, which
    // must live until the last benchmark has run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
