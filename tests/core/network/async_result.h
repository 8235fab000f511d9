#pragma once

#include <QCoro/QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>

namespace mirvex::test {

// The end of a coroutine started from a test: wait with QTRY_VERIFY(r->done).
template <class T> struct AsyncResult
{
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <> struct AsyncResult<void>
{
    bool done = false;
    std::exception_ptr error;
};

template <class T> QCoro::Task<void> collectInto(QCoro::Task<T> task, std::shared_ptr<AsyncResult<T>> out)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            out->value = co_await std::move(task);
    } catch (...) {
        out->error = std::current_exception();
    }
    out->done = true;
}

template <class T> std::shared_ptr<AsyncResult<T>> startTask(QCoro::Task<T> task)
{
    auto out = std::make_shared<AsyncResult<T>>();
    auto runner = collectInto<T>(std::move(task), out);
    Q_UNUSED(runner);
    return out;
}

} // namespace mirvex::test

// Starts a coroutine and waits for its end; fails the test when it threw.
#define MIRVEX_AWAIT(var, expr)                                                                                        \
    auto var = mirvex::test::startTask(expr);                                                                          \
    QTRY_VERIFY_WITH_TIMEOUT(var->done, 20000);                                                                        \
    QVERIFY(!var->error)
