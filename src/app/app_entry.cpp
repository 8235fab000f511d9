#include "app/app_entry.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <vector>

namespace mirvex {

int runApp(int argc, char** argv)
{
    // QGuiApplication wants the program name first; the app's own arguments follow it.
    static char programName[] = "mirvex";
    std::vector<char*> args;
    args.push_back(programName);
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);

    QGuiApplication app(qtArgc, args.data());
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/App/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}

} // namespace mirvex
