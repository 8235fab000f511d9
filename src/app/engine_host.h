#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class QGuiApplication;
class QQmlApplicationEngine;

namespace mirvex {

class AppInit;
class LogManager;

// Where and under which title the main window first appears, in logical units.
struct WindowPlacement
{
    QString title;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The app hosted as an engine: the root logger first, then the Qt application for the app's own arguments
// (program name excluded, UTF-8), the start sequence, and the main window once it is opened.
class EngineHost
{
public:
    explicit EngineHost(const std::vector<QByteArray>& arguments);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    // Starts the first start attempt, then loads the main window; false when the root view could not be made.
    bool openWindow(const std::optional<WindowPlacement>& placement);
    [[nodiscard]] bool hasView() const;
    // Runs the event loop (and the first start attempt, when no window was opened); returns the loop's exit code.
    int run();

private:
    std::shared_ptr<LogManager> m_rootLog;
    std::vector<QByteArray> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    std::unique_ptr<QGuiApplication> m_app;
    std::unique_ptr<AppInit> m_init;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::optional<QCoro::Task<>> m_attempt;
};

} // namespace mirvex
