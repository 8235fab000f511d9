#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"
#include "core/managers/storage/type_adapter.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// A record is described once by a table of fields (store index, JSON key, member); the table reads the record
// from JSON, writes it back and drives its store adapter. Each member type brings its default JSON and store
// form; a field overrides either where the record departs from it.
namespace mirvex::records {

// ---- JSON forms ----

[[nodiscard]] inline json::value toJsonValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::string(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

[[nodiscard]] inline json::value toJsonValue(const std::optional<QString>& text)
{
    return text ? toJsonValue(*text) : json::value(nullptr);
}

template <class T> [[nodiscard]] json::value toJsonValue(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    return json::value(*value);
}

[[nodiscard]] inline QString fromJsonString(const json::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A date as ISO 8601 text with milliseconds ("Z" after a UTC time), or null.
[[nodiscard]] inline json::value isoDate(const std::optional<QDateTime>& value)
{
    if (!value || !value->isValid())
        return nullptr;
    QString text = value->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (value->timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    return toJsonValue(text);
}

// Dates and integers in the base model's text form ("yyyy-MM-ddTHH:mm:ssZ", "42").
[[nodiscard]] inline json::value primitiveDate(const std::optional<QDateTime>& value)
{
    return BaseModel::primitiveToJson(value);
}

[[nodiscard]] inline json::value primitiveInt(const std::optional<qint64>& value)
{
    return BaseModel::primitiveToJson(value);
}

// A text field: a missing key or JSON null comes back as the text "null", never as none.
[[nodiscard]] inline std::optional<QString> textOrNullText(const json::value& value)
{
    if (value.is_null())
        return QStringLiteral("null");
    return BaseModel::getByType<QString>(value);
}

// A text field that stays none when missing (other values in their text form).
[[nodiscard]] inline std::optional<QString> textOrNothing(const json::value& value)
{
    return BaseModel::getByType<QString>(value);
}

// ---- store forms ----

inline void writeReal(BinaryWriter& w, const std::optional<double>& v)
{
    if (!v) {
        writeTag(w, StoreValueTag::null);
        return;
    }
    writeTag(w, StoreValueTag::real);
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &*v, sizeof bytes);
    for (unsigned char b : bytes)
        w.writeByte(b);
}

inline void writeInt(BinaryWriter& w, const std::optional<qint64>& v)
{
    if (v)
        w.writeInteger(*v);
    else
        writeTag(w, StoreValueTag::null);
}

[[nodiscard]] inline std::optional<double> asReal(const StoreValue& v)
{
    if (v.tag == StoreValueTag::real)
        return v.real;
    if (v.tag == StoreValueTag::integer || v.tag == StoreValueTag::byte)
        return static_cast<double>(v.integer);
    return std::nullopt;
}

[[nodiscard]] inline std::optional<qint64> asInt(const StoreValue& v)
{
    if (v.tag == StoreValueTag::integer || v.tag == StoreValueTag::byte)
        return v.integer;
    return std::nullopt;
}

// ---- per member type: the default JSON and store form ----

template <class M> struct Codec;

template <> struct Codec<std::optional<QString>>
{
    using M = std::optional<QString>;
    static M from(const json::value& v) { return textOrNullText(v); }
    static json::value to(const M& m) { return toJsonValue(m); }
    static void write(BinaryWriter& w, const M& m) { w.writeNullableText(m); }
    static void read(BinaryReader& r, M& m) { m = storeValueAsText(r.readValue()); }
};

template <> struct Codec<std::optional<qint64>>
{
    using M = std::optional<qint64>;
    static M from(const json::value& v) { return BaseModel::getByType<qint64>(v); }
    static json::value to(const M& m) { return toJsonValue(m); }
    static void write(BinaryWriter& w, const M& m) { writeInt(w, m); }
    static void read(BinaryReader& r, M& m) { m = asInt(r.readValue()); }
};

template <> struct Codec<std::optional<double>>
{
    using M = std::optional<double>;
    static M from(const json::value& v) { return BaseModel::getByType<double>(v); }
    static json::value to(const M& m) { return toJsonValue(m); }
    static void write(BinaryWriter& w, const M& m) { writeReal(w, m); }
    static void read(BinaryReader& r, M& m) { m = asReal(r.readValue()); }
};

template <> struct Codec<std::optional<bool>>
{
    using M = std::optional<bool>;
    static M from(const json::value& v) { return BaseModel::getByType<bool>(v); }
    static json::value to(const M& m) { return toJsonValue(m); }
    static void write(BinaryWriter& w, const M& m) { writeBool(w, m); }
    static void read(BinaryReader& r, M& m) { m = storeValueAsBool(r.readValue()); }
};

template <> struct Codec<std::optional<QDateTime>>
{
    using M = std::optional<QDateTime>;
    static M from(const json::value& v) { return BaseModel::getByType<QDateTime>(v); }
    static json::value to(const M& m) { return isoDate(m); }
    static void write(BinaryWriter& w, const M& m) { w.writeNullableDateTime(m); }
    static void read(BinaryReader& r, M& m) { m = storeValueAsDateTime(r.readValue()); }
};

// Any kind, held as it came (null when missing).
template <> struct Codec<json::value>
{
    using M = json::value;
    static M from(const json::value& v) { return v; }
    static json::value to(const M& m) { return m; }
    static void write(BinaryWriter& w, const M& m) { writeJson(w, m); }
    static void read(BinaryReader& r, M& m) { m = readJson(r); }
};

template <> struct Codec<std::optional<json::object>>
{
    using M = std::optional<json::object>;
    static M from(const json::value& v) { return BaseModel::getByType<json::object>(v); }
    static json::value to(const M& m) { return m ? json::value(*m) : json::value(nullptr); }
    static void write(BinaryWriter& w, const M& m) { writeJson(w, m ? json::value(*m) : json::value()); }
    static void read(BinaryReader& r, M& m)
    {
        json::value j = readJson(r);
        m = j.is_object() ? std::optional<json::object>(j.as_object()) : std::nullopt;
    }
};

// Members that are never none.
template <> struct Codec<bool>
{
    static bool from(const json::value& v) { return BaseModel::getWithDefault<bool>(v, false); }
    static json::value to(const bool& m) { return m; }
    static void write(BinaryWriter& w, const bool& m) { writeBool(w, m); }
    static void read(BinaryReader& r, bool& m) { m = storeValueAsBool(r.readValue()).value_or(false); }
};

template <> struct Codec<double>
{
    static double from(const json::value& v) { return BaseModel::getWithDefault<double>(v, 0.0); }
    static json::value to(const double& m) { return m; }
    static void write(BinaryWriter& w, const double& m) { writeReal(w, m); }
    static void read(BinaryReader& r, double& m) { m = asReal(r.readValue()).value_or(0.0); }
};

template <> struct Codec<qint64>
{
    static qint64 from(const json::value& v) { return BaseModel::getWithDefault<qint64>(v, 0); }
    static json::value to(const qint64& m) { return m; }
    static void write(BinaryWriter& w, const qint64& m) { w.writeInteger(m); }
    // A stored value of another kind keeps the record's absent value.
    static void read(BinaryReader& r, qint64& m)
    {
        if (const auto n = asInt(r.readValue()))
            m = *n;
    }
};

template <> struct Codec<QString>
{
    static QString from(const json::value& v) { return BaseModel::getWithDefault<QString>(v, QString()); }
    static json::value to(const QString& m) { return toJsonValue(m); }
    static void write(BinaryWriter& w, const QString& m) { w.writeNullableText(m); }
    static void read(BinaryReader& r, QString& m) { m = storeValueAsText(r.readValue()).value_or(QString()); }
};

template <> struct Codec<json::object>
{
    static json::object from(const json::value& v) { return v.is_object() ? v.as_object() : json::object{}; }
    static json::value to(const json::object& m) { return m; }
    static void write(BinaryWriter& w, const json::object& m) { writeJson(w, m); }
    static void read(BinaryReader& r, json::object& m)
    {
        json::value j = readJson(r);
        m = j.is_object() ? j.as_object() : json::object{};
    }
};

// ---- the table ----

// One field of a record, with its JSON and store forms bound to the member.
template <class T> struct Field
{
    std::string_view key; // empty: not part of the JSON form
    int index = -1;       // negative: not stored
    bool required = false;
    std::function<void(const json::object&, T&)> fromJson; // a reader of the whole object
    std::function<void(const json::value&, T&)> fromValue; // a reader of the value under key (null if absent)
    std::function<void(const T&, json::object&)> toJson;
    std::function<void(BinaryWriter&, const T&)> write;
    std::function<void(BinaryReader&, T&)> read;
};

// A field under construction: the member's default forms, any of which a record may replace.
template <class T, class M> struct FieldSpec
{
    using From = M (*)(const json::value&);
    using To = json::value (*)(const M&);
    using Write = void (*)(BinaryWriter&, const M&);
    using Read = void (*)(BinaryReader&, M&);
    // Reads the member from the whole object (keys other than its own).
    using FromObject = M (*)(const json::object&);
    // Writes any number of entries into the object.
    using ToObject = void (*)(const M&, json::object&);

    int index;
    std::string_view key;
    M T::*member;
    From fromFn;
    To toFn;
    Write writeFn;
    Read readFn;
    bool isRequired = false;
    FromObject fromObjectFn = nullptr;
    ToObject toObjectFn = nullptr;
    bool omitsNull = false;

    FieldSpec& from(From f)
    {
        fromFn = f;
        return *this;
    }
    FieldSpec& to(To f)
    {
        toFn = f;
        return *this;
    }
    FieldSpec& fromObject(FromObject f)
    {
        fromObjectFn = f;
        return *this;
    }
    FieldSpec& toObject(ToObject f)
    {
        toObjectFn = f;
        return *this;
    }
    FieldSpec& store(Write w, Read r)
    {
        writeFn = w;
        readFn = r;
        return *this;
    }
    FieldSpec& required(bool value = true)
    {
        isRequired = value;
        return *this;
    }
    // Left out of the JSON form when it is null.
    FieldSpec& omitNull()
    {
        omitsNull = true;
        return *this;
    }

    operator Field<T>() const // NOLINT(google-explicit-constructor)
    {
        Field<T> f;
        f.key = key;
        f.index = index;
        f.required = isRequired;
        const auto m = member;
        if (fromObjectFn) {
            const auto fo = fromObjectFn;
            f.fromJson = [m, fo](const json::object& o, T& v) { v.*m = fo(o); };
        } else if (fromFn && !key.empty()) {
            const auto fr = fromFn;
            f.fromValue = [m, fr](const json::value& j, T& v) { v.*m = fr(j); };
        }
        if (toObjectFn) {
            const auto tobj = toObjectFn;
            f.toJson = [m, tobj](const T& v, json::object& o) { tobj(v.*m, o); };
        } else if (toFn && !key.empty()) {
            const auto t = toFn;
            const auto k = key;
            if (omitsNull) {
                f.toJson = [m, t, k](const T& v, json::object& o) {
                    json::value j = t(v.*m);
                    if (!j.is_null())
                        o[k] = std::move(j);
                };
            } else {
                f.toJson = [m, t, k](const T& v, json::object& o) { o[k] = t(v.*m); };
            }
        }
        if (writeFn && readFn) {
            const auto w = writeFn;
            const auto r = readFn;
            f.write = [m, w](BinaryWriter& out, const T& v) { w(out, v.*m); };
            f.read = [m, r](BinaryReader& in, T& v) { r(in, v.*m); };
        }
        return f;
    }
};

// A member in its type's default forms; index < 0 keeps it out of the store, an empty key out of JSON.
template <class T, class M> [[nodiscard]] FieldSpec<T, M> field(int index, std::string_view key, M T::*member)
{
    return {index, key, member, &Codec<M>::from, &Codec<M>::to, &Codec<M>::write, &Codec<M>::read};
}

// A member with forms of the record's own, for member types without default forms.
template <class T, class M>
[[nodiscard]] FieldSpec<T, M> custom(int index, std::string_view key, M T::*member, typename FieldSpec<T, M>::From from,
                                     typename FieldSpec<T, M>::To to, typename FieldSpec<T, M>::Write write,
                                     typename FieldSpec<T, M>::Read read)
{
    return {index, key, member, from, to, write, read};
}

template <class T> class FieldTable;

// A JSON entry with a fixed value that no member holds.
template <class T> [[nodiscard]] Field<T> constant(std::string_view key, json::value value)
{
    Field<T> f;
    f.key = key;
    f.toJson = [key, value](const T&, json::object& o) { o[key] = value; };
    return f;
}

// Records that carry a table: `static const records::FieldTable<T>& fields();`.
template <class N> void writeNested(BinaryWriter& w, const std::optional<N>& m)
{
    if (!m) {
        writeTag(w, StoreValueTag::null);
        return;
    }
    writeTag(w, StoreValueTag::byte);
    w.writeByte(1);
    N::fields().write(w, *m);
}

template <class N> void readNested(BinaryReader& r, std::optional<N>& m)
{
    const StoreValue marker = r.readValue();
    if (marker.tag == StoreValueTag::null)
        m = std::nullopt;
    else
        m = N::fields().read(r);
}

template <class N> std::optional<N> nestedFrom(const json::value& v)
{
    return BaseModel::embeddedModelFromJson(v, N{});
}

template <class N> json::value nestedTo(const std::optional<N>& m)
{
    return m ? json::value(m->toJson()) : json::value(nullptr);
}

template <class N> void writeNestedJson(BinaryWriter& w, const std::optional<N>& m)
{
    writeJson(w, m ? json::value(m->toJson()) : json::value());
}

template <class N> void readNestedJson(BinaryReader& r, std::optional<N>& m)
{
    const json::value j = readJson(r);
    m = j.is_object() ? std::optional<N>(N::fromJson(j.as_object())) : std::nullopt;
}

template <class N> void writeList(BinaryWriter& w, const QList<N>& m)
{
    w.writeInteger(m.size());
    for (const N& e : m)
        N::fields().write(w, e);
}

template <class N> void readList(BinaryReader& r, QList<N>& m)
{
    const auto n = asInt(r.readValue());
    if (!n || *n < 0)
        throw StoreFormatError("A stored list has no length.");
    QList<N> out;
    for (qint64 k = 0; k < *n; ++k)
        out << N::fields().read(r);
    m = std::move(out);
}

template <class N> QList<N> listFrom(const json::value& v)
{
    return BaseModel::embeddedListFromJson(v, N{});
}

template <class N> json::value listTo(const QList<N>& m)
{
    return BaseModel::embeddedListToJson(m);
}

template <class N> void writeListJson(BinaryWriter& w, const QList<N>& m)
{
    writeJson(w, BaseModel::embeddedListToJson(m));
}

template <class N> void readListJson(BinaryReader& r, QList<N>& m)
{
    const json::value j = readJson(r);
    if (!j.is_array())
        throw StoreFormatError("A stored list is missing.");
    m = BaseModel::embeddedListFromJson(j, N{});
}

// A nested record, stored through its own table (a marker byte or null, then the record).
template <class T, class N>
[[nodiscard]] FieldSpec<T, std::optional<N>> nested(int index, std::string_view key, std::optional<N> T::*member)
{
    return {index, key, member, &nestedFrom<N>, &nestedTo<N>, &writeNested<N>, &readNested<N>};
}

// A nested record without a table of its own: stored as its JSON form.
template <class T, class N>
[[nodiscard]] FieldSpec<T, std::optional<N>> jsonNested(int index, std::string_view key, std::optional<N> T::*member)
{
    return {index, key, member, &nestedFrom<N>, &nestedTo<N>, &writeNestedJson<N>, &readNestedJson<N>};
}

// A list of records, stored as its length and then each element through the element's table.
template <class T, class N>
[[nodiscard]] FieldSpec<T, QList<N>> list(int index, std::string_view key, QList<N> T::*member)
{
    return {index, key, member, &listFrom<N>, &listTo<N>, &writeList<N>, &readList<N>, true};
}

// A list of records stored as its JSON form.
template <class T, class N>
[[nodiscard]] FieldSpec<T, QList<N>> jsonList(int index, std::string_view key, QList<N> T::*member)
{
    return {index, key, member, &listFrom<N>, &listTo<N>, &writeListJson<N>, &readListJson<N>, true};
}

template <class T> class FieldTable
{
public:
    struct Options
    {
        T absent{};               // what a stored record starts from before its fields are read
        bool omitNulls = false;   // toJson leaves out null entries
        bool skipUnknown = false; // read skips the one value of an unknown index instead of failing
        bool tableOrder = false;  // write stores the fields in the table's order rather than by index
    };

    FieldTable(std::initializer_list<Field<T>> fields) : FieldTable(fields, Options{}) {}
    FieldTable(std::initializer_list<Field<T>> fields, Options options)
        : m_fields(fields), m_absent(std::move(options.absent)), m_omitNulls(options.omitNulls),
          m_skipUnknown(options.skipUnknown)
    {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].index >= 0 && m_fields[i].write)
                m_stored.push_back(i);
        }
        if (!options.tableOrder)
            std::stable_sort(m_stored.begin(), m_stored.end(),
                             [this](size_t a, size_t b) { return m_fields[a].index < m_fields[b].index; });
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (!m_fields[i].fromValue)
                continue;
            const auto same = std::find_if(m_keyed.begin(), m_keyed.end(),
                                           [&](const Keyed& k) { return m_fields[k.field].key == m_fields[i].key; });
            if (same == m_keyed.end())
                m_keyed.push_back({m_fields[i].key, i});
        }
        for (size_t k = 0; k < m_keyed.size(); ++k)
            m_keyAt.emplace(m_keyed[k].key, k);
    }

    // One pass over the object's entries: each key is matched to its field once, trying the field after the last
    // one matched before any look-up, since answers mostly list their keys in one order. Fields are then read in
    // the table's order, absent keys as null.
    [[nodiscard]] T fromJson(const json::object& object) const
    {
        static const json::value null;
        std::vector<const json::value*> found(m_keyed.size(), nullptr);
        size_t next = 0;
        for (const auto& entry : object) {
            const std::string_view key = entry.key();
            size_t at = next;
            if (at >= m_keyed.size() || m_keyed[at].key != key) {
                const auto it = m_keyAt.find(key);
                if (it == m_keyAt.end())
                    continue;
                at = it->second;
            }
            found[at] = &entry.value();
            next = at + 1;
        }
        T value{};
        size_t keyed = 0;
        for (const auto& f : m_fields) {
            if (f.fromValue) {
                const json::value* v = found[keyIndex(f, keyed)];
                f.fromValue(v ? *v : null, value);
            } else if (f.fromJson) {
                f.fromJson(object, value);
            }
        }
        return value;
    }

    [[nodiscard]] json::object toJson(const T& value) const
    {
        json::object out;
        for (const auto& f : m_fields) {
            if (!f.toJson)
                continue;
            if (!m_omitNulls) {
                f.toJson(value, out);
                continue;
            }
            json::object one;
            f.toJson(value, one);
            for (auto& entry : one) {
                if (!entry.value().is_null())
                    out[entry.key()] = std::move(entry.value());
            }
        }
        return out;
    }

    // A field count, then each stored field's index and value, in index order (or the table's).
    void write(BinaryWriter& writer, const T& value) const
    {
        writer.writeByte(static_cast<std::uint8_t>(m_stored.size()));
        for (size_t i : m_stored) {
            writer.writeByte(static_cast<std::uint8_t>(m_fields[i].index));
            m_fields[i].write(writer, value);
        }
    }

    // Starts from the absent form; fails with StoreFormatError when the record ends early, names an unknown
    // field or lacks a required one.
    [[nodiscard]] T read(BinaryReader& reader) const
    {
        T value = m_absent;
        std::vector<bool> seen(m_stored.size(), false);
        const int count = reader.readByte();
        for (int i = 0; i < count; ++i) {
            const int index = reader.readByte();
            const auto at = find(index);
            if (at < 0 && m_skipUnknown) {
                (void)reader.readValue();
                continue;
            }
            if (at < 0)
                throw StoreFormatError("Unknown field index in a stored record.");
            m_fields[m_stored[static_cast<size_t>(at)]].read(reader, value);
            seen[static_cast<size_t>(at)] = true;
        }
        for (size_t i = 0; i < m_stored.size(); ++i) {
            if (m_fields[m_stored[i]].required && !seen[i])
                throw StoreFormatError("A required field is missing from a stored record.");
        }
        return value;
    }

