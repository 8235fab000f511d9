#pragma once

#include <QString>
#include <QStringList>

namespace mirvex {

// Loads the app's two typefaces (Raleway for titles and displays, Open Sans for the rest), in the weights the app
// uses, from the build's font folder once per process. A missing file is not an error: the family then falls back to
// the system sans font.
class Fonts
{
public:
    // Idempotent; safe to call from every user.
    static void ensureLoaded();
    [[nodiscard]] static QString raleway();
    [[nodiscard]] static QString openSans();
    // The folders searched, in order: $MIRVEX_FONTS_DIR, <app dir>/fonts, then fonts/ and build/fonts/ in up to
    // four parent folders of the app dir (the build tree of a developer checkout).
    [[nodiscard]] static QStringList searchDirs();

private:
    struct State
    {
        bool loaded = false;
        QString raleway;
        QString openSans;
    };
    static State& state();
    static QString loadFamily(const QStringList& dirs, const QString& prefix, const QStringList& styles);
};

} // namespace mirvex
