/*
 * Runs SecretScrubber::scrub() over a table of texts and compares each result exactly. The rows
 * cover the value of an authorization query parameter, the token after the word bearer, and texts
 * that must come back unchanged.
 */
#include "core/managers/log/secret_scrubber.h"
#include "test_registry.h"

#include <QTest>

using mirvex::SecretScrubber;

class TestSecretScrubber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scrub_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The value ends at the next parameter, so &x=1 has to survive.
        QTest::newRow("query value") << "wss://x/stream?authorization=abc.def&x=1"
                                     << "wss://x/stream?authorization=***&x=1";
        QTest::newRow("query value last") << "GET /v2/user?authorization=tok"
                                          << "GET /v2/user?authorization=***";
        // The name matches in any case but keeps its spelling, and a # ends the value too.
        QTest::newRow("query any case") << "?Authorization=tok#frag"
                                        << "?Authorization=***#frag";
        QTest::newRow("header") << "authorization: Bearer eyJ.abc-def_ghi"
                                << "authorization: Bearer ***";
        QTest::newRow("bearer lower") << "bearer abc123=="
                                      << "bearer ***";
        // The closing quote and brace are not part of the token.
        QTest::newRow("json") << R"({"authorization":"Bearer xyz"})"
                              << R"({"authorization":"Bearer ***"})";
        // Inside a query the whole value goes, including the encoded word Bearer.
        QTest::newRow("encoded bearer in query") << "?authorization=Bearer%20xyz&a=b"
                                                 << "?authorization=***&a=b";
        QTest::newRow("two tokens") << "Bearer a and Bearer b"
                                    << "Bearer *** and Bearer ***";
        QTest::newRow("nothing secret") << "Order 12 filled"
                                        << "Order 12 filled";
        // A full stop follows the word instead of a space and a token, so nothing is replaced.
        QTest::newRow("word bearer alone") << "the bearer."
                                           << "the bearer.";
    }
    void scrub()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SecretScrubber::scrub(text), expected);
        // An absent text must stay absent and not turn into an empty string.
        QVERIFY(!SecretScrubber::scrub(std::optional<QString>()).has_value());
    }
};

MIRVEX_TEST(TestSecretScrubber)
#include "tst_secret_scrubber.moc"