private:
    struct Keyed
    {
        std::string_view key;
        size_t field; // the first field read from this key
    };

    // The position in m_keyed of the key a reading field takes its value from. Fields come in table order, so
    // the running position finds it without a look-up unless two fields share a key.
    [[nodiscard]] size_t keyIndex(const Field<T>& f, size_t& running) const
    {
        if (running < m_keyed.size() && &m_fields[m_keyed[running].field] == &f)
            return running++;
        return m_keyAt.find(f.key)->second;
    }

    [[nodiscard]] int find(int index) const
    {
        for (size_t i = 0; i < m_stored.size(); ++i) {
            if (m_fields[m_stored[i]].index == index)
                return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<Field<T>> m_fields;
    std::vector<size_t> m_stored;
    std::vector<Keyed> m_keyed; // the keys read, in the order their first fields stand in the table
    std::unordered_map<std::string_view, size_t> m_keyAt;
    T m_absent;
    bool m_omitNulls = false;
    bool m_skipUnknown = false;
};

} // namespace mirvex::records

namespace mirvex {

// The store adapter of a record, driven by its field table.
template <class T> class RecordAdapter : public TypeAdapter<T>
{
public:
    [[nodiscard]] int typeId() const override { return StoreTypeOf<T>::id; }
    void write(BinaryWriter& writer, const T& value) const override { T::fields().write(writer, value); }
    [[nodiscard]] T read(BinaryReader& reader) const override { return T::fields().read(reader); }
    bool operator==(const RecordAdapter&) const { return true; }
};

// One shared adapter per record type; adapters hold no state.
template <class T> [[nodiscard]] std::shared_ptr<RecordAdapter<T>> recordAdapter()
{
    static const auto adapter = std::make_shared<RecordAdapter<T>>();
    return adapter;
}

// Hands the record's adapter to the store set-up, so registering a stored model registers it.
template <class T> void provideRecordAdapter()
{
    StoreConfigs::provideAdapter(StoreTypeOf<T>::id,
                                 [] { return std::static_pointer_cast<ITypeAdapter>(recordAdapter<T>()); });
}

} // namespace mirvex
