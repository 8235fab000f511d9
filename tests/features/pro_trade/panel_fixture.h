/*
 * Builds ready-made input for trading panel tests: one pair, order books, trades, a theme, and
 * view models resting on stores and fakes. The same pair code and ticker go to the stores and to
 * the trading view model, so their lookups agree. PanelTheme plugs its provider into the
 * process-wide Theme singleton and has to stay alive while the theme is read. PanelFixture does
 * its work in the constructor: stores first, then the view models over them, then pair and
 * balances.
 */
#pragma once

#include "memory_settings.h"
#include "trading_fakes.h"

#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "features/home/model/stream_records.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/order_entry_ports.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "product/theme/theme.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>

namespace mirvex::test {

inline ConstantPair panelPair()
{
    ConstantPair p;
    p.id = 1;
    p.code = QStringLiteral("btc-usdt");
    p.name = QStringLiteral("btc-usdt");
    p.pairBase = QStringLiteral("btc");
    p.pair2 = QStringLiteral("usdt");
    p.incrementPrice = 0.01;
    p.incrementSize = 0.001;
    p.minSize = 0.001;
    p.maxSize = 50;
    p.minPrice = 0.01;
    p.maxPrice = 1000000;
    return p;
}

// Levels as the stream hands them on: asks ascending, bids descending.
inline OrderbookResponse panelBook(const QList<std::pair<double, double>>& asks,
                                   const QList<std::pair<double, double>>& bids)
{
    // Levels are appended as given, without sorting, so the caller has to pass both sides best
    // price first.
    OrderbookResponse r;
    r.action = QStringLiteral("partial");
    r.symbol = QStringLiteral("btc-usdt");
    for (const auto& [p, a] : asks)
        r.data.asks.append(SingleOrderData{p, a, OrderDataTypes::ask, {}, {}, {}, {}});
    for (const auto& [p, a] : bids)
        r.data.bids.append(SingleOrderData{p, a, OrderDataTypes::bid, {}, {}, {}, {}});
    return r;
}

// `count` levels a side around 64,250, one cent apart.
inline OrderbookResponse deepBook(int count)
{
    QList<std::pair<double, double>> asks;
    QList<std::pair<double, double>> bids;
    // Neighbouring levels lie 0.37 apart, and amounts cycle through seven sizes for asks and five
    // for bids. deepBook(2) gives asks 64250.5 with 0.125 and 64250.87 with 0.25, and bids 64249.5
    // with 0.1 and 64249.13 with 0.2. A count of 0 gives an empty book.
    for (int i = 0; i < count; ++i) {
        asks.append({64250.5 + i * 0.37, 0.125 * (1 + i % 7)});
        bids.append({64249.5 - i * 0.37, 0.1 * (1 + i % 5)});
    }
    return panelBook(asks, bids);
}

inline TradeData trade(double price, double size, const std::optional<QString>& side, int second)
{
    // TradeData takes the size before the price, the reverse of this function's parameters. The
    // fixed UTC date keeps results independent of clock and time zone; `second` must lie in 0 to
    // 59 for a valid QTime.
    return TradeData{size, price, side, QDateTime(QDate(2026, 12, 15), QTime(7, 30, second), Qt::UTC)};
}

// The built-in palettes of an empty kit behind the QML Theme singleton.
class PanelTheme
{
public:
    PanelTheme() : m_settings(std::make_shared<MemorySettings>()), m_provider(m_settings)
    {
        // The theme is set before attaching, so the singleton is handed a provider that already
        // has its palettes.
        m_provider.setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        Theme::instance()->attach(&m_provider);
    }
    // The body runs before the members are destroyed, so the singleton drops its pointer while the
    // provider still exists. With two instances alive, the first to go would detach the other
    // one's provider as well.
    ~PanelTheme() { Theme::instance()->attach(nullptr); }
    PanelTheme(const PanelTheme&) = delete;
    PanelTheme& operator=(const PanelTheme&) = delete;
    // "dark" or "white".
    void use(const QString& name) { m_provider.setTheme(std::nullopt, name); }

private:
    // Has to stay declared before m_provider, which is constructed from it.
    std::shared_ptr<MemorySettings> m_settings;
    ThemeProvider m_provider;
};

// Records the dialogs the order entry opens.
class FakeOrderEntryDialogs : public IOrderEntryDialogs
{
public:
    int checks = 0;
    QCoro::Task<> marketOrder(std::shared_ptr<IOrderScreen>) override
    {
        // A QCoro::Task starts running at the call, so the count is up even before the caller
        // awaits it.
        ++checks;
        co_return;
    }
    QCoro::Task<bool> orderFilled(OrderResponseData) override { co_return true; }
};

// A trading view model on BTC-USDT at close 64,250 with balances of 1,000 USDT and 2 BTC, and the home view model
// of a signed-in user.
struct PanelFixture
{
    std::shared_ptr<FakeProTradeService> service = std::make_shared<FakeProTradeService>();
    std::shared_ptr<TradingStateStore> state = std::make_shared<TradingStateStore>();
    std::shared_ptr<FakeCues> cues = std::make_shared<FakeCues>();
    std::shared_ptr<AccountStore> account = std::make_shared<AccountStore>();
    std::shared_ptr<CatalogueStore> catalogue = std::make_shared<CatalogueStore>();
    std::unique_ptr<HomeViewModel> home;
    std::unique_ptr<ProTradeViewModel> vm;

    PanelFixture()
    {
        TickerPair ticker;
        ticker.pair = QStringLiteral("btc-usdt");
        ticker.close = 64250;
        ticker.open = 62000;
        ticker.volume = 1234.5;
        state->setTickers({ticker});
        GetConstantsResponse constants;
        ConstantCoin btc;
        btc.code = QStringLiteral("btc");
        btc.fullnameField = QStringLiteral("Bitcoin");
        ConstantCoin usdt;
        usdt.code = QStringLiteral("usdt");
        usdt.fullnameField = QStringLiteral("Tether");
        constants.coins = {btc, usdt};
        constants.pairs = {panelPair()};
        catalogue->setConstants(constants);
        GetTickersResponse tickers;
        tickers.tickers = {ticker};
        catalogue->setTickers(tickers);
        home = std::make_unique<HomeViewModel>(account, catalogue);
        // The fakes are shared with the view model, so a test can set their answers and read the
        // recorded calls through the fixture's own pointers.
        vm = std::make_unique<ProTradeViewModel>(
            Tier{}, ProTradeViewModel::Dependencies{service, state, cues, nullptr, std::make_shared<MemorySettings>(),
                                                    QStringLiteral("USDT")});
        vm->initView();
        vm->setPairs(panelPair(), ticker);
        vm->updateWalletData({WalletData{QStringLiteral("usdt"), 1000, 1000}, WalletData{QStringLiteral("btc"), 2, 2}});
    }
};

} // namespace mirvex::test
