/*
 * Tests the history feature in two classes. TestHistoryRecords needs no exchange and covers query
 * building, record parsing, paging, explorer links and pushed lists. TestHistoryExchange builds a
 * HistoryViewModel on the signed-in security fixture and follows an action, such as a tab, filter,
 * cancel or export, from the view model to the query the exchange received and back to the list
 * shown. Fakes for dialogs, permissions and the save dialog stand in for the user, and a fixed
 * present time makes the date filters predictable.
 */
#include "core/navigation/fake_dialog_builder.h"
#include "security_fixture.h"
#include "test_registry.h"

#include "features/history/helpers/history_export_ports.h"
#include "features/history/helpers/history_helpers.h"
#include "features/history/service/history_service.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/store/account_store.h"
#include "features/security/service/security_service.h"
#include "packages/permission_manager/permission_manager.h"

#include <QAbstractItemModel>
#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

namespace mirvex::test {

namespace {

// A JSON object is written in the order its keys were inserted, so comparing this text also checks
// the order of the query's fields.
QString jsonOf(const json::object& o)
{
    return QString::fromStdString(json::serialize(o));
}

// A paging view model whose total the test sets.
class CountedPaging : public BaseHistoryViewModel
{
public:
    // Set directly by the test and handed out by pagingTotal(), from which the base class works
    // out pages and limits.
    qint64 total = 0;
    int reloads = 0;

protected:
    [[nodiscard]] qint64 pagingTotal() const override { return total; }
    // Counts page changes; a step the base class refuses must not show up here.
    void onPageChanged() override { ++reloads; }
};

// Catches what the system browser would be asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // The links in the order they were asked for; an empty list means nothing was opened.
    QList<QUrl> opened;
public Q_SLOTS:
    // Called by its name through Qt's meta-object system, so it has to stay a slot with a single
    // QUrl argument.
    void open(const QUrl& url) { opened << url; }
};

// Gives the same answer to all three calls, without any dialog. The answer is read when the call
// runs, so a test can set it any time before the export.
class FakePermissions : public IPermissionManager
{
public:
    PermissionStatusTypes answer = PermissionStatusTypes::granted;
    QCoro::Task<PermissionStatusTypes> checkPermission(PermissionTypes) override { co_return answer; }
    QCoro::Task<PermissionStatusTypes> requestPermission(PermissionTypes) override { co_return answer; }
    QCoro::Task<PermissionStatusTypes> checkAndRequestPermission(PermissionTypes) override { co_return answer; }
};

class FakeSaveDialog : public ISaveFileDialog
{
public:
    // None plays a user who cancels the dialog; it is also the starting value.
    std::optional<QString> answer;
    QStringList titles;
    QStringList suggested;
    // The strings are taken by value, which keeps them alive in the coroutine whatever the caller
    // does with its own.
    QCoro::Task<std::optional<QString>> saveFilePath(QString title, QString suggestedName) override
    {
        titles << title;
        suggested << suggestedName;
        co_return answer;
    }
};

} // namespace

