/*
 * Makes and checks the stored form of a local PIN with libsodium's password hashing. make() yields
 * a self-contained text to store, and matches() hashes a typed PIN again with the salt and limits
 * read from that text.
 */
#include "features/auth/model/pin_verifier.h"

#include <QByteArray>
#include <QRegularExpression>

#include <sodium.h>

namespace mirvex::PinVerifier {

namespace {

bool sodiumReady()
{
    // sodium_init() is safe to call from any thread and more than once.
    return sodium_init() >= 0;
}

} // namespace

bool isPin(const QString& text)
{
    // The PIN stays text, so leading zeros count: "0042" passes and "42" does not.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(text).hasMatch();
}

QString make(const QString& pin)
{
    if (!sodiumReady())
        return {};
    QByteArray secret = pin.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, secret.constData(), static_cast<unsigned long long>(secret.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wipes the UTF-8 copy before the result is looked at, so a failed hash clears it too. The
    // caller's QString is not touched.
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    if (rc != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isVerifier(const QString& stored)
{
    // STRBYTES counts the closing zero byte, so a valid text is always shorter than it.
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) && stored.size() < crypto_pwhash_STRBYTES;
}

bool matches(const QString& verifier, const QString& pin)
{
    if (!isVerifier(verifier) || !sodiumReady())
        return false;
    const QByteArray encoded = verifier.toLatin1();
    QByteArray secret = pin.toUtf8();
    // libsodium returns 0 for a match, hence the comparison.
    const bool ok = crypto_pwhash_str_verify(encoded.constData(), secret.constData(),
                                             static_cast<unsigned long long>(secret.size())) == 0;
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    return ok;
}

} // namespace mirvex::PinVerifier
