#pragma once

#include "core/base/base_model.h"
#include "core/managers/network/response_model.h"
#include "core/managers/storage/record_fields.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace mirvex {

// The sign-in body. "long_term" is always true; "otp_code" is sent only when the request holds a code.
struct LoginRequest
{
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> captcha;
    std::optional<QString> otpCode;

    static const records::FieldTable<LoginRequest>& fields();
    static LoginRequest fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const LoginRequest&) const = default;
};

// The sign-up body: all six keys always, a missing value as null. The exchange spells the code key "otpCode".
struct SignupRequest
{
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> otpCode;
    std::optional<QString> captcha;
    std::optional<QString> referral;
    std::optional<QString> service;

    static const records::FieldTable<SignupRequest>& fields();
    static SignupRequest fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const SignupRequest&) const = default;
};

// The query of a verification e-mail resend.
struct ResendCodeRequest
{
    std::optional<QString> email;
    bool resend = true;

    static const records::FieldTable<ResendCodeRequest>& fields();
    [[nodiscard]] json::object toJson() const;
    [[nodiscard]] QList<QPair<QString, QString>> query() const;
    bool operator==(const ResendCodeRequest&) const = default;
};

struct ResendCodeResponse
{
    std::optional<QString> email;
    std::optional<QString> verificationCode;
    std::optional<QString> message;

    static const records::FieldTable<ResendCodeResponse>& fields();
    static ResendCodeResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ResendCodeResponse&) const = default;
};

// The query of a password-reset request.
struct RecoverAccountRequest
{
    std::optional<QString> email;
    std::optional<QString> captcha;

    static const records::FieldTable<RecoverAccountRequest>& fields();
    [[nodiscard]] json::object toJson() const;
    [[nodiscard]] QList<QPair<QString, QString>> query() const;
    bool operator==(const RecoverAccountRequest&) const = default;
};

// Nothing sets these; the body is empty.
struct SetNewPasswordRequest
{
    std::optional<QString> password;
    std::optional<QString> confirmPassword;

    [[nodiscard]] json::object toJson() const { return {}; }
    bool operator==(const SetNewPasswordRequest&) const = default;
};

// The fixed words the forms send where the exchange expects a captcha, a code or a service; no captcha is
// collected from the user.
namespace AuthPlaceholders {
inline constexpr const char* loginCaptcha = "mirvex-desktop";
inline constexpr const char* signupWord = "mirvex-desktop";
inline constexpr const char* recoveryCaptcha = "mirvex-desktop";
} // namespace AuthPlaceholders

// A result as the sign-in flows report it: nothing on success, else the error's message, the raw answer, the
// transport error's cause, or "Undetermined Error Message".
template <class T> [[nodiscard]] std::optional<QString> authErrorText(const ResponseModel<T>& response);
[[nodiscard]] std::optional<QString> authErrorText(const std::optional<ErrorModel>& error, bool hasData);

template <class T> std::optional<QString> authErrorText(const ResponseModel<T>& response)
{
    return authErrorText(response.error(), response.data().has_value());
}

} // namespace mirvex
