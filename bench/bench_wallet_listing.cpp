// The wallet page's two list computations against floors measured in the same run:
// - the asset list rebuilt for 100, 500 and 2,000 catalogue coins with half of them held and priced (the list
//   model's whole rebuild: order, hide-zero, search, row diff), against copying the balances and sorting them by
//   value;
// - the balance chart laid out from 10,000 snapshots (one point per day, axes and labels), against one pass that
//   sums the snapshots' totals.
#include "features/wallet/model/performance_chart_data.h"
#include "features/wallet/view_model/wallet_asset_list_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>

using namespace mirvex;

namespace {

AssetListInputs assetInputs(int coins, int round)
{
    AssetListInputs in;
    QList<SinglePriceResponse> prices;
    for (int i = 0; i < coins; ++i) {
        const QString code = QStringLiteral("c%1").arg(i);
        ConstantCoin coin;
        coin.code = code;
        coin.fullnameField = QStringLiteral("Coin %1").arg(i);
        coin.allowDeposit = true;
        coin.allowWithdrawal = true;
        in.coins << coin;
        if (i % 2 == 0) {
            // Each round moves a few balances, as a stream message does.
            const double amount = 10.0 + i + ((i + round) % 7 == 0 ? 0.25 * round : 0.0);
            in.balances << WalletData{code, amount, amount - 1};
            prices << SinglePriceResponse{code, 1.5 + i % 37};
        }
    }
    in.prices = prices;
    in.pinnedAssets = {QStringLiteral("c4"), QStringLiteral("c2")};
    return in;
}

void BM_AssetListFloor(benchmark::State& state)
{
    const AssetListInputs in = assetInputs(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        QList<WalletData> copy = in.balances;
        std::sort(copy.begin(), copy.end(),
                  [](const WalletData& a, const WalletData& b) { return a.balance > b.balance; });
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_AssetListRebuild(benchmark::State& state)
{
    const int coins = static_cast<int>(state.range(0));
    std::vector<AssetListInputs> rounds;
    for (int r = 0; r < 16; ++r)
        rounds.push_back(assetInputs(coins, r));
    WalletAssetListModel model;
    model.setInputs(rounds.back());
    size_t r = 0;
    for (auto _ : state) {
        model.setInputs(rounds[r++ % rounds.size()]);
        benchmark::DoNotOptimize(model.count());
    }
    if (model.count() != coins)
        state.SkipWithError("the list lost rows");
}

QList<BalanceHistoryData> snapshots(int n)
{
    // Newest first, 6 an hour: 10,000 cover about 69 days.
    QList<BalanceHistoryData> out;
    const QDateTime newest = QDateTime(QDate(2026, 12, 1), QTime(12, 0));
    for (int i = 0; i < n; ++i) {
        BalanceHistoryData s;
        s.total = 1000.0 + (i % 97) * 3.125;
        s.createdAt = newest.addSecs(-600LL * i);
        out << s;
    }
    return out;
}

void BM_BalancePointsFloor(benchmark::State& state)
{
    const QList<BalanceHistoryData> all = snapshots(10000);
    for (auto _ : state) {
        double sum = 0;
        for (const BalanceHistoryData& s : all)
            sum += s.total.value_or(0);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_BalancePoints(benchmark::State& state)
{
    const QList<BalanceHistoryData> all = snapshots(10000);
    for (auto _ : state) {
        const PerformanceChartData chart = PerformanceChartData::build(all, false, 300, 40);
        benchmark::DoNotOptimize(chart.points.size());
    }
}

} // namespace

BENCHMARK(BM_AssetListFloor)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssetListRebuild)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalancePointsFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalancePoints)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
