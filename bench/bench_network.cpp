// One request round trip to the simulated exchange through the whole client chain, and the decoding of a large
// catalogue-shaped answer by the answer transformer (which moves it to a worker).
#include "../tools/sim_exchange/large_catalogue.h"
#include "bench_exchange.h"

#include "core/base/base_model.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/env/env.h"
#include "core/managers/network/custom_background_transformer.h"
#include "core/managers/network/network_manager.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

using namespace mirvex;

namespace {

// Answers each connectivity question at once with a fixed ethernet link, and its coroutines finish
// without suspending, so the round trip includes no real connectivity check.
class AlwaysConnected : public IConnectivityManager
{
public:
    QCoro::Task<bool> hasConnection() override { co_return true; }
    QCoro::Task<QList<ConnectivityResultType>> getConnectivityResult() override
    {
        co_return QList<ConnectivityResultType>{ConnectivityResultType::ethernet};
    }
    bool cachedHasConnection() const override { return true; }
    QList<ConnectivityResultType> lastKinds() const override { return {ConnectivityResultType::ethernet}; }
    bool hasPublished() const override { return true; }
    void dispose() override {}
};

// Bridges a coroutine to a blocking caller. The result is stored before the loop is told to quit,
// so a caller woken by the quit finds it filled. Both pointers refer to locals of wait, which must
// outlive this coroutine.
template <class T> QCoro::Task<void> runInto(QCoro::Task<T> task, std::optional<T>* out, QEventLoop* loop)
{
    *out = co_await std::move(task);
    loop->quit();
}

// Runs the event loop until the task has ended.
template <class T> T wait(QCoro::Task<T> task)
{
    // Empty means not finished yet, which also spares T from needing a default constructor.
    std::optional<T> out;
    QEventLoop loop;
    auto runner = runInto<T>(std::move(task), &out, &loop);
    // A task that never suspends has already filled the result and called quit on a loop that was
    // not running. That quit has no effect, so entering exec now would block for good.
    if (!out)
        loop.exec();
    return std::move(*out);
}

// The exchange's certificate comes from this build unless the caller names one.
bool startExchange(BenchExchange& exchange)
{
    const QString build = benchBuildDir();
    if (qEnvironmentVariableIsEmpty("MIRVEX_EXTRA_CA_FILE"))
        qputenv("MIRVEX_EXTRA_CA_FILE", (build + QStringLiteral("/certs/ca.pem")).toUtf8());
    return exchange.start(build);
}

void BM_RequestRoundTrip(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count. The
    // statics keep one exchange for all the calls, and a failed start is remembered, not tried
    // again.
    static BenchExchange exchange;
    static bool started = startExchange(exchange);
    if (!started) {
        state.SkipWithError("sim_exchange did not start");
        return;
    }
    // The port is known only once the exchange has started, so the address is loaded here, ahead
    // of the network manager and its first request.
    Env::instance().loadFromText(QStringLiteral("PROD_BASE=127.0.0.1:%1/api\n").arg(exchange.port));
    NetworkManager network(nullptr, std::make_shared<AlwaysConnected>());
    SendOptions options;
    options.requireAuth = false;
    for (auto _ : state) {
        ResponseModel<AnyModel> r =
            wait(network.send(QStringLiteral("/health"), MethodTypes::get, AnyModel{}, options));
        // An error answer ends the run, so failed requests don't pass as fast round trips.
        if (r.error()) {
            state.SkipWithError(r.error()->message().toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_DecodeLargeCatalogue(benchmark::State& state)
{
    // Built once outside the loop, so generating and serializing the catalogue stay out of the
    // timing.
    const QByteArray body = QByteArray::fromStdString(boost::json::serialize(sim::largeCatalogue()));
    CustomBackgroundTransformer transformer;
    for (auto _ : state) {
        DecodedBody decoded =
            wait(transformer.transformResponse(body, QStringLiteral("application/json; charset=utf-8"), true));
        benchmark::DoNotOptimize(decoded);
    }
    // Total bytes give a throughput beside the time: 10 iterations over a 2,000,000-byte body
    // count as 20,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * body.size());
}
BENCHMARK(BM_DecodeLargeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object comes first because the event loops run in wait depend on it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
