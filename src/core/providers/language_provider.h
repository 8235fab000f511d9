#pragma once

#include "core/extensions/settings_box_provider_settings.h"
#include "core/managers/localisation/languages.h"
#include "product/theme/kit/language_changes.h"

#include <QLocale>
#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

// The app-wide language and locale. The language and locale are process-wide and survive a restart of the app;
// whether a language has been applied is per provider.
class LanguageProvider : public QObject
{
    Q_OBJECT
public:
    explicit LanguageProvider(std::shared_ptr<IProviderSettings> settings = SettingsBoxProviderSettings::shared(),
                              QObject* parent = nullptr);
    ~LanguageProvider() override;

    // The most recently created provider that still lives, if any.
    [[nodiscard]] static LanguageProvider* current();

    // Applies the language: creates its local file when missing, merges the kit's texts, stores the choice and
    // notifies. The same language a second time in one provider's life does nothing.
    QCoro::Task<void> setLanguage(Languages language, std::optional<LanguageChanges> langChanges = std::nullopt);
    // The app's locale; the stored language is read at the first call.
    [[nodiscard]] QLocale appLocal();
    [[nodiscard]] static Languages lang() { return langRef(); }
    [[nodiscard]] static std::optional<QLocale> appLocale() { return localeRef(); }
    // Tests: back to English with no locale chosen.
    static void resetLanguage();

Q_SIGNALS:
    void languageChanged();

private:
    void getStoredLang();
    static void assignLanguage();
    static Languages& langRef();
    static std::optional<QLocale>& localeRef();

    std::shared_ptr<IProviderSettings> m_settings;
    bool m_isSet = false;
};

} // namespace mirvex
