#pragma once

#include "http_exception.h"

#include <QObject>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <coroutine>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

namespace mirvex {

// What an interceptor decided in one phase: pass on (with the possibly changed request, answer or error),
// complete the request with an answer, or end it with an error.
struct InterceptorStep
{
    enum class Action
    {
        next,
        resolve,
        reject
    };

    Action action = Action::next;
    std::optional<RequestOptions> options;
    std::optional<HttpAnswer> answer;
    HttpErrorPtr error;

    static InterceptorStep next(RequestOptions o) { return {Action::next, std::move(o), std::nullopt, nullptr}; }
    static InterceptorStep next(HttpAnswer a) { return {Action::next, std::nullopt, std::move(a), nullptr}; }
    static InterceptorStep next(HttpErrorPtr e) { return {Action::next, std::nullopt, std::nullopt, std::move(e)}; }
    static InterceptorStep resolve(HttpAnswer a) { return {Action::resolve, std::nullopt, std::move(a), nullptr}; }
    static InterceptorStep reject(HttpErrorPtr e) { return {Action::reject, std::nullopt, std::nullopt, std::move(e)}; }
};

// One link of the HTTP client's chain. Each phase runs the links in list order.
class Interceptor
{
public:
    virtual ~Interceptor() = default;

    virtual QCoro::Task<InterceptorStep> onRequest(RequestOptions options)
    {
        co_return InterceptorStep::next(std::move(options));
    }
    virtual QCoro::Task<InterceptorStep> onResponse(HttpAnswer answer)
    {
        co_return InterceptorStep::next(std::move(answer));
    }
    virtual QCoro::Task<InterceptorStep> onError(HttpErrorPtr error)
    {
        co_return InterceptorStep::next(std::move(error));
    }

    // Two links are the same when their classes and hash codes match.
    [[nodiscard]] virtual std::size_t hashCode() const { return typeid(*this).hash_code(); }
};

using InterceptorPtr = std::shared_ptr<Interceptor>;

// Lets coroutines through one at a time, in arrival order.
class Turnstile : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<void> enter()
    {
        const quint64 ticket = m_next++;
        if (ticket == m_serving)
            co_return;
        Turn turn{this, ticket};
        co_await turn;
    }
    void leave()
    {
        ++m_serving;
        // Exactly the next in line goes on, once the one leaving has finished. A signal wait per waiter could be
        // posted twice (two leaves before it ran) and the second call then ran on the ended waiter's freed frame.
        // Left waiting if the turnstile goes first: the call dies with its context.
        if (const auto next = m_waiting.find(m_serving); next != m_waiting.end()) {
            const std::coroutine_handle<> waiter = next->second;
            m_waiting.erase(next);
            QMetaObject::invokeMethod(
                this, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
        Q_EMIT advanced();
    }
    [[nodiscard]] bool busy() const { return m_next != m_serving; }

Q_SIGNALS:
    // Someone left.
    void advanced();

private:
    struct Turn
    {
        Turnstile* turnstile;
        quint64 ticket;

        [[nodiscard]] bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { turnstile->m_waiting[ticket] = waiter; }
        void await_resume() const noexcept {}
    };

    quint64 m_next = 0;
    quint64 m_serving = 0;
    std::map<quint64, std::coroutine_handle<>> m_waiting;
};

// A link that handles one request at a time in each phase; the next waits until the current one has passed.
class QueuedInterceptor : public Interceptor
{
public:
    QCoro::Task<InterceptorStep> onRequest(RequestOptions options) final;
    QCoro::Task<InterceptorStep> onResponse(HttpAnswer answer) final;
    QCoro::Task<InterceptorStep> onError(HttpErrorPtr error) final;

protected:
    virtual QCoro::Task<InterceptorStep> handleRequest(RequestOptions options)
    {
        co_return InterceptorStep::next(std::move(options));
    }
    virtual QCoro::Task<InterceptorStep> handleResponse(HttpAnswer answer)
    {
        co_return InterceptorStep::next(std::move(answer));
    }
    virtual QCoro::Task<InterceptorStep> handleError(HttpErrorPtr error)
    {
        co_return InterceptorStep::next(std::move(error));
    }

private:
    Turnstile m_requests;
    Turnstile m_responses;
    Turnstile m_errors;
};

} // namespace mirvex
