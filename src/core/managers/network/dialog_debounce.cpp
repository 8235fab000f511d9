#include "dialog_debounce.h"

namespace mirvex {

QDateTime& DialogDebounce::stamp()
{
    static QDateTime value;
    return value;
}

bool DialogDebounce::isWithin(const QDateTime& now)
{
    const QDateTime& last = stamp();
    if (!last.isValid())
        return false;
    const qint64 elapsed = last.msecsTo(now);
    // A clock set back must not silence the dialogs until it catches up again.
    return elapsed >= 0 && elapsed <= 1000;
}

void DialogDebounce::record(const QDateTime& requestedAt)
{
    stamp() = requestedAt;
}

void DialogDebounce::reset()
{
    stamp() = QDateTime();
}

} // namespace mirvex
