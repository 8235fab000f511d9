#include "fonts.h"

#include "core/base/app_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QThread>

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
    if (const QString installed = QDir(AppFolders::dataFolder()).filePath(QStringLiteral("fonts"));
        !dirs.contains(installed))
        dirs << installed;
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

Fonts::Families Fonts::loadFamilies()
{
    const QStringList dirs = searchDirs();
    Families found;
    // Only the weights the screens use (400, 600, 700, 900; no italics): each file costs start-up time and memory.
    found.raleway = loadFamily(
        dirs, QStringLiteral("Raleway-"),
        {QStringLiteral("Regular"), QStringLiteral("SemiBold"), QStringLiteral("Bold"), QStringLiteral("Black")});
    found.openSans = loadFamily(dirs, QStringLiteral("OpenSans-"),
                                {QStringLiteral("Regular"), QStringLiteral("Semibold"), QStringLiteral("Bold")});
    // Each added file empties the font database; read back here, it is filled again on this thread instead of by the
    // first text the GUI thread lays out.
    (void)QFontDatabase::families();
    return found;
}

void Fonts::preload()
{
    State& s = state();
    if (s.loaded || s.preload)
        return;
    // The font database is safe to use from any thread; the first use also reads the system's font configuration,
    // which is most of the cost.
    s.preload.reset(QThread::create([&s] { s.preloaded = loadFamilies(); }));
    s.preload->setObjectName(QStringLiteral("FontPreload"));
    s.preload->start();
}

void Fonts::ensureLoaded()
{
    State& s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    if (s.preload) {
        s.preload->wait();
        s.preload.reset();
        s.families = std::move(s.preloaded);
    } else {
        s.families = loadFamilies();
    }
    const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (s.families.raleway.isEmpty()) {
        qCWarning(lcFonts) << "Raleway not found; using" << fallback;
        s.families.raleway = fallback;
    }
    if (s.families.openSans.isEmpty()) {
        qCWarning(lcFonts) << "Open Sans not found; using" << fallback;
        s.families.openSans = fallback;
    }
}

QString Fonts::raleway()
{
    ensureLoaded();
    return state().families.raleway;
}

QString Fonts::openSans()
{
    ensureLoaded();
    return state().families.openSans;
}

} // namespace mirvex
