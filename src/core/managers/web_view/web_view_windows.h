#pragma once

#include "core/managers/web_view/i_web_view_windows.h"

#include <QList>
#include <QPointer>
#include <QQuickWindow>

#include <chrono>
#include <memory>

class QQmlEngine;

namespace mirvex {

// One window made from WebViewWindow.qml.
class QmlWebViewWindow : public IWebViewWindow
{
    Q_OBJECT
public:
    QmlWebViewWindow(QQuickWindow* window, int id);
    ~QmlWebViewWindow() override;

    void load(const QUrl& address) override;
    QCoro::Task<QVariant> runScript(QString script) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override { return m_window && m_open; }
    [[nodiscard]] int windowId() const override { return m_id; }
    [[nodiscard]] QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_window.data()); }

    // How long a script may take to answer.
    static constexpr std::chrono::minutes kScriptTimeout{1};

Q_SIGNALS:
    void scriptResult(const QVariant& result);
    void scriptTimedOut(QPrivateSignal);

private:
    void onClosed();

    // Untyped: it is also read while the window's destructor runs, when it is a Quick window no more.
    QPointer<QWindow> m_window;
    int m_id = 0;
    bool m_open = true;
};

// The separate web-view windows of the app, each with the app's own 40-pixel title bar. They share one QML engine
// of their own, apart from the app's screens.
class WebViewWindows : public IWebViewWindows
{
public:
    WebViewWindows();
    ~WebViewWindows() override;

    std::shared_ptr<IWebViewWindow> create(const WebViewWindowConfig& config) override;
    void closeAll() override;

    [[nodiscard]] static QUrl windowUrl();
    [[nodiscard]] static QUrl titleBarUrl();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    QList<std::weak_ptr<IWebViewWindow>> m_windows;
    int m_nextId = 1;
};

// The "web_view_title_bar" start mode: this instance shows only the default title bar of window `windowId`.
// False when it cannot be shown.
bool showWebViewTitleBar(QQmlEngine& engine, int windowId, int extra);

} // namespace mirvex
