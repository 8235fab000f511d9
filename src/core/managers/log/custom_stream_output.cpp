/*
 * Turns printed events into messages and emits them through a queued call in this object's own
 * thread.
 */
#include "core/managers/log/custom_stream_output.h"

namespace mirvex {

void CustomStreamOutput::output(const OutputEvent& event)
{
    add(BaseLogMessage{event.origin.message, event.origin.error, event.origin.stackTrace, event.origin.level});
}

void CustomStreamOutput::add(const BaseLogMessage& message)
{
    // The lambda captures a copy because the caller's message may be gone when the call runs.
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT messageLogged(message); }, Qt::QueuedConnection);
}

} // namespace mirvex
