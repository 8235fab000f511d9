/*
 * Sends requests to a scripted server and checks what each failure turns into: the number of calls
 * the server saw, the route, the dialogs and the error handed to the caller. The large table
 * behind retryMatrix covers the decisions; the later tests hold dialogs open, move the clock or
 * cut the connection to check order and timing. Each test queues its answers before it sends. The
 * clock, the interval scale and the dialog debounce are shared by the whole program, so init()
 * sets what the tests rely on and cleanup() puts it back.
 */
#include "holding_dialog_builder.h"
#include "network_fixture.h"
#include "test_registry.h"

#include "core/base/clock.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/network/dialog_debounce.h"
#include "core/managers/network/retry_policy.h"

using namespace mirvex;
using namespace mirvex::test;

namespace {

// A request without an answer has no server message, so this text is expected in its place, both
// in the dialog and in the caller's error.
const QString kTimeOut = QStringLiteral("The request took too long and was stopped.");
constexpr int kHang = -1; // an answer that never comes

// Requests are sent with the short path, but the server scripts and counts them by the full one.
// Using the short path on the server side would address a different entry.
QString serverPath(const QString& path)
{
    return QStringLiteral("/api/v2") + path;
}

// A call that needs no token.
SendOptions publicCall()
{
    SendOptions o;
    o.requireAuth = false;
    return o;
}

} // namespace

// What a failed request leads to: a retry or not, an error screen, a dialog, and the caller's result.
class TestRetryPresentation : public NetworkFixture
{
    Q_OBJECT

    std::shared_ptr<HoldingDialogBuilder> m_dialogs;
    // The time the code under test sees. It stands still unless a test moves it, so two failures
    // in one test happen at the same instant however long the run takes.
    QDateTime m_now;

