/*
 * Rewrites an ECMAScript pattern into PCRE syntax in one pass and compiles the result. The scan
 * tracks whether it is inside a character class, because "." and "$" are literal there and the
 * white-space set must be added without brackets of its own.
 */
#include "core/helpers/validators_ecma_regex.h"

namespace mirvex {

namespace {

// ECMAScript WhiteSpace and LineTerminator code points, as the body of a character class.
const QString kWhiteSpace = QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
                                           "\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
const QString kAnyButLineEnd = QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");

QString translate(const QString& pattern)
{
    QString out;
    out.reserve(pattern.size() * 2);
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            // An escape is consumed as a pair, so "\." stays a literal dot and "\]" does not close
            // the class.
            const QChar next = pattern.at(++i);
            if (next == QLatin1Char('s'))
                out += inClass ? kWhiteSpace : QLatin1Char('[') + kWhiteSpace + QLatin1Char(']');
            else if (next == QLatin1Char('S') && !inClass)
                out += QStringLiteral("[^") + kWhiteSpace + QLatin1Char(']');
            else
                out += QString(c) + next;
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            out += c;
            continue;
        }
        if (c == QLatin1Char('['))
            inClass = true;
        // PCRE's own "$" would also match before a final line break, letting "^a$" accept "a"
        // followed by one; "\z" does not.
        if (c == QLatin1Char('.'))
            out += kAnyButLineEnd;
        else if (c == QLatin1Char('$'))
            out += QStringLiteral("\\z");
        else
            out += c;
    }
    return out;
}

} // namespace

QRegularExpression ecmaRegex(const QString& pattern)
{
    return QRegularExpression(translate(pattern));
}

} // namespace mirvex
