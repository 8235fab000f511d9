#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

namespace mirvex {

Q_LOGGING_CATEGORY(lcFonts, "mirvex.fonts")

Fonts::State& Fonts::state()
{
    static State s;
    return s;
}

QStringList Fonts::searchDirs()
{
    QStringList dirs;
    const QString env = qEnvironmentVariable("MIRVEX_FONTS_DIR");
    if (!env.isEmpty())
        dirs << env;
    QDir dir(QCoreApplication::applicationDirPath());
    dirs << dir.filePath(QStringLiteral("fonts"));
    for (int up = 0; up < 4 && dir.cdUp(); ++up) {
        dirs << dir.filePath(QStringLiteral("fonts"));
        dirs << dir.filePath(QStringLiteral("build/fonts"));
    }
    return dirs;
}

QString Fonts::loadFamily(const QStringList& dirs, const QString& prefix)
{
    for (const QString& d : dirs) {
        const QDir dir(d);
        const QStringList files =
            dir.entryList({prefix + QStringLiteral("*.ttf"), prefix + QStringLiteral("*.otf")}, QDir::Files);
        if (files.isEmpty())
            continue;
        QString family;
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
            const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            if (family.isEmpty() && !families.isEmpty())
                family = families.first();
        }
        if (!family.isEmpty())
            return family;
    }
    return {};
}

void Fonts::ensureLoaded()
{
    State& s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QStringList dirs = searchDirs();
    s.raleway = loadFamily(dirs, QStringLiteral("Raleway-"));
    s.openSans = loadFamily(dirs, QStringLiteral("OpenSans-"));
    if (s.raleway.isEmpty()) {
        qCWarning(lcFonts) << "Raleway not found; using" << fallback;
        s.raleway = fallback;
    }
    if (s.openSans.isEmpty()) {
        qCWarning(lcFonts) << "Open Sans not found; using" << fallback;
        s.openSans = fallback;
    }
}

QString Fonts::raleway()
{
    ensureLoaded();
    return state().raleway;
}

QString Fonts::openSans()
{
    ensureLoaded();
    return state().openSans;
}

} // namespace mirvex
