/*
 * Turns each security action into one request to the exchange and gives back the parsed answer. A
 * method builds its body or query parameters, starts send with the path, the method and an empty
 * model naming the answer's type, then awaits the result. The methods keep no state between calls;
 * they share only the network manager. The two helpers build the confirmation codes and the
 * options of requests with a body.
 */
#include "features/security/service/security_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

namespace {

// Gives the codes as a flat object, which is the whole body of deleteAccount and is merged into
// the bodies of createToken and revokeToken.
json::object codesJson(const SecurityCodes& codes)
{
    return json::object{{"email_code", codes.emailCode.toStdString()}, {"otp_code", codes.otpCode.toStdString()}};
}

// The dialog is on unless the caller passes false. Password changes and session revocations keep
// it on; the two-factor, API key and account deletion calls switch it off.
SendOptions withBody(json::object body, bool showErrorDialog = true)
{
    SendOptions options;
    options.body = json::value(std::move(body));
    options.showErrorDialog = showErrorDialog;
    return options;
}

} // namespace

QString securityErrorText(const std::optional<ErrorModel>& error)
{
    // An error with an empty message is treated like no error model at all, so the user does not
    // get a blank text.
    if (error && !error->message().isEmpty())
        return error->message();
    return QStringLiteral("Undetermined Error Message");
}

SecurityService::SecurityService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<OtpRequestResponse>> SecurityService::requestOtp()
{
    // The local copy of the shared pointer lives in the coroutine's frame and keeps the network
    // manager alive until the answer is in, even if this service is destroyed meanwhile. After the
    // await nothing reads a member. The other methods rely on the same pattern, so keep it when
    // adding one.
    auto network = m_network;
    auto pending = network->send<OtpRequestResponse>(QStringLiteral("/user/request-otp"), MethodTypes::get,
                                                     OtpRequestResponse{}, SendOptions{});
    co_return co_await std::move(pending);
}

// The code is taken by value, as are the arguments of the other calls, so the coroutine owns it
// and does not depend on the caller's string.
QCoro::Task<ResponseModel<MessageResponse>> SecurityService::enable2fa(QString code)
{
    auto network = m_network;
    auto pending =
        network->send<MessageResponse>(QStringLiteral("/user/activate-otp"), MethodTypes::post, MessageResponse{},
                                       withBody(json::object{{"code", code.toStdString()}}, false));
    co_return co_await std::move(pending);
}

// Differs from enable2fa only in the path; turning the protection off needs a current code as
// well.
QCoro::Task<ResponseModel<MessageResponse>> SecurityService::disable2fa(QString code)
{
    auto network = m_network;
    auto pending =
        network->send<MessageResponse>(QStringLiteral("/user/deactivate-otp"), MethodTypes::post, MessageResponse{},
                                       withBody(json::object{{"code", code.toStdString()}}, false));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> SecurityService::changePassword(ChangePassword request)
{
    auto network = m_network;
    // toJson leaves "otp_code" out when the request has none, so the same call serves users with
    // and without two-factor authentication.
    auto pending = network->send<MessageResponse>(QStringLiteral("/user/change-password"), MethodTypes::post,
                                                  MessageResponse{}, withBody(request.toJson()));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<ApiKeysResponse>> SecurityService::getTokens()
{
    auto network = m_network;
    auto pending = network->send<ApiKeysResponse>(QStringLiteral("/user/tokens"), MethodTypes::get, ApiKeysResponse{},
                                                  SendOptions{});
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> SecurityService::sendEmailCode()
{
    auto network = m_network;
    auto pending = network->send<MessageResponse>(QStringLiteral("/user/request-email-confirmation"), MethodTypes::get,
                                                  MessageResponse{}, SendOptions{});
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<ApiKeyData>> SecurityService::createToken(QString name, SecurityCodes codes)
{
    json::object body{{"name", name.toStdString()}};
    // The temporary object lives until the loop ends. The codes land beside the name, not nested:
    // {"name": ..., "email_code": ..., "otp_code": ...}.
    for (auto& kv : codesJson(codes))
        body[kv.key()] = kv.value();
    auto network = m_network;
    auto pending = network->send<ApiKeyData>(QStringLiteral("/user/token"), MethodTypes::post, ApiKeyData{},
                                             withBody(std::move(body), false));
    co_return co_await std::move(pending);
}

// The request builds its own body, codes included, so codesJson is not used here. The token is
// named by "token_id" in the body, not in the path.
QCoro::Task<ResponseModel<ApiKeyData>> SecurityService::updateToken(UpdateToken request)
{
    auto network = m_network;
    auto pending = network->send<ApiKeyData>(QStringLiteral("/user/token"), MethodTypes::put, ApiKeyData{},
                                             withBody(request.toJson(), false));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> SecurityService::revokeToken(qint64 id, SecurityCodes codes)
{
    // For id 7 the body becomes {"token_id": 7, "email_code": ..., "otp_code": ...}. It is sent as
    // the body of a DELETE, on the same path that creates and updates keys.
    json::object body{{"token_id", id}};
    for (auto& kv : codesJson(codes))
        body[kv.key()] = kv.value();
    auto network = m_network;
    auto pending = network->send<MessageResponse>(QStringLiteral("/user/token"), MethodTypes::delete_,
                                                  MessageResponse{}, withBody(std::move(body), false));
    co_return co_await std::move(pending);
}

// The body holds only the two codes. No user id is sent.
QCoro::Task<ResponseModel<MessageResponse>> SecurityService::deleteAccount(SecurityCodes codes)
{
    auto network = m_network;
    auto pending = network->send<MessageResponse>(QStringLiteral("/user"), MethodTypes::delete_, MessageResponse{},
                                                  withBody(codesJson(codes), false));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetLoginsResponse>> SecurityService::getLogins(DepositWithdrawQuery query)
{
    SendOptions options;
    // A GET carries its filters as query parameters, so the options are filled directly instead of
    // through withBody.
    options.queryParameters = queryParameters(query.toJson());
    auto network = m_network;
    auto pending = network->send<GetLoginsResponse>(QStringLiteral("/user/logins"), MethodTypes::get,
                                                    GetLoginsResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetSessionsResponse>> SecurityService::getSessions(std::optional<DepositWithdrawQuery> query)
{
    // Only a missing query is replaced. The status filter is then set to true and the rest comes
    // from the query type's defaults. A query that is given goes out as it is, so its caller must
    // set the status to get active sessions only.
    if (!query) {
        query = DepositWithdrawQuery{};
        query->status = true;
    }
    SendOptions options;
    options.queryParameters = queryParameters(query->toJson());
    auto network = m_network;
    auto pending = network->send<GetSessionsResponse>(QStringLiteral("/user/sessions"), MethodTypes::get,
                                                      GetSessionsResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

// Takes the session's own id, which SessionData holds apart from its loginId.
QCoro::Task<ResponseModel<MessageResponse>> SecurityService::revokeSession(qint64 id)
{
    auto network = m_network;
    auto pending = network->send<MessageResponse>(QStringLiteral("/user/revoke-session"), MethodTypes::post,
                                                  MessageResponse{}, withBody(json::object{{"session_id", id}}));
    co_return co_await std::move(pending);
}

} // namespace mirvex
