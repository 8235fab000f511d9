#include "core/managers/localisation/replace_value.h"

#include "core/managers/localisation/app_localizations.h"

#include <QRegularExpression>

namespace mirvex {

namespace {

// In a right-to-left text every filled value is a first-strong isolate: an amount, a code or an address keeps its
// own left-to-right order and does not pull the words around it out of place; an Arabic or Persian value stays
// right-to-left.
QString isolated(const QString& value)
{
    if (value.isEmpty())
        return value;
    return QChar(0x2068) + value + QChar(0x2069);
}

bool rightToLeft(const AppLocalizations* localizations)
{
    return localizations && LanguagesHelpers::isRightToLeft(localizations->language());
}

} // namespace

QList<ReplaceValue> StringUtilLocalisation::replaceValues(const QString& templateText,
                                                          const QList<ReplaceValue>& values)
{
    QList<ReplaceValue> result;
    qsizetype nextValue = 0;
    QString rest = templateText;
    while (true) {
        const qsizetype a = rest.indexOf(QLatin1Char('{'));
        const qsizetype b = rest.indexOf(QLatin1Char('}'));
        if (a < 0 || b < 0)
            break;
        if (b == a + 2) {
            if (nextValue < values.size()) {
                result.append(ReplaceValue::literal(rest.left(a)));
                result.append(values.at(nextValue++));
            } else {
                // No value left for it: the placeholder stays in the text.
                result.append(ReplaceValue::literal(rest.left(b + 1)));
            }
            rest = rest.mid(b + 1);
            continue;
        }
        const qsizetype c = std::min(a, b);
        result.append(ReplaceValue::literal(rest.left(c + 1)));
        rest = rest.mid(c + 1);
    }
    result.append(ReplaceValue::literal(rest));
    return result;
}

QString StringUtilLocalisation::putAndMergeValues(const QString& templateText, const QList<ReplaceValue>& values)
{
    QString out;
    for (const ReplaceValue& segment : replaceValues(templateText, values)) {
        if (!segment.value.isEmpty())
            out += segment.value;
    }
    return out;
}

QString LanguageHelpers::tr(const AppLocalizations* localizations, const QString& key,
                            const QList<ReplaceValue>& replaceValues)
{
    const QString text = localizations ? localizations->translate(key) : key;
    if (replaceValues.isEmpty())
        return text;
    if (!rightToLeft(localizations))
        return StringUtilLocalisation::putAndMergeValues(text, replaceValues);
    QList<ReplaceValue> values = replaceValues;
    for (ReplaceValue& v : values)
        v.value = isolated(v.value);
    // A percent sign after a number belongs to it ("100%"); outside the isolate it would land on the number's
    // other side.
    static const QRegularExpression percentAfter(QStringLiteral(u"\u2069([%\u066A])"));
    return StringUtilLocalisation::putAndMergeValues(text, values)
        .replace(percentAfter, QStringLiteral("\\1") + QChar(0x2069));
}

QString LanguageHelpers::tr(const AppLocalizations* localizations, const QString& key, const QStringList& values)
{
    QList<ReplaceValue> list;
    list.reserve(values.size());
    for (const QString& v : values)
        list.append(ReplaceValue::literal(v));
    return tr(localizations, key, list);
}

QString LanguageHelpers::replaceFirstReplaced(const AppLocalizations* localizations, const QString& key,
                                              const std::optional<QString>& value)
{
    QString text = tr(localizations, key);
    const qsizetype at = text.indexOf(QStringLiteral("{0}"));
    if (at >= 0)
        text.replace(at, 3,
                     rightToLeft(localizations) ? isolated(value.value_or(QString())) : value.value_or(QString()));
    return text;
}

} // namespace mirvex
