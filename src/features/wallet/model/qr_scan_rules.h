#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// What a scanned code gives the withdrawal form.
struct ScannedAddress
{
    QString address;
    // Only when the code carried one.
    std::optional<QString> tag;
    bool operator==(const ScannedAddress&) const = default;
};

// The reading of a scanned QR code. The code's text is outside input: it is cleaned and checked like typed text
// before it fills a form, and it never submits anything by itself.
namespace QrScanRules {

// Longer texts are cut: no address of any network comes near it.
inline constexpr int maxLength = 256;

// Trimmed, without white space or control characters, at most maxLength characters.
[[nodiscard]] QString sanitize(const QString& text);

// The last code's text of a capture (each code's text or none), or none.
[[nodiscard]] std::optional<QString> lastText(const QList<std::optional<QString>>& capture);

// A payment-link scheme that is a coin's shown name ("bitcoin:") is dropped, ignoring case; then the text before
// the first ":" is the address and the rest the tag. None when nothing usable is left or the tag is not a number.
[[nodiscard]] std::optional<ScannedAddress> read(const QString& rawText, const QStringList& coinNames);

// The texts of the QR codes found in an image, in the decoder's order.
[[nodiscard]] QList<std::optional<QString>> decode(const QImage& image);

} // namespace QrScanRules

} // namespace mirvex
