#pragma once

#include <QString>

#include <optional>

namespace mirvex {

// An error handed to the log: its text form and where it arose. Callers pass the caught object's text as
// `error` and the trace separately.
struct LogError
{
    QString text;
};

// Logging by level. Error lines also reach both exception reporters unless the call turns reporting off.
class ILogManager
{
public:
    virtual ~ILogManager() = default;

    virtual void lDebug(const QString& message) = 0;
    virtual void lInfo(const QString& message) = 0;
    virtual void lError(const QString& message, const std::optional<QString>& error = std::nullopt,
                        const std::optional<QString>& stackTrace = std::nullopt, bool reportError = true) = 0;

    virtual void enableLogging() { m_enabled = true; }
    virtual void disableLogging() { m_enabled = false; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

protected:
    bool m_enabled = true;
};

} // namespace mirvex
