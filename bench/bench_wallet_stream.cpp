// One "wallet" message with 500 coins held, applied as the app does it (the stream's live state, then the wallet
// view model's update from the home and stream view models), against the bare JSON parse of the same frame in the
// same run (p50 and p99 per message). Consecutive frames differ, so every update stores and notifies.
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_registration.h"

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

constexpr int kCoins = 500;

std::string walletFrame(int n)
{
    json::object data;
    for (int i = 0; i < kCoins; ++i) {
        // Appended, not "c" + to_string: GCC 12's optimiser warns falsely on the latter.
        std::string coin = "c";
        coin += std::to_string(i);
        const double total = 1000.125 + i + 0.001 * ((n + i) % 13);
        data[coin + "_balance"] = total;
        data[coin + "_available"] = total - 0.5;
    }
    return json::serialize(
        json::object{{"topic", "wallet"}, {"action", "partial"}, {"user_id", 1}, {"data", data}, {"time", n}});
}

std::vector<QString> frames()
{
    std::vector<QString> out;
    for (int i = 0; i < 64; ++i)
        out.push_back(QString::fromStdString(walletFrame(i)));
    return out;
}

void BM_WalletRawParse(benchmark::State& state)
{
    const std::vector<QString> all = frames();
    timedPerMessage(state, all, parseFrame);
}

void BM_WalletMessageApplied(benchmark::State& state)
{
    auto catalogue = std::make_shared<CatalogueStore>();
    auto account = std::make_shared<AccountStore>();
    HomeViewModel home(account, catalogue);
    HomeStreamViewModel stream({nullptr, nullptr, nullptr, catalogue, nullptr, QStringLiteral("usdt")});
    WalletViewModel::Dependencies deps;
    deps.catalogue = catalogue;
    WalletViewModel wallet(GetUserResponse{}, std::move(deps));
    const std::vector<QString> all = frames();
    stream.handleFrame(all.back());
    updateWalletFromHome(home, stream, wallet);
    timedPerMessage(state, all, [&](const QString& frame) {
        stream.handleFrame(frame);
        updateWalletFromHome(home, stream, wallet);
    });
    if (wallet.walletList().size() != kCoins)
        state.SkipWithError("the wallet did not take the balances");
}

} // namespace

BENCHMARK(BM_WalletRawParse)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalletMessageApplied)->Iterations(300)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
