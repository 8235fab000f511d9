#include "base_interceptor.h"

#include "core/managers/connectivity/i_connectivity_manager.h"

namespace mirvex {

BaseInterceptor::BaseInterceptor(std::shared_ptr<IConnectivityManager> connectivity)
    : m_connectivity(std::move(connectivity))
{}

QCoro::Task<InterceptorStep> BaseInterceptor::onRequest(RequestOptions options)
{
    std::shared_ptr<IConnectivityManager> connectivity = m_connectivity;
    const bool connected = connectivity ? co_await connectivity->hasConnection() : true;
    if (!connected)
        co_return InterceptorStep::reject(std::make_shared<NoConnectionError>(options));
    co_return InterceptorStep::next(std::move(options));
}

} // namespace mirvex
