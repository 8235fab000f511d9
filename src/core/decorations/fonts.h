#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QThread;

namespace mirvex {

// Loads the app's two typefaces (Raleway for titles and displays, Open Sans for the rest), in the weights the app
// uses, from the build's font folder once per process. A missing file is not an error: the family then falls back to
// the system sans font.
class Fonts
{
public:
    // Starts reading the font files on a thread of their own, once the application object exists, so that the
    // start-up builds its first screen meanwhile; the first user then waits for what is left.
    static void preload();
    // Idempotent; from the GUI thread only. Waits for a preload under way.
    static void ensureLoaded();
    [[nodiscard]] static QString raleway();
    [[nodiscard]] static QString openSans();
    // The folders searched, in order: $MIRVEX_FONTS_DIR, <app dir>/fonts, the data folder's fonts (an installed
    // program's), then fonts/ and build/fonts/ in up to
    // four parent folders of the app dir (the build tree of a developer checkout).
    [[nodiscard]] static QStringList searchDirs();

private:
    struct Families
    {
        QString raleway;
        QString openSans;
    };
    struct State
    {
        bool loaded = false;
        Families families;
        // The preload's thread and what it found, read once it has finished.
        std::unique_ptr<QThread> preload;
        Families preloaded;
    };
    static State& state();
    static Families loadFamilies();
    static QString loadFamily(const QStringList& dirs, const QString& prefix, const QStringList& styles);
};

} // namespace mirvex
