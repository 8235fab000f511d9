#pragma once

#include "core/managers/localisation/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

class LanguageProvider;

// Screen texts for QML: `Translations.tr(key, values)`. Bindings that also read `revision` are evaluated again
// when the language changes.
class Translations : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString language READ languageCode NOTIFY languageChanged FINAL)
    Q_PROPERTY(bool isRightToLeft READ isRightToLeft NOTIFY languageChanged FINAL)
public:
    static Translations* instance();
    static Translations* create(QQmlEngine*, QJSEngine*);

    // Follows the provider's language changes.
    void attach(LanguageProvider* provider);

    Q_INVOKABLE QString tr(const QString& key, const QVariantList& values = {});
    Q_INVOKABLE QString replaceFirstReplaced(const QString& key, const QString& value);
    // The key of the plural form for `count` (see AppLocalizations::pluralKey); the key itself without a table.
    Q_INVOKABLE QString pluralKey(const QString& key, int count);

    // The table in use, loaded at first need; none when the shipped files cannot be read.
    [[nodiscard]] const AppLocalizations* localizations();
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] bool isRightToLeft() const;
    // Whether a table has been loaded yet.
    [[nodiscard]] bool isLoaded() const { return m_table != nullptr; }
    // Tests: drop the loaded table.
    void reset();

Q_SIGNALS:
    void languageChanged();

private:
    explicit Translations(QObject* parent = nullptr) : QObject(parent) {}
    [[nodiscard]] Languages wantedLanguage() const;
    // The loaded table's language, or the one it will load.
    [[nodiscard]] Languages shownLanguage() const;
    void onLanguageChanged();
    bool load(Languages language);

    QPointer<LanguageProvider> m_provider;
    std::shared_ptr<const AppLocalizations> m_table;
    // The language the getters gave while no table was loaded.
    mutable std::optional<Languages> m_answered;
    int m_revision = 0;
};

} // namespace mirvex
