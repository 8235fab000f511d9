#include "test_registry.h"

#include "core/decorations/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace mirvex;

namespace {

// Fonts the font database registers while the GUI thread fills it.
std::atomic<int> g_guiThreadAdds{0};
QtMessageHandler g_previous = nullptr;

void countGuiThreadAdds(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread() &&
        message.startsWith(QLatin1String("Adding font")))
        ++g_guiThreadAdds;
    else if (g_previous && type != QtDebugMsg)
        g_previous(type, context, message);
}

} // namespace

// A process of its own: the fonts load once per process, and no other test may have loaded them first.
class TestFontsPreload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The preload leaves the font database filled, with the app's families in it: the first screen's text is laid out
    // in them without the GUI thread reading the system's fonts again first.
    void thePreloadLeavesTheFontDatabaseReady()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.db.debug=true"));
        g_previous = qInstallMessageHandler(countGuiThreadAdds);
        Fonts::preload();
        Fonts::ensureLoaded();
        const QFontInfo openSans(QFont(Fonts::openSans()));
        const QFontInfo raleway(QFont(Fonts::raleway()));
        const QString openSansFamily = openSans.family();
        const QString ralewayFamily = raleway.family();
        qInstallMessageHandler(g_previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(openSansFamily, QStringLiteral("Open Sans"));
        QCOMPARE(ralewayFamily, QStringLiteral("Raleway"));
        QCOMPARE(g_guiThreadAdds.load(), 0);
    }
};

MIRVEX_TEST(TestFontsPreload)
#include "tst_fonts_preload.moc"