// Records, queries, paging and explorer links: no exchange needed.
class TestHistoryRecords : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void queries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("deposits page 1") << "bare"
                                         << R"({"limit":20,"page":1})";
        // The CSV copy of a deposit query keeps its page and limit, so an export covers the page
        // on screen.
        QTest::newRow("deposits csv page 2")
            << "deposit-csv"
            << R"({"limit":20,"page":2,"start_date":"2024-04-30T22:00:00Z","format":"csv"})";
        // The CSV copy of a trades query loses limit and page, although page 2 was set: an export
        // of trades covers the whole filtered list.
        QTest::newRow("trades csv")
            << "trades-csv"
            << R"({"symbol":"btc-usdt","start_date":"2024-04-30T22:00:00Z","end_date":"2024-05-01T10:30:00Z","format":"csv"})";
        QTest::newRow("trades page 3") << "trades"
                                       << R"({"limit":20,"page":3})";
        // A flag set to false is sent, whereas one left unset is missing from the query. The two
        // mean different things, as the pending filter relies on false values.
        QTest::newRow("check")
            << "check"
            << R"({"currency":"eth","limit":20,"page":1,"transaction_id":"0xab","status":false,"dismissed":false,"address":"abc:7","network":"eth"})";
    }
    void queries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // Local times two hours east of UTC: the query carries them in UTC with a "Z".
        const QDateTime start(QDate(2024, 5, 1), QTime(0, 0), QTimeZone(7200));
        // 12:30:00.450 at two hours east becomes 10:30:00Z: the fraction is dropped. In the same
        // way midnight of 1 May turns into 22:00 on 30 April.
        const QDateTime end(QDate(2024, 5, 1), QTime(12, 30, 0, 450), QTimeZone(7200));
        json::object o;
        if (kind == QLatin1String("bare")) {
            o = DepositWithdrawQuery{}.toJson();
        } else if (kind == QLatin1String("deposit-csv")) {
            DepositWithdrawQuery q;
            q.page = 2;
            q.startDate = start;
            o = q.copyWith(QStringLiteral("csv")).toJson();
        } else if (kind == QLatin1String("trades-csv")) {
            GetTradesQuery q;
            q.symbol = QStringLiteral("btc-usdt");
            q.page = 2;
            q.startDate = start;
            q.endDate = end;
            // copyWith returns a changed copy, whose page is gone; the query it was called on
            // keeps its own.
            o = q.copyWith(QStringLiteral("csv")).toJson();
        } else if (kind == QLatin1String("trades")) {
            GetTradesQuery q;
            q.page = 3;
            o = q.toJson();
        } else {
            DepositWithdrawQuery q;
            q.currency = QStringLiteral("eth");
            q.transactionId = QStringLiteral("0xab");
            q.status = false;
            q.dismissed = false;
            q.address = QStringLiteral("abc:7");
            q.network = QStringLiteral("eth");
            o = q.toJson();
        }
        QCOMPARE(jsonOf(o), expected);
    }

    void transferRecords()
    {
        // A CSV answer reaches the record wrapped under "list".
        const auto text = DepositWithdrawResponse::fromJson(json::object{{"list", "id,amount\n1,2\n"}});
        // Text under "list" goes to csv and leaves the record list empty, so a CSV answer can't be
        // mistaken for rows.
        QCOMPARE(text.count, 0);
        QVERIFY(text.data.isEmpty());
        QCOMPARE(text.csv, std::optional<QByteArray>("id,amount\n1,2\n"));
        // Values of the wrong type are read as absent: the text "7" gives a count of 0 and the
        // text under "data" gives no CSV, since that comes from "list".
        const auto odd = DepositWithdrawResponse::fromJson(json::object{{"count", "7"}, {"data", "x"}});
        QCOMPARE(odd.count, 0);
        QVERIFY(!odd.csv);

        // Makes a record with just the fields the two state checks depend on.
        const auto withdrawal = [](const char* type, bool processing, bool rejected) {
            return DepositWithdrawData::fromJson(
                json::object{{"id", 1}, {"type", type}, {"processing", processing}, {"rejected", rejected}});
        };
        QVERIFY(withdrawal("withdrawal", false, false).isPending());
        // Being processed doesn't end the pending state; being rejected does.
        QVERIFY(withdrawal("withdrawal", true, false).isPending());
        QVERIFY(!withdrawal("deposit", false, false).isPending());
        // The type is compared with its case, so "Withdrawal" is not taken for a withdrawal.
        QVERIFY(!withdrawal("Withdrawal", false, false).isPending());
        QVERIFY(!withdrawal("withdrawal", false, true).isPending());
        QVERIFY(withdrawal("withdrawal", false, true).isCanceled());
        QVERIFY(!withdrawal("withdrawal", false, false).isCanceled());
    }

    void listNamesAndStatuses()
    {
        // The name is a stem for the list type followed by the ISO date; the ending is added
        // elsewhere, as the export test shows with ".csv".
        QCOMPARE(HistoryListHelpers::filename(HistoryListType::deposits, QDate(2024, 5, 1)),
                 QStringLiteral("user_deposit_2024-05-01"));
        QCOMPARE(HistoryListHelpers::filename(HistoryListType::sessions, QDate(2024, 12, 31)),
                 QStringLiteral("sessions_history_2024-12-31"));
        QCOMPARE(LoginHistoryStatuses::findByName(QStringLiteral("Failed"))->value, std::optional<bool>(false));
        QCOMPARE(LoginHistoryStatuses::findByName(QStringLiteral("Success"))->value, std::optional<bool>(true));
        // "All" is found but carries no value, which means no status filter, whereas the
        // lower-case "failed" isn't found at all. The first arrow here depends on that difference:
        // it dereferences a found entry.
        QVERIFY(!LoginHistoryStatuses::findByName(QStringLiteral("All"))->value);
        QVERIFY(!LoginHistoryStatuses::findByName(QStringLiteral("failed")));
    }

    // With 20 rows a page, 41 entries need 3 pages and 40 exactly 2. A total of 0 gives 0 pages,
    // although the page number still reads 1.
    void paging_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("pages");
        QTest::newRow("41") << qint64(41) << 3;
        QTest::newRow("40") << qint64(40) << 2;
        QTest::newRow("1") << qint64(1) << 1;
        QTest::newRow("0, no pager") << qint64(0) << 0;
    }
    void paging()
    {
        QFETCH(qint64, total);
        QFETCH(int, pages);
        CountedPaging vm;
        vm.total = total;
        QCOMPARE(vm.pageCount(), pages);
        QCOMPARE(vm.canNext(), pages > 1);
        QVERIFY(!vm.canPrevious());
        QSignalSpy changed(&vm, &BaseViewModel::changed);
        // A step back from page 1 must be silent as well as without effect: no changed signal is
        // sent.
        vm.previousPage();
        QCOMPARE(changed.count(), 0);
        // Steps pages - 1 times, which ends on the last page: two steps for 41 entries, none for 1
        // or 0.
        for (int i = 1; i < pages; ++i)
            vm.nextPage();
        QCOMPARE(vm.page(), std::max(pages, 1));
        // Each accepted step reloads once. The bounds keep the expectation at 0 for an empty list,
        // where pages - 1 would be -1.
        QCOMPARE(vm.reloads, std::max(pages - 1, 0));
        QVERIFY(!vm.canNext());
        const int before = static_cast<int>(changed.count());
        // Past the last page the number stays and nothing is signalled, so a view is not redrawn
        // for a refused step.
        vm.nextPage();
        QCOMPARE(vm.page(), std::max(pages, 1));
        QCOMPARE(changed.count(), before);
        QCOMPARE(vm.canPrevious(), pages > 1);
    }

    void explorerLinks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("eth in capitals") << "ETH"
                                         << "0xabc"
                                         << "https://etherscan.io/tx/0xabc"
                                         << "etherscan";
        // The name is the part before the top-level domain, not the first part of the host:
        // live.blockcypher.com gives blockcypher.
        QTest::newRow("sub-domain") << "btc"
                                    << "f00d"
                                    << "https://live.blockcypher.com/btc/tx/f00d"
                                    << "blockcypher";
        QTest::newRow("shared host") << "ltc"
                                     << "1"
                                     << "https://blockchair.com/litecoin/transaction/1"
                                     << "blockchair";
        // An id that tries to leave its path segment stays inside it.
        QTest::newRow("hostile id") << "eth"
                                    << "../../evil.example/x?y#z"
                                    << "https://etherscan.io/tx/..%2F..%2Fevil.example%2Fx%3Fy%23z"
                                    << "etherscan";
        QTest::newRow("no explorer") << "usdt"
                                     << "0xabc"
                                     << ""
                                     << "";
        // The name depends on the coin alone, while a link also needs an id. Without one the
        // result is none, so no half-finished address is opened.
        QTest::newRow("no id") << "eth"
                               << ""
                               << ""
                               << "etherscan";
    }
    void explorerLinks()
    {
        QFETCH(QString, code);
        QFETCH(QString, id);
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(HistoryHelpers::extractExplorerName(code).value_or(QString()), name);
        QCOMPARE(HistoryHelpers::explorerUrl(code, id).value_or(QString()), url);
        // An endpoint must start with a scheme, since a bare host would be read as a relative
        // link. The result is dereferenced, so both coins must have an explorer.
        for (const auto& [key, prefix] : {std::pair{"eth", "https://"}, std::pair{"trx", "https://"}})
            QVERIFY(HistoryHelpers::explorerEndpoint(QString::fromLatin1(key))->startsWith(QLatin1String(prefix)));

        UrlCatcher catcher;
        // From here on https links go to the catcher instead of a browser. The handler is removed
        // again before any check can leave the function, because the catcher is a local object.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        HistoryHelpers::openExplorer(code, id);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // With no link there must be no call at all, rather than a call with an empty address.
        QCOMPARE(catcher.opened.size(), url.isEmpty() ? 0 : 1);
        if (!url.isEmpty()) {
            // Compared in fully encoded form, because only there does an escaped slash differ from
            // a real one: "..%2F" is part of the id, "../" would climb out of the path.
            QCOMPARE(catcher.opened.first().toString(QUrl::FullyEncoded), url);
            QCOMPARE(catcher.opened.first().host(), QUrl(url).host());
        }
    }

    void streamPushesAndPrices()
    {
        // Built with no dependencies at all: setting lists and reading them back needs no service.
        HistoryViewModel vm({});
        QSignalSpy changed(&vm, &BaseViewModel::changed);
        // A null argument leaves the timestamp unset, as in a record that came without one.
        const auto trade = [](const char* when) {
            UsertradeData t;
            if (when)
                t.timestamp = QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate);
            return t;
        };
        // The list is put in order on the way in, newest first and records without a time last.
        // The given order January, none, February becomes February, January, none. False as second
        // argument keeps it from signalling.
        vm.setTrades(QList<UsertradeData>{trade("2026-01-01T00:00:00Z"), trade(nullptr), trade("2026-02-01T00:00:00Z")},
                     false);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(vm.trades().size(), 3);
        QCOMPARE(vm.trades().at(0).timestamp->date(), QDate(2026, 2, 1));
        QVERIFY(!vm.trades().at(2).timestamp);
        // None leaves the present list as it is, which differs from an empty list. Together with
        // the orders set next, both asking for a signal, just one is counted.
        vm.setTrades(std::nullopt, true);
        QCOMPARE(vm.trades().size(), 3);
        vm.setOrders(QList<OrderResponseData>{OrderResponseData{}}, true);
        QCOMPARE(changed.count(), 1);

        const QList<SinglePriceResponse> prices{{QStringLiteral("btc"), 30000}};
        // Two coins at 30000 make 60000, and the code matches whatever its case. A coin without a
        // price counts as its plain amount, here 2, while having no price list at all gives 0.
        QCOMPARE(HistoryViewModel::nativePrice(prices, QStringLiteral("BTC"), Decimal(2)), Decimal(60000));
        QCOMPARE(HistoryViewModel::nativePrice(prices, QStringLiteral("eth"), Decimal(2)), Decimal(2));
        QCOMPARE(HistoryViewModel::nativePrice(std::nullopt, QStringLiteral("btc"), Decimal(2)), Decimal(0));
    }
};

