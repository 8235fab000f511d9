#pragma once

#include "core/managers/localisation/translations.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/splash/view_model/splash_view_model.h"
#include "memory_settings.h"
#include "product/theme/theme.h"
#include "run_task.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace mirvex::test {

// The simulated exchange's kit applied to the app-wide theme and translations, as the sign-in screens see it.
class KitBranding
{
public:
    // Fetches and applies the kit; false when no kit arrived. The providers keep their settings in memory unless
    // given the store the app uses.
    [[nodiscard]] bool apply(std::shared_ptr<IProviderSettings> settings = std::make_shared<MemorySettings>())
    {
        m_settings = std::move(settings);
        m_theme = std::make_unique<ThemeProvider>(m_settings);
        m_language = std::make_unique<LanguageProvider>(m_settings);
        Theme::instance()->attach(m_theme.get());
        Translations::instance()->attach(m_language.get());
        const bool fetched = runTask(SplashViewModel::fetchKits(m_theme.get(), m_language.get(), m_settings));
        return fetched && ThemeProvider::kits() != nullptr;
    }

    [[nodiscard]] ThemeProvider* theme() const { return m_theme.get(); }
    // "dark" or "white"/"light", over the kit applied.
    void use(const QString& name) { m_theme->setTheme(std::nullopt, name); }

    // Detaches the providers and releases the view models before the providers go.
    void release()
    {
        Theme::instance()->attach(nullptr);
        Translations::instance()->attach(nullptr);
        ProviderList::instance().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_theme.reset();
        m_language.reset();
    }

private:
    std::shared_ptr<IProviderSettings> m_settings;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<LanguageProvider> m_language;
};

} // namespace mirvex::test
