/*
 * Gives widget tests a theme, a window size for the responsive units and paths to QML files in the
 * source tree. The theme stays attached for the lifetime of its fixture, whereas the window size
 * remains set until another call changes it.
 */
#pragma once

#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "memory_settings.h"
#include "product/theme/theme.h"

#include <QUrl>

#include <memory>

namespace mirvex::test {

// A theme provider with the built-in palettes of an empty kit, attached to the QML Theme singleton.
class ThemeFixture
{
public:
    ThemeFixture() : m_settings(std::make_shared<MemorySettings>()), m_provider(m_settings)
    {
        m_provider.setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        Theme::instance()->attach(&m_provider);
    }
    // Detaching runs before m_provider is destroyed, so the singleton is not left with a dangling
    // pointer.
    ~ThemeFixture() { Theme::instance()->attach(nullptr); }
    ThemeFixture(const ThemeFixture&) = delete;
    ThemeFixture& operator=(const ThemeFixture&) = delete;

    // "dark" or "white".
    void use(const QString& name) { m_provider.setTheme(std::nullopt, name); }

private:
    std::shared_ptr<MemorySettings> m_settings;
    ThemeProvider m_provider;
};

inline void setWindowSize(double width, double height)
{
    Responsive::instance()->setWindowSize(QSizeF(width, height));
}

inline QUrl qmlFile(const char* name)
{
    return QUrl::fromLocalFile(QStringLiteral(MIRVEX_SOURCE_DIR "/tests/core/widgets/qml/") + QLatin1String(name));
}

} // namespace mirvex::test
