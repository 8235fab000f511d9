#pragma once

#include "core/managers/network/http_exception.h"

namespace mirvex {

// A request that needs the token while none is stored: a synthetic 401 answer {"message": "Token is invalid"}.
class AuthTokenException : public HttpException
{
public:
    explicit AuthTokenException(const RequestOptions& request);
    [[nodiscard]] QString textForm() const override { return QStringLiteral("AuthTokenException: Token is invalid."); }
};

} // namespace mirvex
