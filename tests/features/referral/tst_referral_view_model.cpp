/*
 * Drives a ReferralViewModel through a real ReferralService and network layer into a simulated
 * exchange, then compares what the view model shows with the requests the exchange counted. The
 * exchange starts once for the class, while session, stored token and view model are rebuilt
 * before each test, so no list or page number carries over. Tests that need a special answer
 * script it before the load starts, because the scripted answer is taken by the next request to
 * that path. Waiting is done by spinning the event loop, through loadAll, MIRVEX_AWAIT or the QTRY
 * macros, since the loads are coroutines that finish there.
 */
#include "../../core/navigation/fake_dialog_builder.h"
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/providers/provider_list.h"
#include "features/referral/model/referral_records.h"
#include "features/referral/service/referral_service.h"
#include "features/referral/view_model/referral_view_model.h"

#include <QSignalSpy>

using namespace mirvex;
using namespace mirvex::test;

namespace {

namespace json = boost::json;

constexpr const char* kCodes = "/api/v2/user/referral/code";
constexpr const char* kRealized = "/api/v2/user/referral/realized";
constexpr const char* kUnrealized = "/api/v2/user/referral/unrealized";
constexpr const char* kHistory = "/api/v2/user/referral/history";

// Builds a list answer whose "count" and number of entries agree, so a test can choose the length
// of the settled list. Ids run from 1 and the fee equals the id: for count 2 the entries carry
// fees 1.0 and 2.0. A count of 0 gives an empty array, not a missing one.
QByteArray settledAnswer(int count)
{
    json::array data;
    for (int i = 1; i <= count; ++i)
        data.push_back(json::object{{"id", i}, {"code", "Ab12Cd"}, {"accumulated_fees", i * 1.0}});
    return QByteArray::fromStdString(json::serialize(json::object{{"count", count}, {"data", data}}));
}

} // namespace

// The referral page's data: the four loads, the list answers, code registration, settlement and the client-side
// pages of the settled earnings, against the simulated exchange.
class TestReferralViewModel : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Rebuilt by init() for each test and released first in cleanup(), while the session its
    // service talks through still exists.
    std::unique_ptr<ReferralViewModel> m_vm;

    // Reads the exchange's own tally for a path. Tests take it before an action and compare
    // afterwards, so earlier requests of the same test don't disturb the result.
    int calls(const char* path)
    {
        return static_cast<int>(m_s.sim.lastCall(QString::fromLatin1(path)).at("count").as_int64());
    }

    // Returns false when the loads take over 20 s or the task ends with an exception. A request
    // the exchange refuses is not such an error: after a 400 for the codes this still returns
    // true, so callers must check the separate loaded flags.
    bool loadAll()
    {
        auto loading = startTask(m_vm->getInitialData());
        return QTest::qWaitFor([&] { return loading->done; }, 20000) && !loading->error;
    }

