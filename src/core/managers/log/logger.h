#pragma once

#include "core/managers/log/custom_pretty_printer.h"
#include "core/managers/log/log_filter.h"
#include "core/managers/log/log_output.h"

#include <functional>
#include <map>
#include <memory>

namespace mirvex {

// A levelled logger: filter, printer, output. Every event that passes the filter also goes to the
// process-wide set of output listeners. All text is scrubbed of credentials first.
class Logger
{
public:
    using OutputListener = std::function<void(const OutputEvent&)>;

    Logger(std::shared_ptr<CustomPrettyPrinter> printer, std::shared_ptr<LogOutput> output,
           std::shared_ptr<LogFilter> filter = std::make_shared<DevelopmentFilter>());

    void d(const QString& message) { log(LogLevel::debug, message); }
    void i(const QString& message) { log(LogLevel::info, message); }
    void w(const QString& message) { log(LogLevel::warning, message); }
    void e(const QString& message, const std::optional<QString>& error = std::nullopt,
           const std::optional<QString>& stackTrace = std::nullopt)
    {
        log(LogLevel::error, message, error, stackTrace);
    }
    void log(LogLevel level, const QString& message, const std::optional<QString>& error = std::nullopt,
             const std::optional<QString>& stackTrace = std::nullopt);

    // The process-wide listener set, keyed by its owner so each owner is in it at most once.
    static void addOutputListener(const void* owner, OutputListener listener);
    static void removeOutputListener(const void* owner);
    [[nodiscard]] static bool hasOutputListener(const void* owner);

private:
    static std::map<const void*, OutputListener>& listeners();

    std::shared_ptr<CustomPrettyPrinter> m_printer;
    std::shared_ptr<LogOutput> m_output;
    std::shared_ptr<LogFilter> m_filter;
};

// Builds the registry's logger: default pretty printer, one developer-console output behind a multi-output.
class LoggerModule
{
public:
    [[nodiscard]] std::shared_ptr<Logger> logger() const;
};

} // namespace mirvex
