/*
 * Drives the one-time-code dialog in a test window and checks what reaches the test owner of the
 * code: digits, submits, errors and resets. One resolver and one sign-out action are registered
 * for the whole run, and the resolver is pointed at a fresh owner before each test, so counters on
 * the owner start anew. The dialog tests start the dialog as a task, wait for its items, type or
 * click, and read the task's result only once it is done. Two tests use the code input alone,
 * without a window, and the last one covers the exit confirmation.
 */
#include "core/network/async_result.h"
#include "core/widgets/buttons/clipboard_helper.h"
#include "core/widgets/dialog/i_sign_out_action.h"
#include "core/widgets/dialog/otp_code_input.h"
#include "dialog_fixture.h"
#include "key_typing.h"
#include "otp_test_owner.h"
#include "qml_checks/accessible_tree.h"
#include "test_registry.h"

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Replaces the sign-out with a counter. The task finishes without waiting for anything, so a
// dialog that awaits it can go on at once.
class CountingSignOut : public ISignOutAction
{
public:
    QCoro::Task<> signout() override
    {
        ++calls;
        // Makes the function a coroutine, which is what produces the returned task; without it the
        // body would end with no return value.
        co_return;
    }
    int calls = 0;
};

} // namespace

// The one-time-code dialog against a test owner of the code, and the exit confirmation's sign-out.
class TestOtpDialog : public QObject
{
    Q_OBJECT
    std::shared_ptr<OtpTestResolver> m_resolver = std::make_shared<OtpTestResolver>();
    // Shared with the locator for the whole run, so its count carries over from test to test; a
    // test that reads it sets it to zero first.
    std::shared_ptr<CountingSignOut> m_signOut = std::make_shared<CountingSignOut>();
    // Owned here and replaced for each test; the resolver only holds a plain pointer to it.
    std::unique_ptr<OtpTestOwner> m_owner;

    // Looks the row up on each call instead of keeping a pointer, because a test may close the
    // dialog and open a new one with its own row.
    QQuickItem* errorRow(DialogFixture& f) { return f.item("errorRow"); }

private Q_SLOTS:
    void initTestCase()
    {
        // The resolver is registered once and stays the same object; only its `current` pointer
        // changes between tests.
        DI::locator().registerInstance<IOtpOwnerResolver>(m_resolver);
        DI::locator().registerInstance<ISignOutAction>(m_signOut);
    }
    void init()
    {
        m_owner = std::make_unique<OtpTestOwner>();
        m_resolver->current = m_owner.get();
    }
    void cleanup()
    {
        // The pointer is cleared before the owner is destroyed, so the resolver is not left
        // pointing at a deleted object.
        m_resolver->current = nullptr;
        m_owner.reset();
    }

