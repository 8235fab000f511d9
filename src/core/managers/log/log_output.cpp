/*
 * Writes printed lines to stderr through spdlog and hands events to several outputs in turn. The
 * shared spdlog logger prints the bare text, because the lines already carry their time and level
 * mark; the level passed along selects the colour.
 */
#include "core/managers/log/log_output.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace mirvex {

namespace {

// all and trace share one value, as spdlog has nothing below trace.
spdlog::level::level_enum toSpdlog(LogLevel level)
{
    switch (level) {
    case LogLevel::all:
    case LogLevel::trace:
        return spdlog::level::trace;
    case LogLevel::debug:
        return spdlog::level::debug;
    case LogLevel::info:
        return spdlog::level::info;
    case LogLevel::warning:
        return spdlog::level::warn;
    case LogLevel::error:
        return spdlog::level::err;
    case LogLevel::fatal:
        return spdlog::level::critical;
    case LogLevel::off:
        return spdlog::level::off;
    }
    return spdlog::level::info;
}

std::shared_ptr<spdlog::logger> consoleSink()
{
    // One console sink for the process; every DevConsoleOutput writes through it.
    static const std::shared_ptr<spdlog::logger> sink = [] {
        auto l = std::make_shared<spdlog::logger>("mirvex", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("%^%v%$");
        // The spdlog default of info would drop debug and trace lines, which have already passed
        // the filter in Logger.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return sink;
}

} // namespace

DevConsoleOutput::DevConsoleOutput() : m_sink(consoleSink()) {}

void DevConsoleOutput::output(const OutputEvent& event)
{
    const auto level = toSpdlog(event.origin.level);
    // The line is passed as an argument, not as the format, so braces in a message such as "{x}"
    // print unchanged.
    for (const QString& line : event.lines)
        m_sink->log(level, "{}", line.toStdString());
}

void MultiOutput::output(const OutputEvent& event)
{
    for (const auto& o : m_outputs)
        if (o)
            o->output(event);
}

} // namespace mirvex
