/*
 * Fetches the catalogue, tickers, tiers and user through NetworkManager from a simulated exchange
 * and checks the records read from the answers. The simulator session starts once for the class;
 * each test then begins a fresh session on its own store directory and ends it afterwards. For the
 * catalogue and tickers, the expected codes come from a second, direct request to the simulator,
 * so the records are compared with the raw JSON rather than with a fixed list. Public endpoints
 * are called without authentication, the user endpoint with a stored token.
 */
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "sim_test_session.h"
#include "test_base.h"

#include "test_registry.h"
#include <QTest>

#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/storage_keys.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"
#include "features/home/model/tier_records.h"
#include "features/home/model/user_record.h"

using namespace mirvex;
using namespace mirvex::test;

namespace {

// For endpoints that answer without a token. With the error dialog off, a failure shows up only in
// the result that the test checks.
SendOptions publicCall()
{
    SendOptions options;
    options.requireAuth = false;
    options.showErrorDialog = false;
    return options;
}

} // namespace

// The exchange's catalogue, tickers, tiers and user over real TLS, read into the records.
class TestHomeDataFetch : public TestBase
{
    Q_OBJECT
private:
    SimTestSession m_s;
    std::shared_ptr<NetworkManager> m_network;

    // Asks the simulator directly, bypassing NetworkManager and the records, and returns the keys
    // in the order in which the parsed object holds them, unsorted. With a member name it reads
    // that nested object, otherwise the whole answer, which must then be an object itself. Paths
    // here need the /api/v2 prefix that the manager's calls leave out.
    QStringList keysOf(const QString& path, const char* member = nullptr)
    {
        const json::value answer = json::parse(m_s.sim.request("GET", path).toStdString());
        const json::object& o = member ? answer.at(member).as_object() : answer.as_object();
        QStringList keys;
        for (const auto& kv : o)
            keys << QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        return keys;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // This slot hides the base class's slot of the same name, so the base setup runs only
        // through this explicit call. The same holds for init and cleanup.
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir()));
        m_network = m_s.network;
    }
    void cleanup()
    {
        // Our reference to the manager goes first, so this class does not keep it alive past the
        // end of the session; the base cleanup comes last, in reverse order of init.
        m_network.reset();
        m_s.end();
        TestBase::cleanup();
    }

    void catalogueKeepsTheAnswersOrder()
    {
        MIRVEX_AWAIT(
            r, m_network->send(QStringLiteral("/constants"), MethodTypes::get, GetConstantsResponse{}, publicCall()));
        QVERIFY(!r->value->error());
        const GetConstantsResponse& c = *r->value->data();
        // The lower bounds matter because the order checks below would also pass for two empty
        // lists.
        QVERIFY(c.coins.size() >= 30);
        QVERIFY(c.pairs.size() >= 40);
        QStringList coinCodes;
        for (const auto& coin : c.coins)
            coinCodes << *coin.code;
        // List equality is by position, so the right codes in another order fail too.
        QCOMPARE(coinCodes, keysOf(QStringLiteral("/api/v2/constants"), "coins"));
        QStringList pairCodes;
        for (const auto& pair : c.pairs)
            pairCodes << *pair.code;
        QCOMPARE(pairCodes, keysOf(QStringLiteral("/api/v2/constants"), "pairs"));
        QVERIFY(!c.quicktrade.isEmpty() && !c.transactionLimits.isEmpty() && !c.networkQuickTrades.isEmpty());
    }

    void tickersAndTiers()
    {
        MIRVEX_AWAIT(
            t, m_network->send(QStringLiteral("/ticker/all"), MethodTypes::get, GetTickersResponse{}, publicCall()));
        QVERIFY(!t->value->error());
        QStringList tickerCodes;
        for (const auto& ticker : t->value->data()->tickers)
            tickerCodes << *ticker.pair;
        QCOMPARE(tickerCodes, keysOf(QStringLiteral("/api/v2/ticker/all")));

        MIRVEX_AWAIT(s, m_network->send(QStringLiteral("/tiers"), MethodTypes::get, GetTiersResponse{}, publicCall()));
        QVERIFY(!s->value->error());
        const auto& tiers = s->value->data()->tiers;
        // Only the number of tiers is compared with the raw answer; of the ids, just the first is
        // checked.
        QCOMPARE(tiers.size(), keysOf(QStringLiteral("/api/v2/tiers")).size());
        QCOMPARE(*tiers.first().id, 1);
        QVERIFY(!tiers.first().fees->maker.empty());
    }

    void userWithToken()
    {
        // The token must be stored before the request is sent, since this call uses the default
        // options instead of publicCall().
        MIRVEX_AWAIT(s, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                 TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/user"), MethodTypes::get, GetUserResponse{}));
        QVERIFY(!r->value->error());
        const GetUserResponse& u = *r->value->data();
        QStringList balanceCoins;
        for (const auto& entry : u.balance)
            balanceCoins << entry.coin;
        // The demo account's balance object lists its coins in this order.
        const QStringList expected{"usdt", "btc", "eth", "xrp", "ton", "trx", "doge", "eur", "sol"};
        QCOMPARE(balanceCoins, expected);
        QVERIFY(!u.wallet.isEmpty());
        QVERIFY(!u.bankAccount.isEmpty());
        // The settings may be absent, so they are tested before audio is read.
        QVERIFY(u.settings && u.settings->audio);
    }

    void userWithoutTokenIsRefused()
    {
        // Sent straight to the simulator with no token, so the 401 is the server's own answer and
        // not a decision of the manager.
        int status = 0;
        (void)m_s.sim.request("GET", QStringLiteral("/api/v2/user"), {}, &status);
        QCOMPARE(status, 401);
    }
};

MIRVEX_TEST(TestHomeDataFetch)
#include "tst_home_data_fetch.moc"
