#pragma once

#include "interceptor.h"

#include <memory>

namespace mirvex {

class IConnectivityManager;

// First link: refuses a request at once when there is no connection. The failure presentation joins its error
// phase.
class BaseInterceptor : public Interceptor
{
public:
    explicit BaseInterceptor(std::shared_ptr<IConnectivityManager> connectivity);

    QCoro::Task<InterceptorStep> onRequest(RequestOptions options) override;

private:
    std::shared_ptr<IConnectivityManager> m_connectivity;
};

} // namespace mirvex
