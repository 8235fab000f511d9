#include "fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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

QString Fonts::loadFamily(const QStringList& dirs, const QString& prefix, const QStringList& styles)
{
    for (const QString& d : dirs) {
        const QDir dir(d);
        QString family;
        for (const QString& style : styles) {
            const QString file = dir.filePath(prefix + style + QStringLiteral(".ttf"));
            if (!QFileInfo::exists(file))
                continue;
            const int id = QFontDatabase::addApplicationFont(file);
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
    // Only the weights the screens use (400, 600, 700, 900; no italics): each file costs start-up time and memory.
    s.raleway = loadFamily(
        dirs, QStringLiteral("Raleway-"),
        {QStringLiteral("Regular"), QStringLiteral("SemiBold"), QStringLiteral("Bold"), QStringLiteral("Black")});
    s.openSans = loadFamily(dirs, QStringLiteral("OpenSans-"),
                            {QStringLiteral("Regular"), QStringLiteral("Semibold"), QStringLiteral("Bold")});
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
