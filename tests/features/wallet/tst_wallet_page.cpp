/*
 * Runs the wallet's view models, list model, chart and record types against in-memory inputs and
 * compares what comes out with hand-worked answers. Listing tests call the static listing directly
 * or feed the item model and count its signals. View-model tests put FakeWalletService in place of
 * the real service, let it record each balance or dust request, and then read the state left
 * behind. Requests are coroutines, so results are awaited through the event loop, and a held
 * history request stops at a Gate until the test emits its signal. Times come from fixed dates,
 * mostly through an injected clock, so the expected days do not depend on when the tests run.
 */
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/wallet/model/balance_history_records.h"
#include "features/wallet/model/performance_chart_data.h"
#include "features/wallet/model/wallet_asset_listing.h"
#include "features/wallet/service/i_wallet_service.h"
#include "features/wallet/view/balance/performance_chart_item.h"
#include "features/wallet/view_model/balance_performance_view_model.h"
#include "features/wallet/view_model/wallet_asset_list_model.h"
#include "features/wallet/view_model/wallet_duster_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "memory_settings.h"
#include "run_task.h"
#include "test_base.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <QCoro/QCoroSignal>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// With no name given, the display name is the code in upper case, so "b" reads as "B".
// assetListFollowsRenewedCatalogue relies on this when it checks names.
ConstantCoin coin(qint64 id, const QString& code, const QString& name = {})
{
    ConstantCoin c;
    c.id = id;
    c.code = code;
    c.fullnameField = name.isEmpty() ? code.toUpper() : name;
    c.incrementUnit = 0.01;
    c.type = QStringLiteral("blockchain");
    return c;
}

// Ids count up from 1 in the order of the codes, and the list order is the catalogue order that
// the listing falls back to for coins with no holding.
QList<ConstantCoin> coins(const QStringList& codes)
{
    QList<ConstantCoin> out;
    qint64 id = 1;
    for (const QString& code : codes)
        out << coin(id++, code);
    return out;
}

// Reduces rows to their codes, so one comparison checks which coins are listed and in what order.
QStringList codesOf(const QList<AssetRow>& rows)
{
    QStringList out;
    for (const AssetRow& r : rows)
        out << r.data.coin;
    return out;
}

// Lets a held request go on.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Emitted by the test itself, from outside the class, to resume the one getBalanceHistory call
    // that awaits this gate.
    void opened();
};

// The balance and dust calls as the view models make them; each call may be held until its gate opens.
class FakeWalletService : public IWalletService
{
public:
    // One entry for each estimateDust call, holding the coins it named. An empty list therefore
    // means no call was made, while a call naming no coins would still add an entry.
    QList<QStringList> estimates;
    QList<QStringList> orders;
    QList<std::pair<QDateTime, QDateTime>> histories;
    QList<std::optional<int>> pls;
    // Answers by the number of days a history request spans, or a fixed one.
    std::function<BalanceHistoryResponse(const QDateTime&, const QDateTime&)> historyAnswer;
    // Read when a history call starts, so it must be set before the request that should wait.
    // Clearing it later does not release a call that is already held.
    bool holdHistory = false;
    // Gates of the held calls, in call order, so index 0 is the oldest request. The pointers are
    // not owned: each gate is a local of its suspended coroutine and takes itself off the list
    // once it is resumed.
    QList<Gate*> historyGates;

    // Calls outside the balance and dust requests answer with a default-constructed response and
    // leave no record.
    QCoro::Task<ResponseModel<WithdrawResponse>> requestWithdraw(WithdrawRequest) override { co_return {}; }
    QCoro::Task<ResponseModel<WithdrawResponse>> withdrawFiat(WithdrawRequest) override { co_return {}; }
    QCoro::Task<ResponseModel<DepositFiatResponse>> depositFiat(DepositFiatRequest) override { co_return {}; }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createJibitId() override { co_return {}; }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createVandarId() override { co_return {}; }
    QCoro::Task<ResponseModel<MaxWithdrawalResponse>> maxWithdrawal(QString, QString) override { co_return {}; }
    QCoro::Task<ResponseModel<AnyModel>> generateWallet(QString, std::optional<QString>) override { co_return {}; }
    // The arguments are recorded before the answer is given, and a QCoro task starts running as
    // soon as it is called, so the record is there even if the caller has not yet awaited the
    // task.
    QCoro::Task<ResponseModel<AnyModel>> estimateDust(QStringList assets) override
    {
        estimates << assets;
        co_return ResponseModel<AnyModel>::success(AnyModel{json::object{{"list", json::array{}}}});
    }
    QCoro::Task<ResponseModel<AnyModel>> orderDust(QStringList assets) override
    {
        orders << assets;
        co_return ResponseModel<AnyModel>::success(AnyModel{json::object{{"list", json::array{}}}});
    }
    QCoro::Task<ResponseModel<AddressBookResponse>> getAddressBook() override { co_return {}; }
    QCoro::Task<ResponseModel<AddressBookResponse>> updateAddress(AddressBookResponse) override { co_return {}; }
    QCoro::Task<ResponseModel<BalanceHistoryResponse>> getBalanceHistory(QDateTime start, QDateTime end,
                                                                         std::optional<int>) override
    {
        // Recorded before any hold, so a test can check the requested range while the answer is
        // still outstanding.
        histories << std::make_pair(start, end);
        if (holdHistory) {
            // The gate lives in the coroutine frame and so survives the suspension. It must leave
            // historyGates before the coroutine ends, or the list would keep a pointer to a
            // destroyed object.
            Gate gate;
            historyGates << &gate;
            co_await qCoro(&gate, &Gate::opened);
            historyGates.removeAll(&gate);
        }
        // The answer is worked out after the hold, from the range of this very call. With no
        // historyAnswer set it is a success without records, which pickedDay uses as a day that
        // has no balance.
        co_return ResponseModel<BalanceHistoryResponse>::success(historyAnswer ? historyAnswer(start, end)
                                                                               : BalanceHistoryResponse{});
    }
    QCoro::Task<ResponseModel<BalancePLResponse>> getBalancePl(std::optional<int> period) override
    {
        pls << period;
        co_return ResponseModel<BalancePLResponse>::success(BalancePLResponse{});
    }
};

