/*
 * These tests send requests through the real services to the simulated exchange, arm a failure on
 * the matching server path, and then read back how often the path was called and with what body. A
 * test names an endpoint in plain words; call() turns the name into a service call and
 * serverPath() into the path to watch. Requests that change something must go out once even when
 * the answer leaves the outcome open, while two read requests must be repeated. A last group
 * compares the sent bodies as text, so that a lost digit or a changed key order shows.
 */
#include "../../core/network/async_result.h"
#include "core/managers/network/retry_policy.h"
#include "features/credit_card/service/credit_card_service.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/referral/service/referral_service.h"
#include "features/security/service/security_service.h"
#include "features/wallet/service/wallet_service.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// 18 fraction digits: a double keeps none of them.
const QString kAmount = QStringLiteral("1.000000000000000001");

// The text must be a valid decimal, because the parse result is dereferenced without a check.
Decimal exact(const QString& text)
{
    return *Decimal::parse(text);
}

// The field values here and in the builders below reappear in the expected bodies of
// amountsKeepEveryDigit_data, so a change on one side needs the same change on the other.
WithdrawRequest withdrawal()
{
    WithdrawRequest r;
    r.currency = QStringLiteral("usdt");
    r.amount = exact(kAmount);
    r.address = QStringLiteral("0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c");
    r.network = QStringLiteral("eth");
    return r;
}

WithdrawRequest fiatWithdrawal()
{
    WithdrawRequest r;
    r.currency = QStringLiteral("dop");
    // This amount has 24 significant digits, well beyond the 17 or so that a double can hold, so a
    // detour through double anywhere would drop the final 1.
    r.amount = exact(QStringLiteral("250000.000000000000000001"));
    r.address = QStringLiteral("17");
    r.bankId = QStringLiteral("17");
    r.userbank = QStringLiteral("17");
    // Only the eighteenth fraction digit is set. The expected body wants it written out in full,
    // so exponent notation such as 5E-18 would fail the comparison.
    r.fee = exact(QStringLiteral("0.000000000000000005"));
    return r;
}

CreateOrderModel order()
{
    CreateOrderModel o;
    o.symbol = QStringLiteral("btc-usdt");
    o.type = QStringLiteral("limit");
    o.side = QStringLiteral("buy");
    o.size = exact(kAmount);
    // Each digit of the fraction differs from its neighbour, so a cut or rounded price is easy to
    // spot in the compared body.
    o.price = exact(QStringLiteral("64250.123456789012345678"));
    o.stop = exact(QStringLiteral("64000.000000000000000001"));
    return o;
}

ConfirmQuoteRequest cardConfirm()
{
    ConfirmQuoteRequest r;
    r.id = QStringLiteral("q-1");
    r.digitalCurrency = QStringLiteral("BTC");
    r.fiatCurrency = QStringLiteral("USD");
    // The amount is already text in this request and goes out in quotes, unlike the amounts of
    // withdrawals and orders, which are bare JSON numbers.
    r.requestedAmount = QStringLiteral("100.000000000000000001");
    return r;
}

// Reduces responses of different types to one: a copy of the error, or nothing on success. The
// copy matters because the response is a parameter and is gone once the function returns.
std::optional<ErrorModel> errorOf(auto response)
{
    return response.error() ? std::optional<ErrorModel>(*response.error()) : std::nullopt;
}

} // namespace

