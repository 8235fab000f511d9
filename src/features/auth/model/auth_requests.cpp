/*
 * Maps the sign-in requests and answers to JSON through one field table per type, and turns a
 * failed result into a text for the user. A table drives both directions, so toJson() and
 * fromJson() of a type cannot drift apart in their key names. Requests that travel in the URL also
 * have a query(), written by hand beside the table. authErrorText() works apart from these, trying
 * the sources of an error text in a fixed order.
 */
#include "features/auth/model/auth_requests.h"

#include "core/managers/network/http_exception.h"
#include "core/managers/storage/record_fields.h"

namespace mirvex {

using namespace records;

// Texts stay none when missing; the server's error text is its own.
const FieldTable<LoginRequest>& LoginRequest::fields()
{
    using T = LoginRequest;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Without omitNull() a missing value is still written as null; a missing code drops its
    // key instead.
    static const FieldTable<T> table{
        field(-1, "email", &T::email).from(&textOrNothing),
        field(-1, "password", &T::password).from(&textOrNothing),
        field(-1, "captcha", &T::captcha).from(&textOrNothing),
        constant<T>("long_term", true),
        field(-1, "otp_code", &T::otpCode).from(&textOrNothing).omitNull(),
    };
    return table;
}

LoginRequest LoginRequest::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object LoginRequest::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<SignupRequest>& SignupRequest::fields()
{
    using T = SignupRequest;
    static const FieldTable<T> table{
        field(-1, "email", &T::email).from(&textOrNothing),
        field(-1, "password", &T::password).from(&textOrNothing),
        field(-1, "otpCode", &T::otpCode).from(&textOrNothing),
        field(-1, "captcha", &T::captcha).from(&textOrNothing),
        field(-1, "referral", &T::referral).from(&textOrNothing),
        field(-1, "service", &T::service).from(&textOrNothing),
    };
    return table;
}

SignupRequest SignupRequest::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object SignupRequest::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<ResendCodeRequest>& ResendCodeRequest::fields()
{
    using T = ResendCodeRequest;
    static const FieldTable<T> table{
        field(-1, "email", &T::email).from(&textOrNothing).omitNull(),
        field(-1, "resend", &T::resend),
    };
    return table;
}

json::object ResendCodeRequest::toJson() const
{
    return fields().toJson(*this);
}

// AuthService sends these pairs and not toJson(), so a new field has to be added here as well as
// to the table.
QList<QPair<QString, QString>> ResendCodeRequest::query() const
{
    QList<QPair<QString, QString>> q;
    // Only a missing address is left out; one that holds an empty text is still sent as an empty
    // "email".
    if (email)
        q.append({QStringLiteral("email"), *email});
    // The pairs carry text, so the flag is spelled out: with no address and the default flag the
    // list is just resend=true.
    q.append({QStringLiteral("resend"), resend ? QStringLiteral("true") : QStringLiteral("false")});
    return q;
}

const FieldTable<ResendCodeResponse>& ResendCodeResponse::fields()
{
    using T = ResendCodeResponse;
    static const FieldTable<T> table{
        field(-1, "email", &T::email).from(&textOrNothing),
        field(-1, "verification_code", &T::verificationCode).from(&textOrNothing),
        field(-1, "message", &T::message).from(&textOrNothing),
    };
    return table;
}

ResendCodeResponse ResendCodeResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object ResendCodeResponse::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<RecoverAccountRequest>& RecoverAccountRequest::fields()
{
    using T = RecoverAccountRequest;
    static const FieldTable<T> table{
        field(-1, "email", &T::email).omitNull(),
        field(-1, "captcha", &T::captcha).omitNull(),
    };
    return table;
}

json::object RecoverAccountRequest::toJson() const
{
    return fields().toJson(*this);
}

// Like the resend query, this is what AuthService sends; an unset request gives an empty list.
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
    // Without an error the data decides: present means success and no text, absent means the
    // answer was unusable and still gets the fallback text.
    if (!error)
        return hasData ? std::nullopt : std::optional<QString>(QStringLiteral("Undetermined Error Message"));
    // A request refused for want of a connection carries its reason in the synthetic answer only.
    if (const auto* refused = dynamic_cast<const NoConnectionError*>(error->transportError().get());
        refused && refused->response() && !refused->response()->statusMessage.isEmpty())
        return refused->response()->statusMessage;
    // Also reached when a refused request has an empty status message, since the test above then
    // fails.
    if (!error->message().isEmpty())
        return error->message();
    if (const HttpErrorPtr& transport = error->transportError()) {
        if (const auto& answer = transport->response(); answer && !answer->data.is_null()) {
            const json::value& data = answer->data;
            // A JSON string is taken as it is, because serialising it would add quotes: "Bad code"
            // stays Bad code, while an object such as {"code":1} is shown as its JSON text. An
            // empty string therefore counts as no text and falls through to the transport's
            // message.
            const QString raw = data.is_string() ? QString::fromStdString(std::string(data.as_string()))
                                                 : QString::fromStdString(json::serialize(data));
            if (!raw.isEmpty())
                return raw;
        }
        if (transport->message() && !transport->message()->isEmpty())
            return *transport->message();
    }
    // Reached when each source was missing or empty, so an error never ends in an empty text that
    // would look like nothing went wrong.
    return QStringLiteral("Undetermined Error Message");
}

} // namespace mirvex
