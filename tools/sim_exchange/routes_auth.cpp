// Sign-in, sign-up, verification e-mail, password reset and sign-out. The demo account signs in with its
// password; an account made by /signup can sign in too. "otp@mirvex.example" has two-factor sign-in: without the
// test code ("123456" unless a test sets another through /__control/otp-code) its sign-in answers
// "Invalid OTP Code". The second account ("mika@mirvex.example") has two-factor authentication on, so its sign-in
// asks for the code too. Every token issued is bound to the account it signed in.
#include "accounts.h"
#include "routes.h"
#include "sim_server.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

#include <boost/json.hpp>

namespace json = boost::json;

namespace sim {

namespace {

constexpr const char* otpEmail = "otp@mirvex.example";

// Returned by reference so that the control route can assign a new code. One code serves every
// sign-in that asks for one, and it stays in force until changed again.
QString& otpCode()
{
    static QString code = QStringLiteral("123456");
    return code;
}

// A row of the sign-in table, keyed by e-mail address. Several rows may point at the same
// account's data, so the address identifies the sign-in and not the data behind it.
struct Account
{
    QString password;
    // The row's own demand for a code. It is false for the second account, whose setting is asked
    // from accounts::twoFactorOn at each sign-in instead.
    bool otp = false;
    // Whose data the sign-in sees; the extra sign-ins (the code-asking one, sign-ups) see the demo account's.
    accounts::Id data = accounts::Demo;
};

// Built on first use and kept for the life of the process, so accounts added by sign-up last until
// it ends. Sign-in and sign-up both trim and lower-case the address before using it as a key; a
// new caller must do the same or it will miss rows.
QHash<QString, Account>& logins()
{
    using accounts::Demo;
    using accounts::Second;
    static QHash<QString, Account> table{
        {QString::fromLatin1(accounts::email(Demo)), {QString::fromLatin1(accounts::password(Demo)), false, Demo}},
        {QString::fromLatin1(otpEmail), {QString::fromLatin1(accounts::password(Demo)), true, Demo}},
        {QString::fromLatin1(accounts::email(Second)),
         {QString::fromLatin1(accounts::password(Second)), false, Second}}};
    return table;
}

// Internal linkage from the unnamed namespace keeps this helper apart from the one of the same
// name in the address book's source.
QByteArray toBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

Response message(int status, const char* text)
{
    return Response::json(status, toBytes(json::object{{"message", text}}));
}

// Anything but a JSON object becomes an empty object, so handlers meet a bad body as missing
// fields and answer their usual 400.
json::object parseObject(const QByteArray& body)
{
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    return (!ec && v.is_object()) ? v.as_object() : json::object{};
}

// A missing key and a value of another type both come back as an empty string, which callers test
// with isEmpty.
QString text(const json::object& o, const char* key)
{
    const json::value* v = o.if_contains(key);
    return (v && v->is_string()) ? QString::fromStdString(std::string(v->as_string())) : QString();
}

// Hashes the address, the kind and 64 random bits, so repeated sign-ins get different tokens. The
// 32-byte digest becomes 43 Base64 characters once the trailing equals sign is left off.
std::string newToken(const QString& email, const char* kind)
{
    QByteArray seed = email.toUtf8() + kind + QByteArray::number(QRandomGenerator::global()->generate64());
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha256)
        .toBase64(QByteArray::OmitTrailingEquals)
        .toStdString();
}

// The pair a successful sign-in answers: a day for the access token, a month for the refresh token.
json::object tokenPair(const QString& email, accounts::Id account)
{
    // Read once, so both expiry times count from the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::string token = newToken(email, "access");
    // Bound before the answer is sent, so the client's first request with this token already finds
    // its account.
    accounts::bind(QString::fromStdString(token), account);
    return json::object{
        {"token", token},
        {"refresh_token", newToken(email, "refresh")},
        {"access_expires", now.addDays(1).toString(Qt::ISODate).toStdString()},
        {"refresh_expires", now.addDays(30).toString(Qt::ISODate).toStdString()},
    };
}

// Asks only for something on both sides of the first @: "a@b" passes, "@b" and "a@" do not. With
// no @ at all, indexOf gives -1 and the first test fails.
bool plausibleEmail(const QString& email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at > 0 && at < email.size() - 1;
}

} // namespace

void registerAuthRoutes(Server& server)
{
    server.route("POST", "/api/v2/login", [](const Request& req) {
        const json::object body = parseObject(req.body);
        // The address is normalised but the password is taken exactly as sent, spaces included.
        const QString email = text(body, "email").trimmed().toLower();
        const QString password = text(body, "password");
        if (email.isEmpty() || password.isEmpty())
            return message(400, "Email and password are required");
        const auto it = logins().constFind(email);
        // An unknown address and a wrong password share one answer, so the client cannot tell them
        // apart.
        if (it == logins().constEnd() || it->password != password)
            return message(401, "User credentials are incorrect, please try again.");
        // The account's two-factor setting is consulted only for data other than the demo
        // account's. Rows that see the demo data go by their own flag, so plain demo sign-ins and
        // sign-ups are not asked for a code.
        const bool otp = it->otp || (it->data != accounts::Demo && accounts::twoFactorOn(it->data));
        // A missing otp_code reads as empty, which cannot match because the control route refuses
        // an empty code.
        if (otp && text(body, "otp_code") != otpCode())
            return message(400, "Invalid OTP Code");
        return Response::json(201, toBytes(tokenPair(email, it->data)));
    });

    // Only the presence of a token is checked; the handler changes neither the sign-in table nor
    // the token bindings.
    server.route("GET", "/api/v2/logout", [](const Request& req) {
        if (req.bearerToken().isEmpty())
            return message(401, "no auth token sent");
        return message(200, "Success");
    });

    server.route("POST", "/__control/otp-code", [](const Request& req) {
        const QString code = text(parseObject(req.body), "code");
        if (code.isEmpty())
            return message(400, "code is required");
        otpCode() = code;
        return message(200, "ok");
    });

    server.route("POST", "/api/v2/signup", [](const Request& req) {
        const json::object body = parseObject(req.body);
        const QString email = text(body, "email").trimmed().toLower();
        const QString password = text(body, "password");
        // Exactly eight characters is enough.
        if (!plausibleEmail(email) || password.size() < 8)
            return message(400, "A valid email and a password of at least 8 characters are required");
        if (logins().contains(email))
            return message(400, "User already exists");
        // The row is usable at once: sign-in does not wait for the address to be verified.
        logins().insert(email, Account{password, false, accounts::Demo});
        return message(201, "User created. A verification email has been sent.");
    });

    // Echoes the normalised address without looking it up, so an address that never signed up gets
    // the same 200.
    server.route("GET", "/api/v2/verify", [](const Request& req) {
        const QString email = req.query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded).trimmed().toLower();
        if (!plausibleEmail(email))
            return message(400, "A valid email is required");
        json::object out{{"email", email.toStdString()}, {"message", "A verification email has been sent."}};
        return Response::json(200, toBytes(out));
    });

    // Known and unknown addresses get the same answer, in line with the wording of the message.
    server.route("GET", "/api/v2/reset-password", [](const Request& req) {
        const QString email = req.query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded).trimmed();
        if (!plausibleEmail(email))
            return message(400, "A valid email is required");
        return message(200, "A password reset email has been sent if the account exists.");
    });
}

} // namespace sim
