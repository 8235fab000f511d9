/*
 * Takes each log call through scrubbing, filter, printer, output and listeners, in that order and
 * in the calling thread. Filter, printer and output belong to one logger, but the listener map is
 * shared by all of them, so a listener also hears events from other loggers.
 */
#include "core/managers/log/logger.h"

#include "core/managers/log/secret_scrubber.h"

#include <QDateTime>

namespace mirvex {

Logger::Logger(std::shared_ptr<CustomPrettyPrinter> printer, std::shared_ptr<LogOutput> output,
               std::shared_ptr<LogFilter> filter)
    : m_printer(std::move(printer)), m_output(std::move(output)), m_filter(std::move(filter))
{}

void Logger::log(LogLevel level, const QString& message, const std::optional<QString>& error,
                 const std::optional<QString>& stackTrace)
{
    LogEvent event{level, SecretScrubber::scrub(message), SecretScrubber::scrub(error),
                   SecretScrubber::scrub(stackTrace), QDateTime::currentDateTime()};
    // A rejected event reaches neither the output nor the listeners.
    if (m_filter && !m_filter->shouldLog(event))
        return;
    // Without a printer the message becomes the only line; error and stack trace then remain in
    // origin alone.
    OutputEvent out{event, m_printer ? m_printer->log(event) : QStringList{event.message}};
    if (m_output)
        m_output->output(out);
    // A listener may add or remove listeners; work on a copy.
    const auto current = listeners();
    for (const auto& [owner, listener] : current)
        if (listener)
            listener(out);
}

std::map<const void*, Logger::OutputListener>& Logger::listeners()
{
    static std::map<const void*, OutputListener> set;
    return set;
}

void Logger::addOutputListener(const void* owner, OutputListener listener)
{
    // Assignment replaces an earlier listener of this owner, where an insert would keep the old
    // one.
    listeners()[owner] = std::move(listener);
}

void Logger::removeOutputListener(const void* owner)
{
    listeners().erase(owner);
}

bool Logger::hasOutputListener(const void* owner)
{
    return listeners().count(owner) > 0;
}

std::shared_ptr<Logger> LoggerModule::logger() const
{
    auto output =
        std::make_shared<MultiOutput>(std::vector<std::shared_ptr<LogOutput>>{std::make_shared<DevConsoleOutput>()});
    // No filter is passed, so the constructor's default DevelopmentFilter decides what gets
    // through.
    return std::make_shared<Logger>(std::make_shared<DefaultPrettyPrinter>(), std::move(output));
}

} // namespace mirvex
