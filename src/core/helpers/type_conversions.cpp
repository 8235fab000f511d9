/*
 * Reads a colour number by peeling off sign and base, checking the digits and keeping the low 32
 * bits as ARGB. "#FF8000" becomes "0xffFF8000", which is opaque; in "#80FF8000" the added ff lands
 * above bit 31 and is masked away.
 */
#include "core/helpers/type_conversions.h"

#include <limits>

namespace mirvex {

std::optional<QColor> TypeConversions::toColor(const QString& text)
{
    QString t = text;
    const qsizetype hash = t.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        t.replace(hash, 1, QStringLiteral("0xff"));
    t = t.trimmed();

    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t) {
        // isDigit() also accepts digits of other scripts, hence the ASCII bound.
        const bool ok = base == 16 ? (c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c)) : c.isDigit();
        if (!ok || c.unicode() > 127)
            return std::nullopt;
    }
    // A hex text may fill all 64 bits; a decimal one must fit a signed 64-bit integer.
    bool ok = false;
    quint64 magnitude = t.toULongLong(&ok, base);
    // The negative range reaches one further, to -9223372036854775808.
    if (!ok || (base == 10 && magnitude > quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0)))
        return std::nullopt;
    // Two's complement negation: "-1" sets all bits and gives opaque white.
    if (negative)
        magnitude = ~magnitude + 1;
    return QColor::fromRgba(static_cast<QRgb>(magnitude & 0xffffffffu));
}

} // namespace mirvex
