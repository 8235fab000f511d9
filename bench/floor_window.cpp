// The start-up floor of bench_startup: an empty Qt Quick window (1280 x 720) loaded through a QML engine, with
// nothing of the client linked in. With --stay it stays up (the idle figure); otherwise it reports its first frame
// and resident memory the way the client does and quits.
#include "app/startup_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstring>

int main(int argc, char** argv)
{
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 720; visible: true }");
    if (engine.rootObjects().isEmpty())
        return 1;
    if (!stay)
        mirvex::StartupProbe::watch(qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()));
    return QGuiApplication::exec();
}
