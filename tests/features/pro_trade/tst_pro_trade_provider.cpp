/*
 * Checks how updateProTradeFromHome carries the selected pair, its ticker and the wallet balances
 * into the pro-trade view model. The fixture fills a catalogue with two pairs, of which just one
 * has a ticker, and builds both the home and the stream view model on it. The test changes the
 * home selection or the stream data, calls the update by hand, and then looks at what the
 * pro-trade view model holds.
 */
#include "core/managers/log/log_test_fixtures.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/pro_trade_registration.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

// The pro-trade view model as the provider list feeds it from the home and stream view models.
class TestProTradeProvider : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TestBase::init();
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        constants.pairs = {pair(1, QStringLiteral("btc-usdt")), pair(2, QStringLiteral("eth-btc"))};
        m_catalogue->setConstants(constants);
        GetTickersResponse tickers;
        TickerPair eth;
        // The ticker is keyed ETH-BTC while the pair's code is eth-btc, so the two meet only if
        // case is ignored. btc-usdt gets no ticker at all.
        eth.pair = QStringLiteral("ETH-BTC");
        eth.last = 0.05;
        tickers.tickers = {eth};
        m_catalogue->setTickers(tickers);
        m_home = std::make_unique<HomeViewModel>(std::make_shared<AccountStore>(), m_catalogue);
        m_log = std::make_shared<test::RecordingLogManager>();
        m_stream = std::make_unique<HomeStreamViewModel>(
            HomeStreamViewModel::Dependencies{nullptr, nullptr, nullptr, m_catalogue, m_log, QStringLiteral("usdt")});
        m_proTrade = std::make_unique<ProTradeViewModel>(m_home->selectedTier(), ProTradeViewModel::Dependencies{});
    }
    void cleanup()
    {
        // The view models go in the reverse order of their construction, before the base class
        // cleans up. The catalogue and the log stay until the next init replaces them.
        m_proTrade.reset();
        m_stream.reset();
        m_home.reset();
        TestBase::cleanup();
    }

    // The selected pair reaches the view model with its ticker (codes compared without case); a pair without a
    // ticker, or no selected pair, leaves the pair alone while balances still arrive.
    void pairTickerAndBalances()
    {
        // The one coin in the wallet message, given as btc_balance and btc_available, becomes the
        // single wallet row checked below.
        m_stream->saveStreamData(
            json::parse(R"({"topic":"wallet","action":"partial","data":{"btc_balance":1,"btc_available":0.5}})")
                .as_object());

        updateProTradeFromHome(*m_home, *m_stream, *m_proTrade);
        QCOMPARE(m_proTrade->walletData().size(), 1);
        QCOMPARE(m_proTrade->walletData().at(0).coin, QStringLiteral("btc"));
        QVERIFY(!m_proTrade->selectedPair().id); // no pair selected

        m_home->selectPair(1);
        updateProTradeFromHome(*m_home, *m_stream, *m_proTrade);
        QVERIFY(!m_proTrade->selectedPair().id); // btc-usdt has no ticker

        // eth-btc has a ticker, so the id 2 and the last price of 0.05 arrive in the same update.
        m_home->selectPair(2);
        updateProTradeFromHome(*m_home, *m_stream, *m_proTrade);
        QCOMPARE(m_proTrade->selectedPair().id, std::optional<qint64>(2));
        QCOMPARE(m_proTrade->selectedTicker().last, std::optional<double>(0.05));
    }

private:
    static ConstantPair pair(qint64 id, const QString& code)
    {
        ConstantPair p;
        p.id = id;
        p.code = code;
        p.pairBase = code.section(QLatin1Char('-'), 0, 0);
        p.pair2 = code.section(QLatin1Char('-'), 1, 1);
        return p;
    }

    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<test::RecordingLogManager> m_log;
    std::unique_ptr<HomeViewModel> m_home;
    std::unique_ptr<HomeStreamViewModel> m_stream;
    std::unique_ptr<ProTradeViewModel> m_proTrade;
};

MIRVEX_TEST(TestProTradeProvider)
#include "tst_pro_trade_provider.moc"
