#include "features/auth/model/auth_requests.h"

#include "core/managers/network/http_exception.h"

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace {

json::value nullable(const std::optional<QString>& value)
{
    return value ? json::value(json::string(value->toStdString())) : json::value(nullptr);
}

} // namespace

LoginRequest LoginRequest::fromJson(const json::object& o)
{
    return LoginRequest{getByType<QString>(field(o, "email")), getByType<QString>(field(o, "password")),
                        getByType<QString>(field(o, "captcha")), getByType<QString>(field(o, "otp_code"))};
}

json::object LoginRequest::toJson() const
{
    json::object o;
    o["email"] = nullable(email);
    o["password"] = nullable(password);
    o["captcha"] = nullable(captcha);
    o["long_term"] = true;
    if (otpCode)
        o["otp_code"] = json::string(otpCode->toStdString());
    return o;
}

SignupRequest SignupRequest::fromJson(const json::object& o)
{
    return SignupRequest{getByType<QString>(field(o, "email")),    getByType<QString>(field(o, "password")),
                         getByType<QString>(field(o, "otpCode")),  getByType<QString>(field(o, "captcha")),
                         getByType<QString>(field(o, "referral")), getByType<QString>(field(o, "service"))};
}

json::object SignupRequest::toJson() const
{
    json::object o;
    o["email"] = nullable(email);
    o["password"] = nullable(password);
    o["otpCode"] = nullable(otpCode);
    o["captcha"] = nullable(captcha);
    o["referral"] = nullable(referral);
    o["service"] = nullable(service);
    return o;
}

json::object ResendCodeRequest::toJson() const
{
    json::object o;
    if (email)
        o["email"] = json::string(email->toStdString());
    o["resend"] = resend;
    return o;
}

QList<QPair<QString, QString>> ResendCodeRequest::query() const
{
    QList<QPair<QString, QString>> q;
    if (email)
        q.append({QStringLiteral("email"), *email});
    q.append({QStringLiteral("resend"), resend ? QStringLiteral("true") : QStringLiteral("false")});
    return q;
}

ResendCodeResponse ResendCodeResponse::fromJson(const json::object& o)
{
    return ResendCodeResponse{getByType<QString>(field(o, "email")), getByType<QString>(field(o, "verification_code")),
                              getByType<QString>(field(o, "message"))};
}

json::object ResendCodeResponse::toJson() const
{
    json::object o;
    o["email"] = nullable(email);
    o["verification_code"] = nullable(verificationCode);
    o["message"] = nullable(message);
    return o;
}

json::object RecoverAccountRequest::toJson() const
{
    json::object o;
    if (email)
        o["email"] = json::string(email->toStdString());
    if (captcha)
        o["captcha"] = json::string(captcha->toStdString());
    return o;
}

QList<QPair<QString, QString>> RecoverAccountRequest::query() const
{
    QList<QPair<QString, QString>> q;
    if (email)
        q.append({QStringLiteral("email"), *email});
    if (captcha)
        q.append({QStringLiteral("captcha"), *captcha});
    return q;
}

std::optional<QString> authErrorText(const std::optional<ErrorModel>& error, bool hasData)
{
    if (!error)
        return hasData ? std::nullopt : std::optional<QString>(QStringLiteral("Undetermined Error Message"));
    // A request refused for want of a connection carries its reason in the synthetic answer only.
    if (const auto* refused = dynamic_cast<const NoConnectionError*>(error->transportError().get());
        refused && refused->response() && !refused->response()->statusMessage.isEmpty())
        return refused->response()->statusMessage;
    if (!error->message().isEmpty())
        return error->message();
    if (const HttpErrorPtr& transport = error->transportError()) {
        if (const auto& answer = transport->response(); answer && !answer->data.is_null()) {
            const json::value& data = answer->data;
            const QString raw = data.is_string() ? QString::fromStdString(std::string(data.as_string()))
                                                 : QString::fromStdString(json::serialize(data));
            if (!raw.isEmpty())
                return raw;
        }
        if (transport->message() && !transport->message()->isEmpty())
            return *transport->message();
    }
    return QStringLiteral("Undetermined Error Message");
}

} // namespace mirvex
