/*
 * Builds the 401 answer that stands in for a server's reply, so code that inspects the status or
 * message handles it like a real rejection.
 */
#include "auth_token_exception.h"

namespace mirvex {

namespace {

HttpAnswer tokenInvalidAnswer(const RequestOptions& request)
{
    HttpAnswer answer;
    answer.request = request;
    answer.statusCode = 401;
    answer.data = boost::json::object{{"message", "Token is invalid"}};
    return answer;
}

} // namespace

AuthTokenException::AuthTokenException(const RequestOptions& request)
    : HttpException(request, HttpErrorKind::unknown, std::nullopt, tokenInvalidAnswer(request))
{}

} // namespace mirvex