// Fills in just the time and the total; the balances per coin stay at their default. An empty
// total stands for a record without one.
BalanceHistoryData snapshot(const QDateTime& at, std::optional<double> total)
{
    BalanceHistoryData d;
    d.createdAt = at;
    d.total = total;
    return d;
}

// One snapshot a day, newest first, for `days` days up to `end`.
QList<BalanceHistoryData> daily(int days, const QDateTime& end)
{
    // Totals rise going back in time: for 7 days the newest record is 100 and the oldest is 106.
    // Each day thus has its own value, which lets a test tell the points apart.
    QList<BalanceHistoryData> out;
    for (int i = 0; i < days; ++i)
        out << snapshot(end.addDays(-i), 100 + i);
    return out;
}

// The task's result, once it has ended.
template <class T> T resultOf(QCoro::Task<T> task)
{
    // The outer optional says whether the task has ended, apart from what it returned, so a T that
    // can itself be empty comes back correctly. The continuation and the wait condition share the
    // slot through the shared pointer. The wait runs the event loop for up to 20 seconds, and
    // qFatal then stops the whole test program, as there is no value to return.
    auto out = std::make_shared<std::optional<T>>();
    task.then([out](T value) { *out = std::move(value); });
    if (!QTest::qWaitFor([out] { return out->has_value(); }, 20000))
        qFatal("the task did not end");
    return out->value();
}

// The code must match the coin codes used in the balances, which are lower case throughout these
// tests.
SinglePriceResponse price(const char* code, double value)
{
    return SinglePriceResponse{QString::fromLatin1(code), value};
}

} // namespace

