#pragma once

#include <QDateTime>

namespace mirvex {

// The process-wide time stamp of the error dialogs: when the last dialog whose showing has completed was
// requested. Read and written on the UI event loop only.
class DialogDebounce
{
public:
    // True when a stamp is recorded and `now` lies at most one second after it.
    [[nodiscard]] static bool isWithin(const QDateTime& now);
    static void record(const QDateTime& requestedAt);
    // Tests: forget the stamp.
    static void reset();

private:
    static QDateTime& stamp();
};

} // namespace mirvex
