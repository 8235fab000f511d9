/*
 * Writes values into a growing byte buffer and reads them back from one. BinaryWriter collects the
 * encoded bytes, BinaryReader starts at position 0 of a buffer it owns, and its readValue hands
 * back a StoreValue whose tag says what was read. The two free functions turn such a value into an
 * optional text or time.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace mirvex {

// A stored record ended before its declared content.
class StoreFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The store's own value encoding: a tag byte, then the value (little-endian).
enum class StoreValueTag : std::uint8_t
{
    // These numbers are the tag bytes in stored data, so renumbering one changes how existing
    // records are read.
    null = 0,
    text = 1,
    integer = 2,
    real = 3,
    boolean = 4,
    dateTime = 5,
    byte = 6
};

class BinaryWriter
{
public:
    void writeByte(std::uint8_t value) { m_bytes.append(static_cast<char>(value)); }
    void writeNullableText(const std::optional<QString>& value);
    void writeNullableDateTime(const std::optional<QDateTime>& value);
    void writeInteger(qint64 value);

    // The reference follows the writer's buffer, so copy it to keep a snapshot across further
    // writes.
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }

private:
    void writeRaw(const void* data, qsizetype size) { m_bytes.append(static_cast<const char*>(data), size); }
    QByteArray m_bytes;
};

// A read value of the store's encoding.
struct StoreValue
{
    StoreValueTag tag = StoreValueTag::null;
    QString text;
    qint64 integer = 0;
    double real = 0;
    bool boolean = false;
    QDateTime dateTime;
};

class BinaryReader
{
public:
    explicit BinaryReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    [[nodiscard]] std::uint8_t readByte();
    [[nodiscard]] StoreValue readValue();
    // With 10 bytes and m_pos at 4, 6 remain.
    [[nodiscard]] qsizetype available() const { return m_bytes.size() - m_pos; }

private:
    void need(qsizetype count) const;
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

[[nodiscard]] std::optional<QString> storeValueAsText(const StoreValue& value);
[[nodiscard]] std::optional<QDateTime> storeValueAsDateTime(const StoreValue& value);

} // namespace mirvex
