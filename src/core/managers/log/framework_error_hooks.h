#pragma once

#include "core/managers/log/i_log_manager.h"

#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace mirvex {

// The process-wide error hooks: QML warnings, criticals and fatals (through the Qt message handler) become
// framework errors; an uncaught exception (through std::terminate) becomes a platform dispatcher error.
class FrameworkErrorHooks
{
public:
    using PassOn = std::function<void()>;

    explicit FrameworkErrorHooks(ILogManager* manager) : m_manager(manager) {}

    // Texts that are never logged nor passed on, matched case-insensitively anywhere in the error.
    [[nodiscard]] static const QStringList& ignoreList();
    [[nodiscard]] static bool isIgnored(const QString& text);
    // What Qt itself prints at every start that is no fault of the app's: dropped before it reaches the console.
    [[nodiscard]] static bool isQtNoise(QtMsgType type, const char* category, const QString& text);

    // Logs the error unless ignored, then passes it on; an ignored error is dropped entirely.
    void onFrameworkError(const FrameworkErrorDetails& details, const PassOn& previous) const;
    // Logs unless ignored and passes on; always handled (true).
    bool onPlatformError(const QString& error, const std::optional<QString>& stackTrace, const PassOn& previous) const;

    static void install(ILogManager* manager);
    // Restores the previous handlers when `manager` owns the installed hooks.
    static void uninstall(const ILogManager* manager);
    [[nodiscard]] static bool isInstalledFor(const ILogManager* manager);

private:
    ILogManager* m_manager;
};

} // namespace mirvex
