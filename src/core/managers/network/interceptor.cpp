/*
 * Lets a queued link handle one call at a time in each phase. Each hook enters its phase's
 * turnstile, runs the matching handler and leaves when the guard is destroyed. The phases have
 * separate turnstiles, so a slow error handler does not hold up requests.
 */
#include "interceptor.h"

namespace mirvex {

namespace {

// Leaves the turnstile however the handler ends.
struct TurnstileGuard
{
    Turnstile& turnstile;
    ~TurnstileGuard() { turnstile.leave(); }
};

} // namespace

QCoro::Task<InterceptorStep> QueuedInterceptor::onRequest(RequestOptions options)
{
    co_await m_requests.enter();
    // Made only after enter() has completed: leaving without a turn would let the next caller in
    // too early.
    TurnstileGuard guard{m_requests};
    QCoro::Task<InterceptorStep> pending = handleRequest(std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<InterceptorStep> QueuedInterceptor::onResponse(HttpAnswer answer)
{
    co_await m_responses.enter();
    TurnstileGuard guard{m_responses};
    QCoro::Task<InterceptorStep> pending = handleResponse(std::move(answer));
    co_return co_await std::move(pending);
}

QCoro::Task<InterceptorStep> QueuedInterceptor::onError(HttpErrorPtr error)
{
    co_await m_errors.enter();
    TurnstileGuard guard{m_errors};
    QCoro::Task<InterceptorStep> pending = handleError(std::move(error));
    co_return co_await std::move(pending);
}

} // namespace mirvex
