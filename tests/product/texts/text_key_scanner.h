#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace mirvex::test {

// Finds the text keys a source file hands to the translation table. QML: the arguments of Translations.tr,
// translate and replaceFirstReplaced, and key-shaped texts given to text-like properties (text, title,
// subtitle, label, hint, message, and their ...Text / ...Key forms). C++: key-shaped QStringLiteral,
// QLatin1String and u"" texts. A key-shaped text has at least one "_" and only letters, digits and "_".
class TextKeyScanner
{
public:
    // Identifiers that are key-shaped but no screen text (settings names, request flags, sound names, ...).
    void ignore(const QString& name) { m_ignored.insert(name); }

    [[nodiscard]] QSet<QString> scanQml(const QString& source) const
    {
        static const QRegularExpression call(
            QStringLiteral(R"re((?:Translations\.tr|\btranslate|replaceFirstReplaced)\(\s*"([^"]+)")re"));
        static const QRegularExpression property(QStringLiteral(
            R"re(\b[A-Za-z]*(?:[tT]ext|[tT]itle|[sS]ubtitle|[lL]abel|[hH]int|[mM]essage)(?:Key)?\s*:([^\n]*))re"));
        static const QRegularExpression quoted(QStringLiteral(R"re("([^"]*)")re"));
        static const QRegularExpression upperWord(QStringLiteral(R"(^[A-Z]{2,}$)"));
        QSet<QString> keys;
        for (auto it = call.globalMatch(source); it.hasNext();)
            keys.insert(it.next().captured(1));
        // Every literal of a text-like property's value, so that both texts of `a ? "x_y" : "z_w"` count.
        for (auto it = property.globalMatch(source); it.hasNext();) {
            const QString expression = it.next().captured(1);
            for (auto q = quoted.globalMatch(expression); q.hasNext();) {
                const QString value = q.next().captured(1);
                if (isKeyShaped(value) || upperWord.match(value).hasMatch())
                    keys.insert(value);
            }
        }
        return withoutIgnored(keys);
    }

    [[nodiscard]] QSet<QString> scanCpp(const QString& source) const
    {
        static const QRegularExpression literal(
            QStringLiteral(R"re((?:QStringLiteral|QLatin1String|QLatin1StringView|\bu)\(?"([A-Za-z0-9_]+)")re"));
        QSet<QString> keys;
        for (auto it = literal.globalMatch(source); it.hasNext();) {
            const QString value = it.next().captured(1);
            if (isKeyShaped(value))
                keys.insert(value);
        }
        return withoutIgnored(keys);
    }

    [[nodiscard]] static bool isKeyShaped(const QString& text)
    {
        static const QRegularExpression shape(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)+$)"));
        return shape.match(text).hasMatch();
    }

private:
    [[nodiscard]] QSet<QString> withoutIgnored(QSet<QString> keys) const
    {
        for (const QString& name : m_ignored)
            keys.remove(name);
        for (auto it = keys.begin(); it != keys.end();) {
            // Icon keys of the kit, asked for by code.
            if (it->endsWith(QLatin1String("_icon"), Qt::CaseInsensitive) ||
                it->startsWith(QLatin1String("LEVEL_ACCOUNT_ICON")))
                it = keys.erase(it);
            else
                ++it;
        }
        return keys;
    }

    QSet<QString> m_ignored;
};

} // namespace mirvex::test
