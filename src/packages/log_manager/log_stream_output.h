#pragma once

#include "core/managers/log/log_output.h"
#include "packages/log_manager/base_log_message_model.h"

#include <QObject>

namespace mirvex::log_manager {

// The package's log stream: printed events as BaseLogMessageModel, delivered later on the event loop.
class CustomStreamOutput : public QObject, public LogOutput
{
    Q_OBJECT
public:
    using QObject::QObject;

    void output(const OutputEvent& event) override;
    void add(const BaseLogMessageModel& message);

Q_SIGNALS:
    void messageLogged(const mirvex::log_manager::BaseLogMessageModel& message);
};

} // namespace mirvex::log_manager
