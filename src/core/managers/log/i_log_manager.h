#pragma once

#include "core/managers/di/di.h"
#include "core/managers/log/base_log_options.h"

#include <QString>

#include <functional>
#include <optional>

namespace mirvex {

class CustomStreamOutput;

// An error caught by the UI framework (a QML warning, critical or fatal message here).
struct FrameworkErrorDetails
{
    QString exception;
    std::optional<QString> stack;
    // Marked unimportant by its source: passed on, not logged.
    bool silent = false;
};

// Logging by level. Error lines also reach both exception reporters unless the call turns reporting off.
class ILogManager
{
public:
    using StartFunction = std::function<int(ILogManager&)>;

    virtual ~ILogManager() = default;

    virtual void lDebug(const QString& message) = 0;
    virtual void lInfo(const QString& message) = 0;
    virtual void lError(const QString& message, const std::optional<QString>& error = std::nullopt,
                        const std::optional<QString>& stackTrace = std::nullopt, bool reportError = true) = 0;

    virtual void enableLogging() { m_enabled = true; }
    virtual void disableLogging() { m_enabled = false; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    // Switches console logging off and runs the start function with this manager.
    virtual int setUp(const StartFunction& start, const BaseLogOptions& options) = 0;
    // The broadcast stream of printed messages; listeners connect to its messageLogged signal.
    [[nodiscard]] virtual CustomStreamOutput* logStream() = 0;

    // "Framework Error: <exception>" as an error line, unless the details are silent.
    void logFrameworkError(const FrameworkErrorDetails& details);
    // "Platform Dispatcher Error: <error>" as an error line; always true (handled).
    bool logPlatformDispatcherError(const QString& error, const std::optional<QString>& stackTrace);

protected:
    bool m_enabled = true;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ILogManager)
