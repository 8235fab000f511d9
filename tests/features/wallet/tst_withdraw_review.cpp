/*
 * Checks the withdrawal review against a fake wallet, from the texts it works out to what follows
 * a confirmation. The text tests call WalletDialogs::reviewTexts directly with variants of one BTC
 * form. The screen tests start WalletDialogs::withdrawReview as a task, click through a
 * DialogFixture and wait for the task to end. The review gets the fake from the DI locator, which
 * init fills anew, so a test sets the fake's fields before the step that reads them. Counters on
 * the fakes then tell whether a request was sent, the form cleared or the code state reset.
 */
#include "core/network/async_result.h"
#include "core/widgets/dialog/dialog_fixture.h"

#include "features/wallet/view/wallet_dialogs.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

#include <QCoro/QCoroSignal>

// Lets the form travel as a column of the data-driven test. The macro has to stand outside any
// namespace and ahead of the first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(mirvex::WithdrawReviewForm)

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The symbol is a copy of the code, so the code's letter case carries over to it. The increment is
// the step that shown amounts are floored to: 0.00000001 leaves eight decimals.
ConstantCoin coinOf(const char* code, const char* fullname, double increment, const char* type = "blockchain")
{
    ConstantCoin coin;
    coin.code = QString::fromLatin1(code);
    coin.symbol = coin.code;
    coin.fullnameField = QString::fromLatin1(fullname);
    coin.incrementUnit = increment;
    coin.type = QString::fromLatin1(type);
    return coin;
}

// A BTC withdrawal of 1,000.5 to an address on the bitcoin network, its fee of 0.5 paid in BTC.
WithdrawReviewForm btcForm()
{
    WithdrawReviewForm form;
    form.coin = coinOf("btc", "Bitcoin", 0.00000001);
    form.networkKey = QStringLiteral("btc");
    form.networkLabel = QStringLiteral("Bitcoin");
    form.method = QStringLiteral("WITHDRAW_PAGE_BLOCKCHAIN");
    form.address = QStringLiteral("bc1qdemoaddress0000000000000000000000");
    form.email = QStringLiteral("friend@mirvex.example");
    // The amount is text with a grouping comma, as opposed to the numeric fee, so the review has
    // to parse it before it can add the two.
    form.amountText = QStringLiteral("1,000.5");
    form.fee = 0.5;
    form.feeCoin = QStringLiteral("btc");
    // Whether there is a price list and whether the fee coin has a price in it are separate facts,
    // and reviewTexts treats their absence differently: no list values the fee at 0, a missing
    // price counts as 1.
    form.hasPriceList = true;
    form.feeCoinPrice = 40000;
    form.nativeCurrency = QStringLiteral("usdt");
    form.nativeDigit = 2;
    return form;
}

// Lets a held request go on.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // A signal keeps no state: emitted before anyone awaits it, it is lost, and the request would
    // stay held.
    void opened();
};

class FakeWallet : public IWithdrawReviewOwner
{
public:
    std::optional<WithdrawReviewForm> openReview(std::function<void()> onDropped) override
    {
        // Held until closeReview empties it, so that whatever the callback captured is not kept
        // past the review.
        dropReview = std::move(onDropped);
        return form;
    }
    void closeReview() override { dropReview = nullptr; }
    [[nodiscard]] bool otpEnabled() const override { return otp; }
    QCoro::Task<WithdrawRequestResult> withdrawAction() override
    {
        // Counted before the wait, and both happen in one run without returning to the event loop.
        // A test that sees the count at 1 therefore knows that the gate is already being awaited.
        ++requests;
        if (hold)
            co_await qCoro(&gate, &Gate::opened);
        // Read only after the gate has opened, so a held request answers with the value the field
        // has at that moment.
        co_return result;
    }
    void clearCoinSelection() override { ++cleared; }

    WithdrawReviewForm form = btcForm();
    bool otp = false;
    std::function<void()> dropReview;
    // The first flag is success, the second says that the request was refused for want of a
    // one-time code. The default is a plain success.
    WithdrawRequestResult result{true, false};
    bool hold = false;
    Gate gate;
    int requests = 0;
    int cleared = 0;
};

// The wallet's code state as the code dialog reaches it.
class FakeCodeOwner : public IOtpCodeOwner, public IOtpOwnerResolver
{
public:
    QObject* otpObject() override { return &object; }
    void submitOtp() override {}
    void setOtpDefault() override { ++resets; }
    // Answers for withdrawals alone; a code dialog opened for another purpose would get null and
    // leave the reset count untouched.
    IOtpCodeOwner* owner(OtpDialogTypes type) override { return type == OtpDialogTypes::withdrawal ? this : nullptr; }