private Q_SLOTS:
    // The exchange is started once here; init() begins a fresh session on it for each test.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir()));
        m_s.navigation->dialogs = std::make_shared<FakeDialogBuilder>();
        QVERIFY(m_s.storeToken());
        ReferralViewModel::Dependencies deps;
        deps.service = std::make_shared<ReferralService>(m_s.network);
        // The 30 is what earning rate and discount share: a code registered after one decrease
        // carries 20 and 10.
        deps.maxEarningRate = 30;
        deps.linkPrefix = QStringLiteral("https://mirvex.example/signup?affiliation_code=");
        m_vm = std::make_unique<ReferralViewModel>(deps);
    }
    // Tears down in the reverse order of init(): the view model goes before the session whose
    // network it uses, and the base class last.
    void cleanup()
    {
        m_vm.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // The list of an answer: top-level "data", or the "data" of an object under "data".
    void listOfAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("size");
        QTest::newRow("top-level list") << R"({"count":9,"data":[{"a":1},{"a":2}]})" << 2;
        // The nested "count" of 1 disagrees with the three entries on purpose of the check: the
        // size must come from the list found, not from a count beside it.
        QTest::newRow("nested data") << R"({"count":9,"data":{"count":1,"data":[{"a":1},{"a":2},{"a":3}]}})" << 3;
        QTest::newRow("nested without a list") << R"({"data":{"data":"x"}})" << 0;
        QTest::newRow("no data") << R"({"count":2})" << 0;
        QTest::newRow("data not a list") << R"({"data":5})" << 0;
    }
    void listOfAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(int, size);
        const json::object o = json::parse(answer.toStdString()).as_object();
        QCOMPARE(static_cast<int>(ReferralRecords::listOf(o).size()), size);
    }

    void recordsReadTotals()
    {
        // The total is read from the top level only, never from the nested object.
        const json::object nested = json::parse(R"({"data":{"data":[],"total":7},"total":2.5})").as_object();
        QCOMPARE(ReferralRecords::total(nested), std::optional<double>(2.5));
        // With a total only inside "data" the result is none, not 7 and not 0, so a caller can
        // tell a missing total from a zero one.
        QCOMPARE(ReferralRecords::total(json::object{{"data", json::object{{"total", 7}}}}), std::nullopt);
        // Exact sums; entries without fees count 0.
        const json::array fees =
            json::parse(R"([{"accumulated_fees":0.1},{"referer":1},{"accumulated_fees":0.2}])").as_array();
        QCOMPARE(ReferralRecords::totalFees(fees), 0.3);
        QCOMPARE(ReferralRecords::totalFees({}), 0.0);
        // The text is compared whole, so the order of the keys counts as well as their values.
        QCOMPARE(json::serialize(ReferralCodeRequest{20, 10, QStringLiteral("Ab12Cd")}.toJson()),
                 std::string(R"({"discount":20,"earning_rate":10,"code":"Ab12Cd"})"));
    }

    // The four requests go out together: all four have reached the exchange before any answer is back. The answers
    // are held far longer than four requests started in one pass take to leave, even on a slow sanitized build,
    // and within the client's 15 s wait for an answer.
    void initialLoadsRunTogether()
    {
        // The delays must be in place before the loads start, otherwise a request could be
        // answered at once and the check that nothing is back yet would fail.
        for (const char* path : {kCodes, kRealized, kUnrealized, kHistory})
            m_s.sim.script(json::object{{"path", path}, {"delay_ms", 8000}});
        auto loading = startTask(m_vm->getInitialData());
        QVERIFY(!m_vm->isDataLoaded());
        QTRY_VERIFY(calls(kCodes) == 1 && calls(kRealized) == 1 && calls(kUnrealized) == 1 && calls(kHistory) == 1);
        QVERIFY(!m_vm->codesLoaded() && !m_vm->settledLoaded() && !m_vm->unrealizedEarnings());
        QTRY_VERIFY_WITH_TIMEOUT(loading->done, 60000);
        QVERIFY(m_vm->isDataLoaded());
        QCOMPARE(m_vm->settledCount(), 45);
        QCOMPARE(m_vm->openTotal(), 15.75);
        // The history's total: the sum of the seeded settlements, 45 × 0.5 + 0.25 × (0 + … + 44).
        QCOMPARE(m_vm->totalEarned(), 270.0);
        QVERIFY(m_vm->codesLoaded());
        // An empty list that has loaded gives no rows, whereas one that hasn't loaded gives
        // placeholder rows.
        QCOMPARE(m_vm->codeRows().size(), 0);
    }

    // 45 settled earnings make three pages; the last one holds 41 to 45.
    void settledPages()
    {
        // Before any load the table is filled with placeholder rows, and these must not make the
        // pager believe there is a page to go to.
        QCOMPARE(m_vm->settledRows().size(), ReferralViewModel::kPlaceholderRows);
        QVERIFY(!m_vm->canNext() && !m_vm->canPrevious());
        QVERIFY(loadAll());
        QCOMPARE(m_vm->pageCount(), 3);
        QCOMPARE(m_vm->settledRows().first().toMap().value("row").toInt(), 1);
        QCOMPARE(m_vm->settledRows().size(), 20);
        // Two steps lead from page 1 to 3. With 20 rows a page, page 3 starts at row 2 × 20 + 1 =
        // 41 and holds the remaining 5.
        m_vm->nextPage();
        m_vm->nextPage();
        QCOMPARE(m_vm->page(), 3);
        QVERIFY(!m_vm->canNext());
        const QVariantList last = m_vm->settledRows();
        QCOMPARE(last.size(), 5);
        QCOMPARE(last.first().toMap().value("row").toInt(), 41);
        QCOMPARE(last.last().toMap().value("row").toInt(), 45);
        // On the last page a further step is ignored and the number stays 3.
        m_vm->nextPage();
        QCOMPARE(m_vm->page(), 3);
        // Opening the page again starts on page 1 of the summary tab.
        m_vm->setTabIndex(1);
        // Resets more than tab and page: the settled earnings are dropped too, so they must be
        // loaded again before real rows appear.
        m_vm->setDefault();
        QCOMPARE(m_vm->tabIndex(), 0);
        QCOMPARE(m_vm->page(), 1);
        QVERIFY(!m_vm->settledLoaded());
    }

    // The page count is the count divided by 20, rounded up: 20 gives 1, 21 gives 2, 41 gives 3,
    // and an empty list gives 0 pages.
    void pageBounds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one page exactly") << 20 << 1;
        QTest::newRow("one over") << 21 << 2;
        QTest::newRow("41") << 41 << 3;
    }
    void pageBounds()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        // Despite its name, failNext is used here with status 200: it replaces the next realized
        // answer by a list of the wanted length.
        m_s.sim.failNext(QString::fromLatin1(kRealized), 200, settledAnswer(count));
        QVERIFY(loadAll());
        QCOMPARE(m_vm->pageCount(), pages);
        // Runs at least once, so the empty list is checked too: its page number is 1 while its
        // page count is 0, and neither direction is open. For 41 entries, page 1 has only a next,
        // page 2 both, page 3 only a previous.
        for (int page = 1; page <= std::max(pages, 1); ++page) {
            QCOMPARE(m_vm->page(), page);
            QCOMPARE(m_vm->canPrevious(), page > 1);
            QCOMPARE(m_vm->canNext(), page < pages);
            m_vm->nextPage();
        }
    }

    // Codes are registered with their split; the create link goes once three exist. A refused code stays.
    void codesAndTheCreateLink()
    {
        QVERIFY(loadAll());
        QVERIFY(m_vm->canCreateLink());
        m_vm->decreaseEarningRate();
        // Taken before the call, because a successful createCode() replaces the code with a new
        // one for the next link.
        const QString first = m_vm->code();
        MIRVEX_AWAIT(created, m_vm->createCode());
        QCOMPARE(*created->value, std::nullopt);
        // The last request on this path is a GET, not the registering one: after success the codes
        // are loaded again, which is where the row checked below comes from.
        QCOMPARE(m_s.sim.lastCall(QString::fromLatin1(kCodes)).at("method").as_string(), "GET");
        QCOMPARE(m_vm->createdLink(), QStringLiteral("https://mirvex.example/signup?affiliation_code=") + first);
        QVERIFY(m_vm->code() != first);
        const QVariantMap row = m_vm->codeRows().first().toMap();
        QCOMPARE(row.value("code").toString(), first);
        QCOMPARE(row.value("earningRate").toInt(), 20);
        QCOMPARE(row.value("discount").toInt(), 10);
        QVERIFY(row.value("createdAt").toDateTime().isValid());

        // Starts at 2 because one code exists already; i is then also the number of rows expected
        // after the call.
        for (int i = 2; i <= 3; ++i) {
            QVERIFY(m_vm->canCreateLink());
            MIRVEX_AWAIT(next, m_vm->createCode());
            QCOMPARE(*next->value, std::nullopt);
            QCOMPARE(m_vm->codeRows().size(), i);
        }
        QVERIFY(!m_vm->canCreateLink());

        // The refusal's text comes back as the result, where none means success. The request goes
        // out even though canCreateLink() is false by now.
        m_s.sim.failNext(QString::fromLatin1(kCodes), 409, R"({"message":"Referral code already exists"})");
        const QString kept = m_vm->code();
        MIRVEX_AWAIT(refused, m_vm->createCode());
        QCOMPARE(*refused->value, std::optional<QString>(QStringLiteral("Referral code already exists")));
        QCOMPARE(m_vm->code(), kept);
        QCOMPARE(m_vm->codeRows().size(), 3);
    }

    // A settlement reloads the open and the settled earnings only; the open total is none in between.
    void settlementReloadsEarningsOnly()
    {
        QVERIFY(loadAll());
        const double earned = m_vm->totalEarned();
        const int codes = calls(kCodes);
        const int history = calls(kHistory);
        const int realized = calls(kRealized);
        // Latches to true once a changed signal arrives with both earnings parts unset. That state
        // is gone again by the time the settlement finishes, so it can't be checked afterwards.
        bool clearedBetween = false;
        connect(m_vm.get(), &ReferralViewModel::changed, this,
                [&] { clearedBetween = clearedBetween || (!m_vm->unrealizedEarnings() && !m_vm->settledLoaded()); });
        MIRVEX_AWAIT(settled, m_vm->settleEarnings());
        QCOMPARE(*settled->value, std::nullopt);
        QVERIFY(clearedBetween);
        QCOMPARE(calls(kCodes), codes);
        QCOMPARE(calls(kHistory), history);
        QCOMPARE(calls(kRealized), realized + 1);
        QCOMPARE(m_vm->openTotal(), 0.0);
        // The seed has 45 settled entries; the settlement adds two and leaves nothing open.
        QCOMPARE(m_vm->settledCount(), 47);
        // The total earned comes from the history, which isn't loaded again, so it stays at its
        // earlier value.
        QCOMPARE(m_vm->totalEarned(), earned);
    }

    // A failed load leaves its part none (placeholders) while the others load.
    void failedLoadKeepsPlaceholders()
    {
        m_s.sim.failNext(QString::fromLatin1(kCodes), 400, R"({"message":"Nope"})");
        QVERIFY(loadAll());
        QVERIFY(m_vm->isDataLoaded());
        QVERIFY(!m_vm->codesLoaded());
        QCOMPARE(m_vm->codeRows().size(), ReferralViewModel::kPlaceholderRows);
        QVERIFY(m_vm->codeRows().first().toMap().value("placeholder").toBool());
        // Codes that failed to load don't block a new link; the limit of three applies to codes
        // that are known.
        QVERIFY(m_vm->canCreateLink());
        QVERIFY(m_vm->settledLoaded());
    }
};

MIRVEX_TEST(TestReferralViewModel)
#include "tst_referral_view_model.moc"