// The wallet page's own rules: the asset list's order, the dust list and its selection, the balance history's
// records, chart points and P&L text, and the balance-performance view model's requests.
class TestWalletPage : public TestBase
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this function with assetOrder by name and runs the test once for each row. The
    // column names must match those fetched with QFETCH. Prices can be missing in two ways: an
    // empty optional means no price list at all, an empty list means a price list that knows none
    // of the coins.
    void assetOrder_data()
    {
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<QList<WalletData>>("balances");
        QTest::addColumn<std::optional<QList<SinglePriceResponse>>>("prices");
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<bool>("hideZero");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");

        const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        const QList<WalletData> aOneCTwo{{QStringLiteral("a"), 1, 1}, {QStringLiteral("c"), 2, 2}};
        using Prices = std::optional<QList<SinglePriceResponse>>;
        // c holds 2 and a holds 1, so without prices the larger amount leads. b is not held and
        // comes in last from the catalogue.
        QTest::newRow("no prices: by amount")
            << abc << aOneCTwo << Prices{} << QStringList{} << false << QString() << QStringList{"c", "a", "b"};
        // c is worth 1 × 100 = 100 and a is worth 5 × 10 = 50, so c leads. d and b have no price
        // and keep the order of the balance list, even though b's amount of 3 is larger than d's
        // 1. e is not held and follows from the catalogue.
        QTest::newRow("values lead, the rest keep list then catalogue order")
            << QStringList{"a", "b", "c", "d", "e"}
            << QList<WalletData>{{"d", 1, 1}, {"a", 5, 5}, {"c", 1, 1}, {"b", 3, 3}}
            << Prices(QList<SinglePriceResponse>{price("a", 10), price("c", 100)}) << QStringList{} << false
            << QString() << QStringList{"c", "a", "d", "b", "e"};
        // c is worth 2 × 1000 = 2000 and still comes third, behind both pinned coins. b stands
        // before a because the pinned list says so, although b has no holding at all.
        QTest::newRow("a pinned coin with nothing leads; pinned keep their order")
            << abc << aOneCTwo << Prices(QList<SinglePriceResponse>{price("c", 1000)}) << QStringList{"b", "a"} << false
            << QString() << QStringList{"b", "a", "c"};
        // a is held at zero and b is added from the catalogue with nothing, so both go. c has a
        // non-zero amount but no price, and an unknown value must not be treated as a zero
        // balance.
        QTest::newRow("hide zero drops added and held zeros, keeps an unpriced holding")
            << abc << QList<WalletData>{{"a", 0, 0}, {"c", 2, 0}} << Prices(QList<SinglePriceResponse>{})
            << QStringList{} << true << QString() << QStringList{"c"};
        QTest::newRow("search by code in any case")
            << abc << aOneCTwo << Prices{} << QStringList{} << false << QStringLiteral("C") << QStringList{"c"};
        // zz has no catalogue entry to take a name from, yet it must stay visible because the user
        // holds 4 of it. It also stands ahead of a, which is not held.
        QTest::newRow("a held coin the catalogue lacks keeps its row")
            << QStringList{"a"} << QList<WalletData>{{"zz", 4, 4}} << Prices{} << QStringList{} << false << QString()
            << QStringList{"zz", "a"};
    }

    void assetOrder()
    {
        QFETCH(QStringList, catalogue);
        QFETCH(QList<WalletData>, balances);
        QFETCH(std::optional<QList<SinglePriceResponse>>, prices);
        QFETCH(QStringList, pinned);
        QFETCH(bool, hideZero);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        // The fields are set by position: balances, catalogue, prices, pinned codes, hide-zero
        // flag, search text and a last one left at its default. A field added in the middle would
        // shift the ones after it here and in the other tests that build this struct.
        AssetListInputs in{balances, coins(catalogue), prices, pinned, hideZero, search, {}};
        QCOMPARE(codesOf(WalletAssetListing::rows(in)), expected);
    }

    // The display name matches too; a stream message that moves one balance tells only that row.
    void assetListModel()
    {
        WalletAssetListModel model;
        // Checks the model's row counts and indexes on each signal it sends and reports a broken
        // rule as a test failure. It has to exist before the first setInputs to watch that change
        // too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<ConstantCoin> catalogue{coin(1, QStringLiteral("btc"), QStringLiteral("Bitcoin")),
                                      coin(2, QStringLiteral("usdt"), QStringLiteral("Tether"))};
        // btc is worth 0.5 × 100 = 50 and usdt 10 × 1 = 10, so btc starts on row 0 and usdt on row
        // 1.
        AssetListInputs in{{{QStringLiteral("btc"), 0.5, 0.5}, {QStringLiteral("usdt"), 10, 10}},
                           catalogue,
                           QList<SinglePriceResponse>{price("btc", 100), price("usdt", 1)},
                           {},
                           false,
                           {},
                           {}};
        model.setInputs(in);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.index(0).data(WalletAssetListModel::ValueTextRole).toString(), QStringLiteral(" (≈ USDT 50)"));
        // The native currency's own row has no second line.
        QCOMPARE(model.index(1).data(WalletAssetListModel::ValueTextRole).toString(), QString());
        // "bitc" is not part of the code "btc", so the match can come only from the name
        // "Bitcoin", with case ignored.
        model.setSearchText(QStringLiteral("bITc"));
        QCOMPARE(model.count(), 1);
        model.setSearchText({});

        // The spies start after the search has been cleared, so the rows that went and came back
        // with the search are not counted.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // usdt rises to 20, still below btc's 50, so the order holds and row 1 alone is told.
        in.balances[1].balance = 20;
        model.setInputs(in);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);

        // A balance that overtakes another moves its row: no reset, so the list keeps its row items.
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        // usdt is now worth 80 against btc's 50 and has to go from row 1 to row 0.
        in.balances[1].balance = 80;
        model.setInputs(in);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(model.index(0).data(WalletAssetListModel::CodeRole).toString(), QStringLiteral("usdt"));
        QCOMPARE(model.index(1).data(WalletAssetListModel::ValueTextRole).toString(), QStringLiteral(" (≈ USDT 50)"));
        // A coin that goes is removed, not a new list.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // Taking usdt out of the balances is not enough to remove its row, since the catalogue
        // would add it back with nothing. Hiding zeros at the same time makes it go.
        in.balances.removeLast();
        in.hideZero = true;
        model.setInputs(in);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.count(), 1);
    }

    // Products kept from the listing before are used only where the balance and the price are the same: each step
    // lists as a fresh listing does.
    void listingKeepsProductsOfUnchangedCoins()
    {
        AssetListInputs in{{{"a", 1, 1}, {"b", 2, 2}, {"c", 3, 3}},
                           coins({"a", "b", "c", "d"}),
                           QList<SinglePriceResponse>{price("a", 10), price("b", 10), price("c", 10)},
                           {},
                           false,
                           {},
                           {}};
        // The same memo goes through all the steps, so each one meets products left by the steps
        // before it. A product wrongly reused after a price or a balance changed would differ from
        // the listing made without a memo.
        AssetValueMemo memo;
        // The codes are compared first, which also proves both lists equally long, so the loop can
        // index fresh by the positions of kept. The step name is the failure message.
        const auto same = [&](const char* step) {
            const QList<AssetRow> kept = WalletAssetListing::rows(in, &memo);
            const QList<AssetRow> fresh = WalletAssetListing::rows(in);
            QVERIFY2(codesOf(kept) == codesOf(fresh), step);
            for (qsizetype i = 0; i < kept.size(); ++i)
                QVERIFY2(kept[i].value == fresh[i].value && kept[i].data == fresh[i].data, step);
        };
        same("first");
        // a goes from 10 to 40 and passes c at 30 and b at 20 while its balance stays the same.
        in.prices = QList<SinglePriceResponse>{price("a", 40), price("b", 10), price("c", 10)};
        same("a price alone moves a ahead");
        // b goes from 20 to 9 × 10 = 90 and passes a at 40 while its price stays the same.
        in.balances[1].balance = 9;
        same("a balance alone moves b ahead");
        in.balances.removeAt(2);
        same("c sold");
        // c returns with the balance and price it had before it was sold, so its value is 30
        // again, whether or not the memo still holds the old product.
        in.balances << WalletData{"c", 3, 3};
        same("c bought back at the old price");
        in.prices = std::nullopt;
        same("no prices");
        in.prices = QList<SinglePriceResponse>{price("a", 40), price("b", 10), price("c", 10)};
        same("prices back");
        // A fixed answer beside the comparison, in case both listings were wrong in the same way:
        // b 90, a 40, c 30, and d with nothing.
        QCOMPARE(codesOf(WalletAssetListing::rows(in, &memo)), (QStringList{"b", "a", "c", "d"}));
    }

    // The rows point into the catalogue they were listed from: an equal catalogue in a new list tells no row, and
    // the rows then read the new list (the old one is gone).
    void assetListFollowsRenewedCatalogue()
    {
        WalletAssetListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<SinglePriceResponse> prices{price("a", 10), price("b", 10)};
        model.setInputs({{{"a", 1, 1}, {"b", 2, 2}}, coins({"a", "b", "c"}), prices, {}, false, {}, {}});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // coins() builds a separate list with equal contents on each call, so comparing by address
        // would see a change here while comparing by content sees none.
        model.setInputs({{{"a", 1, 1}, {"b", 2, 2}}, coins({"a", "b", "c"}), prices, {}, false, {}, {}});
        QCOMPARE(changed.count(), 0);
        model.setInputs({{{"a", 1, 1}, {"b", 2, 2}}, coins({"a", "b", "c"}), prices, {}, false, {}, {}});
        QCOMPARE(changed.count(), 0);
        // Names are read after two renewals. b is worth 20 and a 10, so row 0 is b, and c, which
        // is not held, is on row 2.
        QCOMPARE(model.index(0).data(WalletAssetListModel::NameRole).toString(), QStringLiteral("B"));
        QCOMPARE(model.index(2).data(WalletAssetListModel::NameRole).toString(), QStringLiteral("C"));
        // A coin renamed in the new catalogue retells its row.
        QList<ConstantCoin> renamed = coins({"a", "b", "c"});
        // Index 1 is b's place in the catalogue, while in the model b stands on row 0 because of
        // its value. No balance or price changes, so the one signal must come from the name.
        renamed[1].fullnameField = QStringLiteral("Bee");
        model.setInputs({{{"a", 1, 1}, {"b", 2, 2}}, renamed, prices, {}, false, {}, {}});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.index(0).data(WalletAssetListModel::NameRole).toString(), QStringLiteral("Bee"));
    }

    // An update tells the views only what changed (values in place, rows moved, added or gone), never a reset, and
    // the rows then stand as a fresh list of the same inputs would show them. Start: a=1, b=2, c=3, each worth 10 a
    // coin, so c, b, a, then d, e, f with nothing.
    void assetListUpdates_data()
    {
        // The four numbers count signals, not rows, so neighbouring rows told together count once.
        // This keeps the test strict about how an update is grouped as well as about its result.
        QTest::addColumn<QList<WalletData>>("balances");
        QTest::addColumn<bool>("hideZero");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("native");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        // Gives both amounts of each coin the same number, so a case is described by three values
        // for a, b and c.
        const auto held = [](double a, double b, double c) {
            return QList<WalletData>{{"a", a, a}, {"b", b, b}, {"c", c, c}};
        };
        const QString usdt = QStringLiteral("USDT");
        QTest::newRow("a balance changes in place")
            << held(1, 2, 3.5) << false << QString() << usdt << 1 << 0 << 0 << 0;
        // a becomes worth 50 and goes from row 2 to row 0. One move is expected, not one for each
        // row that it passes.
        QTest::newRow("a balance overtakes two") << held(5, 2, 3) << false << QString() << usdt << 1 << 1 << 0 << 0;
        QTest::newRow("a balance sinks below two") << held(1, 2, 0.5) << false << QString() << usdt << 1 << 1 << 0 << 0;
        // The values become a 30, b 20 and c 10. b keeps both its value and its middle place, so
        // only a and c are told as changed, and two moves are enough.
        QTest::newRow("the order turns round") << held(3, 2, 1) << false << QString() << usdt << 2 << 2 << 0 << 0;
        // a drops to zero but still stands before d, e and f, which were not held in the first
        // place, so no row moves.
        QTest::newRow("a coin sold to nothing keeps its place")
            << held(0, 2, 3) << false << QString() << usdt << 1 << 0 << 0 << 0;
        // a, now zero, goes together with d, e and f. They are rows 2 to 5, one unbroken run, so
        // one signal removes all four. a's new balance is not told, because its row is gone.
        QTest::newRow("hide zero drops one run of rows")
            << held(0, 2, 3) << true << QString() << usdt << 0 << 0 << 0 << 1;
        QTest::newRow("a coin the catalogue lacks arrives")
            << (held(1, 2, 3) << WalletData{"zz", 4, 4}) << false << QString() << usdt << 0 << 0 << 1 << 0;
        // b stays on row 1, so the rows to remove form two runs: c above it, and a, d, e and f
        // below it.
        QTest::newRow("a search leaves one row")
            << held(1, 2, 3) << false << QStringLiteral("b") << usdt << 0 << 0 << 0 << 2;
        // No amount changes, but the rows' texts depend on the native currency. One signal covers
        // the whole list.
        QTest::newRow("another native currency retells every row")
            << held(1, 2, 3) << false << QString() << QStringLiteral("BTC") << 1 << 0 << 0 << 0;
    }

    // Fills a model with the start state, applies the row's change, counts the signals, and then
    // compares the result with a listing and with a second model that never had the old state.
    void assetListUpdates()
    {
        QFETCH(QList<WalletData>, balances);
        QFETCH(bool, hideZero);
        QFETCH(QString, search);
        QFETCH(QString, native);
        QFETCH(int, changed);
        QFETCH(int, moved);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        const QList<SinglePriceResponse> prices{price("a", 10), price("b", 10), price("c", 10)};
        AssetListInputs in{
            {{"a", 1, 1}, {"b", 2, 2}, {"c", 3, 3}}, coins({"a", "b", "c", "d", "e", "f"}), prices, {}, false, {}, {}};
        WalletAssetListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The native currency is left at its default here. It behaves as USDT, so the rows that
        // pass USDT below add no signals of their own.
        model.setInputs(in);
        QCOMPARE(codesOf(model.rows()), (QStringList{"c", "b", "a", "d", "e", "f"}));

        // The spies come after the first fill, so its signals stay out of the counts.
        QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changedSpy(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy movedSpy(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
        in.balances = balances;
        in.hideZero = hideZero;
        model.setInputs(in, native);
        model.setSearchText(search);
        QCOMPARE(resetSpy.count(), 0);
        QCOMPARE(changedSpy.count(), changed);
        QCOMPARE(movedSpy.count(), moved);
        QCOMPARE(insertedSpy.count(), inserted);
        QCOMPARE(removedSpy.count(), removed);

        // The model was given the search through setSearchText, whereas the static listing reads
        // it from the inputs, so it is added here before the two are compared.
        in.search = search;
        QCOMPARE(codesOf(model.rows()), codesOf(WalletAssetListing::rows(in)));
        WalletAssetListModel fresh;
        fresh.setInputs(in, native);
        fresh.setSearchText(search);
        QCOMPARE(model.rowCount(), fresh.rowCount());
        // Goes through each role of each row, so a text left over from before the update is found
        // even if the order of the coins is right.
        for (int row = 0; row < model.rowCount(); ++row)
            for (int role : model.roleNames().keys())
                QCOMPARE(model.index(row).data(role), fresh.index(row).data(role));
    }

    // Switching off must write "false" rather than remove the key, so a stored choice can be told
    // from no choice. The checks wait, because the write need not be finished when the setter
    // returns.
    void hideZeroIsStoredAsText()
    {
        auto settings = std::make_shared<MemorySettings>();
        WalletViewModel::Dependencies deps;
        deps.settings = settings;
        deps.nativeCurrency = QStringLiteral("USDT");
        WalletViewModel vm(GetUserResponse{}, deps);
        vm.setHideZeroBalances(true);
        QTRY_COMPARE(settings->get(SettingsStorageKeys::hideZeroBalances),
                     std::optional<QString>(QStringLiteral("true")));
        vm.setHideZeroBalances(false);
        QTRY_COMPARE(settings->get(SettingsStorageKeys::hideZeroBalances),
                     std::optional<QString>(QStringLiteral("false")));
    }

    // The limit is 1 USDT and includes it: 10 × 0.1 = 1 is dust, while 10.00001 × 0.1 = 1.000001
    // is not. A coin without a USDT price is left out whatever its amount, since its worth is
    // unknown. The base coin is left out even at 0.5, and so is an empty holding.
    void dustList_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("dust");
        QTest::newRow("worth exactly 1 USDT") << QStringLiteral("trx") << 10.0 << true;
        QTest::newRow("worth a little more") << QStringLiteral("trx") << 10.00001 << false;
        QTest::newRow("no USDT price, large") << QStringLiteral("zzz") << 850.0 << false;
        QTest::newRow("no USDT price, tiny") << QStringLiteral("zzz") << 0.001 << false;
        QTest::newRow("the base coin, tiny") << QStringLiteral("usdt") << 0.5 << false;
        QTest::newRow("nothing held") << QStringLiteral("trx") << 0.0 << false;
    }

    void dustList()
    {
        QFETCH(QString, code);
        QFETCH(double, amount);
        QFETCH(bool, dust);
        // No service is given, as the list is worked out from the wallet inputs alone.
        WalletDusterViewModel duster({});
        duster.updateWallet({{{code, amount, amount}},
                             QList<SinglePriceResponse>{price("trx", 0.1), price("usdt", 1)},
                             QList<SinglePriceResponse>{price("trx", 0.1)},
                             QStringLiteral("USDT"),
                             coins({QStringLiteral("trx"), QStringLiteral("usdt")})});
        // The list must be there before it is read. A coin that is not dust gives a list that is
        // present but empty, which differs from having no list.
        QVERIFY(duster.dust().has_value());
        QCOMPARE(!duster.dust()->isEmpty(), dust);
    }

    // Only coins that are ticked and still small are converted: a coin that grew out of the list leaves the
    // selection, and neither call names it.
    void dustSelectionFollowsTheList()
    {
        auto service = std::make_shared<FakeWalletService>();
        WalletDusterViewModel duster({service});
        const auto prices = QList<SinglePriceResponse>{price("trx", 0.1), price("doge", 0.1)};
        WalletDusterViewModel::WalletInputs in{{{QStringLiteral("trx"), 2, 2}, {QStringLiteral("doge"), 3, 3}},
                                               prices,
                                               prices,
                                               QStringLiteral("USDT"),
                                               coins({QStringLiteral("trx"), QStringLiteral("doge")})};
        duster.updateWallet(in);
        // Worth 0.3 and 0.2 USDT, both coins are listed. The selection keeps the order of ticking,
        // not that of the balances, and ticking trx twice leaves one entry.
        duster.addDust(QStringLiteral("doge"));
        duster.addDust(QStringLiteral("trx"));
        duster.addDust(QStringLiteral("trx"));
        QCOMPARE(duster.selectedCoins(), (QStringList{"doge", "trx"}));
        // Not listed: cannot be ticked.
        duster.addDust(QStringLiteral("btc"));
        QCOMPARE(duster.selectedCoins().size(), 2);

        in.balances[1].balance = 300; // doge now worth 30 USDT
        duster.updateWallet(in);
        QCOMPARE(duster.selectedCoins(), QStringList{"trx"});
        // The estimate leaves the selection as it was, because the order that follows still names
        // trx. Once the order has been answered with success, the selection is emptied, so the
        // same coins are not sent twice.
        QVERIFY(!resultOf(duster.estimateDust()).has_value());
        QVERIFY(!resultOf(duster.orderDust()).has_value());
        QCOMPARE(service->estimates, QList<QStringList>{QStringList{"trx"}});
        QCOMPARE(service->orders, QList<QStringList>{QStringList{"trx"}});
        QVERIFY(duster.selectedCoins().isEmpty());
    }

    // Feeds in uneven answers: an amount given as text, a balance that is not an object, and a
    // record without a total. The number in the text is read as 0.1, the odd balance becomes an
    // empty list, and the missing total counts as 0, which also makes it the minimum.
    void balanceRecords()
    {
        const auto history = BalanceHistoryResponse::fromJson(json::parse(R"({"count": 2, "data": [
            {"user_id": 1, "balance": {"usdt": {"original_value": 5, "native_currency_value": 5}, "btc": {"original_value": "0.1"}},
             "total": 1.23456, "created_at": "2026-03-01T10:00:00.000Z"},
            {"user_id": 1, "balance": "none", "created_at": "2026-02-28T10:00:00.000Z"}]})")
                                                                  .as_object());
        QCOMPARE(history.data.size(), 2);
        QCOMPARE(history.data[0].balance.size(), 2);
        QCOMPARE(history.data[0].balance[1].coinCode, std::optional<QString>(QStringLiteral("btc")));
        QCOMPARE(history.data[0].balance[1].originalValue, std::optional<double>(0.1));
        // The shown value is rounded to three decimals, so 1.23456 gives 1.235, while
        // lastTotalBalance returns the first record's total unrounded.
        QCOMPARE(history.data[0].formattedVal(), 1.235);
        QCOMPARE(history.lastTotalBalance(), 1.23456);
        QVERIFY(history.data[1].balance.isEmpty());
        QCOMPARE(history.data[1].formattedVal(), 0.0);
        QCOMPARE(BalanceHistoryDataListExt::min(history.data), 0.0);
        // An answer without records gives a last total of 0 rather than failing.
        QCOMPARE(BalanceHistoryResponse::fromJson(json::parse(R"({"data": []})").as_object()).lastTotalBalance(), 0.0);

        const auto pl = BalancePLResponse::fromJson(
            json::parse(
                R"({"7d": {"total": -12.5, "totalPercentage": -1.25}, "1m": {"total": 3, "btc": {"cumulativePNL": 3}}})")
                .as_object());
        // "total" and "totalPercentage" are the period's own fields and do not count as coin
        // details, so the week has none and the month has just btc. A period missing from the
        // answer gives an empty result, while one whose value is not an object throws.
        QVERIFY(pl.dayFilter(DateFilterOptions::Option::OneWeek)->details.isEmpty());
        QCOMPARE(pl.dayFilter(DateFilterOptions::Option::OneMonth)->details.size(), 1);
        QVERIFY(!pl.dayFilter(DateFilterOptions::Option::ThreeMonths));
        QVERIFY_THROWS_EXCEPTION(std::exception, BalancePLResponse::fromJson(json::parse(R"({"7d": 5})").as_object()));
    }

    // The sign stands before the dollar sign, and zero has none. A whole percentage keeps one
    // decimal, so 2 is written 2.0%, while -1.25 keeps both of its decimals. In the last row the
    // answer has only a month, so asking for the week gives a zero line.
    void plText_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sign");
        QTest::newRow("loss") << R"({"7d": {"total": -12.5, "totalPercentage": -1.25}})"
                              << "-$12.5 (-1.25%)USDT" << -1;
        QTest::newRow("gain, whole percent") << R"({"7d": {"total": 3, "totalPercentage": 2}})"
                                             << "+$3 (2.0%)USDT" << 1;
        QTest::newRow("no entry for the period") << R"({"1m": {"total": 3}})"
                                                 << "$0 (0.0%)USDT" << 0;
    }

    void plText()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(int, sign);
        const auto response = std::optional<ResponseModel<BalancePLResponse>>(ResponseModel<BalancePLResponse>::success(
            BalancePLResponse::fromJson(json::parse(answer.toStdString()).as_object())));
        const PlLine line = plLine(response, DateFilterOptions::Option::OneWeek, {}, QStringLiteral("USDT"));
        QCOMPARE(line.text, text);
        QCOMPARE(line.sign, sign);
        // With no response at all the line is marked as failed, which is a different case from an
        // answer that lacks the period.
        QVERIFY(plLine(std::nullopt, DateFilterOptions::Option::OneWeek, {}, {}).failed);
    }

    void chartPoints()
    {
        const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0));
        // Newest first: the earliest of the day is the one met first from the end.
        const QList<BalanceHistoryData> sameDay{snapshot(noon.addSecs(3600), 3), snapshot(noon, 2),
                                                snapshot(noon.addSecs(-3600), 1)};
        // The records are from 13:00, 12:00 and 11:00 with totals 3, 2 and 1. They fall on one day
        // and give one point, at the 11:00 total of 1, but the value range still covers all three
        // records, from 1 to 3.
        const auto oneDay = PerformanceChartData::build(sameDay, false, 300, 30);
        QCOMPARE(oneDay.points.size(), 1);
        QCOMPARE(oneDay.points.first().y(), 1.0);
        QCOMPARE(oneDay.minValue, 1.0);
        QCOMPARE(oneDay.maxValue, 3.0);

        // For the same 30 days and the same width, the mobile form puts labels two days apart and
        // starts them at the third point, while the desktop form labels each day.
        const auto mobile = PerformanceChartData::build(daily(30, noon), true, 300, 30);
        QCOMPARE(mobile.points.size(), 30);
        QCOMPARE(mobile.dayStep, 2 * PerformanceChartData::dayMs);
        QCOMPARE(mobile.timeLabels.first().at, mobile.points.at(2).x());
        const auto desktop = PerformanceChartData::build(daily(30, noon), false, 300, 30);
        QCOMPARE(desktop.dayStep, PerformanceChartData::dayMs);
        QCOMPARE(desktop.timeLabels.size(), 30);
        // 90 days are spread over 28 steps of about 3.2 days each. Multiplying before dividing
        // keeps the fraction, which 90 / 28 in whole numbers would cut to 3.
        const auto long90 = PerformanceChartData::build(daily(90, noon), false, 300, 30);
        QCOMPARE(long90.dayStep, PerformanceChartData::dayMs * 90 / 28);

        // To four decimals 999.99999 is 1000, so the label has to use the K form instead of
        // showing a bare 1000.
        QCOMPARE(PerformanceChartData::valueLabel(999.99999), QStringLiteral("1.0K"));
        QCOMPARE(PerformanceChartData::valueLabel(1500), QStringLiteral("1.5K"));
        QCOMPARE(PerformanceChartData::valueLabel(12.34567), QStringLiteral("12.3457"));
    }

    // New points move the line from where it was drawn over 700 ms, easing in and out: half-way in time it is
    // half-way in place, and it ends on the new points. The first points show at once, and a notification that
    // brings the same points starts no move.
    void chartMovesToNewData()
    {
        auto service = std::make_shared<FakeWalletService>();
        const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0));
        // Captured by reference, so changing it later alters what the service answers next. It has
        // to outlive the last history request of this test.
        bool flipped = false;
        service->historyAnswer = [noon, &flipped](const QDateTime&, const QDateTime&) {
            BalanceHistoryResponse r;
            for (BalanceHistoryData d : daily(7, noon)) {
                // Mirrors the totals within their own range: the newest goes from 100 to 106, the
                // oldest from 106 to 100, and the middle one stays at 103. The ends of the line
                // move while the lowest and highest values stay the same.
                if (flipped)
                    d.total = 206 - *d.total;
                r.data << d;
            }
            return r;
        };
        BalancePerformanceViewModel vm({service, [] { return true; }, {}, {}, {}});
        WalletPerformanceChart chart;
        // The size is set before any data arrives, because point positions are worked out from the
        // chart's width and height.
        chart.setSize(QSizeF(300, 100));
        chart.setSource(&vm);
        runTask(vm.filterDate(DateFilterOptions::Option::OneMonth));
        QVERIFY(chart.hasData());
        QVariantAnimation* move = chart.animation();
        QCOMPARE(move->state(), QAbstractAnimation::Stopped);
        QCOMPARE(chart.drawnPoint(0), chart.targetPoint(0));
        const QPointF from = chart.drawnPoint(0);

        flipped = true;
        runTask(vm.filterDate(DateFilterOptions::Option::ThreeMonths));
        QCOMPARE(move->state(), QAbstractAnimation::Running);
        QCOMPARE(move->duration(), 700);
        const QPointF to = chart.targetPoint(0);
        QVERIFY(to != from);
        // Pausing stops the clock, so the times set below stay put while the drawn points are
        // read.
        move->pause();
        // 350 ms is half of 700 ms. An easing that is symmetrical in and out is half-way there
        // too, and the tolerance is half a pixel.
        move->setCurrentTime(350);
        const QPointF half = chart.drawnPoint(0);
        QVERIFY(qAbs(half.y() - (from.y() + to.y()) / 2) < 0.5);
        // 100 ms is a seventh of the time. A steady move would have covered a seventh of the way
        // and would break the limit of a fourteenth.
        move->setCurrentTime(100);
        // Slow at the start: a seventh of the time covers far less than a seventh of the way.
        QVERIFY(qAbs(chart.drawnPoint(0).y() - from.y()) < qAbs(to.y() - from.y()) / 14);
        move->resume();
        QTRY_COMPARE(move->state(), QAbstractAnimation::Stopped);
        QCOMPARE(chart.drawnPoint(0), to);

        // The same points again (another period answered alike): nothing moves.
        runTask(vm.filterDate(DateFilterOptions::Option::OneWeek));
        // The service still gives the flipped totals, so the new response equals the points
        // already drawn, even though a different period was asked for.
        QCOMPARE(move->state(), QAbstractAnimation::Stopped);
    }

    // With the switch returning false, neither request is sent. The three loading flags stay true
    // because no answer ever arrives to clear them.
    void historySwitchedOffSendsNothing()
    {
        auto service = std::make_shared<FakeWalletService>();
        BalancePerformanceViewModel vm({service, [] { return false; }, {}, {}, {}});
        runTask(vm.getInitialData());
        QVERIFY(service->histories.isEmpty());
        QVERIFY(service->pls.isEmpty());
        QVERIFY(vm.isHistoryLoading() && vm.isPlLoading() && vm.isBalanceAtDateLoading());
    }

    // Two period switches in flight: whichever answers last, the chart shows the newest period, and the loading
    // flag clears only when that one has landed.
    void overlappingPeriods_data()
    {
        QTest::addColumn<bool>("newestFirst");
        QTest::newRow("newest answers first") << true;
        QTest::newRow("oldest answers first") << false;
    }

    void overlappingPeriods()
    {
        QFETCH(bool, newestFirst);
        auto service = std::make_shared<FakeWalletService>();
        // The count carries the number of days asked for, so the response itself shows which
        // request it belongs to: 90 means the three-month one.
        service->historyAnswer = [](const QDateTime& start, const QDateTime& end) {
            BalanceHistoryResponse r;
            r.count = start.daysTo(end);
            return r;
        };
        BalancePerformanceViewModel vm({service, [] { return true; }, {}, {}, {}});
        // Set before the two calls, so that both stop at a gate. Each task runs up to its gate
        // when called, which is why two gates can be expected straight away without running the
        // event loop.
        service->holdHistory = true;
        auto month = vm.filterDate(DateFilterOptions::Option::OneMonth);
        auto quarter = vm.filterDate(DateFilterOptions::Option::ThreeMonths);
        QCOMPARE(service->historyGates.size(), 2);
        // Both pointers are taken while the calls are held, since releasing one removes its gate
        // from the list and shifts the positions.
        Gate* older = service->historyGates.at(0);
        Gate* newer = service->historyGates.at(1);
        Q_EMIT(newestFirst ? newer : older)->opened();
        QCoreApplication::processEvents();
        if (newestFirst) {
            QVERIFY(!vm.isHistoryLoading());
        } else {
            // The older answer has arrived but belongs to a period no longer chosen. It must
            // neither be shown nor end the loading state of the newer request.
            QVERIFY(vm.isHistoryLoading());
            QVERIFY(!vm.balanceHistory());
        }
        Q_EMIT(newestFirst ? older : newer)->opened();
        QTRY_VERIFY(service->historyGates.isEmpty());
        QVERIFY(!vm.isHistoryLoading());
        // In the case where the month answers last, this shows that its late answer did not
        // replace the 90-day one.
        QCOMPARE(vm.balanceHistory()->data()->count, std::optional<qint64>(90));
        Q_UNUSED(month);
        Q_UNUSED(quarter);
    }

    void pickedDay()
    {
        auto service = std::make_shared<FakeWalletService>();
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        // The third dependency is the clock. Fixing it at noon on 10 March makes that the selected
        // day from the start, so the first pickDay asks for the day already shown.
        BalancePerformanceViewModel vm({service, [] { return true; }, [now] { return now; }, {}, {}});
        QSignalSpy notFound(&vm, &BalancePerformanceViewModel::balanceNotFound);
        // The day already shown: nothing sent, no notice.
        vm.pickDay(now);
        QVERIFY(service->histories.isEmpty());
        const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
        vm.pickDay(day);
        // The service has no records for 1 March, so the notice is sent and the selected date
        // stays where it was. The request ends 86400 seconds after the day's midnight and so takes
        // in the whole day.
        QTRY_COMPARE(notFound.count(), 1);
        QCOMPARE(vm.selectedDate(), now);
        QCOMPARE(service->histories.last().second, day.addSecs(86400));
    }

    // A day picked on one visit: the next opening shows today's balance under today's date, and picking that day
    // again asks for it anew.
    void reopeningShowsTodayUnderToday()
    {
        auto service = std::make_shared<FakeWalletService>();
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
        // Only a request that starts exactly at the picked day's midnight gets that day's record
        // and total. Each other request gets today's, so the total shows which request filled the
        // balance.
        service->historyAnswer = [now, day](const QDateTime& start, const QDateTime&) {
            BalanceHistoryResponse r;
            r.data << snapshot(start == day ? day : now, start == day ? 47611.96 : 48867);
            return r;
        };
        BalancePerformanceViewModel vm({service, [] { return true; }, [now] { return now; }, {}, {}});
        runTask(vm.getInitialData());
        vm.pickDay(day);
        QTRY_COMPARE(vm.selectedDate(), day);
        QCOMPARE(vm.balanceAtDate()->data()->data.first().total, std::optional<double>(47611.96));

        // The second opening must reset date and balance together. Resetting the balance alone
        // would show today's 48867 under 1 March.
        runTask(vm.getInitialData());
        QCOMPARE(vm.selectedDate(), now);
        QCOMPARE(vm.balanceAtDate()->data()->data.first().total, std::optional<double>(48867));
        // Counted after the reopening, so the difference of one belongs to pickDay alone. If the
        // view model still held 1 March as selected, it would treat the pick as the day already
        // shown and send nothing.
        const qsizetype sent = service->histories.size();
        vm.pickDay(day);
        QTRY_COMPARE(vm.selectedDate(), day);
        QCOMPARE(service->histories.size(), sent + 1);
        QCOMPARE(vm.balanceAtDate()->data()->data.first().total, std::optional<double>(47611.96));
    }

    // A day in the past is used as it is, and one in the future is cut back to now. Without a
    // setting, the first day lies 7776000 seconds back, which is 90 days of 86400 seconds.
    void pickerFirstDayNeverAfterToday_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("enabled");
        QTest::addColumn<QDateTime>("first");
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        QTest::newRow("kit day in the past") << std::optional<QDateTime>(now.addDays(-20)) << now.addDays(-20);
        QTest::newRow("kit day in the future") << std::optional<QDateTime>(now.addDays(5)) << now;
        QTest::newRow("no kit setting") << std::optional<QDateTime>() << now.addSecs(-7776000);
    }

    void pickerFirstDayNeverAfterToday()
    {
        QFETCH(std::optional<QDateTime>, enabled);
        QFETCH(QDateTime, first);
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
        QCOMPARE(BalancePerformanceViewModel::firstPickableDay(enabled, now), first);
    }
};

// Gate and TestWalletPage declare Q_OBJECT inside a .cpp, so the moc output has to be included
// here, after both classes are complete, and its name must follow that of the source.
MIRVEX_TEST(TestWalletPage)
#include "tst_wallet_page.moc"
