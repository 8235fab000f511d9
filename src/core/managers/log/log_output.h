#pragma once

#include "core/managers/log/log_event.h"

#include <memory>
#include <vector>

namespace spdlog {
class logger;
}

namespace mirvex {

// Where printed lines go.
class LogOutput
{
public:
    virtual ~LogOutput() = default;
    virtual void output(const OutputEvent& event) = 0;
};

// Writes printed lines to the developer console (stderr) through spdlog.
class DevConsoleOutput : public LogOutput
{
public:
    DevConsoleOutput();
    void output(const OutputEvent& event) override;

private:
    std::shared_ptr<spdlog::logger> m_sink;
};

// Hands every event to each of its outputs in turn.
class MultiOutput : public LogOutput
{
public:
    explicit MultiOutput(std::vector<std::shared_ptr<LogOutput>> outputs) : m_outputs(std::move(outputs)) {}
    void output(const OutputEvent& event) override;

private:
    std::vector<std::shared_ptr<LogOutput>> m_outputs;
};

} // namespace mirvex
