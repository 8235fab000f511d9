/*
 * Tells whether a text has the form of a PIN and turns a PIN into its stored verifier.
 */
#include "features/security/model/pin_record.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

namespace mirvex::PinRecord {

bool isPin(const QString& text)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(text).hasMatch();
}

// Does not call isPin, so the caller checks the form first.
QString make(const QString& pin)
{
    // sodium_init gives 1 when it has already run, so only a negative result is a failure.
    if (sodium_init() < 0)
        return {};
    QByteArray secret = pin.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, secret.constData(), static_cast<unsigned long long>(secret.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before rc is looked at, so the UTF-8 copy is also cleared on failure. The pin itself
    // belongs to the caller.
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

} // namespace mirvex::PinRecord
