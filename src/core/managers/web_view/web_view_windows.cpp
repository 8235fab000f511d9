#include "core/managers/web_view/web_view_windows.h"

#include "core/base/signal_or_gone.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <optional>

Q_LOGGING_CATEGORY(lcWebViewWindows, "mirvex.web_view_windows")

namespace mirvex {

QmlWebViewWindow::QmlWebViewWindow(QQuickWindow* window, int id) : m_window(window), m_id(id)
{
    // The window may be hidden by its own destructor, when it is no longer a Quick window: the signal's value is
    // read, not the window.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            onClosed();
    });
    connect(window, &QObject::destroyed, this, [this] { onClosed(); });
    connect(window, SIGNAL(scriptFinished(QVariant)), this, SIGNAL(scriptResult(QVariant)));
}

QmlWebViewWindow::~QmlWebViewWindow()
{
    if (m_window)
        m_window->deleteLater();
}

void QmlWebViewWindow::onClosed()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_window)
        m_window->deleteLater();
    Q_EMIT closed();
}

void QmlWebViewWindow::load(const QUrl& address)
{
    if (!m_window)
        return;
    // Only the provider's secure pages: anything else stays on the blank page.
    if (address.scheme() != QLatin1String("https")) {
        qCWarning(lcWebViewWindows) << "Refused to open a non-https address in a web-view window";
        return;
    }
    QMetaObject::invokeMethod(m_window, "load", Q_ARG(QString, address.toString()));
}

QCoro::Task<QVariant> QmlWebViewWindow::runScript(QString script)
{
    if (!isOpen())
        co_return QVariant();
    // The first answer after the start is this script's; it is kept as it comes, since the wait resumes later.
    std::optional<QVariant> answer;
    const auto keep = connect(this, &QmlWebViewWindow::scriptResult, this, [&answer](const QVariant& result) {
        if (!answer)
            answer = result;
    });
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this] { Q_EMIT scriptTimedOut(QPrivateSignal()); });
    // A page that navigates away never answers: the wait also ends when the window closes or this handle goes,
    // else it would keep its frame and the caller's for ever. The awaiter is a named local (see SignalOrGone).
    using ScriptWait =
        FirstSignalOrGone<QmlWebViewWindow, decltype(&QmlWebViewWindow::scriptResult),
                          decltype(&QmlWebViewWindow::scriptTimedOut), decltype(&IWebViewWindow::closed)>;
    ScriptWait wait(
        this,
        [this, &script, &limit] {
            limit.start(kScriptTimeout);
            QMetaObject::invokeMethod(m_window, "runScript", Q_ARG(QString, script));
        },
        &QmlWebViewWindow::scriptResult, &QmlWebViewWindow::scriptTimedOut, &IWebViewWindow::closed);
    const int fired = co_await wait;
    QObject::disconnect(keep);
    if (fired != 0)
        co_return QVariant();
    co_return answer.value_or(QVariant());
}

void QmlWebViewWindow::close()
{
    if (m_window && m_open)
        m_window->close();
}

WebViewWindows::WebViewWindows() = default;

WebViewWindows::~WebViewWindows()
{
    closeAll();
}

QUrl WebViewWindows::windowUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Core/managers/web_view/WebViewWindow.qml"));
}

QUrl WebViewWindows::titleBarUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Core/managers/web_view/WebViewTitleBarWindow.qml"));
}

std::shared_ptr<IWebViewWindow> WebViewWindows::create(const WebViewWindowConfig& config)
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    QQmlComponent component(m_engine.get(), windowUrl());
    QObject* object =
        component.createWithInitialProperties({{QStringLiteral("width"), config.width},
                                               {QStringLiteral("height"), config.height},
                                               {QStringLiteral("title"), config.title},
                                               {QStringLiteral("titleBarHeight"), config.titleBarHeight}});
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        qCWarning(lcWebViewWindows) << "No web-view window:" << component.errorString();
        delete object;
        return nullptr;
    }
    if (config.maximized)
        window->showMaximized();
    else
        window->show();
    auto handle = std::make_shared<QmlWebViewWindow>(window, m_nextId++);
    m_windows.append(handle);
    return handle;
}

void WebViewWindows::closeAll()
{
    for (const auto& weak : std::as_const(m_windows)) {
        if (const auto w = weak.lock())
            w->close();
    }
    m_windows.clear();
}

bool showWebViewTitleBar(QQmlEngine& engine, int windowId, int extra)
{
    QQmlComponent component(&engine, WebViewWindows::titleBarUrl());
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("windowId"), windowId}, {QStringLiteral("extra"), extra}});
    auto* window = qobject_cast<QWindow*>(object);
    if (!window) {
        qCWarning(lcWebViewWindows) << "No title bar:" << component.errorString();
        delete object;
        return false;
    }
    window->show();
    return true;
}

} // namespace mirvex
