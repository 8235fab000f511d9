#pragma once

#include <QByteArray>

#include <optional>

namespace mirvex {

// Encrypts the values of a box at rest; the associated data binds a value to its box and key.
class IBoxCipher
{
public:
    virtual ~IBoxCipher() = default;
    [[nodiscard]] virtual QByteArray encrypt(const QByteArray& plain, const QByteArray& associated) const = 0;
    // Nothing when the value was not sealed with this key for this place.
    [[nodiscard]] virtual std::optional<QByteArray> decrypt(const QByteArray& sealed,
                                                            const QByteArray& associated) const = 0;
};

// XChaCha20-Poly1305 with a random nonce per value: nonce || ciphertext.
class SodiumBoxCipher : public IBoxCipher
{
public:
    static constexpr int keySize = 32;
    // The key must be keySize bytes.
    explicit SodiumBoxCipher(QByteArray key);
    ~SodiumBoxCipher() override;
    SodiumBoxCipher(const SodiumBoxCipher&) = delete;
    SodiumBoxCipher& operator=(const SodiumBoxCipher&) = delete;

    [[nodiscard]] QByteArray encrypt(const QByteArray& plain, const QByteArray& associated) const override;
    [[nodiscard]] std::optional<QByteArray> decrypt(const QByteArray& sealed,
                                                    const QByteArray& associated) const override;

    [[nodiscard]] static QByteArray generateKey();

private:
    QByteArray m_key;
};

} // namespace mirvex
