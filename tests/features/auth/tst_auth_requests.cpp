/*
 * Checks how the sign-in request models turn into JSON bodies and queries, and how a failed
 * response becomes a single error text. Both test methods are synchronous: they build values in
 * place, call the conversion and compare the result, with no network and no state shared between
 * them. The macro at the end registers the class with the test program.
 */
#include "core/managers/network/http_exception.h"
#include "features/auth/model/auth_requests.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

class TestAuthRequests : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodiesAndQueries()
    {
        // The code is set here, though to a null QString, so it goes out as an empty string. The
        // default request further down has no code set and leaves the key out.
        const json::object login =
            LoginRequest{QStringLiteral("a@b.c"), QStringLiteral("pw"), QStringLiteral("cap"), QString()}.toJson();
        QCOMPARE(login.at("long_term"), json::value(true));
        QCOMPARE(login.at("otp_code"), json::value(""));
        QVERIFY(!LoginRequest{}.toJson().contains("otp_code"));

        const json::object signup = SignupRequest{}.toJson();
        QCOMPARE(signup.size(), size_t(6));
        // Unset sign-up fields are sent as null rather than dropped, so the size stays 6. A
        // referral set to a null QString becomes "" instead.
        for (const char* key : {"email", "password", "otpCode", "captcha", "referral", "service"})
            QVERIFY2(signup.at(key).is_null(), key);
        SignupRequest emptyReferral;
        emptyReferral.referral = QString();
        QCOMPARE(emptyReferral.toJson().at("referral"), json::value(""));

        using Query = QList<QPair<QString, QString>>;
        const Query resendQuery{{"resend", "true"}};
        QCOMPARE(ResendCodeRequest{}.query(), resendQuery);
        const Query recoverQuery{{"email", "a@b.c"}};
        const RecoverAccountRequest recover{QStringLiteral("a@b.c"), std::nullopt};
        QCOMPARE(recover.query(), recoverQuery);
        QVERIFY(SetNewPasswordRequest{}.toJson().empty());
        // The code arrives as the JSON number 7 and is kept as the string "7".
        const ResendCodeResponse resend =
            ResendCodeResponse::fromJson(json::parse(R"({"email":"a@b.c","verification_code":7})").as_object());
        QCOMPARE(resend.verificationCode, std::optional<QString>(QStringLiteral("7")));
    }

    void errorText()
    {
        QCOMPARE(authErrorText(ResponseModel<MessageResponse>::success({})), std::nullopt);
        // The text is taken from the error model's message, then the response body, then the
        // exception's cause, then a fixed sentence. The cases go down that order, each leaving the
        // earlier sources empty.
        QCOMPARE(authErrorText(ResponseModel<MessageResponse>::failure(ErrorModel(nullptr, QStringLiteral("m")))),
                 std::optional<QString>(QStringLiteral("m")));
        HttpAnswer answer;
        answer.data = json::value("raw body");
        auto transport = std::make_shared<HttpException>(RequestOptions{}, HttpErrorKind::badResponse,
                                                         QStringLiteral("cause"), answer);
        QCOMPARE(authErrorText(ResponseModel<MessageResponse>::failure(ErrorModel(transport, QString()))),
                 std::optional<QString>(QStringLiteral("raw body")));
        auto bare = std::make_shared<HttpException>(RequestOptions{}, HttpErrorKind::unknown, QStringLiteral("cause"));
        QCOMPARE(authErrorText(ResponseModel<MessageResponse>::failure(ErrorModel(bare, QString()))),
                 std::optional<QString>(QStringLiteral("cause")));
        QCOMPARE(authErrorText(ResponseModel<MessageResponse>::failure(ErrorModel())),
                 std::optional<QString>(QStringLiteral("Undetermined Error Message")));
    }
};

MIRVEX_TEST(TestAuthRequests)
#include "tst_auth_requests.moc"
