/*
 * Writes and reads the store's values as one tag byte followed by the payload the tag calls for.
 * BinaryWriter appends fields; BinaryReader takes them back in the same order, moving m_pos past
 * what it has read, with need() checking the remaining bytes before each access. The storeValueAs
 * helpers then turn a value into an optional of the wanted type.
 */
#include "binary_io.h"

#include <QtEndian>

#include <cstring>

namespace mirvex {

void BinaryWriter::writeInteger(qint64 value)
{
    writeByte(static_cast<std::uint8_t>(StoreValueTag::integer));
    const qint64 le = qToLittleEndian(value);
    writeRaw(&le, sizeof le);
}

// The length counts UTF-8 bytes, not characters, in four little-endian bytes: "é" takes 1 + 4 + 2
// = 7 bytes. A missing text is the null tag alone, which differs from an empty one with length 0.
void BinaryWriter::writeNullableText(const std::optional<QString>& value)
{
    if (!value) {
        writeByte(static_cast<std::uint8_t>(StoreValueTag::null));
        return;
    }
    writeByte(static_cast<std::uint8_t>(StoreValueTag::text));
    const QByteArray utf8 = value->toUtf8();
    const quint32 size = qToLittleEndian(static_cast<quint32>(utf8.size()));
    writeRaw(&size, sizeof size);
    m_bytes.append(utf8);
}

// An invalid date is stored as null. Only the instant in milliseconds is kept, not the time zone,
// and readValue() gives it back in UTC.
void BinaryWriter::writeNullableDateTime(const std::optional<QDateTime>& value)
{
    if (!value || !value->isValid()) {
        writeByte(static_cast<std::uint8_t>(StoreValueTag::null));
        return;
    }
    writeByte(static_cast<std::uint8_t>(StoreValueTag::dateTime));
    const qint64 ms = qToLittleEndian(value->toMSecsSinceEpoch());
    writeRaw(&ms, sizeof ms);
}

void BinaryReader::need(qsizetype count) const
{
    // Subtracting from the size avoids the overflow that m_pos + count could have.
    if (count < 0 || m_bytes.size() - m_pos < count)
        throw StoreFormatError("Not enough bytes available.");
}

std::uint8_t BinaryReader::readByte()
{
    need(1);
    return static_cast<std::uint8_t>(m_bytes.at(m_pos++));
}

StoreValue BinaryReader::readValue()
{
    StoreValue v;
    v.tag = static_cast<StoreValueTag>(readByte());
    auto readFixed = [this](void* out, qsizetype size) {
        need(size);
        std::memcpy(out, m_bytes.constData() + m_pos, static_cast<size_t>(size));
        m_pos += size;
    };
    switch (v.tag) {
    case StoreValueTag::null:
        break;
    case StoreValueTag::text: {
        quint32 size = 0;
        readFixed(&size, sizeof size);
        size = qFromLittleEndian(size);
        need(static_cast<qsizetype>(size));
        v.text = QString::fromUtf8(m_bytes.constData() + m_pos, static_cast<qsizetype>(size));
        m_pos += size;
        break;
    }
    case StoreValueTag::integer: {
        qint64 n = 0;
        readFixed(&n, sizeof n);
        v.integer = qFromLittleEndian(n);
        break;
    }
    case StoreValueTag::real: {
        double d = 0;
        readFixed(&d, sizeof d);
        v.real = d;
        break;
    }
    case StoreValueTag::boolean:
        v.boolean = readByte() != 0;
        break;
    case StoreValueTag::dateTime: {
        qint64 ms = 0;
        readFixed(&ms, sizeof ms);
        v.dateTime = QDateTime::fromMSecsSinceEpoch(qFromLittleEndian(ms), Qt::UTC);
        break;
    }
    case StoreValueTag::byte:
        v.integer = readByte();
        break;
    // The length of an unknown value is unknown too, so reading cannot go on behind it.
    default:
        throw StoreFormatError("Unknown value tag in a stored record.");
    }
    return v;
}

// Nothing is converted: an integer 5 gives nothing, not "5".
std::optional<QString> storeValueAsText(const StoreValue& value)
{
    if (value.tag == StoreValueTag::text)
        return value.text;
    return std::nullopt;
}

std::optional<QDateTime> storeValueAsDateTime(const StoreValue& value)
{
    if (value.tag == StoreValueTag::dateTime)
        return value.dateTime;
    return std::nullopt;
}

} // namespace mirvex