// The history view model and the export against the simulated exchange.
class TestHistoryExchange : public SecurityFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Only the exchange is shared by the tests of this class; everything else is made anew in
    // init().
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpSecurity();
        (void)m_sim.request("POST", QStringLiteral("/__control/history"), "{}");
        // Must follow setUpSecurity(), which empties the registry and creates the network this
        // service uses.
        DI::locator().registerInstance<IHistoryService>(std::make_shared<HistoryService>(network));
        HistoryViewModel::Dependencies deps;
        // Fixes the present time, so the dates in the filter queries can be written down in
        // advance.
        deps.now = [] { return kNow; };
        // Two coins are enough for the tests: eth with two networks in one comma-separated text,
        // and xrp, the one that takes a tag in the deposit check.
        deps.coins = [] {
            ConstantCoin eth;
            eth.code = QStringLiteral("eth");
            eth.fullnameField = QStringLiteral("Ethereum");
            eth.network = QStringLiteral("eth,bnb");
            ConstantCoin xrp;
            xrp.code = QStringLiteral("xrp");
            xrp.fullnameField = QStringLiteral("Ripple");
            xrp.network = QStringLiteral("xrp");
            return QList<ConstantCoin>{eth, xrp};
        };
        // Stands in for the translations by upper-casing the key, so no language file is needed.
        deps.translate = [](const QString& key) { return key.toUpper(); };
        vm = std::make_unique<HistoryViewModel>(std::move(deps));
        dialogs = std::make_shared<FakeDialogBuilder>();
        permissions = std::make_shared<FakePermissions>();
        saveDialog = std::make_shared<FakeSaveDialog>();
        indicatorClosed = 0;
    }
    // The view model goes before the network and registry it was working with.
    void cleanup()
    {
        vm.reset();
        tearDownSecurity();
        TestBase::cleanup();
    }

    // What the exchange received, as a map of query keys.
    QMap<QString, QString> lastQuery(const char* path)
    {
        const json::object last = m_sim.lastCall(QStringLiteral("/api/v2") + QString::fromLatin1(path));
        QMap<QString, QString> out;
        // A path that was not called yet has no "query", and then the map is empty instead of the
        // lookup throwing.
        if (!last.contains("query"))
            return out;
        // Values come out decoded, so a time reads with ":" and not "%3A". A key sent twice would
        // keep its last value.
        const QUrlQuery q(QString::fromStdString(std::string(last.at("query").as_string())));
        for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
            out.insert(k, v);
        return out;
    }
    // The map is sorted by key, so the expected texts list their parameters alphabetically,
    // whatever order they were sent in.
    static QString joined(const QMap<QString, QString>& query)
    {
        QStringList sent;
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            sent << it.key() + QLatin1Char('=') + it.value();
        return sent.join(QLatin1Char('&'));
    }
    // Works for a path that has had no request too: "count" is then there with 0, as the session
    // test relies on.
    int calls(const char* path)
    {
        return static_cast<int>(
            m_sim.lastCall(QStringLiteral("/api/v2") + QString::fromLatin1(path)).at("count").as_int64());
    }

    // Takes an argument, so Qt Test doesn't run it as a test though it stands among the slots. A
    // time-out in here leaves this helper only, and the calling test goes on, with the failure
    // recorded.
    void showTab(int tab)
    {
        // As the history screen's tab change does.
        vm->setHistoryScreenShown(true);
        vm->setTabBar(tab);
        // The casts rely on tab numbers, HistoryListType and Kind sharing their values: 0 is
        // trades, 2 deposits and 3 withdrawals. Reordering one of them alone would make the tests
        // load the wrong list.
        vm->setType(static_cast<HistoryListType>(tab));
        if (tab == 0)
            vm->getTrades(); // the screen's first load: the trades tab is already selected
        const auto kind = static_cast<HistoryViewModel::Kind>(tab);
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(kind), 20000);
    }

    void pagedQueries()
    {
        showTab(2);
        // The whole map is compared, so an extra parameter sent for an unfiltered list fails the
        // test as well.
        QCOMPARE(lastQuery("/user/deposits"), (QMap<QString, QString>{{"limit", "20"}, {"page", "1"}}));
        QCOMPARE(vm->deposits().size(), 20);
        QCOMPARE(vm->count(HistoryViewModel::Kind::deposits), 45);
        // 45 deposits at 20 a page make 3 pages.
        QCOMPARE(vm->pageCount(), 3);
        vm->nextPage();
        // Waits first for the new page number at the exchange and then for the loaded flag, so the
        // wait doesn't rest on the flag alone, which was true for page 1.
        QTRY_COMPARE_WITH_TIMEOUT(lastQuery("/user/deposits").value("page"), QStringLiteral("2"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::deposits), 20000);
        // The seeded ids follow the list from 1, so page 2 starts with 21.
        QCOMPARE(vm->deposits().first().id, std::optional<qint64>(21));

        // A large trade count does not page the deposit list.
        vm->setTabBar(0);
        vm->setType(HistoryListType::trades);
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::trades), 20000);
        QCOMPARE(vm->count(HistoryViewModel::Kind::trades), 41);
        QCOMPARE(lastQuery("/user/trades"), (QMap<QString, QString>{{"limit", "20"}, {"page", "1"}}));
        // 41 trades make 3 pages as well. The query above asked for page 1, although the deposits
        // were on page 2: changing the list type starts over.
        QCOMPARE(vm->pageCount(), 3);
    }

    void filterQueries_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        // The fixed time is 10:15:30 one hour east of UTC, so these become 2026-01-31T09:15:30Z
        // and 2026-03-02T09:15:30Z. The "Z" is added by hand because the format has no zone.
        const QString monthAgo = kNow.addDays(-30).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + "Z";
        const QString now = kNow.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + "Z";
        QTest::newRow("complete") << 2 << "status:COMPLETE"
                                  << "limit=20&page=1&status=true";
        // Pending has no parameter of its own: it is the state in which all five flags are false,
        // so each must be sent.
        QTest::newRow("pending") << 2 << "status:pending"
                                 << "dismissed=false&limit=20&page=1&processing=false&rejected=false&status=false&"
                                    "waiting=false";
        // Rejected is asked for through "dismissed", not through the "rejected" flag that the
        // pending filter sends.
        QTest::newRow("rejected") << 3 << "status:Rejected"
                                  << "dismissed=true&limit=20&page=1";
        QTest::newRow("all statuses") << 2 << "status:ALL_ITEMS"
                                      << "limit=20&page=1";
        // The filter is chosen by the coin's full name and sent as its code.
        QTest::newRow("asset") << 2 << "asset:ethereum"
                               << "currency=eth&limit=20&page=1";
        QTest::newRow("month, deposits") << 2 << "period:3"
                                         << "limit=20&page=1&start_date=" + monthAgo;
        // Trades get an end date along with the start, while the deposits of the same period get a
        // start date alone.
        QTest::newRow("month, trades") << 0 << "period:3"
                                       << "end_date=" + now + "&limit=20&page=1&start_date=" + monthAgo;
        // For trades an end date goes along even when just a pair is chosen. The pair is sent in
        // lower case.
        QTest::newRow("pair") << 0 << "pair:ETH-USDT"
                              << "end_date=" + now + "&limit=20&page=1&symbol=eth-usdt";
    }
    void filterQueries()
    {
        QFETCH(int, tab);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        showTab(tab);
        // Covers the three tabs the rows use; any number other than 0 and 2 means withdrawals.
        const char* path = tab == 0 ? "/user/trades" : tab == 2 ? "/user/deposits" : "/user/withdrawals";
        const int before = calls(path);
        // The action is split at its first colon: "period:3" gives the kind "period" and the value
        // "3", which is then converted to the option's number.
        const QString kind = action.section(QLatin1Char(':'), 0, 0);
        const QString value = action.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("status"))
            vm->statusOnTap(value);
        else if (kind == QLatin1String("asset"))
            vm->assetsOnTap(value);
        else if (kind == QLatin1String("pair"))
            vm->selectPairCode(value);
        else
            vm->setFilterOption(value.toInt());
        if (kind == QLatin1String("status") && value == QLatin1String("ALL_ITEMS")) {
            QCOMPARE(calls(path), before); // no filter before, none after: nothing to reload
            return;
        }
        // Waits for the filter's own request before looking at the query, since lastQuery() would
        // otherwise still show the one from showTab().
        QTRY_COMPARE_WITH_TIMEOUT(calls(path), before + 1, 20000);
        QCOMPARE(joined(lastQuery(path)), expected);
    }

    // From a later page, any filter asks for the first page of the narrowed list.
    void filterStartsAtFirstPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("action");
        QTest::newRow("status") << 2 << "status:pending";
        QTest::newRow("asset") << 2 << "asset:ethereum";
        QTest::newRow("date range") << 2 << "range";
        QTest::newRow("period") << 2 << "period:3";
        QTest::newRow("pair") << 0 << "pair:ETH-USDT";
    }
    void filterStartsAtFirstPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, action);
        showTab(tab);
        const char* path = tab == 0 ? "/user/trades" : "/user/deposits";
        const auto kind = static_cast<HistoryViewModel::Kind>(tab);
        // Walks to page 3 one load at a time, waiting for each page so the next step doesn't start
        // on a list still under way. Both lists are long enough, with 45 deposits and 41 trades.
        for (int page = 2; page <= 3; ++page) {
            vm->nextPage();
            QTRY_COMPARE_WITH_TIMEOUT(lastQuery(path).value("page"), QString::number(page), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(kind), 20000);
        }
        const int before = calls(path);
        // For "range", which has no colon, this is empty and not used.
        const QString value = action.section(QLatin1Char(':'), 1);
        if (action.startsWith(QLatin1String("status")))
            vm->statusOnTap(value);
        else if (action.startsWith(QLatin1String("asset")))
            vm->assetsOnTap(value);
        else if (action.startsWith(QLatin1String("pair")))
            vm->selectPairCode(value);
        else if (action == QLatin1String("range"))
            vm->setDateRange({kNow.addDays(-400), kNow});
        else
            vm->setFilterOption(value.toInt());
        QTRY_COMPARE_WITH_TIMEOUT(calls(path), before + 1, 20000);
        // The page is checked on both sides: in the query sent and in the view model, which would
        // otherwise show page 3 of a list that may have fewer pages.
        QCOMPARE(lastQuery(path).value("page"), QStringLiteral("1"));
        QCOMPARE(vm->page(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(kind), 20000);
    }

    // The counts fit together: 10 failed and 20 successful sign-ins are the 30 listed without a
    // filter.
    void loginStatuses_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("All") << "All"
                             << "" << 30;
        QTest::newRow("Failed") << "Failed"
                                << "false" << 10;
        QTest::newRow("Success") << "Success"
                                 << "true" << 20;
    }
    void loginStatuses()
    {
        QFETCH(QString, label);
        QFETCH(QString, status);
        QFETCH(int, count);
        // The type goes first, because statusOnTap() reads its label according to the list shown:
        // here the labels are those of the sign-ins.
        vm->setType(HistoryListType::logins);
        vm->statusOnTap(label);
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::logins), 20000);
        const auto sent = lastQuery("/user/logins");
        QCOMPARE(sent.value("status"), status);
        // A missing key and an empty value read the same through value(), so this separately makes
        // sure that "All" sends no status at all.
        QCOMPARE(sent.contains("status"), !status.isEmpty());
        QCOMPARE(vm->count(HistoryViewModel::Kind::logins), count);
    }

    void withdrawalCancel()
    {
        showTab(3);
        // Looks a record up by id and returns a copy, so the caller holds no reference into a list
        // that may be replaced. An unknown id gives a default record.
        const auto row = [this](qint64 id) {
            for (const DepositWithdrawData& w : vm->withdrawals()) {
                if (w.id == id)
                    return w;
            }
            return DepositWithdrawData{};
        };
        QVERIFY(row(101).isPending());
        QVERIFY(row(102).isPending()); // being processed, still pending
        QVERIFY(row(103).isCanceled());
        // Kept so that the row can be found at the same place after the cancel.
        const int position = static_cast<int>(vm->withdrawals().indexOf(row(101)));

        MIRVEX_AWAIT(cancelled, vm->cancelWithdraw(101));
        QCOMPARE(*cancelled->value, std::nullopt);
        // The id travels in the query and the body stays empty.
        QCOMPARE(lastQuery("/user/withdrawal"), (QMap<QString, QString>{{"id", "101"}}));
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/user/withdrawal")).at("body").as_string(), "");
        // The cancelled row changes its state where it is: it neither moves nor disappears, and
        // the list keeps its 6 entries.
        QCOMPARE(vm->withdrawals().at(position).id, std::optional<qint64>(101));
        QVERIFY(vm->withdrawals().at(position).isCanceled());
        QCOMPARE(vm->withdrawals().size(), 6);

        // A second cancel is refused by the exchange, and its message is passed on as the result.
        MIRVEX_AWAIT(again, vm->cancelWithdraw(101));
        QCOMPARE(*again->value, std::optional<QString>(QStringLiteral("Withdrawal can not be cancelled")));
        const int sent = calls("/user/withdrawal");
        // Without an id the call ends in the view model with its own message; the unchanged count
        // shows that no request was made.
        MIRVEX_AWAIT(noId, vm->cancelWithdraw(std::nullopt));
        QCOMPARE(*noId->value, std::optional<QString>(QStringLiteral("Invalid ID")));
        QCOMPARE(calls("/user/withdrawal"), sent);
    }

    // The address sent is the address, then ":" and the tag only while the form shows a tag field: a tag typed
    // for XRP and left behind by a change of coin stays out. A failed check keeps the deposits that were found.
    void checkDepositAddress_data()
    {
        // A null tag means the field was never touched.
        QTest::addColumn<QString>("tagCoin");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("coin");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("address");
        QTest::newRow("xrp with tag") << "Ripple"
                                      << "7"
                                      << "Ripple"
                                      << "XRP"
                                      << "abc:7";
        // QString() is null and so marks an untouched field, while the "" of the next row is empty
        // but not null. The test depends on this difference to decide whether to type at all.
        QTest::newRow("tag never touched") << "Ethereum" << QString() << "Ethereum"
                                           << "ERC20"
                                           << "abc";
        QTest::newRow("tag typed then erased") << "Ripple"
                                               << ""
                                               << "Ripple"
                                               << "XRP"
                                               << "abc";
        // The tag 7 is typed while Ripple is chosen, then the coin changes to Ethereum. The
        // address must go out as "abc", not "abc:7".
        QTest::newRow("xrp tag left behind") << "Ripple"
                                             << "7"
                                             << "Ethereum"
                                             << "ERC20"
                                             << "abc";
    }
    void checkDepositAddress()
    {
        QFETCH(QString, tagCoin);
        QFETCH(QString, tag);
        QFETCH(QString, coin);
        QFETCH(QString, network);
        QFETCH(QString, address);
        // Starts from a form with no coin chosen: with no name selected, coinFromName() may give
        // none, and an empty coin is then used.
        vm->afterDialog();
        vm->selectDepositCurrency(vm->coinFromName().value_or(ConstantCoin{}));
        // Chooses a coin by name and then its network by label, in that order, since the networks
        // offered belong to the coin. A failed check leaves just this lambda.
        const auto pick = [this](const QString& name, const QString& label) {
            vm->assetsOnTap(name);
            QVERIFY(vm->coinFromName());
            vm->selectDepositCurrency(vm->coinFromName());
            vm->selectNetwork(label);
        };
        pick(tagCoin, tagCoin == QStringLiteral("Ripple") ? QStringLiteral("XRP") : QStringLiteral("ERC20"));
        if (!tag.isNull()) {
            // Types a 9 before the real value, so the text sent has to be the last one entered and
            // not the first or both joined.
            vm->setTagText(QStringLiteral("9"));
            vm->setTagText(tag);
        }
        // Picks the final coin after the tag was typed. For the row with the tag left behind this
        // is the change of coin under test; for the others it chooses the same coin again.
        pick(coin, network);
        vm->setTransactionIdText(QStringLiteral("tx-deposit-4"));
        vm->setAddressText(QStringLiteral("abc"));
        // The button becomes active once coin, network, transaction id and address are filled; a
        // tag isn't needed for it.
        QVERIFY(vm->isActive());
        MIRVEX_AWAIT(checked, vm->checkDeposit());
        const auto sent = lastQuery("/user/check-transaction");
        QCOMPARE(sent.value("address"), address);
        const bool found = coin == QStringLiteral("Ethereum");
        // The labels "ERC20" and "XRP" from the form become the network codes eth and xrp in the
        // query.
        QCOMPARE(sent.value("currency"), found ? QStringLiteral("eth") : QStringLiteral("xrp"));
        QCOMPARE(sent.value("network"), found ? QStringLiteral("eth") : QStringLiteral("xrp"));
        QCOMPARE(sent.value("transaction_id"), QStringLiteral("tx-deposit-4"));
        // The transaction is one of the Ethereum rows' deposits, so for Ripple just the query sent
        // is checked and the answer is left out.
        if (!found)
            return;
        QCOMPARE(*checked->value, std::nullopt);
        QCOMPARE(vm->deposits().size(), 1);

        // Sends an id the exchange doesn't know. The message comes back as the result, the form is
        // no longer active, and the one deposit found before stays listed.
        vm->setTransactionIdText(QStringLiteral("tx-unknown"));
        MIRVEX_AWAIT(missing, vm->checkDeposit());
        QCOMPARE(*missing->value, std::optional<QString>(QStringLiteral("Transaction not found")));
        QVERIFY(!vm->isActive());
        QCOMPARE(vm->deposits().size(), 1);
    }

    void sessionsRevoke()
    {
        vm->setType(HistoryListType::sessions);
        // Loads whichever list the type selects, here the sessions, in spite of its name.
        vm->getTrades();
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::sessions), 20000);
        // The view's own load asks for active sessions, which is why it lists 3 of the 5 that
        // exist.
        QCOMPARE(lastQuery("/user/sessions").value("status"), QStringLiteral("true"));
        QCOMPARE(vm->sessions().size(), 3);
        QCOMPARE(vm->count(HistoryViewModel::Kind::sessions), 3);
        QCOMPARE(vm->sessions().at(0).login.email, std::optional<QString>(QStringLiteral("demo@mirvex.example")));
        // Without a status every session comes, the one without its sign-in too, which still reads.
        MIRVEX_AWAIT(all, vm->getSessions(DepositWithdrawQuery{}));
        QCOMPARE(vm->sessions().size(), 5);
        // Session 304 has no sign-in data. It must still become a record, with unset fields,
        // rather than be skipped or break the list.
        QVERIFY(std::any_of(vm->sessions().cbegin(), vm->sessions().cend(),
                            [](const SessionData& s) { return s.id == 304 && !s.login.ip && !s.login.id; }));
        // Brings the list back to the active sessions, so the counts below start from 3 and not
        // from 5.
        vm->getTrades();
        QTRY_COMPARE_WITH_TIMEOUT(vm->sessions().size(), 3, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::sessions), 20000);

        // An id that isn't in the list is refused by the view model itself, so the exchange sees
        // no call.
        MIRVEX_AWAIT(unknown, vm->revokeSession(999));
        QCOMPARE(*unknown->value, std::optional<QString>(QStringLiteral("Session is not found!")));
        QCOMPARE(calls("/user/revoke-session"), 0);

        MIRVEX_AWAIT(revoked, vm->revokeSession(302));
        QCOMPARE(*revoked->value, std::nullopt);
        QCOMPARE(vm->sessions().size(), 2);
        // The list and its count drop together, from 3 to 2, without which the pager would work
        // with a stale total.
        QCOMPARE(vm->count(HistoryViewModel::Kind::sessions), 2);
        QVERIFY(std::none_of(vm->sessions().cbegin(), vm->sessions().cend(),
                             [](const SessionData& s) { return s.id == 302; }));
        QCOMPARE(QString::fromStdString(
                     std::string(m_sim.lastCall(QStringLiteral("/api/v2/user/revoke-session")).at("body").as_string())),
                 QStringLiteral(R"({"session_id":302})"));
    }

    // Revoking the session this client is signed in with: the exchange refuses its token from then on, and the
    // usual rule for a refused token signs the user out instead of leaving a list that can no longer load.
    void revokingOwnSessionSignsOut()
    {
        vm->setType(HistoryListType::sessions);
        vm->getTrades();
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::sessions), 20000);
        // The fixture registers a FakeSession for this interface; the cast gets at its counter of
        // resets. It fails with null if another type is registered.
        const auto session = std::dynamic_pointer_cast<FakeSession>(DI::safeGetI<ISessionEndHandler>());
        QVERIFY(session);
        MIRVEX_AWAIT(revoked, vm->revokeSession(301));
        // The revoke itself succeeds. The sign-out follows from a later refusal, so it is waited
        // for separately.
        QCOMPARE(*revoked->value, std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(session->resets, 1, 20000);
    }

    // Collects what the export needs from outside. The writer is the real one unless a test passes
    // another, so files do reach the disk. A non-void return type keeps Qt Test from running this
    // as a test.
    HistoryExportPorts ports(const std::shared_ptr<IHistoryFileWriter>& writer = std::make_shared<SaveFileWriter>())
    {
        HistoryExportPorts p;
        p.dialogs = dialogs;
        p.permissions = permissions;
        p.saveDialog = saveDialog;
        p.writer = writer;
        p.log = log;
        // Captures this and counts, so a test can tell a progress indicator closed once from one
        // left open or closed twice.
        p.closeIndicator = [this] { ++indicatorClosed; };
        return p;
    }

    // Marks texts that would go through translation, so a message passed with the wrong flag fails
    // the comparison even if its words are right.
    QStringList shownTexts() const
    {
        QStringList out;
        // The export's messages are shown as they are, not looked up.
        for (const TextDialogOptions& o : dialogs->textDialogs)
            out << (o.translated ? QStringLiteral("translated: ") : QString()) + o.text;
        return out;
    }

    void exportWritesTheExchangesCsv_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("expectedQuery");
        QTest::addColumn<int>("rows");
        // The trades export carries no page or limit; 20 of the 41 trades are for this pair. %1 is
        // replaced by the fixed present time when the query is compared.
        QTest::newRow("trades, whole filtered list") << 0 << ""
                                                     << "/user/trades"
                                                     << "user_trade"
                                                     << "end_date=%1&format=csv&symbol=btc-usdt" << 20;
        QTest::newRow("deposits page 2") << 2 << ""
                                         << "/user/deposits"
                                         << "user_deposit"
                                         << "format=csv&limit=20&page=2" << 20;
        // A tab of -1 means the list has no tab in these tests and is loaded by its type. The
        // export keeps status=true, so the file holds the 3 sessions listed and not all 5.
        QTest::newRow("sessions, as listed") << -1 << "sessions"
                                             << "/user/sessions"
                                             << "sessions_history"
                                             << "format=csv&limit=20&page=1&status=true" << 3;
    }
    void exportWritesTheExchangesCsv()
    {
        QFETCH(int, tab);
        QFETCH(QString, listType);
        QFETCH(QString, path);
        QFETCH(QString, stem);
        QFETCH(QString, expectedQuery);
        QFETCH(int, rows);
        HistoryListType type = HistoryListType::sessions;
        if (tab >= 0) {
            showTab(tab);
            type = tab == 0 ? HistoryListType::trades : HistoryListType::deposits;
            if (tab == 0) {
                vm->selectPairCode(QStringLiteral("BTC-USDT"));
                // Waits for the filtered query before the loaded flag, because the export must
                // start from the filtered list and not from the one showTab() loaded.
                QTRY_VERIFY_WITH_TIMEOUT(lastQuery("/user/trades").value("symbol") == QLatin1String("btc-usdt"), 20000);
                QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::trades), 20000);
            } else {
                vm->nextPage();
                QTRY_VERIFY_WITH_TIMEOUT(lastQuery("/user/deposits").value("page") == QLatin1String("2"), 20000);
                QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::deposits), 20000);
            }
        } else {
            vm->setType(HistoryListType::sessions);
            vm->getTrades();
            QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::sessions), 20000);
        }
        // A copy, taken so that a reload started by the export would be noticed. It is empty and
        // unused for the other lists.
        const auto listedBefore = tab == 2 ? vm->deposits() : QList<DepositWithdrawData>{};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.csv"));
        // Puts a file in the way, so the test also shows that saving over an existing file leaves
        // none of its old text behind.
        QFile stale(file);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("old content that must go, and is longer than the new one? no: it is replaced whole");
        stale.close();
        saveDialog->answer = file;

        MIRVEX_AWAIT(done, HistoryHelpers::downloadHistory(vm.get(), type, ports()));
        // Exactly once: the indicator must not stay open after success, nor be closed a second
        // time.
        QCOMPARE(indicatorClosed, 1);
        QCOMPARE(saveDialog->titles, QStringList{QStringLiteral("Please select an output file path:")});
        // The suggested name uses today's real date, not the fixed time given to the view model.
        QCOMPARE(saveDialog->suggested,
                 QStringList{stem + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral(".csv")});
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Successfully Downloaded")});

        const auto query = lastQuery(path.toLatin1().constData());
        // Rows without %1 pass through arg() unchanged.
        QCOMPARE(joined(query), expectedQuery.arg(kNow.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + "Z"));
        // The file holds the exchange's answer to that same query, unchanged.
        SendOptions again;
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            again.queryParameters.append({it.key(), it.value()});
        // Repeats the captured query to get the exchange's answer directly, without the export in
        // between. The comparison so holds for whatever rows the exchange generates.
        MIRVEX_AWAIT(raw, network->request(path, MethodTypes::get, again));
        QVERIFY(raw->value->answer && raw->value->answer->data.is_string());
        const json::string& answerText = raw->value->answer->data.as_string();
        // Built with an explicit length, so the bytes are taken as they are, even if there were a
        // null byte among them.
        const QByteArray expected(answerText.data(), static_cast<qsizetype>(answerText.size()));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
        // Each row ends in a newline and so does the header: 20 rows make 21.
        QCOMPARE(expected.count('\n'), rows + 1); // the header and the rows the query selects
        if (tab == 2)
            QCOMPARE(vm->deposits(), listedBefore); // the export leaves the list alone
    }

    void exportEndsQuietlyOrSaysWhy_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("save dialog cancelled") << "cancel" << QStringList{};
        QTest::newRow("permission denied") << "denied" << QStringList{};
        QTest::newRow("request failed") << "fail" << QStringList{};
        // Of these endings just the failed write shows a message of the export's own; the others
        // end without any text.
        QTest::newRow("write fails") << "unwritable" << QStringList{QStringLiteral("Couldn't download the file!")};
        QTest::newRow("signed out while it downloads") << "signed out" << QStringList{};
    }
    void exportEndsQuietlyOrSaysWhy()
    {
        QFETCH(QString, ending);
        QFETCH(QStringList, texts);
        showTab(3);
        QTemporaryDir dir;
        saveDialog->answer = dir.filePath(QStringLiteral("out.csv"));
        if (ending == QLatin1String("cancel"))
            saveDialog->answer.reset();
        if (ending == QLatin1String("denied"))
            permissions->answer = PermissionStatusTypes::denied;
        if (ending == QLatin1String("fail"))
            m_sim.failNext(QStringLiteral("/api/v2/user/withdrawals"), 400, R"({"message":"nope"})");
        // The folder doesn't exist, so opening the file fails after the dialog has already given a
        // path.
        if (ending == QLatin1String("unwritable"))
            saveDialog->answer = dir.filePath(QStringLiteral("missing/folder/out.csv"));
        const bool signedOut = ending == QLatin1String("signed out");
        // Stays null in the other rows, which run without an account store in the registry.
        std::shared_ptr<AccountStore> account;
        if (signedOut) {
            account = std::make_shared<AccountStore>();
            DI::locator().registerInstance<AccountStore>(account);
            // The account has to be signed in before the export starts, so that the reset
            // afterwards is a real change during the download.
            account->setLoggedIn(true);
        }
        // Started but not awaited, so the test can sign out while the request is on its way.
        auto done = startTask(HistoryHelpers::downloadHistory(vm.get(), HistoryListType::withdraws, ports()));
        // The account's export is under way when it signs out: its file is never offered to whoever comes next.
        if (account)
            account->reset();
        QTRY_VERIFY_WITH_TIMEOUT(done->done, 30000);
        QVERIFY(!done->error);
        // The indicator is closed once on every path tested, including those that stop early.
        QCOMPARE(indicatorClosed, 1);
        QCOMPARE(shownTexts(), texts);
        // The dialog comes late in the sequence: after the permission, a successful request and
        // the check that the same account is still signed in. A user is therefore not asked for a
        // path when there is nothing to save.
        QCOMPARE(saveDialog->titles.size(),
                 ending == QLatin1String("fail") || ending == QLatin1String("denied") || signedOut ? 0 : 1);
        // No ending may leave a file at the path first chosen, not even an empty one.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.csv"))));
        QCOMPARE(vm->withdrawals().size(), 6);
    }

    // An export that is not UTF-8 reaches the file byte for byte.
    void exportKeepsTheExchangesBytes()
    {
        showTab(3);
        QTemporaryDir dir;
        saveDialog->answer = dir.filePath(QStringLiteral("out.csv"));
        // The length of 17 is given by hand: 8 bytes for the header line and 9 for the row. The
        // bytes e9 and a3 stand alone and are not valid UTF-8, so a detour through decoded text
        // would change them.
        const QByteArray latin1("id,note\n1,Caf\xe9 \xa3\n", 17);
        // The body is passed in base64 because the script is JSON, which can't carry these raw
        // bytes.
        const QByteArray script = "{\"path\":\"/api/v2/user/withdrawals\",\"status\":200,\"content_type\":\"text/csv\","
                                  "\"body_base64\":\"" +
                                  latin1.toBase64() + "\"}";
        (void)m_sim.request("POST", QStringLiteral("/__control/script"), script);
        MIRVEX_AWAIT(done, HistoryHelpers::downloadHistory(vm.get(), HistoryListType::withdraws, ports()));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Successfully Downloaded")});
        QFile written(dir.filePath(QStringLiteral("out.csv")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), latin1);
    }

    void failedListIsEmptyAndUnpaged()
    {
        // Scripted before the list type is set, since that is what starts the load.
        m_sim.failNext(QStringLiteral("/api/v2/user/withdrawals"), 500, R"({"message":"down"})", 2);
        vm->setHistoryScreenShown(true);
        vm->setTabBar(3);
        vm->setType(HistoryListType::withdraws);
        // A failed load counts as loaded too: the view then shows an empty list instead of waiting
        // forever.
        QTRY_VERIFY_WITH_TIMEOUT(vm->loaded(HistoryViewModel::Kind::withdraws), 20000);
        QVERIFY(vm->withdrawals().isEmpty());
        // The count is reset with the list, so the pager offers no next page.
        QCOMPARE(vm->count(HistoryViewModel::Kind::withdraws), 0);
        QVERIFY(!vm->canNext());
    }

    void securityCallsKeepSecretsOutOfTheLog()
    {
        const auto service = DI::getI<ISecurityService>();
        // The third field is left unset and is missing from the body checked below, instead of
        // being sent as null.
        ChangePassword change{QStringLiteral("Old-secret-1"), QStringLiteral("New-secret-22"), std::nullopt};
        MIRVEX_AWAIT(changed, service->changePassword(change));
        QVERIFY(!changed->value->error());
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/user/change-password")).at("body").as_string(),
                 R"({"old_password":"Old-secret-1","new_password":"New-secret-22"})");
        MIRVEX_AWAIT(email, service->sendEmailCode());
        // Reads the emailed code from the exchange's side, since there is no mailbox. It has to be
        // read after sendEmailCode() has finished.
        const QString code = QString::fromStdString(std::string(exchangeState().at("email_code").as_string()));
        MIRVEX_AWAIT(created, service->createToken(QStringLiteral("bot"), SecurityCodes{code, QString()}));
        QVERIFY(created->value->data());
        // Kept for the log check at the end. The check that it isn't empty matters there, because
        // every text contains the empty string.
        const QString secret = created->value->data()->secret.value_or(QString());
        QVERIFY(!secret.isEmpty());
        MIRVEX_AWAIT(keys, service->getTokens());
        QCOMPARE(keys->value->data()->count, 1);
        QCOMPARE(keys->value->data()->data.first().key, created->value->data()->key);
        QVERIFY(keys->value->data()->data.first().whitelistedIps.isEmpty());

        // Asks for a second code, and reads it anew below, so the update doesn't depend on the
        // code already spent on creating the key.
        MIRVEX_AWAIT(email2, service->sendEmailCode());
        UpdateToken update;
        update.tokenId = *created->value->data()->id;
        update.name = QStringLiteral("bot");
        update.emailCode = QString::fromStdString(std::string(exchangeState().at("email_code").as_string()));
        update.permissions = {true, true, false};
        MIRVEX_AWAIT(updated, service->updateToken(update));
        QCOMPARE(updated->value->data()->canTrade, std::optional<bool>(true));

        // Passwords, the key's secret and the first emailed code must not appear in any line; the
        // failing one is named in the message.
        for (const QString& s : {QStringLiteral("Old-secret-1"), QStringLiteral("New-secret-22"), secret, code})
            QVERIFY2(!logText().contains(s), qPrintable(s));
        // Shows that the requests were logged at all, without which the check above would pass on
        // an empty log.
        QVERIFY(logText().contains(QLatin1String("/user/change-password")));
    }

private:
    // Static, so the function given as the clock can use it without capturing anything. The zone
    // is one hour east of UTC, which makes a query sent in local time differ from the expected
    // one.
    static inline const QDateTime kNow{QDate(2026, 3, 2), QTime(10, 15, 30), QTimeZone(3600)};
    std::unique_ptr<HistoryViewModel> vm;
    std::shared_ptr<FakeDialogBuilder> dialogs;
    std::shared_ptr<FakePermissions> permissions;
    std::shared_ptr<FakeSaveDialog> saveDialog;
    // Set back to 0 in init(), as the same test object runs all the tests.
    int indicatorClosed = 0;
};

// Both classes are registered by name, and a further test class here needs its own line to be run.
MIRVEX_TEST(TestHistoryRecords)
MIRVEX_TEST(TestHistoryExchange)

} // namespace mirvex::test

#include "tst_history.moc"