// Requests that move money or create a record against the simulated exchange: each goes out exactly once whatever
// the failure, the caller learns the outcome is unknown, and the amounts keep every digit the user reviewed.
class TestSendOnce : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Read once after the simulator has started, then written into the environment that init
    // builds for each row.
    quint16 m_pluginPort = 0;

    // The call of one endpoint through its service; its error, or none.
    QCoro::Task<std::optional<ErrorModel>> call(QString endpoint)
    {
        // The local copy and the services built on it live in the coroutine's frame, so they last
        // until the awaited request has ended.
        auto network = m_s.network;
        WalletService wallet(network);
        ProTradeService trading(network);
        if (endpoint == QLatin1String("crypto withdrawal")) {
            // The call and the wait are two statements in each branch: the task is kept in a
            // local, then moved into co_await, and errorOf brings the response to the common
            // return type.
            auto pending = wallet.requestWithdraw(withdrawal());
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("fiat withdrawal")) {
            auto pending = wallet.withdrawFiat(fiatWithdrawal());
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("fiat deposit")) {
            // Only the amount and the transaction id are given. The remaining fields keep their
            // defaults and appear as null for bank and type in the expected body.
            auto pending = wallet.depositFiat(DepositFiatRequest{exact(kAmount), QStringLiteral("tx-9")});
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("small-balance conversion")) {
            auto pending = wallet.orderDust({QStringLiteral("shib"), QStringLiteral("doge")});
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("deposit address")) {
            auto pending = wallet.generateWallet(QStringLiteral("usdt"), QStringLiteral("eth"));
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("address book save")) {
            // The book is declared outside the inner block, so it outlives the task that was
            // started with it.
            AddressBookResponse book;
            book.addresses.append({QStringLiteral("cold"), QStringLiteral("0xabc"), QStringLiteral("eth"),
                                   QStringLiteral("usdt"), std::nullopt});
            {
                auto pending = wallet.updateAddress(book);
                co_return errorOf(co_await std::move(pending));
            }
        }
        if (endpoint == QLatin1String("order")) {
            auto pending = trading.createOrder(order(), true);
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("quick-trade execution")) {
            CreateOrderModel quote;
            quote.token = QStringLiteral("q-token");
            {
                auto pending = trading.executeOrder(quote, true);
                co_return errorOf(co_await std::move(pending));
            }
        }
        if (endpoint == QLatin1String("order cancel")) {
            // Cancelling uses the same server path as placing an order, so the path alone does not
            // tell the two apart. That works because each row makes just one of these calls.
            auto pending = trading.cancelOrder({{QStringLiteral("order_id"), QStringLiteral("o-1")}});
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("cancel all")) {
            auto pending = trading.cancelAllOrders({{QStringLiteral("symbol"), QStringLiteral("btc-usdt")}});
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("card confirm")) {
            // The path expected in serverPath belongs to the plugin named by CREDIT_CARD_PLUGIN in
            // init, so the two must be changed together.
            CreditCardService card(network, CreditCardPaths::fromEnvironment(false));
            {
                auto pending = card.confirmQuote(cardConfirm());
                co_return errorOf(co_await std::move(pending));
            }
        }
        if (endpoint == QLatin1String("API key creation")) {
            SecurityService security(network);
            {
                auto pending = security.createToken(QStringLiteral("bot"), {QStringLiteral("1"), {}});
                co_return errorOf(co_await std::move(pending));
            }
        }
        if (endpoint == QLatin1String("referral creation")) {
            ReferralService referral(network);
            {
                auto pending = referral.createCode(json::object{{"code", "FRIEND"}});
                co_return errorOf(co_await std::move(pending));
            }
        }
        // Reads that stay retried.
        if (endpoint == QLatin1String("withdrawal maximum")) {
            auto pending = wallet.maxWithdrawal(QStringLiteral("usdt"), QStringLiteral("eth"));
            co_return errorOf(co_await std::move(pending));
        }
        if (endpoint == QLatin1String("conversion estimate")) {
            auto pending = wallet.estimateDust({QStringLiteral("shib")});
            co_return errorOf(co_await std::move(pending));
        }
        // The QFAIL macro contains a plain return, which a coroutine does not allow, so the
        // failure is recorded through the function. The body still has to end with a value, and
        // the recorded failure marks the test even though that value looks like success.
        QTest::qFail("unknown endpoint", __FILE__, __LINE__);
        co_return std::nullopt;
    }

    // Gives the path as the server sees it, which is where failures are armed and calls are
    // counted. The keys must match the names in call() letter for letter; an unknown name gives an
    // empty string, not an error.
    static QString serverPath(const QString& endpoint)
    {
        static const QHash<QString, QString> paths{
            {QStringLiteral("crypto withdrawal"), QStringLiteral("/api/v2/user/request-withdrawal")},
            {QStringLiteral("fiat withdrawal"), QStringLiteral("/plugins/dop-fiat/withdraw")},
            {QStringLiteral("fiat deposit"), QStringLiteral("/plugins/dop-fiat/deposit")},
            {QStringLiteral("small-balance conversion"), QStringLiteral("/api/v2/order/dust")},
            {QStringLiteral("deposit address"), QStringLiteral("/api/v2/user/create-address")},
            {QStringLiteral("address book save"), QStringLiteral("/api/v2/user/addressbook")},
            {QStringLiteral("order"), QStringLiteral("/api/v2/order")},
            {QStringLiteral("quick-trade execution"), QStringLiteral("/api/v2/order/execute")},
            {QStringLiteral("order cancel"), QStringLiteral("/api/v2/order")},
            {QStringLiteral("cancel all"), QStringLiteral("/api/v2/order/all")},
            {QStringLiteral("card confirm"), QStringLiteral("/api/plugins/simplex/partner/data")},
            {QStringLiteral("API key creation"), QStringLiteral("/api/v2/user/token")},
            {QStringLiteral("referral creation"), QStringLiteral("/api/v2/user/referral/code")},
            {QStringLiteral("withdrawal maximum"), QStringLiteral("/api/v2/user/withdrawal/max")},
            {QStringLiteral("conversion estimate"), QStringLiteral("/api/v2/order/dust/estimate")},
        };
        return paths.value(endpoint);
    }

    // The endpoints that must not be sent again. A new one also needs a branch in call() and an
    // entry in serverPath(); the two reads stay out because they are expected to be repeated.
    static const QStringList& sendOnceEndpoints()
    {
        static const QStringList endpoints{QStringLiteral("crypto withdrawal"),
                                           QStringLiteral("fiat withdrawal"),
                                           QStringLiteral("fiat deposit"),
                                           QStringLiteral("small-balance conversion"),
                                           QStringLiteral("deposit address"),
                                           QStringLiteral("address book save"),
                                           QStringLiteral("order"),
                                           QStringLiteral("quick-trade execution"),
                                           QStringLiteral("order cancel"),
                                           QStringLiteral("cancel all"),
                                           QStringLiteral("card confirm"),
                                           QStringLiteral("API key creation"),
                                           QStringLiteral("referral creation")};
        return endpoints;
    }

    // Starts the call and waits up to 30 seconds for its end. The result is the call's own error,
    // nothing on success, or a made-up error if the call never finished.
    std::optional<ErrorModel> run(const QString& endpoint)
    {
        auto result = startTask(call(endpoint));
        // On a timeout the QTRY macro executes a bare return, which would not compile in a
        // function that returns a value. Inside the lambda it leaves only the lambda, so the state
        // must be checked again afterwards.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result->done, 30000); }();
        // An unfinished or broken call is reported as an error, so that a test expecting success
        // cannot take it for one.
        if (!result->done || result->error || !result->value)
            return ErrorModel(nullptr, QStringLiteral("the call did not end"));
        // The value is an optional inside an optional: the outer one says that the task delivered,
        // the inner one whether there was an error. Only the outer layer is removed here.
        return *result->value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
        // The port is read only after start has succeeded, and zero is refused because init would
        // otherwise write a useless plugin host.
        m_pluginPort = m_s.sim.pluginPort();
        QVERIFY(m_pluginPort != 0);
    }
    void init()
    {
        TestBase::init();
        // Each row gets a new session with its own environment text. The %1 is replaced by the
        // port of the simulator, which brings the fiat plugin requests to the same process as the
        // rest.
        QVERIFY(m_s.begin(storeDir(), QStringLiteral("APP_NAME=Mirvex\nPLUGIN_HOST_MIRVEX=https://127.0.0.1:%1\n"
                                                     "CREDIT_CARD_PLUGIN=Simplex\n")
                                          .arg(m_pluginPort)));
        QVERIFY(m_s.storeToken());
    }
    void cleanup()
    {
        // The session ends before the base cleanup, the reverse of the order in init.
        m_s.end();
        TestBase::cleanup();
    }

    void sentOnceOnAnUnknownOutcome_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        // Thirteen endpoints with two statuses make 26 rows, named for example "order 503" and
        // "order 408".
        for (const QString& endpoint : sendOnceEndpoints()) {
            for (int status : {503, 408})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(endpoint).arg(status))) << endpoint << status;
        }
    }
    // A proxy may answer 503 or 408 after the exchange acted: sending again could pay, trade or create twice.
    void sentOnceOnAnUnknownOutcome()
    {
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        const QString path = serverPath(endpoint);
        // Two failures are armed although one call is expected. A wrongful second send would then
        // fail as well instead of acting on the exchange, and would still show as a count of 2.
        m_s.sim.failNext(path, status, R"({"message":"Service Unavailable"})", 2);

        const std::optional<ErrorModel> error = run(endpoint);

        // The count has to start afresh for each row, since an endpoint runs once per status and
        // two endpoints share the order path.
        QCOMPARE(m_s.sim.lastCall(path).at("count").to_number<int>(), 1);
        // Must come before the message is read, as an empty optional has none.
        QVERIFY(error);
        // The server's "Service Unavailable" must not reach the user, since it suggests that
        // nothing happened. Both statuses lead to the same text, which leaves the outcome open.
        QCOMPARE(error->message(), RetryPolicy::unknownOutcomeText());
        // The user stays where the result is told; no maintenance screen takes the place of the page.
        QCOMPARE(m_s.navigation->stack, QStringList{QStringLiteral("/")});
    }

    void readsStillRetried_data()
    {
        QTest::addColumn<QString>("endpoint");
        // Both are plain queries, so asking again changes nothing on the exchange.
        for (const char* endpoint : {"withdrawal maximum", "conversion estimate"})
            QTest::newRow(endpoint) << QString::fromLatin1(endpoint);
    }
    void readsStillRetried()
    {
        QFETCH(QString, endpoint);
        const QString path = serverPath(endpoint);
        // Only the first answer is a failure here. The repeat gets the simulator's normal answer,
        // so the count is 2 and no error is left.
        m_s.sim.failNext(path, 503, R"({"message":"Service Unavailable"})");

        const std::optional<ErrorModel> error = run(endpoint);

        QCOMPARE(m_s.sim.lastCall(path).at("count").to_number<int>(), 2);
        // This also catches a call that never finished, because run() turns that into an error.
        QVERIFY(!error);
    }

    void amountsKeepEveryDigit_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("body");
        // The amount stands as a bare number with all its digits. The expected texts contain no
        // blanks between keys and values, because the comparison is made on the exact text.
        QTest::newRow("crypto withdrawal")
            << "crypto withdrawal"
            << R"({"currency":"usdt","amount":1.000000000000000001,"address":"0x4f1c2b3a5d6e7f8091a2b3c4d5e6f708192a3b4c","network":"eth"})";
        // The amount is a number but the fee is a quoted string within the same body, so the two
        // are written in different ways.
        QTest::newRow("fiat withdrawal") << "fiat withdrawal"
                                         << R"({"currency":"dop","amount":250000.000000000000000001,"address":"17",)"
                                            R"("bank_id":"17","userbank":"17","fee":"0.000000000000000005"})";
        QTest::newRow("fiat deposit")
            << "fiat deposit"
            << R"({"amount":1.000000000000000001,"transaction_id":"tx-9","bank":null,"type":null})";
        QTest::newRow("order") << "order"
                               << R"({"symbol":"btc-usdt","type":"limit","side":"buy","size":1.000000000000000001,)"
                                  R"("price":64250.123456789012345678,"stop":64000.000000000000000001})";
        QTest::newRow("card confirm") << "card confirm"
                                      << R"({"quote_id":"q-1","digital_currency":"BTC","fiat_currency":"USD",)"
                                         R"("requested_amount":"100.000000000000000001","transaction_type":"buy"})";
    }
    // What goes on the wire is the reviewed decimal, digit for digit, in the body's key order.
    void amountsKeepEveryDigit()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, body);
        const QString path = serverPath(endpoint);
        // A 400 is a clear refusal, so no repeat is due and the order or withdrawal is not carried
        // out. The body has been received by then, and it is all this test needs; the returned
        // error is dropped.
        m_s.sim.failNext(path, 400, R"({"message":"refused"})");

        (void)run(endpoint);

        const json::object sent = m_s.sim.lastCall(path);
        // A single call ensures that the body read next is the one first sent, not that of a
        // repeat.
        QCOMPARE(sent.at("count").to_number<int>(), 1);
        // The body is compared as raw text. Parsed into a double, 1.000000000000000001 would
        // become 1 and hide the very loss this test looks for.
        QCOMPARE(QString::fromStdString(std::string(sent.at("body").as_string())), body);
    }
};

// The class is declared in this source file, so the moc output included below has to be generated
// from it.
MIRVEX_TEST(TestSendOnce)
#include "tst_send_once.moc"
