#pragma once

#include "core/managers/log/base_log_message.h"
#include "core/managers/log/log_output.h"

#include <QObject>

namespace mirvex {

// The log stream of the application's manager: every printed event becomes a BaseLogMessage, delivered
// to listeners later on the event loop (never inside the logging call).
class CustomStreamOutput : public QObject, public LogOutput
{
    Q_OBJECT
public:
    using QObject::QObject;

    void output(const OutputEvent& event) override;
    void add(const BaseLogMessage& message);

Q_SIGNALS:
    void messageLogged(const mirvex::BaseLogMessage& message);
};

} // namespace mirvex
