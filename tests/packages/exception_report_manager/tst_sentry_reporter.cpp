#include "../../core/managers/log/log_test_fixtures.h"
#include "core/managers/tls/tls_configuration.h"
#include "packages/exception_report_manager/sentry_report_manager.h"
#include "sim_exchange.h"
#include "test_registry.h"

#include <QSslCertificate>
#include <QTest>

#include <boost/json.hpp>

using namespace mirvex;
using namespace mirvex::test;
namespace json = boost::json;

namespace {

// Gives the reporter, or null when create() does not finish inside connect. The lookup knows the
// key SENTRY_DSN and answers others with an empty string.
std::shared_ptr<SentryReportManager> createReporter(std::shared_ptr<ILogManager> log, const QString& dsn)
{
    std::shared_ptr<SentryReportManager> out;
    QObject context;
    QCoro::connect(
        SentryReportManager::create(
            std::move(log), [dsn](const QString& key) { return key == QLatin1String("SENTRY_DSN") ? dsn : QString(); }),
        &context, [&](std::shared_ptr<SentryReportManager> m) { out = std::move(m); });
    return out;
}

// A missing key and a value that is not a string both give an empty string, so a comparison fails
// with a readable message instead of an exception.
QString field(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
}

} // namespace

class TestSentryReporter : public QObject
{
    Q_OBJECT
    SimExchange m_sim;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_sim.start()); }
    void cleanupTestCase() { m_sim.stop(); }

    // First in this class: the process has made no other TLS call, so only the reporter's own trust settings
    // can make this connection succeed.
    void eventReachesTheDsnOverTls()
    {
        auto log = std::make_shared<RecordingLogManager>();
        // From this DSN, publickey goes to the auth header and project 42 into the path
        // /api/42/store/ asked for below.
        auto reporter = createReporter(log, QStringLiteral("https://publickey@127.0.0.1:%1/42").arg(m_sim.port()));
        QVERIFY(reporter);
        QVERIFY(reporter->client().isEnabled());
        (void)reporter->report(BaseLogMessage{QStringLiteral("Order failed"),
                                              QStringLiteral("HttpException: Bearer s3cret"),
                                              QStringLiteral("#0 placeOrder"), LogLevel::error});
        // Waits for either outcome, so a failed delivery is seen at once by the next line instead
        // of running into the timeout.
        QTRY_COMPARE(reporter->client().sentCount() + reporter->client().failedCount(), 1);
        QCOMPARE(reporter->client().sentCount(), 1);

        const json::object last = m_sim.lastCall(QStringLiteral("/api/42/store/"));
        QVERIFY(last.at("found").as_bool());
        QCOMPARE(field(last, "method"), QStringLiteral("POST"));
        const QString auth = field(last.at("headers").as_object(), "x-sentry-auth");
        QVERIFY2(auth.contains(QStringLiteral("sentry_key=publickey")), qPrintable(auth));
        const QString body = field(last, "body");
        // The whole body is searched, so the token may not turn up in another field of the event
        // either.
        QVERIFY(!body.contains(QStringLiteral("s3cret")));
        const json::object event = json::parse(body.toStdString()).as_object();
        const auto& values = event.at("exception").at("values").as_array();
        QCOMPARE(field(values.at(0).as_object(), "value"), QStringLiteral("HttpException: Bearer ***"));
        QCOMPARE(field(event.at("extra").as_object(), "stackTrace"), QStringLiteral("#0 placeOrder"));
        // The masking belongs to the event that is sent; the local log line has the error text as
        // it was given.
        QCOMPARE(log->count(QStringLiteral("Reporting log to the exception manager: HttpException: Bearer s3cret")), 1);

        // Without error and stack trace the text goes as a message event.
        (void)reporter->report(
            BaseLogMessage{QStringLiteral("plain note"), std::nullopt, std::nullopt, LogLevel::error});
        // The counter runs on from the first report, so 2 means one more event was delivered.
        QTRY_COMPARE(reporter->client().sentCount(), 2);
        // Both events go to the same path, and the last call is now the second one.
        const json::object second =
            json::parse(field(m_sim.lastCall(QStringLiteral("/api/42/store/")), "body").toStdString()).as_object();
        QCOMPARE(field(second.at("message").as_object(), "formatted"), QStringLiteral("plain note"));
        QVERIFY(!second.contains("exception"));
    }

    void emptyDsnSendsNothingButStillLogs()
    {
        auto log = std::make_shared<RecordingLogManager>();
        auto reporter = createReporter(log, QString());
        // The reporter is still created here; it is its client that is switched off.
        QVERIFY(reporter && !reporter->client().isEnabled());
        (void)reporter->report(BaseLogMessage{QStringLiteral("m"), QStringLiteral("E"), std::nullopt, LogLevel::error});
        // The log line shows that the report was handled. Comparing the counters before it would
        // prove nothing, as they start at 0.
        QTRY_COMPARE(log->count(QStringLiteral("Reporting log to the exception manager: E")), 1);
        QCOMPARE(reporter->client().sentCount() + reporter->client().failedCount(), 0);
    }

    // A row whose store column is empty is a DSN that parse has to refuse.
    void dsnForms_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("store");
        QTest::newRow("plain") << "https://k@errors.example.com/7"
                               << "https://errors.example.com/api/7/store/";
        // The last path segment is the project and what comes before it stays as a prefix: /base/7
        // becomes /base/api/7/store/, and port 8443 is kept.
        QTest::newRow("port and prefix") << "https://k@h.example:8443/base/7"
                                         << "https://h.example:8443/base/api/7/store/";
        QTest::newRow("plain http refused") << "http://k@h.example/7"
                                            << "";
        QTest::newRow("no key") << "https://h.example/7"
                                << "";
        QTest::newRow("no project") << "https://k@h.example/"
                                    << "";
    }
    void dsnForms()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, store);
        const auto parsed = SentryDsn::parse(dsn);
        // Accepting and refusing are checked in one comparison; the address is compared just for
        // accepted rows.
        QCOMPARE(parsed.has_value(), !store.isEmpty());
        if (parsed)
            QCOMPARE(parsed->storeUrl.toString(), store);
    }

    void extraCaFileIsTrusted()
    {
        // The run has to set this variable: without it the test fails, it is not skipped.
        const QString file = qEnvironmentVariable("MIRVEX_EXTRA_CA_FILE");
        QVERIFY(!file.isEmpty());
        const auto certs = QSslCertificate::fromPath(file);
        QVERIFY(!certs.isEmpty());
        // Looks for the first certificate of the file among the trusted ones.
        QVERIFY(TlsConfiguration::configuration().caCertificates().contains(certs.first()));
        // An added certificate must not loosen the check of the peer.
        QCOMPARE(TlsConfiguration::configuration().peerVerifyMode(), QSslSocket::VerifyPeer);
    }
};

MIRVEX_TEST(TestSentryReporter)
#include "tst_sentry_reporter.moc"