    QObject object;
    int resets = 0;
};

// A missing item or property gives an empty string, so a comparison fails with a readable message
// instead of crashing the run.
QString shown(QQuickItem* item)
{
    return item ? item->property("shownText").toString() : QString();
}

} // namespace

// The withdrawal review and the e-mail notice.
class TestWithdrawReview : public TestBase
{
    Q_OBJECT

    std::shared_ptr<FakeWallet> m_wallet;

    // The named item is a wrapper that exposes the real button through a property, and the click
    // has to land on that button. Null comes back when either is absent.
    QQuickItem* actionButton(DialogFixture& f, const char* name)
    {
        QQuickItem* action = f.item(name);
        return action ? action->property("actionButton").value<QQuickItem*>() : nullptr;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so counters and flags start
    // from their defaults every time. It hides the base class's slot, hence the explicit call.
    void init()
    {
        TestBase::init();
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_wallet = std::make_shared<FakeWallet>();
        // Registered under the interface, the type it is looked up by, while m_wallet keeps the
        // concrete type for the tests to adjust and inspect.
        DI::locator().registerInstance<IWithdrawReviewOwner>(m_wallet);
    }
    void cleanup()
    {
        // Undoes init in reverse: the wallet references go first, the base fixture last.
        m_wallet.reset();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // Each row changes one aspect of the BTC form. The column names must match the names used by
    // QFETCH and QTEST in reviewTexts, since they are looked up as strings at run time.
    void reviewTexts_data()
    {
        QTest::addColumn<WithdrawReviewForm>("form");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("localValue");
        QTest::addColumn<bool>("sameCoin");

        // 1,000.5 + 0.5 = 1,001, and the fee is worth 0.5 × 40,000 = 20,000.
        QTest::newRow("same-coin fee is added") << btcForm() << "1,001 BTC"
                                                << "0.5 BTC"
                                                << "20,000 USDT" << true;
        // The method is spelled in mixed case here and in lower case further down, so it has to be
        // matched without regard to case. The form's fee of 0.5 is ignored.
        WithdrawReviewForm email = btcForm();
        email.method = QStringLiteral("Form_Fields_Email_Label");
        QTest::newRow("e-mail transfer is free") << email << "1,000.5 BTC"
                                                 << "0 BTC"
                                                 << "0 USDT" << true;
        // A fee in ETH cannot be added to a BTC amount, so the total stays at 1,000.5. Its value,
        // 0.5 × 2,000.12345 = 1,000.061725, is shown with three decimals although nativeDigit is
        // 2.
        WithdrawReviewForm otherCoin = btcForm();
        otherCoin.feeCoin = QStringLiteral("eth");
        otherCoin.feeCoinPrice = 2000.12345;
        QTest::newRow("fee in another coin") << otherCoin << "1,000.5 BTC"
                                             << "0.5 ETH"
                                             << "1,000.062 USDT" << false;
        // Without a price the fee is multiplied by 1, which makes 0.5 BTC read as 0.5 USDT.
        WithdrawReviewForm noPrice = btcForm();
        noPrice.feeCoinPrice.reset();
        QTest::newRow("fee coin without price") << noPrice << "1,001 BTC"
                                                << "0.5 BTC"
                                                << "0.5 USDT" << true;
        WithdrawReviewForm noPrices = btcForm();
        noPrices.hasPriceList = false;
        QTest::newRow("no price list") << noPrices << "1,001 BTC"
                                       << "0.5 BTC"
                                       << "0 USDT" << true;
        // The sum 0.123456808 is cut to 0.12345680 and loses its trailing zero; the fee
        // 0.000000019 is cut, not rounded, to 0.00000001. The local value starts from the uncut
        // fee: 0.000000019 × 40,000 = 0.00076, shown as 0.001.
        WithdrawReviewForm floored = btcForm();
        floored.amountText = QStringLiteral("0.123456789");
        floored.fee = 0.000000019;
        QTest::newRow("total floored to the coin") << floored << "0.1234568 BTC"
                                                   << "0.00000001 BTC"
                                                   << "0.001 USDT" << true;
        // In binary doubles 0.1 + 0.2 is not exactly 0.3. As totals are floored, a result a hair
        // below would lose a whole step and show 0.29999999.
        WithdrawReviewForm exact = btcForm();
        exact.amountText = QStringLiteral("0.1");
        exact.fee = 0.2;
        QTest::newRow("exact decimal sum") << exact << "0.3 BTC"
                                           << "0.2 BTC"
                                           << "8,000 USDT" << true;
        // Text that is not a number counts as zero, which leaves the fee alone as the total.
        WithdrawReviewForm garbage = btcForm();
        garbage.amountText = QStringLiteral("abc");
        QTest::newRow("unreadable amount") << garbage << "0.5 BTC"
                                           << "0.5 BTC"
                                           << "20,000 USDT" << true;
    }
    void reviewTexts()
    {
        QFETCH(WithdrawReviewForm, form);
        const WithdrawReviewTexts texts = WalletDialogs::reviewTexts(form);
        QTEST(texts.total, "total");
        QTEST(texts.fee, "fee");
        QTEST(texts.localValue, "localValue");
        QTEST(texts.sameCoin, "sameCoin");
    }

    // Which lines follow the amount box, by coin and method.
    void destinationLines()
    {
        WithdrawReviewTexts btc = WalletDialogs::reviewTexts(btcForm());
        QCOMPARE(btc.destination, btcForm().address);
        QVERIFY(!btc.showTag && !btc.isFiat && !btc.isIrt);

        WithdrawReviewForm xrp = btcForm();
        xrp.coin = coinOf("xrp", "Ripple", 0.000001);
        xrp.networkKey = QStringLiteral("xrp");
        // The tag line is shown even with no tag given, so that the user can notice that it is
        // empty.
        xrp.tag.clear();
        const WithdrawReviewTexts tagged = WalletDialogs::reviewTexts(xrp);
        QVERIFY(tagged.showTag);
        QVERIFY(tagged.tag.isEmpty());

        // Built from the XRP form on purpose: the e-mail method must win over a coin that would
        // otherwise show a tag.
        WithdrawReviewForm email = xrp;
        email.method = QStringLiteral("form_fields_email_label");
        const WithdrawReviewTexts mailed = WalletDialogs::reviewTexts(email);
        QVERIFY(mailed.isEmail && !mailed.showTag);
        QCOMPARE(mailed.destination, QStringLiteral("friend@mirvex.example"));

        WithdrawReviewForm irt = btcForm();
        // The upper-case code checks that the coin is recognised whatever its case. The method is
        // still the blockchain one, so the flag comes from the coin.
        irt.coin = coinOf("IRT", "Toman", 1, "fiat");
        QVERIFY(WalletDialogs::reviewTexts(irt).isIrt);
        WithdrawReviewForm eur = btcForm();
        eur.coin = coinOf("eur", "Euro", 0.01, "fiat");
        const WithdrawReviewTexts fiat = WalletDialogs::reviewTexts(eur);
        QVERIFY(fiat.isFiat && !fiat.isIrt);
    }

    // What the review shows for an address and for an e-mail transfer, in both themes.
    void reviewScreens()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("totalText"));
        QCOMPARE(shown(f.item("totalText")), QStringLiteral("1,001 BTC"));
        QVERIFY(shown(f.item("feeLine")).contains(QLatin1String("0.5 BTC")));
        QVERIFY(f.item("networkLine")->isVisible());
        QVERIFY(f.item("warningLine")->isVisible());
        QVERIFY(shown(f.item("networkLine")).contains(QLatin1String("Bitcoin")));
        QVERIFY(!f.grabber().grab(QStringLiteral("withdraw_review_address_dark")).isEmpty());
        {
            // The block bounds the light theme's fixture, which is destroyed before the test goes
            // on to click.
            ThemeFixture light;
            light.use(QStringLiteral("white"));
            QVERIFY(!f.grabber().grab(QStringLiteral("withdraw_review_address_light")).isEmpty());
        }
        f.click(actionButton(f, "cancelAction"));
        QTRY_VERIFY(review->done);
        QVERIFY(!*review->value);
        QCOMPARE(m_wallet->requests, 0);
        QCOMPARE(m_wallet->cleared, 0); // a cancelled review keeps the form

        // The wallet hands out its form when a review opens, so the change reaches the next review
        // only.
        m_wallet->form.method = QStringLiteral("form_fields_email_label");
        auto mailed = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("totalText"));
        QCOMPARE(shown(f.item("totalText")), QStringLiteral("1,000.5 BTC"));
        // The unwaived fee would read "0.5 BTC", which does not contain "0 BTC", so this check
        // tells the two apart.
        QVERIFY(shown(f.item("feeLine")).contains(QLatin1String("0 BTC")));
        QCOMPARE(shown(f.item("destinationText")), QStringLiteral("friend@mirvex.example"));
        QVERIFY(!f.item("networkLine")->isVisible());
        QVERIFY(!f.item("tagLine")->isVisible());
        QVERIFY(!f.item("warningLine")->isVisible());
        QVERIFY(!f.grabber().grab(QStringLiteral("withdraw_review_email_dark")).isEmpty());
        {
            ThemeFixture light;
            light.use(QStringLiteral("white"));
            QVERIFY(!f.grabber().grab(QStringLiteral("withdraw_review_email_light")).isEmpty());
        }
        f.tapBarrier();
        QTRY_VERIFY(mailed->done);
        QVERIFY(!*mailed->value);
    }

    // Confirm without two-factor authentication: sent, the notice follows and the form is reset after it.
    void sentWithdrawalShowsTheNotice()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY(review->done);
        // The value is true only when a code dialog takes over. A sent withdrawal ends with false,
        // just as a cancelled or failed one does, so the request count is what proves the sending.
        QVERIFY(!*review->value);
        QCOMPARE(m_wallet->requests, 1);
        QTRY_VERIFY(f.item("noticeText"));
        QVERIFY(shown(f.item("noticeText")).contains(QLatin1String("confirm this withdrawal")));
        QVERIFY(!f.grabber().grab(QStringLiteral("withdraw_confirm_email")).isEmpty());
        // The form must still be intact while the notice is open; the reset comes after it closes.
        QCOMPARE(m_wallet->cleared, 0);
        // Dismissed, the notice still resets the form.
        f.tapBarrier();
        QTRY_COMPARE(m_wallet->cleared, 1);
        QCOMPARE(f.builder->openDialogs(), 0);
    }

    // While the withdrawal is being sent the review cannot be dismissed; its success then brings the notice and
    // the form reset.
    void reviewStaysWhileTheWithdrawalIsSent()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_wallet->hold = true;
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_COMPARE(m_wallet->requests, 1);
        // Tries each way out in turn: the barrier, the Escape key and, where it is visible, the
        // close mark.
        f.tapBarrier();
        QTest::keyClick(f.window(), Qt::Key_Escape);
        if (QQuickItem* mark = f.item("closeMark"); mark && mark->isVisible())
            f.click(mark);
        QCOMPARE(f.builder->openDialogs(), 1);
        QVERIFY(!review->done);

        // Safe to emit now, because the count of 1 seen above means that the request is waiting on
        // the gate.
        Q_EMIT m_wallet->gate.opened();
        QTRY_VERIFY(review->done);
        QTRY_VERIFY(f.item("noticeText"));
        f.tapBarrier();
        QTRY_COMPARE(m_wallet->cleared, 1);
    }

    // A failure closes the review without the notice and leaves the form as it was.
    void failedRequest()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_wallet->result = WithdrawRequestResult{false, false};
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_COMPARE(m_wallet->requests, 1);
        QTRY_VERIFY(review->done);
        QVERIFY(!*review->value);
        // Checked without a retry: the review must be off the stack by the time its task is done,
        // and no notice may have replaced it.
        QCOMPARE(f.builder->openDialogs(), 0);
        QCOMPARE(m_wallet->cleared, 0);
    }

    // Two-factor authentication turned on after the user was read: the codeless request is refused for its code,
    // and the review goes on to a clean code dialog instead of staying with nothing shown.
    void codeAskedForAfterAll()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto codes = std::make_shared<FakeCodeOwner>();
        // Has to be registered before the confirmation, as the code dialog finds the owner of its
        // code state through this resolver.
        DI::locator().registerInstance<IOtpOwnerResolver>(codes);
        // With otp left false the review sends first, and only this answer turns it towards the
        // code dialog.
        m_wallet->result = WithdrawRequestResult{false, true};
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY(review->done);
        QVERIFY(*review->value);
        QCOMPARE(m_wallet->requests, 1);
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        QVERIFY(f.builder->topRoute()->kindUrl().fileName() == QLatin1String("OtpDialog.qml"));
        // One reset means that the dialog starts from an empty code state.
        QCOMPARE(codes->resets, 1);
        QCOMPARE(m_wallet->cleared, 0);
    }

    // With two-factor authentication on, the review hands over to the one-time-code dialog and sends nothing.
    void twoFactorGoesToTheCodeDialog()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_wallet->otp = true;
        auto review = startTask(WalletDialogs::withdrawReview());
        QTRY_VERIFY(f.item("confirmAction"));
        f.click(actionButton(f, "confirmAction"));
        QTRY_VERIFY(review->done);
        QVERIFY(*review->value);
        // The hand-over comes before any sending, in contrast to the refused request above, where
        // the count is 1.
        QCOMPARE(m_wallet->requests, 0);
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        QVERIFY(f.builder->topRoute()->kindUrl().fileName() == QLatin1String("OtpDialog.qml"));
    }
};

// The generated moc source is included last because Gate and the test class, both with Q_OBJECT,
// are defined in this .cpp and must be complete by then.
MIRVEX_TEST(TestWithdrawReview)
#include "tst_withdraw_review.moc"
