#pragma once

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>

namespace mirvex::test {

// Runs the event loop until the task has ended; false when it took longer than 20 s.
template <class T> bool runTask(QCoro::Task<T> task)
{
    auto done = std::make_shared<bool>(false);
    task.then([done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, 20000);
}

} // namespace mirvex::test
