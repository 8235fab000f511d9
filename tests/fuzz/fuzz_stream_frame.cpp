// Every text frame of the account stream, through the stream view model's handler.
#include "fuzz_support.h"

#include "core/base/clock.h"
#include "core/managers/log/i_log_manager.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/model/orderbook_response.h"

#include <memory>

namespace {

using namespace mirvex;

// A home screen on show with a pair picked, so every topic's path that updates the screens runs.
class ShownHome : public IStreamHomeHost
{
public:
    bool isMounted() const override { return true; }
    bool showsPairScreen() const override { return true; }
    std::optional<QString> selectedPairCode() const override { return QStringLiteral("btc-usdt"); }
    bool isPairSelected() const override { return true; }
    std::optional<Settings> userSettings() const override { return std::nullopt; }
    void updateTickerPair(const QString&, const std::optional<double>&, const std::optional<double>&) override {}
};

// Listeners that read what they are handed the way the trading screen does.
class ReadingListeners : public IStreamListeners
{
public:
    void setOrderbookResponse(const json::object& message) override
    {
        (void)OrderbookResponse::fromJson(message).isPartial();
    }
    void setOrders(const std::optional<QList<OrderResponseData>>&) override {}
    void setTrades(const std::optional<QList<UsertradeData>>&) override {}
    void setBalances(const QList<WalletData>&) override {}
    bool openOrdersShowSelectedPair() const override { return true; }
    void animateOpenOrderInsert(int) override {}
    void animateOpenOrderRemoval(int, const OrderResponseData&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApp();
    fuzz::registerStoreAdapters();
    static std::shared_ptr<CatalogueStore> catalogue = [] {
        auto store = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        ConstantPair pair;
        pair.code = QStringLiteral("btc-usdt");
        pair.pairBase = QStringLiteral("btc");
        pair.pair2 = QStringLiteral("usdt");
        constants.pairs = {pair};
        store->setConstants(constants);
        return store;
    }();
    // The open-orders animation waits between rows; with 0 ms waits one turn of the event loop ends them.
    Clock::setIntervalScale(0.001);
    {
        HomeStreamViewModel vm(HomeStreamViewModel::Dependencies{std::make_shared<ShownHome>(),
                                                                 std::make_shared<ReadingListeners>(), nullptr,
                                                                 catalogue, nullptr, QStringLiteral("usdt")});
        // Frames are separated by new lines, so one input can build state and then change it.
        for (const QString& frame : fuzz::text(data, size).split(QLatin1Char('\n')))
            vm.handleFrame(frame);
        (void)vm.openOrderCount();
        (void)vm.noOfSymbols(QStringLiteral("btc"));
        (void)vm.pairTradeData(QStringLiteral("btc-usdt"));
        (void)vm.coinPrice(QStringLiteral("btc"));
    }
    // Waits still pending resume once and find the view model gone, as after a sign-out mid-animation.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return 0;
}
