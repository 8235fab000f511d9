/*
 * Compares, searches and recases texts and splits pair symbols, with no state kept between calls.
 * Tests that ignore case lower-case both sides first. firstCoin() and secondCoin() get their cut
 * from the same helper, so they agree on where a pair divides.
 */
#include "core/helpers/string_extensions.h"

#include <QStringList>

namespace mirvex {

bool compareWithoutCase(const std::optional<QString>& text, const std::optional<QString>& other)
{
    if (!text || !other)
        return false;
    return text->toLower() == other->toLower();
}

bool isNullString(const std::optional<QString>& text)
{
    return !text || text->toLower() == QLatin1String("null");
}

bool isNullEmpty(const std::optional<QString>& text)
{
    return isNullString(text) || text->isEmpty();
}

bool searchContains(const QString& text, const QString& query)
{
    return text.toLower().contains(query.toLower());
}

std::function<bool(const QString&)> containsIgnoreCase(const QString& text)
{
    // The text is captured by copy, so the predicate may outlive the argument.
    return [text](const QString& query) { return searchContains(text, query); };
}

bool startsWithIgnoreCase(const QString& text, const QString& prefix)
{
    return text.toLower().startsWith(prefix.toLower());
}

namespace {
// A dash wins over a slash wherever it stands: "A/B-C" splits into "A/B" and "C".
qsizetype pairSeparator(const QString& pair)
{
    const qsizetype dash = pair.indexOf(QLatin1Char('-'));
    return dash >= 0 ? dash : pair.indexOf(QLatin1Char('/'));
}
} // namespace

QString firstCoin(const QString& pair)
{
    const qsizetype at = pairSeparator(pair);
    return at >= 0 ? pair.left(at) : QString();
}

QString secondCoin(const QString& pair)
{
    const qsizetype at = pairSeparator(pair);
    // Without a separator the whole text is the second coin and firstCoin() is empty.
    return at >= 0 ? pair.mid(at + 1) : pair;
}

QString capitalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Lower-cases the rest, unlike capitalizeAllWords(): "bTC" gives "Btc" here and "BTC" there.
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString capitalizeAllWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1);
    }
    return words.join(QLatin1Char(' '));
}

} // namespace mirvex
