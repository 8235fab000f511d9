/*
 * Turns printed log events into messages and emits them as a signal from the event loop.
 */
#include "packages/log_manager/log_stream_output.h"

namespace mirvex::log_manager {

void CustomStreamOutput::output(const OutputEvent& event)
{
    add(BaseLogMessageModel{event.origin.message, event.origin.error, event.origin.stackTrace, event.origin.level});
}

void CustomStreamOutput::add(const BaseLogMessageModel& message)
{
    // The lambda copies the message because the caller's reference may be gone when the queued
    // call runs.
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT messageLogged(message); }, Qt::QueuedConnection);
}

} // namespace mirvex::log_manager
