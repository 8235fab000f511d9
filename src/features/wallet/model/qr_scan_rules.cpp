/*
 * Turns the text of a scanned QR code into an address with an optional tag. An image goes through
 * the camera scanner to a list of texts, the last of them can be picked, and that text is cleaned,
 * freed of a coin-name prefix and split at its first colon. The functions keep no state of their
 * own, and a text without a usable address gives none instead of a partial result.
 */
#include "features/wallet/model/qr_scan_rules.h"

#include "features/wallet/model/i_camera_scan.h"

namespace mirvex {

QString QrScanRules::sanitize(const QString& text)
{
    QString out;
    const QString trimmed = text.trimmed();
    out.reserve(std::min<qsizetype>(trimmed.size(), maxLength));
    for (const QChar c : trimmed) {
        if (out.size() >= maxLength)
            break;
        // Drops white space inside the text too, so "ab cd" becomes "abcd", and invisible format
        // characters such as the zero-width space. Skipped characters do not count towards
        // maxLength.
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            continue;
        out.append(c);
    }
    return out;
}

std::optional<QString> QrScanRules::lastText(const QList<std::optional<QString>>& capture)
{
    if (capture.isEmpty())
        return std::nullopt;
    return capture.last();
}

std::optional<ScannedAddress> QrScanRules::read(const QString& rawText, const QStringList& coinNames)
{
    QString value = sanitize(rawText);
    qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString prefix = value.left(colon);
        for (const QString& name : coinNames) {
            if (!name.isEmpty() && name.compare(prefix, Qt::CaseInsensitive) == 0) {
                // With the coin name "bitcoin", "Bitcoin:abc:12" leaves "abc:12" here, which then
                // splits into address "abc" and tag "12". Only one prefix is dropped.
                value = value.mid(colon + 1);
                break;
            }
        }
    }
    ScannedAddress out;
    colon = value.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        out.address = value.left(colon);
        const QString tag = value.mid(colon + 1);
        // The tag field takes digits only; a code that holds anything else is not an address with a tag.
        for (const QChar c : tag) {
            // isDigit also accepts the digits of other scripts, so the second test keeps the tag
            // to ASCII.
            if (!c.isDigit() || c.unicode() > 0x7f)
                return std::nullopt;
        }
        if (!tag.isEmpty())
            out.tag = tag;
    } else {
        out.address = value;
    }
    if (out.address.isEmpty())
        return std::nullopt;
    return out;
}

QList<std::optional<QString>> QrScanRules::decode(const QImage& image)
{
    const ICameraScan* scan = cameraScan();
    return scan ? scan->decodeQr(image) : QList<std::optional<QString>>{};
}

} // namespace mirvex
