/*
 * Walks the referral wizard and the earnings settlement through their dialogs, and checks the step
 * rule of the earning split and the settlement text directly. The dialogs share one
 * ReferralViewModel from the provider list, which holds the code and split between steps and sends
 * them through a real ReferralService to a simulated exchange. Tests press the dialogs' buttons,
 * then compare the view model with the exchange's call log or its reloaded lists. Codes come from
 * a counter, so that a test knows which code is current.
 */
#include "../../core/navigation/fake_dialog_builder.h"
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "../../core/network/key_stores.h"
#include "../../core/widgets/dialog/dialog_fixture.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/storage_keys.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/constant_records.h"
#include "features/referral/service/referral_service.h"
#include "features/referral/view/dialogs/referral_dialogs.h"
#include "features/referral/view_model/referral_view_model.h"

#include <QQuickItem>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Reads what an item displays: its shownText if it has such a property, otherwise its plain text.
// A missing item gives an empty string, so a comparison fails instead of crashing.
QString textOf(QQuickItem* item)
{
    if (!item)
        return {};
    const QVariant shown = item->property("shownText");
    return shown.isValid() ? shown.toString() : item->property("text").toString();
}

// Codes drawn in turn: CODE01, CODE02, ...
std::function<QString()> countingCodes()
{
    // The counter is shared, because a std::function is copied along with the dependencies; each
    // copy then continues the same sequence. Two digits padded with zero: 1 becomes CODE01, 12
    // becomes CODE12.
    auto next = std::make_shared<int>(0);
    return [next] { return QStringLiteral("CODE%1").arg(++*next, 2, 10, QLatin1Char('0')); };
}

} // namespace

