#pragma once

#include "memory_settings.h"

#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/language_provider.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QTest>

#include <memory>

namespace mirvex::test {

// Shows the screens of one test in another language, as a pick in the language menu does; English again after it.
class LanguageFixture
{
public:
    explicit LanguageFixture(const QString& appDirectory)
        : m_locale(QLocale()), m_provider(std::make_shared<MemorySettings>())
    {
        LanguageFileManager::instance().setPath(appDirectory);
        Translations::instance()->attach(&m_provider);
    }
    ~LanguageFixture()
    {
        Translations::instance()->attach(nullptr);
        LanguageProvider::resetLanguage();
        Translations::instance()->reset();
        QLocale::setDefault(m_locale);
    }
    LanguageFixture(const LanguageFixture&) = delete;
    LanguageFixture& operator=(const LanguageFixture&) = delete;

    // Whether the language shows once the change has run.
    [[nodiscard]] bool use(Languages language)
    {
        auto done = std::make_shared<bool>(false);
        m_provider.setLanguage(language).then([done] { *done = true; });
        return QTest::qWaitFor([&] { return *done; }, 30000) &&
               Translations::instance()->languageCode() == LanguagesHelpers::name(language);
    }

    // The languages and themes every screen is looked at in: both right-to-left scripts, a long-word Latin one and
    // a wide-glyph one.
    static void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("theme");
        for (const char* language : {"fa", "ar", "de", "ja"}) {
            for (const char* theme : {"dark", "white"})
                QTest::addRow("%s_%s", language, theme) << QString::fromLatin1(language) << QString::fromLatin1(theme);
        }
    }

private:
    QLocale m_locale;
    LanguageProvider m_provider;
};

} // namespace mirvex::test
