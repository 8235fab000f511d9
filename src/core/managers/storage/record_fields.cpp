/*
 * Runs a record's field table over type-erased members, for JSON and for the binary store. The
 * constructor derives two views of m_fields: m_stored for the store order and m_keyed, with its
 * look-up map, for the JSON keys. Both hold positions in m_fields, so that vector must not change
 * afterwards.
 */
#include "core/managers/storage/record_fields.h"

#include <algorithm>

namespace mirvex::records {

void detail::constantToJson(const AnyField& f, const void*, json::object& o)
{
    o[f.key] = f.fixed;
}

FieldTableCore::FieldTableCore(std::vector<AnyField> fields, bool omitNulls, bool skipUnknown, bool tableOrder)
    : m_fields(std::move(fields)), m_omitNulls(omitNulls), m_skipUnknown(skipUnknown)
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].index >= 0 && m_fields[i].write)
            m_stored.push_back(i);
    }
    // Positions are sorted, not fields: indexes 2, 0, 1 give m_stored 1, 2, 0.
    if (!tableOrder)
        std::stable_sort(m_stored.begin(), m_stored.end(),
                         [this](size_t a, size_t b) { return m_fields[a].index < m_fields[b].index; });
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].fromValue)
            continue;
        // Fields may share a key; the first one owns its single entry.
        const auto same = std::find_if(m_keyed.begin(), m_keyed.end(),
                                       [&](const Keyed& k) { return m_fields[k.field].key == m_fields[i].key; });
        if (same == m_keyed.end())
            m_keyed.push_back({m_fields[i].key, i});
    }
    for (size_t k = 0; k < m_keyed.size(); ++k)
        m_keyAt.emplace(m_keyed[k].key, k);
}

void FieldTableCore::fromJson(const json::object& object, void* record) const
{
    readJson(object, record, false);
}

void FieldTableCore::fromStoredJson(const json::object& object, void* record) const
{
    readJson(object, record, true);
}

void FieldTableCore::readJson(const json::object& object, void* record, bool stored) const
{
    static const json::value null;
    std::vector<const json::value*> found(m_keyed.size(), nullptr);
    size_t next = 0;
    for (const auto& entry : object) {
        const std::string_view key = entry.key();
        size_t at = next;
        // With keys a, b, c and an object ordered a, c, b, a matches directly, c misses b and is
        // looked up, and b, tried past the end, is looked up too.
        if (at >= m_keyed.size() || m_keyed[at].key != key) {
            const auto it = m_keyAt.find(key);
            if (it == m_keyAt.end())
                continue;
            at = it->second;
        }
        found[at] = &entry.value();
        next = at + 1;
    }
    size_t keyed = 0;
    for (const auto& f : m_fields) {
        if (f.fromValue) {
            const json::value* v = found[keyIndex(f, keyed)];
            (stored && f.fromStored ? f.fromStored : f.fromValue)(f, v ? *v : null, record);
        } else if (f.fromJson) {
            f.fromJson(f, object, record);
        }
    }
}

json::object FieldTableCore::toJson(const void* record) const
{
    json::object out;
    for (const auto& f : m_fields) {
        if (!f.toJson)
            continue;
        if (!m_omitNulls) {
            f.toJson(f, record, out);
            continue;
        }
        // A field may write several entries, so they go to a scratch object first and the nulls
        // are dropped one by one.
        json::object one;
        f.toJson(f, record, one);
        for (auto& entry : one) {
            if (!entry.value().is_null())
                out[entry.key()] = std::move(entry.value());
        }
    }
    return out;
}

void FieldTableCore::write(BinaryWriter& writer, const void* record) const
{
    // The count and each index take one byte, so neither may exceed 255.
    writer.writeByte(static_cast<std::uint8_t>(m_stored.size()));
    for (size_t i : m_stored) {
        writer.writeByte(static_cast<std::uint8_t>(m_fields[i].index));
        m_fields[i].write(m_fields[i], writer, record);
    }
}

void FieldTableCore::read(BinaryReader& reader, void* record) const
{
    std::vector<bool> seen(m_stored.size(), false);
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const int index = reader.readByte();
        const auto at = find(index);
        // Just one value is consumed here, so the skip keeps the reader aligned only if the
        // unknown field was stored as a single value.
        if (at < 0 && m_skipUnknown) {
            (void)reader.readValue();
            continue;
        }
        if (at < 0)
            throw StoreFormatError("Unknown field index in a stored record.");
        const AnyField& f = m_fields[m_stored[static_cast<size_t>(at)]];
        f.read(f, reader, record);
        seen[static_cast<size_t>(at)] = true;
    }
    // An absent optional field is no error: the member keeps what the record held before the read.
    for (size_t i = 0; i < m_stored.size(); ++i) {
        if (m_fields[m_stored[i]].required && !seen[i])
            throw StoreFormatError("A required field is missing from a stored record.");
    }
}

// The position in m_keyed of the key a reading field takes its value from. Fields come in table order, so the
// running position finds it without a look-up unless two fields share a key.
size_t FieldTableCore::keyIndex(const AnyField& f, size_t& running) const
{
    // Comparing addresses tells the key's first field from a later one sharing it. For keys a, a,
    // b the second a is looked up as 0 without advancing, so b still matches at 1.
    if (running < m_keyed.size() && &m_fields[m_keyed[running].field] == &f)
        return running++;
    return m_keyAt.find(f.key)->second;
}

// Returns a position in m_stored, not in m_fields, because read() tracks seen fields by it.
int FieldTableCore::find(int index) const
{
    for (size_t i = 0; i < m_stored.size(); ++i) {
        if (m_fields[m_stored[i]].index == index)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace mirvex::records