    void sixTypedDigitsSubmitOnce()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_owner->answerLater = true; // the owner is still working
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::login));
        QTRY_VERIFY(f.item("codeField"));
        QQuickItem* field = f.item("codeField");
        QTRY_VERIFY(field->hasActiveFocus());

        typeKeys(f.window(), QStringLiteral("12a345"));
        QCOMPARE(m_owner->otpCode(), QStringLiteral("12345")); // only digits reach the code
        // The letter is dropped, which leaves five digits, one short of the six that trigger a
        // submit.
        QCOMPARE(m_owner->submits, 0);
        typeKeys(f.window(), QStringLiteral("6"));
        // Compared without a retry: the submit has to have happened by the time the sixth key has
        // been handled.
        QCOMPARE(m_owner->submits, 1);
        QCOMPARE(m_owner->submittedCodes, QStringList{QStringLiteral("123456")});
        // A further key while the owner works adds nothing and submits nothing.
        typeKeys(f.window(), QStringLiteral("7"));
        QCOMPARE(m_owner->submits, 1);
        QVERIFY(f.item("loading")->isVisible());

        // The barrier does not close it; the close mark does, the owner is reset and the result is empty.
        f.tapBarrier();
        // Gives a close started by the tap the chance to run; without this the check below could
        // pass merely because it came too early.
        QCoreApplication::processEvents();
        QVERIFY(!result->done);
        f.click(f.item("closeMark"));
        QTRY_VERIFY(result->done);
        // There are two levels here: `value` is filled when the task is done, and the answer
        // inside it is itself optional. An empty answer means the dialog was closed without a
        // result, so the outer level may be read only after `done`.
        QVERIFY(!result->value->has_value());
        QCOMPARE(m_owner->resets, 1);
        QVERIFY(m_owner->otpCode().isEmpty());
    }

    void errorRowFollowsTheOwner_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("owner's text") << "Wrong code: 654321 was not accepted"
                                      << "Wrong code: 654321 was not accepted";
        // A null string from the owner falls back to the fixed text, so the row never stands there
        // empty.
        QTest::newRow("no text") << QString() << "Invalid OTP Code";
        // This is the four-letter word, not a null string; it gets the same fallback instead of
        // being shown to the user.
        QTest::newRow("null text") << "null"
                                   << "Invalid OTP Code";
    }
    void errorRowFollowsTheOwner()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The owner has to be told to reject before the sixth digit is typed, as that digit
        // submits at once.
        m_owner->rejectCodes = true;
        m_owner->rejectMessage = message;
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::withdrawal));
        QTRY_VERIFY(f.item("codeField") && f.item("codeField")->hasActiveFocus());
        QVERIFY(!errorRow(f)->isVisible());

        typeKeys(f.window(), QStringLiteral("654321"));
        QCOMPARE(m_owner->submits, 1);
        QTRY_VERIFY(errorRow(f)->isVisible());
        QCOMPARE(f.item("errorText")->property("shownText").toString(), shown);
        QVERIFY(!f.item("loading")->isVisible()); // the owner answered: the boxes are back, empty
        QVERIFY(m_owner->otpCode().isEmpty());
        // The row stands below the boxes, not over them.
        QTRY_VERIFY(errorRow(f)->y() >= f.item("otpInput")->y() + f.item("otpInput")->height());
        // The picture is taken for the first data row only, so its name is used once and the other
        // rows do not write to it again.
        if (message.startsWith(QLatin1String("Wrong"))) {
            QVERIFY(!f.grabber().grab(QStringLiteral("dialog_otp_error")).isEmpty());
        }

        // The error leaves with the owner's.
        m_owner->setError(false, QString());
        // The error is changed on the owner directly, with no submit in between, so the row has to
        // follow the owner's state and not just the answer to a submit.
        QTRY_VERIFY(!errorRow(f)->isVisible());
        m_owner->setError(true, message);
        QTRY_VERIFY(errorRow(f)->isVisible());

        // Closing resets the owner: opened again, the field is empty and no error shows.
        f.click(f.item("closeMark"));
        QTRY_VERIFY(result->done);
        QCOMPARE(m_owner->resets, 1);
        QVERIFY(!m_owner->otpError());
        // The same owner serves both openings, so an error that the first close had not reset
        // would show up again here.
        auto again = startTask(f.builder->otpDialog(OtpDialogTypes::withdrawal));
        // The row exists even while hidden. Waiting for it first means the visibility check has an
        // item to look at.
        QTRY_VERIFY(f.item("errorRow"));
        QVERIFY(!errorRow(f)->isVisible());
        f.builder->closeTopDialog();
        QTRY_VERIFY(again->done);
        // One reset for each close: the first by the close mark, the second by closing the top
        // dialog.
        QCOMPARE(m_owner->resets, 2);
    }

    // Keyboard and screen reader: the dialog and its error are announced, every control is named and a Tab stop
    // in reading order, and Space on the close mark closes it.
    void keyboardAndScreenReader()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_owner->rejectCodes = true;
        m_owner->rejectMessage = QStringLiteral("Wrong code");
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::login));
        QTRY_VERIFY(f.item("codeField") && f.item("codeField")->hasActiveFocus());
        typeKeys(f.window(), QStringLiteral("654321"));
        QTRY_VERIFY(errorRow(f)->isVisible());

        QVERIFY(!accessibleNames(f.window(), QAccessible::Dialog).isEmpty());
        // Compares the whole list, so the error must be announced exactly once and no other alert
        // may be present.
        QCOMPARE(accessibleNames(f.window(), QAccessible::AlertMessage), QStringList{QStringLiteral("Wrong code")});
        const QStringList unnamed = unnamedControls(f.window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        // The code boxes are one named field on the bus and a Tab stop of their own.
        QAccessibleInterface* code = QAccessible::queryAccessibleInterface(f.item("codeField"));
        QVERIFY(code);
        QCOMPARE(code->role(), QAccessible::EditableText);
        QVERIFY(!code->state().invisible);
        QVERIFY(!code->text(QAccessible::Name).trimmed().isEmpty());
        // The field must also turn up among the names collected from the window, not only when it
        // is asked for directly.
        QVERIFY(accessibleNames(f.window(), QAccessible::EditableText).contains(code->text(QAccessible::Name)));
        const QList<QQuickItem*> stops = tabCycle(f.window());
        QVERIFY(stops.contains(f.item("closeMark")));
        QVERIFY(stops.contains(f.item("codeField")));
        const QStringList order = tabOrderFaults(f.window(), stops);
        QVERIFY2(order.isEmpty(), qPrintable(order.join(QLatin1Char('\n'))));

        // Space goes to the item with focus, so the close mark gets it first, with the reason a
        // Tab press would give.
        f.item("closeMark")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f.window(), Qt::Key_Space);
        QTRY_VERIFY(result->done);
        QVERIFY(!result->value->has_value());
    }

    void mobileWindowLayout()
    {
        DialogFixture f({400, 800});
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The error is set before the dialog opens, so the row has to pick up a state that already
        // exists and not only a later change.
        m_owner->setError(true, QString());
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::login));
        QTRY_VERIFY(f.item("errorRow") && f.item("errorRow")->isVisible());
        QQuickItem* box = f.item("alertBox");
        // A height above zero shows that the box has been laid out. Its width is then compared
        // with 400 * 0.76 = 304, rounded on both sides to absorb floating-point error.
        QTRY_VERIFY(box->height() > 0);
        // 12 % of the width on each side of the box.
        QCOMPARE(qRound(box->width()), qRound(400 * 0.76));
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_otp_mobile")).isEmpty());
        f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
    }

    void everyClosePathResetsTheOwner_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close mark") << "closeMark";
        QTest::newRow("back key") << "escape";
        QTest::newRow("top route closed") << "closeTop";
        QTest::newRow("owner's success closes it") << "ownerCloses";
    }
    void everyClosePathResetsTheOwner()
    {
        QFETCH(QString, path);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::changePassword));
        QTRY_VERIFY(f.item("codeField") && f.item("codeField")->hasActiveFocus());
        // Three digits are too few to submit but leave a code in the owner, so the empty code at
        // the end proves that the reset cleared it.
        typeKeys(f.window(), QStringLiteral("111"));
        // The two remaining paths, `closeTop` and `ownerCloses`, both close the dialog through the
        // builder.
        if (path == QLatin1String("closeMark"))
            f.click(f.item("closeMark"));
        else if (path == QLatin1String("escape"))
            QTest::keyClick(f.window(), Qt::Key_Escape);
        else
            f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
        QVERIFY(!result->value->has_value());
        QCOMPARE(m_owner->resets, 1);
        QVERIFY(m_owner->otpCode().isEmpty());
    }

    void enableOtpWaitsForItsButton()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::enableOtp));
        QTRY_VERIFY(f.item("codeField") && f.item("codeField")->hasActiveFocus());
        QQuickItem* enable = f.item("enableAction");
        typeKeys(f.window(), QStringLiteral("12345"));
        // Five digits keep the button disabled; the sixth enables it but, unlike for login, does
        // not submit.
        QVERIFY(!enable->isEnabled());
        typeKeys(f.window(), QStringLiteral("6"));
        QCOMPARE(m_owner->submits, 0); // no submit on the sixth digit
        QVERIFY(enable->isEnabled());
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_otp_enable")).isEmpty());
        // The click goes to the inner button, a child of the named action item.
        f.click(enable->findChild<QQuickItem*>(QStringLiteral("actionButton")));
        QTRY_COMPARE(m_owner->submits, 1);
        f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
    }

    // Every answer ends the loading and empties the field, also a repeated error that is not about the code.
    void everyAnswerEndsLoadingAndClearsTheCode()
    {
        m_owner->otherError = true;
        m_owner->answerLater = true;
        m_owner->rejectMessage = QStringLiteral("Server busy");
        // The owner is not passed in; the input reaches it through the resolver that `init` has
        // set up.
        OtpCodeInput input;
        input.setPurpose(OtpDialogTypes::login);
        // The second round brings the very same error as the first. An input that waited for the
        // error to change would stay loading then, so round 2 is the one that catches it.
        for (int round = 1; round <= 2; ++round) {
            input.edit(QStringLiteral("123456"));
            QCOMPARE(m_owner->submits, round);
            QVERIFY(input.isLoading());
            // Delivers the answer that `answerLater` held back, which allowed the loading state to
            // be seen above.
            m_owner->answer();
            QVERIFY2(!input.isLoading(), qPrintable(QStringLiteral("round %1").arg(round)));
            QCOMPARE(input.code(), QString());
            QCOMPARE(input.errorMessage(), QStringLiteral("Server busy"));
        }
    }

    void apiKeyInputSendsNothing()
    {
        OtpCodeInput input;
        input.setPurpose(OtpDialogTypes::apiKey);
        input.edit(QStringLiteral("123456"));
        // The digits still reach the owner for this purpose; six of them just start neither a
        // submit nor the loading state.
        QCOMPARE(m_owner->otpCode(), QStringLiteral("123456"));
        QCOMPARE(m_owner->submits, 0);
        QVERIFY(!input.isLoading());
    }

    void clipboardOffer_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("onTop");
        // An empty string means that no offer is expected.
        QTest::addColumn<QString>("offered");
        // Blanks and dashes are removed before the digits are counted: "12 3-456" becomes
        // "123456". Seven digits are not cut down to six, and five are not enough.
        QTest::newRow("digits with blanks and a dash") << "12 3-456" << true << "123456";
        QTest::newRow("seven digits") << "1234567" << true << "";
        QTest::newRow("five digits") << "12345" << true << "";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("another dialog above") << "123456" << false << "";
    }
    void clipboardOffer()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, onTop);
        QFETCH(QString, offered);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        ClipboardHelper::setText(clipboard);
        auto result = startTask(f.builder->otpDialog(OtpDialogTypes::login));
        QTRY_VERIFY(f.item("otpInput"));
        auto* input = f.item("otpInput")->property("codeInput").value<OtpCodeInput*>();
        QVERIFY(input);
        // True for every data row, even for an empty or too long clipboard, so it does not judge
        // the content. It turns false while another dialog lies on top, as the branch below
        // checks.
        QVERIFY(input->offersClipboard());
        if (!onTop) {
            auto above = startTask(f.builder->tooManyRequests());
            QTRY_COMPARE(f.builder->openDialogs(), 2);
            QVERIFY(!input->offersClipboard());
            f.builder->closeTopDialog();
            QTRY_VERIFY(above->done);
            QVERIFY(input->offersClipboard());
            return;
        }
        input->offerClipboard();
        if (offered.isEmpty()) {
            // Only the code dialog itself is open, so no question was asked about unsuitable text.
            QCOMPARE(f.builder->openDialogs(), 1);
            return;
        }
        QTRY_COMPARE(f.builder->openDialogs(), 2);
        QCOMPARE(f.item("messageText")->property("shownText").toString(),
                 QStringLiteral("Do you want to copy \"%1\" as the OTP code?").arg(offered));
        // Confirming enters the code like typing: the login code is submitted at once.
        f.click(f.item("confirmAction")->findChild<QQuickItem*>(QStringLiteral("actionButton")));
        QTRY_COMPARE(m_owner->submits, 1);
        QCOMPARE(m_owner->submittedCodes, QStringList{offered});
        // Only the question closes; the code dialog stays open after the submit and is closed by
        // the test.
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        f.builder->closeTopDialog();
        QTRY_VERIFY(result->done);
    }

    void signOutConfirmRunsTheSignOut()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // The counter object outlives single tests, so it starts from zero here.
        m_signOut->calls = 0;
        auto result = startTask(f.builder->confirmExitApp(true));
        QTRY_VERIFY(f.item("confirmAction"));
        QCOMPARE(f.item("titleText")->property("shownText").toString(), QStringLiteral("Sure to Sign Out?"));
        f.click(f.item("confirmAction")->findChild<QQuickItem*>(QStringLiteral("actionButton")));
        QTRY_VERIFY(result->done);
        // Confirming gives a filled answer of true, unlike the empty one of a dialog that is just
        // closed.
        QCOMPARE(*result->value, std::optional<bool>(true));
        QCOMPARE(m_signOut->calls, 1);
    }
};

// The moc output is included after this because the `Q_OBJECT` class is defined in a .cpp file and
// the generated code needs its full definition.
MIRVEX_TEST(TestOtpDialog)
#include "tst_otp_dialog.moc"