    // Waits until the token is stored, so that a request sent afterwards finds it. The value comes
    // back in retryMatrix as the header "Bearer t-1".
    void storeToken()
    {
        MIRVEX_AWAIT(s, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                 TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
    }

    // Scripts the answers of the next calls of a path: a status with {"message": "m<status>"}, or no answer.
    void scriptAnswers(const QString& path, const QList<int>& answers)
    {
        // Answers are used up in list order: {500, 200} fails the first attempt and cures the
        // retry.
        for (int status : answers) {
            if (status == kHang) {
                m_sim.hangNext(serverPath(path));
            } else if (status == 200) {
                // A success goes through the same queue as the failures, which keeps it in its
                // place behind them.
                m_sim.failNext(serverPath(path), 200, R"({"ok":true})");
            } else {
                // The status is built into the message, 503 giving m503, so a dialog text or an
                // error shows which answer it came from.
                const QByteArray body = QByteArray(R"({"message":"m)") + QByteArray::number(status) + "\"}";
                m_sim.failNext(serverPath(path), status, body);
            }
        }
    }

    // Texts in the order the dialogs were opened. Closed dialogs stay in the list, so this tells
    // what was shown and not what is open now.
    QStringList dialogTexts() const
    {
        QStringList texts;
        for (const TextDialogOptions& o : m_dialogs->textDialogs)
            texts << o.text;
        return texts;
    }

    // The top of the navigation stack, or an empty string when there is no view.
    QString currentRoute() const { return m_navigation->stack.isEmpty() ? QString() : m_navigation->stack.last(); }

    // Returns at once with a handle whose done and value fill in later. Tests use it when they
    // must act while the request is still under way, for example to close a dialog that holds it;
    // waiting on the spot would block them.
    std::shared_ptr<AsyncResult<ResponseModel<AnyModel>>> start(const QString& path, MethodTypes method,
                                                                SendOptions options = publicCall())
    {
        return startTask(m_network->send(path, method, AnyModel{}, std::move(options)));
    }

private Q_SLOTS:
    // This slot hides the one of the base class, so the base version has to be called by name. It
    // goes first, before the fixture's navigation is given the dialog builder.
    void init()
    {
        NetworkFixture::init();
        m_dialogs = std::make_shared<HoldingDialogBuilder>();
        m_navigation->dialogs = m_dialogs;
        m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        // The lambda reads m_now on each call, so assigning that field is enough to move time. It
        // captures this object, which is why cleanup() must take it out again.
        Clock::setNow([this] { return m_now; });
        // The clock starts at the same noon for each test, so a dialog remembered from the test
        // before would count as just shown and swallow this test's first one.
        DialogDebounce::reset();
    }
    // Undoes init() in an order that matters: an open dialog may still hold a request, so dialogs
    // are closed and seen to be gone before the clock and the fixture are taken away.
    void cleanup()
    {
        m_dialogs->closeOpen();
        QTRY_COMPARE(m_dialogs->openCount(), 0);
        Clock::setNow({});
        // Back to real intervals after the rows of retryMatrix that shorten them; otherwise later
        // tests would time out far too early.
        Clock::setIntervalScale(1.0);
        DialogDebounce::reset();
        NetworkFixture::cleanup();
    }

    // The unknown-outcome warning is a screen text of every language, not a key read aloud.
    void unknownOutcomeIsAScreenText()
    {
        const QString text = RetryPolicy::unknownOutcomeText();
        QVERIFY2(text.contains(QStringLiteral("Check your history")), qPrintable(text));
    }

    // Each row gives the request, the scripted answers and the two display flags, followed by what
    // must come of it. The column calls is the number of requests the server sees, dialogs holds
    // the texts in order, and an empty message stands for success.
    void retryMatrix_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("screenFlag");
        QTest::addColumn<bool>("dialogFlag");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<int>("tooMany");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("resend"); // SendOptions::retry: -1 unset, 0 false, 1 true

        const QString orders = QStringLiteral("/orders");
        const QString home = QStringLiteral("/");
        const QString login = QStringLiteral("/login");
        // Builds the route of the error screen for a status: 502 gives /error-screen/server/502.
        // Status 503 has a screen of its own, named below.
        auto server = [](int code) { return QStringLiteral("/error-screen/server/%1").arg(code); };
        const QString maintenance = QStringLiteral("/error-screen/maintenance/503");
        const QStringList none;
        auto dlg = [](const QString& t) { return QStringList{t}; };
        auto m = [](int code) { return QStringLiteral("m%1").arg(code); };
        using L = QList<int>;
        // Leaves SendOptions::retry unset, so the method, path and status decide alone. Rows
        // ending in 1 or 0 override the method's default.
        constexpr int U = -1;
        const QString unknown = RetryPolicy::unknownOutcomeText();

        // GET, and any method marked safe to repeat: the whole matrix.
        QTest::newRow("get 500 silent retry then server screen")
            << "get" << orders << L{500, 500} << false << true << true << 2 << server(500) << none << 0 << m(500) << U;
        // The first failure must leave no trace for the user: two calls, the home route, no dialog
        // and no error in the result.
        QTest::newRow("get 500 cured by the retry")
            << "get" << orders << L{500, 200} << false << true << true << 2 << home << none << 0 << "" << U;
        QTest::newRow("get 503 maintenance after retry")
            << "get" << orders << L{503, 503} << false << true << true << 2 << maintenance << none << 0 << m(503) << U;
        QTest::newRow("get 429 dialog, no retry")
            << "get" << orders << L{429} << false << true << true << 1 << home << none << 1 << m(429) << U;
        // The notice for too many requests follows the screen flag and not the dialog flag: it
        // still appears here, and it is gone in the next row, where only the screen flag is off.
        QTest::newRow("get 429 dialog flag off")
            << "get" << orders << L{429} << false << true << false << 1 << home << none << 1 << m(429) << U;
        QTest::newRow("get 429 screen flag off")
            << "get" << orders << L{429} << false << false << true << 1 << home << none << 0 << m(429) << U;
        QTest::newRow("get 400 error dialog")
            << "get" << orders << L{400} << false << true << true << 1 << home << dlg(m(400)) << 0 << m(400) << U;
        // An ordinary error dialog needs both flags. Here the dialog flag is on and still nothing
        // is shown; the next row turns the flags round with the same result. The caller gets the
        // error in both cases.
        QTest::newRow("get 400 screen flag off")
            << "get" << orders << L{400} << false << false << true << 1 << home << none << 0 << m(400) << U;
        QTest::newRow("get 400 dialog flag off")
            << "get" << orders << L{400} << false << true << false << 1 << home << none << 0 << m(400) << U;
        // A server error that earns the error screen but no second attempt, so the two decisions
        // are separate.
        QTest::newRow("get 501 never retried")
            << "get" << orders << L{501} << false << true << true << 1 << server(501) << none << 0 << m(501) << U;
        // The other way round from 501: this status is worth a retry, but when it fails again the
        // user gets a dialog and stays on the same route.
        QTest::newRow("get 408 retried then dialog")
            << "get" << orders << L{408, 408} << false << true << true << 2 << home << dlg(m(408)) << 0 << m(408) << U;
        QTest::newRow("get 499 retried then dialog")
            << "get" << orders << L{499, 499} << false << true << true << 2 << home << dlg(m(499)) << 0 << m(499) << U;
        // Two silent answers are needed because the retry has to time out as well.
        QTest::newRow("get time-out retried then dialog") << "get" << orders << L{kHang, kHang} << false << true << true
                                                          << 2 << home << dlg(kTimeOut) << 0 << kTimeOut << U;
        // The final 1 marks this PUT as repeatable, which earns it the second call and the error
        // screen. The same request without the mark is in the row "put 502 sent once".
        QTest::newRow("put 502 retried") << "put" << orders << L{502, 502} << false << true << true << 2 << server(502)
                                         << none << 0 << m(502) << 1;
        QTest::newRow("delete 504 retried") << "delete" << orders << L{504, 504} << false << true << true << 2
                                            << server(504) << none << 0 << m(504) << 1;
        QTest::newRow("delete 599 retried") << "delete" << orders << L{599, 599} << false << true << true << 2
                                            << server(599) << none << 0 << m(599) << 1;

        // Any other method, and a GET that creates something, goes out once: a failure that leaves the outcome open
        // tells the user so instead of an error screen that would hide it.
        for (int code : {500, 502, 503, 504, 599, 408, 499})
            QTest::newRow(qPrintable(QStringLiteral("post %1 sent once").arg(code)))
                << "post" << orders << L{code, code} << false << true << true << 1 << home << dlg(unknown) << 0
                << unknown << U;
        // The second silent answer should stay unused. It is there so that an unwanted retry would
        // meet the same failure and show up as a count of 2.
        QTest::newRow("post time-out sent once") << "post" << orders << L{kHang, kHang} << false << true << true << 1
                                                 << home << dlg(unknown) << 0 << unknown << U;
        // Hiding the dialog does not change the result: the caller still receives the
        // unknown-outcome text and can show it itself.
        QTest::newRow("post 503 sent once, dialog flag off: the caller tells")
            << "post" << orders << L{503, 503} << false << true << false << 1 << home << none << 0 << unknown << U;
        QTest::newRow("post 503 screen flag off")
            << "post" << orders << L{503, 503} << false << false << true << 1 << home << none << 0 << unknown << U;
        // A 400 is a definite refusal, so the server's own message is shown instead of the warning
        // about an unknown outcome.
        QTest::newRow("post 400 sent once: the answer is known")
            << "post" << orders << L{400} << false << true << true << 1 << home << dlg(m(400)) << 0 << m(400) << U;
        QTest::newRow("put 502 sent once") << "put" << orders << L{502, 502} << false << true << true << 1 << home
                                           << dlg(unknown) << 0 << unknown << U;
        QTest::newRow("delete 504 sent once") << "delete" << orders << L{504, 504} << false << true << true << 1 << home
                                              << dlg(unknown) << 0 << unknown << U;
        // The final 0 withdraws the retry a GET normally has, and with it comes the
        // unknown-outcome text that unmarked POST requests get.
        QTest::newRow("get marked once 503") << "get" << orders << L{503, 503} << false << true << true << 1 << home
                                             << dlg(unknown) << 0 << unknown << 0;
        // With the mark, a POST is repeated like a GET, and a successful second answer leaves
        // nothing to show.
        QTest::newRow("post marked safe to repeat: 503 cured by the retry")
            << "post" << orders << L{503, 200} << false << true << true << 2 << home << none << 0 << "" << 1;
        QTest::newRow("post 401 with token: dialog, no retry, login")
            << "post" << orders << L{401, 401} << true << true << true << 1 << login << dlg(m(401)) << 0 << m(401) << U;

        // Authorisation failures.
        QTest::newRow("get 401 with token: retry, dialog, login")
            << "get" << orders << L{401, 401} << true << true << true << 2 << login << dlg(m(401)) << 0 << m(401) << U;
        // The first 401 must not log the user out yet; the session survives when the retry is
        // accepted.
        QTest::newRow("get 401 with token cured by the retry")
            << "get" << orders << L{401, 200} << true << true << true << 2 << home << none << 0 << "" << U;
        QTest::newRow("get 403 with token: dialog, retry, login")
            << "get" << orders << L{403, 403} << true << true << true << 2 << login << dlg(m(403)) << 0 << m(403) << U;
        QTest::newRow("post 403 with token: dialog, no retry, login")
            << "post" << orders << L{403} << true << true << true << 1 << login << dlg(m(403)) << 0 << m(403) << U;
        // The call asked for no token and none is stored, so there is nothing to try again with:
        // the user goes straight to the login route, without a dialog.
        QTest::newRow("get 401 without token: logout, no retry")
            << "get" << orders << L{401} << false << true << true << 1 << login << none << 0 << m(401) << U;

        // The sign-in calls are never retried.
        QTest::newRow("login time-out: nothing shown, no retry")
            << "post" << login << L{kHang} << false << true << true << 1 << home << none << 0 << kTimeOut << U;
        QTest::newRow("login 500: server screen, no retry")
            << "post" << login << L{500} << false << true << true << 1 << server(500) << none << 0 << m(500) << U;
        // Here a 401 means the sign-in was refused, not that a session ended. It is shown as a
        // plain error and the route does not change.
        QTest::newRow("login 401: dialog, no logout")
            << "post" << login << L{401} << false << true << true << 1 << home << dlg(m(401)) << 0 << m(401) << U;
        QTest::newRow("signup 503: maintenance, no retry")
            << "post" << QStringLiteral("/signup") << L{503} << false << true << true << 1 << maintenance << none << 0
            << m(503) << U;
        // A GET, so it is the path that rules out the retry and not the method.
        QTest::newRow("verify get 502: no retry") << "get" << QStringLiteral("/verify") << L{502} << false << true
                                                  << true << 1 << server(502) << none << 0 << m(502) << U;
    }
    void retryMatrix()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QList<int>, answers);
        QFETCH(bool, token);
        QFETCH(bool, screenFlag);
        QFETCH(bool, dialogFlag);
        QFETCH(int, calls);
        QFETCH(QString, route);
        QFETCH(QStringList, dialogs);
        QFETCH(int, tooMany);
        QFETCH(QString, message);
        QFETCH(int, resend);

        if (answers.contains(kHang))
            Clock::setIntervalScale(0.02); // 15 s become 300 ms
        // Only rows with a token store one; the others must find none, which the 401 row without a
        // token depends on.
        if (token)
            storeToken();
        scriptAnswers(path, answers);
        SendOptions options;
        options.requireAuth = token;
        options.showErrorScreen = screenFlag;
        options.showErrorDialog = dialogFlag;
        // A value of -1 leaves the option untouched, which differs from false: false forbids the
        // retry even for a GET.
        if (resend >= 0)
            options.retry = resend == 1;
        if (method == QLatin1String("post") || method == QLatin1String("put"))
            options.body = json::object{{"amount", "1"}};

        // The result of the name lookup is dereferenced unchecked, so the method column may only
        // hold names that methodTypeFromName knows.
        MIRVEX_AWAIT(r, m_network->send(path, *methodTypeFromName(method), AnyModel{}, options));

        // The count covers the path as a whole, while the method and headers belong to the latest
        // call, which is the retry when there was one.
        const json::object last = m_sim.lastCall(serverPath(path));
        QCOMPARE(last.at("count").as_int64(), calls);
        QCOMPARE(QString::fromStdString(std::string(last.at("method").as_string())), method.toUpper());
        const json::object& headers = last.at("headers").as_object();
        // The header marks the second attempt only, so its absence on a single call matters as
        // much as its value on a repeated one.
        if (calls == 2)
            QCOMPARE(headers.at("retry_count").as_string(), "1");
        else
            QVERIFY(!headers.contains("retry_count"));
        // After a retry this looks at the repeated call, so it also proves that the token was
        // attached again.
        if (token)
            QCOMPARE(headers.at("authorization").as_string(), "Bearer t-1");

        QCOMPARE(currentRoute(), route);
        QCOMPARE(dialogTexts(), dialogs);
        // The text is the server's or already final, so the dialog must not be told to look it up
        // as a translation key.
        for (const TextDialogOptions& o : m_dialogs->textDialogs) {
            QCOMPARE(o.title, QStringLiteral("An Error Occurred!"));
            QVERIFY(!o.translated);
        }
        QCOMPARE(m_dialogs->tooManyRequestsCalls, tooMany);
        if (message.isEmpty()) {
            QVERIFY(!r->value->error());
        } else {
            QVERIFY(r->value->error());
            QCOMPARE(r->value->error()->message(), message);
        }
        // Ending on the login route must mean a real logout, with the stored token gone and not
        // just the view changed.
        if (route == QLatin1String("/login"))
            QVERIFY(!AuthInterceptor::storedToken());
    }

    void tooManyRequestsAtMostOncePerSecond_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("0.5 s apart") << 500 << 1;
        // The limit itself still belongs to the quiet period: a gap of 1000 ms shows one dialog,
        // and only a longer one, such as 1200 ms, shows a second.
        QTest::newRow("exactly 1 s apart") << 1000 << 1;
        QTest::newRow("1.2 s apart") << 1200 << 2;
    }
    void tooManyRequestsAtMostOncePerSecond()
    {
        QFETCH(int, gapMs);
        QFETCH(int, dialogs);
        scriptAnswers(QStringLiteral("/orders"), {429, 429});
        MIRVEX_AWAIT(first, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        QCOMPARE(m_dialogs->tooManyRequestsCalls, 1);
        // Moved after the first dialog was counted and before the second request goes out, so the
        // gap is exactly the one in the row.
        m_now = m_now.addMSecs(gapMs);
        MIRVEX_AWAIT(second, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        QCOMPARE(m_dialogs->tooManyRequestsCalls, dialogs);
        // Leaving out the dialog must not hide the failure from the caller.
        QCOMPARE(second->value->error()->message(), QStringLiteral("m429"));
    }

    // Unlike an error dialog, this notice is not waited for: the request ends while the dialog is
    // still open. If it did wait, the call below would not return, since nothing closes the dialog
    // before the checks.
    void tooManyRequestsDoesNotHoldTheRequest()
    {
        m_dialogs->holdOpen = true;
        scriptAnswers(QStringLiteral("/orders"), {429});
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        QCOMPARE(m_dialogs->openCount(), 1);
        QCOMPARE(r->value->error()->message(), QStringLiteral("m429"));
    }

    // A failed request waits for its error dialog; only then come its log line and the caller's result. A failure
    // while that dialog is open opens a second one.
    void errorDialogHoldsTheRequest()
    {
        m_dialogs->holdOpen = true;
        // One answer for each of the two requests, because a 400 is not retried.
        scriptAnswers(QStringLiteral("/orders"), {400, 400});
        auto first = start(QStringLiteral("/orders"), MethodTypes::get);
        QTRY_COMPARE(m_dialogs->openCount(), 1);
        auto second = start(QStringLiteral("/orders"), MethodTypes::get);
        QTRY_COMPARE(m_dialogs->openCount(), 2);
        // Both requests have their answers by now, so only the open dialogs can be holding them
        // back.
        QVERIFY(!first->done && !second->done);
        QVERIFY(!m_log->lines.join(u'\n').contains(QLatin1String("*** RequestError ***")));

        m_dialogs->closeOpen();
        QTRY_VERIFY(first->done && second->done);
        QCOMPARE(first->value->error()->message(), QStringLiteral("m400"));
        QCOMPARE(m_log->lines.filter(QStringLiteral("*** RequestError ***")).size(), 2);

        // Closed within the second: the next failure shows nothing.
        scriptAnswers(QStringLiteral("/orders"), {400});
        MIRVEX_AWAIT(third, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        // Still the two dialogs from before. The clock has not moved since they closed, so the
        // third failure falls within the quiet second.
        QCOMPARE(m_dialogs->textDialogs.size(), 2);
    }

    // Stops the sequence halfway to check its order: the retry comes first, then the dialog, and
    // only after it closes the logout.
    void expiredSessionShowsTheDialogThenLogsOut()
    {
        storeToken();
        m_dialogs->holdOpen = true;
        scriptAnswers(QStringLiteral("/user/sessions"), {401, 401});
        // Default options ask for the token, unlike those of publicCall(), which start() would use
        // otherwise.
        auto r = start(QStringLiteral("/user/sessions"), MethodTypes::get, SendOptions{});
        QTRY_COMPARE(m_dialogs->openCount(), 1);
        // The dialog is open and the server has already seen two calls, so the user is told only
        // after the retry has failed too.
        QCOMPARE(m_sim.lastCall(serverPath(QStringLiteral("/user/sessions"))).at("count").as_int64(), 2);
        QCOMPARE(m_dialogs->textDialogs.first().text, QStringLiteral("m401"));
        // While the user reads the message, the view and the token must both be untouched.
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/")});
        QVERIFY(AuthInterceptor::storedToken());

        m_dialogs->closeOpen();
        QTRY_VERIFY(r->done);
        // The whole stack is compared: login replaces the earlier view, so there is no way back to
        // it.
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});
        QVERIFY(!AuthInterceptor::storedToken());
        QCOMPARE(r->value->error()->message(), QStringLiteral("m401"));
    }

    // Failures wait in line for the retry decision: once the first has logged the user out, the next finds no token
    // and is not sent again.
    void expiredSessionsAreHandledOneAfterAnother()
    {
        storeToken();
        m_dialogs->holdOpen = true;
        scriptAnswers(QStringLiteral("/a"), {401, 401});
        // The second answer is the bait: if b were sent again it would use it, and the count below
        // would be 2.
        scriptAnswers(QStringLiteral("/b"), {401, 401});
        auto a = start(QStringLiteral("/a"), MethodTypes::get, SendOptions{});
        QTRY_COMPARE(m_dialogs->openCount(), 1); // a's retry failed; its dialog holds it
        auto b = start(QStringLiteral("/b"), MethodTypes::get, SendOptions{});
        // The log entry for /b is the sign that its failure has arrived. From here on b is only
        // waiting behind a, which the open dialog holds.
        QTRY_VERIFY(m_log->lines.filter(QStringLiteral("*** RequestError ***")).filter(QStringLiteral("/b")).size() ==
                    1);
        QVERIFY(!b->done);

        m_dialogs->closeOpen();
        QTRY_VERIFY(a->done && b->done);
        QCOMPARE(m_sim.lastCall(serverPath(QStringLiteral("/a"))).at("count").as_int64(), 2);
        // When b's turn comes the token is already gone, so it ends with its first answer and no
        // second call.
        QCOMPARE(m_sim.lastCall(serverPath(QStringLiteral("/b"))).at("count").as_int64(), 1);
        QCOMPARE(b->value->error()->message(), QStringLiteral("m401"));
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/login")});
        // Two expired requests must lead to one logout, not two.
        QCOMPARE(m_session->resets, 1);
    }

    // Rows of bodies that arrive with a 400. An empty texts list means that no dialog may appear.
    void errorDialogText_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QStringList>("texts");
        const QByteArray jsonType = "application/json";
        QTest::newRow("server message") << QByteArray(R"({"message":"Insufficient balance"})") << jsonType
                                        << QStringList{QStringLiteral("Insufficient balance")};
        // A message about the one-time code is kept out of the dialog, although it comes with the
        // same status as the row before.
        QTest::newRow("one-time code message")
            << QByteArray(R"({"message":"invalid otp code given"})") << jsonType << QStringList{};
        // Without a message to show, the text is built from the status code. The next row reaches
        // the same text with a body that is not JSON.
        QTest::newRow("no message member") << QByteArray(R"({"error":1})") << jsonType
                                           << QStringList{QStringLiteral("The request failed with status code 400.")};
        QTest::newRow("plain text body") << QByteArray("bad") << QByteArray("text/plain")
                                         << QStringList{QStringLiteral("The request failed with status code 400.")};
    }
    void errorDialogText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QStringList, texts);
        // Uses the general script call because these rows need to choose the content type, which
        // scriptAnswers() has no parameter for.
        m_sim.script({{"path", "/api/v2/orders"},
                      {"status", 400},
                      {"body", body.toStdString()},
                      {"content_type", contentType.toStdString()}});
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        QVERIFY(r->value->error());
        QCOMPARE(dialogTexts(), texts);
    }

    void noViewNoDialog()
    {
        // With an empty stack there is no view to place a dialog on.
        m_navigation->stack.clear();
        scriptAnswers(QStringLiteral("/orders"), {400, 400});
        MIRVEX_AWAIT(first, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        QVERIFY(m_dialogs->textDialogs.isEmpty());
        // Nothing was shown, so nothing holds back the next dialog.
        m_navigation->stack = QStringList{QStringLiteral("/")};
        // Sent at the same instant of the standing clock, so a quiet period started by the first
        // failure would have swallowed this dialog.
        MIRVEX_AWAIT(second, m_network->send(QStringLiteral("/orders"), MethodTypes::get, AnyModel{}, publicCall()));
        QCOMPARE(dialogTexts(), QStringList{QStringLiteral("m400")});
    }

    // Cancelling is the caller's own wish, so it ends in an error of kind cancel but with no
    // dialog and no change of route.
    void cancelledRequestShowsNothing()
    {
        auto token = std::make_shared<CancelToken>();
        m_sim.hangNext(serverPath(QStringLiteral("/orders")));
        SendOptions options = publicCall();
        options.cancelToken = token;
        auto r = start(QStringLiteral("/orders"), MethodTypes::get, options);
        // Waits until the server has the request; cancelling earlier would test a call that was
        // never under way.
        QTRY_COMPARE(m_sim.lastCall(serverPath(QStringLiteral("/orders"))).at("count").as_int64(), 1);
        token->cancel();
        QTRY_VERIFY(r->done);
        QCOMPARE(r->value->error()->transportError()->kind(), HttpErrorKind::cancel);
        // The retry went out with the same, cancelled, token and never reached the server.
        QCOMPARE(r->value->error()->transportError()->requestOptions().header(QStringLiteral("retry_count")),
                 QStringLiteral("1"));
        QCOMPARE(m_sim.lastCall(serverPath(QStringLiteral("/orders"))).at("count").as_int64(), 1);
        QVERIFY(m_dialogs->textDialogs.isEmpty());
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/")});
    }

    void retryKeepsTheCustomBaseUrl()
    {
        m_sim.failNext(QStringLiteral("/plugins/probe"), 502, R"({"message":"down"})");
        m_sim.failNext(QStringLiteral("/plugins/probe"), 200, R"({"ok":true})");
        SendOptions options = publicCall();
        // The custom address takes the place of the usual one including its /api/v2 part, so the
        // server knows the path as /plugins/probe. Both answers are queued there, and the count of
        // 2 shows that the retry used it too.
        options.customBaseUrl = m_sim.baseUrl() + QStringLiteral("/plugins");
        MIRVEX_AWAIT(r, m_network->send(QStringLiteral("/probe"), MethodTypes::get, AnyModel{}, options));
        QVERIFY(!r->value->error());
        QCOMPARE(m_sim.lastCall(QStringLiteral("/plugins/probe")).at("count").as_int64(), 2);
    }

    void retryWithoutConnectionEndsWithTheRefusal()
    {
        // A single answer is enough, because the retry is refused before it reaches the server.
        scriptAnswers(QStringLiteral("/orders"), {500});
        auto r = start(QStringLiteral("/orders"), MethodTypes::get);
        // The first request has passed the gate; the retry finds the connection gone.
        QTRY_COMPARE(m_connectivity->asked, 1);
        m_connectivity->connected = false;
        QTRY_VERIFY(r->done);
        // The cast gives null for a different kind of error, so this fails if the 500 of the first
        // attempt were reported instead of the refusal.
        QVERIFY(dynamic_cast<const NoConnectionError*>(r->value->error()->transportError().get()));
        QCOMPARE(r->value->error()->message(), QStringLiteral("ERROR"));
        QCOMPARE(m_navigation->stack, QStringList{QStringLiteral("/")});
    }

    // Checks the bare rule without sending anything. It looks at status and path only; the method,
    // the token and the retry option play no part here.
    void retryRule_data()
    {
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("retryable");
        const QString p = QStringLiteral("/orders");
        for (int s : {0, 401, 408, 499, 500, 502, 503, 504, 599})
            QTest::newRow(qPrintable(QString::number(s))) << s << p << true;
        // A 403 is refused by this rule, yet retryMatrix expects a GET with a token to be repeated
        // after one, so that retry must be decided elsewhere. The neighbours 505 and 598 show that
        // the retryable codes are a list and not a range.
        for (int s : {400, 403, 429, 501, 505, 598})
            QTest::newRow(qPrintable(QString::number(s))) << s << p << false;
        // Uses 503, which is retryable on /orders, so that only the path can explain the refusal.
        for (const char* auth : {"/login", "/signup", "/verify", "/reset-password"})
            QTest::newRow(auth) << 503 << QString::fromLatin1(auth) << false;
    }
    void retryRule()
    {
        QFETCH(int, status);
        QFETCH(QString, path);
        QFETCH(bool, retryable);
        // The table has no way to write a missing status, so 0 stands for it and becomes an empty
        // optional here.
        const std::optional<int> s = status ? std::optional<int>(status) : std::nullopt;
        QCOMPARE(AuthInterceptor::isRetryable(s, path), retryable);
    }
};

MIRVEX_TEST(TestRetryPresentation)

#include "tst_retry_presentation.moc"
