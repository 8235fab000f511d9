// The browser floor of bench_startup: an empty Qt Quick window (1280 x 720) holding one embedded browser view that
// shows the address given as the argument (the simulated exchange's chart page), with nothing of the client linked
// in. The browser engine is readied as the client readies it (a context shared with Qt Quick, Qt Quick on OpenGL)
// and loaded by its QML module. It reports its first frame at once and its resident memory 1.5 s after the page has
// loaded, the way the client does, and quits.
#include "app/startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Vulkan)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: floor_browser <address>\n", stderr);
        return 2;
    }
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("pageAddress"), QUrl(arguments.at(1)));
    engine.loadData(
        "import QtQuick\nimport QtWebEngine\n"
        "Window { id: root; width: 1280; height: 720; visible: true\n"
        "  property bool pageLoaded: false\n"
        "  WebEngineView { anchors.fill: parent; url: pageAddress\n"
        "    onLoadingChanged: request => { if (request.status === WebEngineLoadingInfo.LoadSucceededStatus)"
        " root.pageLoaded = true } } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    QObject* root = engine.rootObjects().constFirst();
    mirvex::StartupProbe::watch(qobject_cast<QQuickWindow*>(root), [root](std::function<void()> measure) {
        auto* poll = new QTimer(root);
        QObject::connect(poll, &QTimer::timeout, root, [poll, root, measure] {
            if (!root->property("pageLoaded").toBool())
                return;
            poll->stop();
            measure();
        });
        poll->start(50);
    });
    return QGuiApplication::exec();
}
