#pragma once

#include "core/managers/localisation/languages.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace mirvex {

class AppLocalizations;

// One segment of a template text: a literal piece or a value that fills a placeholder. Only `value` takes part
// in the plain merge; the rest is for rich rendering.
struct ReplaceValue
{
    QString value;
    bool translate = false;
    std::optional<QColor> color;
    std::function<void()> onTap;
    bool underline = false;
    QVariant style; // a text style that replaces the computed one; none when invalid

    static ReplaceValue literal(const QString& text) { return ReplaceValue{text, false, {}, {}, false, {}}; }
};

// Placeholders are "{", one character, "}", filled in order of appearance. Other braces stay as they are, and
// placeholders left over once the values run out stay as written.
class StringUtilLocalisation
{
public:
    [[nodiscard]] static QList<ReplaceValue> replaceValues(const QString& templateText,
                                                           const QList<ReplaceValue>& values);
    [[nodiscard]] static QString putAndMergeValues(const QString& templateText, const QList<ReplaceValue>& values);
    [[nodiscard]] static std::optional<Languages> languageEnum(const std::optional<QString>& text)
    {
        return LanguagesHelpers::fromName(text);
    }
};

// The lookup every screen uses. Without localisations the key itself is the text.
class LanguageHelpers
{
public:
    [[nodiscard]] static QString tr(const AppLocalizations* localizations, const QString& key,
                                    const QList<ReplaceValue>& replaceValues = {});
    [[nodiscard]] static QString tr(const AppLocalizations* localizations, const QString& key,
                                    const QStringList& values);
    // The key's text with the first "{0}" replaced by the value ("" without one).
    [[nodiscard]] static QString replaceFirstReplaced(const AppLocalizations* localizations, const QString& key,
                                                      const std::optional<QString>& value);
};

} // namespace mirvex
