#pragma once

#include <QString>

namespace mirvex::log_manager {

class CustomStreamOutput;

// The package's abstract log manager: one call per level, and the enabled flag.
class LogManager
{
public:
    virtual ~LogManager() = default;

    virtual void lDebug(const QString& message) = 0;
    virtual void lInfo(const QString& message) = 0;
    virtual void lWarning(const QString& message) = 0;
    virtual void lError(const QString& message) = 0;

    virtual void enableLogging() { m_enabled = true; }
    virtual void disableLogging() { m_enabled = false; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    [[nodiscard]] virtual CustomStreamOutput* logStream() = 0;

protected:
    bool m_enabled = true;
};

} // namespace mirvex::log_manager