// The referral wizard and the settlement, the split's step rule, and the requests against the simulated exchange.
class TestReferralDialogs : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    // Receives the dialogs opened through the session's navigation. The fixture has a builder of
    // its own, so its open count covers the referral dialogs without the error messages.
    std::shared_ptr<FakeDialogBuilder> m_errors;
    // Owned by the provider list; valid from init() until cleanup() clears that list.
    ReferralViewModel* m_vm = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        QVERIFY(m_s.begin(storeDir()));
        m_errors = std::make_shared<FakeDialogBuilder>();
        m_s.navigation->dialogs = m_errors;
        QVERIFY(m_s.storeToken());

        ReferralViewModel::Dependencies deps;
        deps.service = std::make_shared<ReferralService>(m_s.network);
        // The view model starts with the whole maximum as earnings, 30 and 0; one step down makes
        // it 20 and 10, the split the wizard test expects.
        deps.maxEarningRate = 30;
        deps.linkPrefix = QStringLiteral("https://mirvex.example/signup?affiliation_code=");
        deps.codeSource = countingCodes();
        // Declares a factory with its own copy of the dependencies; the get() below obtains the
        // view model that the dialogs will use as well.
        ProviderList::instance().declare<ReferralViewModel>([deps] { return new ReferralViewModel(deps); });
        m_vm = ProviderList::instance().get<ReferralViewModel>();
    }
    void cleanup()
    {
        // Cleared while the session still exists, because the view model's service was built on
        // the session's network.
        ProviderList::instance().clear();
        m_vm = nullptr;
        m_s.end();
        TestBase::cleanup();
    }

    // Presses: "+" up, "-" down; the rate stays within 10 and the maximum, in steps of 10.
    void rateSteps_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QList<int>>("rates");
        QTest::newRow("max 30 down") << 30 << "---" << QList<int>{20, 10, 10};
        QTest::newRow("max 30 up") << 30 << "--+++" << QList<int>{20, 10, 20, 30, 30};
        // A step that would leave the range is dropped, not shortened: from 25 down to 15, where 5
        // would be below 10, so it stays at 15. Upwards it returns to 25, and 35 would exceed the
        // maximum.
        QTest::newRow("max 25") << 25 << "---++" << QList<int>{15, 15, 15, 25, 25};
        QTest::newRow("max 100") << 100 << "+-" << QList<int>{100, 90};
    }
    void rateSteps()
    {
        QFETCH(int, max);
        QFETCH(QString, presses);
        QFETCH(QList<int>, rates);
        // Neither a service nor a code source is given: stepping needs no requests, and the view
        // model then draws a six-character code itself.
        ReferralViewModel::Dependencies deps;
        deps.maxEarningRate = max;
        ReferralViewModel vm(deps);
        QCOMPARE(vm.earningRate(), max);
        QCOMPARE(vm.discount(), 0);
        QCOMPARE(vm.code().size(), 6);
        for (int i = 0; i < presses.size(); ++i) {
            presses.at(i) == QLatin1Char('+') ? vm.increaseEarningRate() : vm.decreaseEarningRate();
            QCOMPARE(vm.earningRate(), rates.at(i));
            // Earnings and discount always add up to the maximum, for example 15 and 10 of 25.
            QCOMPARE(vm.discount(), max - rates.at(i));
        }
    }

    void maximumWithoutKit()
    {
        // With no kit loaded there is no configured maximum to read, and the rate falls back to
        // 100.
        ThemeProvider::resetKits();
        QCOMPARE(ReferralViewModel::kitMaxEarningRate(), 100);
    }

    void settleAmount_data()
    {
        QTest::addColumn<QVariant>("unrealized");
        QTest::addColumn<QString>("text");
        QTest::newRow("not loaded") << QVariant() << "Amount to settle: 0 USDT";
        // The coin's increment of 0.01 leaves two decimals, and the rest is cut off: 15.756789
        // shows as 15.75, where rounding would give 15.76.
        QTest::newRow("coin digits") << QVariant(15.756789) << "Amount to settle: 15.75 USDT";
    }
    void settleAmount()
    {
        QFETCH(QVariant, unrealized);
        ConstantCoin usdt;
        usdt.code = QStringLiteral("usdt");
        usdt.incrementUnit = 0.01;
        // An invalid variant in the data row stands for earnings that have not been loaded, which
        // the dialog text shows as 0.
        const std::optional<double> amount = unrealized.isValid() ? std::optional(unrealized.toDouble()) : std::nullopt;
        QTEST(ReferralDialogs::settleAmountText(amount, QStringLiteral("USDT"), {usdt}), "text");
    }

    // The whole wizard: back and forth keeps code and split; the registration sends them and step 4 shows the
    // link of the code sent, while the next wizard starts with a new code.
    void wizardRegistersTheCode()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The task belongs to the first dialog alone: it is done, with true, once next is pressed,
        // while the wizard goes on in the following dialog.
        auto step1 = startTask(ReferralDialogs::createNewReferral());
        QTRY_VERIFY(f.item("createNewReferralDialog"));
        QCOMPARE(m_vm->code(), QStringLiteral("CODE01"));
        QCOMPARE(textOf(f.item("linkText")), QStringLiteral("https://mirvex.example/signup?affiliation_code=CODE01"));
        QVERIFY(!f.grabber().grab(QStringLiteral("referral_wizard_code")).isEmpty());
        f.click(f.item("nextAction"));
        QTRY_VERIFY(step1->done);
        QVERIFY(*step1->value);

        QTRY_VERIFY(f.item("earningsDiscountDialog"));
        m_vm->decreaseEarningRate();
        QTRY_VERIFY(textOf(f.item("discountText")).contains(QStringLiteral("10")));
        QVERIFY(!f.grabber().grab(QStringLiteral("referral_wizard_split")).isEmpty());
        f.click(f.item("backAction"));
        QTRY_VERIFY(f.item("createNewReferralDialog"));
        // Going back replaces the step instead of stacking another dialog on it.
        QCOMPARE(f.builder->openDialogs(), 1);
        f.click(f.item("nextAction"));
        QTRY_VERIFY(f.item("earningsDiscountDialog"));
        QCOMPARE(m_vm->earningRate(), 20);
        f.click(f.item("nextAction"));

        QTRY_VERIFY(f.item("referralReviewConfirmDialog"));
        // Each label on its value's line, no row taller than its texts.
        for (const char* name : {"codeRow", "earningRow", "discountRow"}) {
            QQuickItem* row = f.item(name);
            QQuickItem* label = row->findChild<QQuickItem*>("label");
            QQuickItem* value = row->findChild<QQuickItem*>("value");
            QVERIFY(label && value);
            // The vertical middle in scene coordinates, comparable between label and value
            // whatever their parents are.
            const auto centre = [](QQuickItem* item) { return item->mapToScene(QPointF(0, item->height() / 2)).y(); };
            // One line each: the value as tall as its one-line label, both across half the row.
            QTRY_VERIFY2(qAbs(centre(label) - centre(value)) < 2 && label->height() > 0 &&
                             qAbs(value->height() - label->height()) < 4 && label->width() > row->width() / 3 &&
                             value->width() > row->width() / 3 &&
                             row->height() < std::max(label->height(), value->height()) + 2,
                         name);
        }
        QVERIFY(!f.grabber().grab(QStringLiteral("referral_wizard_review")).isEmpty());
        // The split chosen in step 2 arrives in the review: 20 for earnings and 10 for the
        // discount, together the maximum of 30.
        QCOMPARE(f.item("earningRow")->findChild<QQuickItem*>("value")->property("text").toString(), "20%");
        QCOMPARE(f.item("discountRow")->findChild<QQuickItem*>("value")->property("text").toString(), "10%");
        f.click(f.item("confirmAction"));
        QTRY_VERIFY(f.item("createdLinkDialog"));
        QTRY_COMPARE(f.item("createdLink")->property("code").toString(),
                     QStringLiteral("https://mirvex.example/signup?affiliation_code=CODE01"));
        // A successful registration uses the code up, so the view model has already drawn the next
        // one, while the link on screen keeps the one that was sent.
        QCOMPARE(m_vm->code(), QStringLiteral("CODE02"));
        // The reloaded list holds what the exchange registered.
        QTRY_VERIFY(m_vm->codes() && m_vm->codes()->size() == 1);
        const json::object& registered = m_vm->codes()->at(0).as_object();
        QCOMPARE(registered.at("code").as_string(), "CODE01");
        QCOMPARE(registered.at("earning_rate").as_int64(), 20);
        QCOMPARE(registered.at("discount").as_int64(), 10);
        f.click(f.item("okayAction"));
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }

    // A refused registration keeps step 3 open with the same code and split; back returns to step 2.
    void refusedRegistration()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // Primes a single refusal for this path; it has to be in place before confirm is pressed.
        m_s.sim.failNext(QStringLiteral("/api/v2/user/referral/code"), 409,
                         R"({"message":"Referral code already exists"})");
        // Opens step 3 directly, so code and split are the view model's starting values.
        auto step3 = startTask(ReferralDialogs::referralReviewConfirm());
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(f.item("confirmAction"));
        // Waits for the request to arrive first: the view model also counts as completed before
        // the request begins, so the next check alone could pass too early.
        QTRY_COMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/user/referral/code")).at("count").as_int64(), 1);
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QVERIFY(f.item("referralReviewConfirmDialog"));
        QCOMPARE(m_vm->code(), QStringLiteral("CODE01"));
        f.click(f.item("backAction"));
        QTRY_VERIFY(step3->done);
        QTRY_VERIFY(f.item("earningsDiscountDialog"));
        // Tapping beside the dialog ends the wizard from step 2, leaving nothing open for the next
        // test.
        f.tapBarrier();
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }

    void settlement()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The earnings are loaded beforehand, since the dialog takes its amount from the view
        // model.
        MIRVEX_AWAIT(loaded, m_vm->loadEarnings());
        QCOMPARE(m_vm->unrealizedEarnings(), std::optional<double>(15.75));
        auto settled = startTask(ReferralDialogs::earningSettlement());
        QTRY_VERIFY(f.item("settleAction"));
        QVERIFY(textOf(f.item("amountText")).contains(QStringLiteral("15.75")));
        f.click(f.item("settleAction"));
        QTRY_VERIFY(settled->done);
        QVERIFY(*settled->value);
        // Settling posts to this same path. That the last call is a GET shows the open earnings
        // were fetched again afterwards.
        QCOMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/user/referral/unrealized")).at("method").as_string(), "GET");
        QTRY_COMPARE(m_vm->unrealizedEarnings(), std::optional<double>(0));
        // The settlement adds two entries to the 45 the exchange held before.
        QTRY_VERIFY(m_vm->realized() && m_vm->realized()->size() == 45 + 2);

        // Nothing left to settle: the exchange refuses and the dialog stays.
        auto again = startTask(ReferralDialogs::earningSettlement());
        QTRY_VERIFY(f.item("settleAction"));
        f.click(f.item("settleAction"));
        // A refused settlement is not followed by a reload, so the POST remains the last call on
        // this path.
        QTRY_COMPARE(m_s.sim.lastCall(QStringLiteral("/api/v2/user/referral/unrealized")).at("method").as_string(),
                     "POST");
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QCOMPARE(f.builder->openDialogs(), 1);
        f.click(f.item("backAction"));
        QTRY_VERIFY(again->done);
        // BACK yields false, whereas a settlement that went through yields true.
        QVERIFY(!*again->value);
    }
};

MIRVEX_TEST(TestReferralDialogs)
#include "tst_referral_dialogs.moc"
