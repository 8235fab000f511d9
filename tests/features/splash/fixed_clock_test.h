#pragma once

#include "core/base/clock.h"

#include <QDateTime>
#include <QObject>

namespace mirvex::test {

// A test class whose clock stands at 2024-05-01 12:00 UTC for all its tests.
class FixedClockTest : public QObject
{
    Q_OBJECT
protected Q_SLOTS:
    void initTestCase()
    {
        const QDateTime fixed(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
        Clock::setNow([fixed] { return fixed; });
    }
    void cleanupTestCase() { Clock::setNow({}); }
};

} // namespace mirvex::test
