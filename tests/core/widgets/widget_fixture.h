#pragma once

#include "core/extensions/i_provider_settings.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "product/theme/theme.h"

#include <QHash>
#include <QUrl>

#include <memory>

namespace mirvex::test {

// The settings box in memory: writes complete at once.
class MemorySettings : public IProviderSettings
{
public:
    [[nodiscard]] std::optional<QString> get(SettingsStorageKeys key) const override
    {
        const auto it = m_values.constFind(int(key));
        return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    QCoro::Task<void> put(SettingsStorageKeys key, QString value) override
    {
        m_values.insert(int(key), value);
        co_return;
    }

private:
    QHash<int, QString> m_values;
};

// A theme provider with the built-in palettes of an empty kit, attached to the QML Theme singleton.
class ThemeFixture
{
public:
    ThemeFixture() : m_settings(std::make_shared<MemorySettings>()), m_provider(m_settings)
    {
        m_provider.setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        Theme::instance()->attach(&m_provider);
    }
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
