#pragma once

#include "core/managers/di/di.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <memory>

namespace mirvex {

// How a separate web-view window is made. The title bar is the app's own, drawn above the page.
struct WebViewWindowConfig
{
    int width = 1280;
    int height = 720;
    QString title;
    int titleBarHeight = 40;
    bool maximized = false;
};

// One separate browser window. It shows outside content: the page gets no object of the app, and the window's
// browser profile keeps nothing on disk.
class IWebViewWindow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IWebViewWindow() override = default;

    virtual void load(const QUrl& address) = 0;
    // Runs a script in the page and completes with its result (invalid when the window went first).
    virtual QCoro::Task<QVariant> runScript(QString script) = 0;
    virtual void close() = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;
    // The numeric id a title-bar instance is started with.
    [[nodiscard]] virtual int windowId() const = 0;

Q_SIGNALS:
    // The window has closed, by the user or by close().
    void closed();
};

class IWebViewWindows
{
public:
    virtual ~IWebViewWindows() = default;
    // Nothing when no window can be made here (no browser engine in this build).
    virtual std::shared_ptr<IWebViewWindow> create(const WebViewWindowConfig& config) = 0;
    virtual void closeAll() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IWebViewWindows)
