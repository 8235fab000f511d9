/*
 * Seals and opens box values with libsodium's XChaCha20-Poly1305. encrypt puts a fresh random
 * nonce in front of the ciphertext and decrypt reads it back from there, so opening a value needs
 * just the key and the same associated data. The tag is checked on opening, so altered bytes or
 * other associated data give nothing instead of wrong content.
 */
#include "box_cipher.h"

#include <sodium.h>

#include <stdexcept>

namespace mirvex {

namespace {

void ensureSodium()
{
    // sodium_init returns 1 when the library is already initialised, so repeated calls are fine.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

SodiumBoxCipher::SodiumBoxCipher(QByteArray key) : m_key(std::move(key))
{
    ensureSodium();
    // The libsodium calls take the key without a length and read 32 bytes, so a shorter one would
    // be read past its end.
    if (m_key.size() != keySize)
        throw std::invalid_argument("A box key must be 32 bytes");
}

SodiumBoxCipher::~SodiumBoxCipher()
{
    m_key.detach();
    // sodium_memzero is not optimised away, as a plain memset before freeing could be.
    sodium_memzero(m_key.data(), static_cast<size_t>(m_key.size()));
}

QByteArray SodiumBoxCipher::generateKey()
{
    ensureSodium();
    QByteArray key(keySize, Qt::Uninitialized);
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    return key;
}

QByteArray SodiumBoxCipher::encrypt(const QByteArray& plain, const QByteArray& associated) const
{
    constexpr auto nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    // 24 bytes of nonce and 16 of tag are added, so 5 plain bytes become 45.
    QByteArray out(static_cast<qsizetype>(nonceSize + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, nonceSize);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + nonceSize, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
        static_cast<unsigned long long>(plain.size()), reinterpret_cast<const unsigned char*>(associated.constData()),
        static_cast<unsigned long long>(associated.size()), nullptr, nonce,
        reinterpret_cast<const unsigned char*>(m_key.constData()));
    out.resize(static_cast<qsizetype>(nonceSize + written));
    return out;
}

std::optional<QByteArray> SodiumBoxCipher::decrypt(const QByteArray& sealed, const QByteArray& associated) const
{
    constexpr auto nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    constexpr auto tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
    // Anything under 40 bytes cannot hold nonce and tag, and the plain size below would go
    // negative.
    if (sealed.size() < static_cast<qsizetype>(nonceSize + tagSize))
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(sealed.size() - static_cast<qsizetype>(nonceSize + tagSize), Qt::Uninitialized);
    unsigned long long written = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), &written, nullptr, nonce + nonceSize,
        static_cast<unsigned long long>(sealed.size()) - nonceSize,
        reinterpret_cast<const unsigned char*>(associated.constData()),
        static_cast<unsigned long long>(associated.size()), nonce,
        reinterpret_cast<const unsigned char*>(m_key.constData()));
    if (rc != 0)
        return std::nullopt;
    plain.resize(static_cast<qsizetype>(written));
    return plain;
}

} // namespace mirvex
