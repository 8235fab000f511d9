/*
 * Routes QML messages and std::terminate calls to a log manager through two process-wide handlers.
 * install() keeps the hooks object, its owner and the earlier handlers in one static record, which
 * both handlers read when they run. A Qt message is dropped as noise, passed straight to the
 * earlier handler, or given to onFrameworkError(), which logs it before passing it on. uninstall()
 * puts the earlier handlers back and clears the record.
 */
#include "core/managers/log/framework_error_hooks.h"

#include <QtGlobal>

#include <exception>
#include <memory>

namespace mirvex {

namespace {

// A non-null hooks marks the handlers as installed. owner is only compared, to tell whose
// installation this is.
struct Installed
{
    std::unique_ptr<FrameworkErrorHooks> hooks;
    const ILogManager* owner = nullptr;
    QtMessageHandler previousMessageHandler = nullptr;
    std::terminate_handler previousTerminate = nullptr;
};

Installed& installed()
{
    static Installed state;
    return state;
}

// Logging an error may itself produce Qt messages; those go straight to the previous handler.
thread_local bool t_inHook = false;

bool isQmlMessage(const QMessageLogContext& context, const QString& message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (category == QLatin1String("qml") || category == QLatin1String("js") ||
        category.startsWith(QLatin1String("qt.qml")))
        return true;
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    if (file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js")))
        return true;
    return (message.startsWith(QLatin1String("qrc:")) || message.startsWith(QLatin1String("file:"))) &&
           message.contains(QLatin1String(".qml:"));
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    auto& s = installed();
    // Noise returns before passOn exists, so the previous handler does not see it either.
    if (FrameworkErrorHooks::isQtNoise(type, context.category, message))
        return;
    const auto passOn = [&] {
        if (s.previousMessageHandler)
            s.previousMessageHandler(type, context, message);
    };
    const bool framework = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    // Plain debug and info output, and warnings from outside QML, take this path and are not
    // logged by the manager.
    if (t_inHook || !s.hooks || !framework || !isQmlMessage(context, message)) {
        passOn();
        return;
    }
    t_inHook = true;
    std::optional<QString> stack;
    // The stack is a single position such as "Main.qml:12", and stays unset when the message names
    // no file.
    if (context.file)
        stack = QStringLiteral("%1:%2").arg(QString::fromUtf8(context.file)).arg(context.line);
    s.hooks->onFrameworkError(FrameworkErrorDetails{message, stack, false}, passOn);
    t_inHook = false;
}

[[noreturn]] void terminateHandler()
{
    auto& s = installed();
    // A terminate raised while this thread is inside a hook skips logging, so a failing logger is
    // not entered a second time.
    if (s.hooks && !t_inHook) {
        t_inHook = true;
        QString text = QStringLiteral("terminate called without an active exception");
        // Without an active exception the pointer is null and the default text stays. Otherwise
        // rethrowing is what gives access to the exception's type and its what() text.
        if (const std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                text = QString::fromUtf8(e.what());
            } catch (...) {
                text = QStringLiteral("Unknown exception");
            }
        }
        // The callback is empty because the previous terminate handler is called below, where it
        // also runs for ignored errors and when no hooks are set.
        s.hooks->onPlatformError(text, std::nullopt, {});
    }
    // Nothing can resume after terminate: end the process the way the previous handler would.
    if (s.previousTerminate)
        s.previousTerminate();
    // Reached when there is no previous handler or it returns; this function itself must not
    // return.
    std::abort();
}

} // namespace

const QStringList& FrameworkErrorHooks::ignoreList()
{
    static const QStringList list{
        QStringLiteral("A KeyDownEvent is dispatched, but the state shows that the physical key is already pressed.")};
    return list;
}

bool FrameworkErrorHooks::isIgnored(const QString& text)
{
    for (const QString& entry : ignoreList())
        if (text.contains(entry, Qt::CaseInsensitive))
            return true;
    return false;
}

bool FrameworkErrorHooks::isQtNoise(QtMsgType type, const char* category, const QString& text)
{
    // The browser module of Qt 6.4 registers three value types QML cannot hold, and says so when it loads; nothing
    // of ours uses them.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QWebEngine")) &&
        text.contains(QLatin1String(" is neither a QObject, nor default- and copy-constructible.")))
        return true;
    // The browser engine describes its graphics set-up at every start, at the info level.
    return type == QtInfoMsg && category && qstrcmp(category, "qt.webenginecontext") == 0;
}

void FrameworkErrorHooks::onFrameworkError(const FrameworkErrorDetails& details, const PassOn& previous) const
{
    if (isIgnored(details.exception))
        return;
    // A null manager skips only the logging; the error is still passed on.
    if (m_manager)
        m_manager->logFrameworkError(details);
    if (previous)
        previous();
}

bool FrameworkErrorHooks::onPlatformError(const QString& error, const std::optional<QString>& stackTrace,
                                          const PassOn& previous) const
{
    if (isIgnored(error))
        return true;
    if (m_manager)
        m_manager->logPlatformDispatcherError(error, stackTrace);
    if (previous)
        previous();
    return true;
}

void FrameworkErrorHooks::install(ILogManager* manager)
{
    auto& s = installed();
    // Installing the handlers again would return messageHandler and terminateHandler as the
    // previous ones, and passing on would then call them without end.
    if (s.hooks) {
        // Installed again (a retried start): keep the original previous handlers.
        s.hooks = std::make_unique<FrameworkErrorHooks>(manager);
        s.owner = manager;
        return;
    }
    // The record gets its hooks before the handlers are switched, so the first message to arrive
    // already finds them.
    s.hooks = std::make_unique<FrameworkErrorHooks>(manager);
    s.owner = manager;
    s.previousMessageHandler = qInstallMessageHandler(messageHandler);
    s.previousTerminate = std::set_terminate(terminateHandler);
}

void FrameworkErrorHooks::uninstall(const ILogManager* manager)
{
    auto& s = installed();
    // A manager replaced by a later install() no longer matches the owner, so its uninstall leaves
    // the newer hooks in place.
    if (!s.hooks || s.owner != manager)
        return;
    // The handlers are restored before the record is cleared, since the record holds the only copy
    // of their pointers.
    qInstallMessageHandler(s.previousMessageHandler);
    std::set_terminate(s.previousTerminate);
    s = Installed{};
}

bool FrameworkErrorHooks::isInstalledFor(const ILogManager* manager)
{
    return installed().hooks && installed().owner == manager;
}

} // namespace mirvex
