#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"
#include "core/managers/storage/type_adapter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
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
    // A time read with "Z" carries the UTC zone rather than the UTC spec; it is a UTC time all the same, and
    // without the "Z" it would read back as local time.
    const bool utc =
        value->timeSpec() == Qt::UTC || (value->timeSpec() == Qt::TimeZone && value->timeZone() == QTimeZone::utc());
    if (utc)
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

// One field of a record with the record's type taken out: the member is reached by its offset and its forms are
// called through one small function per member type. The table's work is then compiled once for every record
// (record_fields.cpp) instead of again for each record and member in each record source.
struct AnyField
{
    using Fn = void (*)();

    std::string_view key; // empty: not part of the JSON form
    int index = -1;       // negative: not stored
    bool required = false;
    bool omitsNull = false;
    std::ptrdiff_t offset = 0; // of the member in the record
    // The member type's forms, as FieldSpec holds them; the functions below know their real types.
    Fn fromFn = nullptr;
    Fn toFn = nullptr;
    Fn writeFn = nullptr;
    Fn readFn = nullptr;
    Fn fromObjectFn = nullptr;
    Fn toObjectFn = nullptr;
    Fn storedFromFn = nullptr;
    json::value fixed; // the value of a constant entry

    void (*fromJson)(const AnyField&, const json::object&, void* record) = nullptr; // a reader of the whole object
    void (*fromValue)(const AnyField&, const json::value&, void* record) = nullptr; // the value under key (or null)
    // The same from the record's own JSON form kept in the store, where null stands for none (set where it differs).
    void (*fromStored)(const AnyField&, const json::value&, void* record) = nullptr;
    void (*toJson)(const AnyField&, const void* record, json::object&) = nullptr;
    void (*write)(const AnyField&, BinaryWriter&, const void* record) = nullptr;
    void (*read)(const AnyField&, BinaryReader&, void* record) = nullptr;
};

// A field of the record T: a table takes only its own record's fields.
template <class T> struct Field : AnyField
{};

namespace detail {

template <class M> M& member(const AnyField& f, void* record)
{
    return *reinterpret_cast<M*>(static_cast<char*>(record) + f.offset);
}

template <class M> const M& member(const AnyField& f, const void* record)
{
    return *reinterpret_cast<const M*>(static_cast<const char*>(record) + f.offset);
}

template <class M> void fromValueOf(const AnyField& f, const json::value& j, void* record)
{
    member<M>(f, record) = reinterpret_cast<M (*)(const json::value&)>(f.fromFn)(j);
}

template <class M> struct IsOptional : std::false_type
{};
template <class X> struct IsOptional<std::optional<X>> : std::true_type
{};

// A member that may be none reads a null of its own JSON form as none, not as an answer's missing value.
template <class M> void fromStoredOptionalOf(const AnyField& f, const json::value& j, void* record)
{
    if (j.is_null())
        member<M>(f, record) = std::nullopt;
    else
        fromValueOf<M>(f, j, record);
}

template <class M> void fromStoredWithOf(const AnyField& f, const json::value& j, void* record)
{
    member<M>(f, record) = reinterpret_cast<M (*)(const json::value&)>(f.storedFromFn)(j);
}

template <class M> void fromObjectOf(const AnyField& f, const json::object& o, void* record)
{
    member<M>(f, record) = reinterpret_cast<M (*)(const json::object&)>(f.fromObjectFn)(o);
}

template <class M> void toJsonOf(const AnyField& f, const void* record, json::object& o)
{
    json::value j = reinterpret_cast<json::value (*)(const M&)>(f.toFn)(member<M>(f, record));
    if (f.omitsNull && j.is_null())
        return;
    o[f.key] = std::move(j);
}

template <class M> void toObjectOf(const AnyField& f, const void* record, json::object& o)
{
    reinterpret_cast<void (*)(const M&, json::object&)>(f.toObjectFn)(member<M>(f, record), o);
}

template <class M> void writeOf(const AnyField& f, BinaryWriter& w, const void* record)
{
    reinterpret_cast<void (*)(BinaryWriter&, const M&)>(f.writeFn)(w, member<M>(f, record));
}

template <class M> void readOf(const AnyField& f, BinaryReader& r, void* record)
{
    reinterpret_cast<void (*)(BinaryReader&, M&)>(f.readFn)(r, member<M>(f, record));
}

void constantToJson(const AnyField& f, const void* record, json::object& o);

// Where the member lies in its record. A pointer to a data member is its offset in the Itanium C++ ABI, which GCC
// and Clang follow on every platform we build for.
template <class T, class M> std::ptrdiff_t offsetOf(M T::*m)
{
    static_assert(sizeof(m) == sizeof(std::ptrdiff_t));
    return std::bit_cast<std::ptrdiff_t>(m);
}

} // namespace detail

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
    // Reads the member from the record's own JSON form as the store keeps it (nested records and lists).
    From storedFromFn = nullptr;

    // A reader of the record's own: the stored JSON form goes through it too.
    FieldSpec& from(From f)
    {
        fromFn = f;
        storedFromFn = nullptr;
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
        f.omitsNull = omitsNull;
        f.offset = detail::offsetOf(member);
        f.fromFn = reinterpret_cast<AnyField::Fn>(fromFn);
        f.toFn = reinterpret_cast<AnyField::Fn>(toFn);
        f.writeFn = reinterpret_cast<AnyField::Fn>(writeFn);
        f.readFn = reinterpret_cast<AnyField::Fn>(readFn);
        f.fromObjectFn = reinterpret_cast<AnyField::Fn>(fromObjectFn);
        f.toObjectFn = reinterpret_cast<AnyField::Fn>(toObjectFn);
        f.storedFromFn = reinterpret_cast<AnyField::Fn>(storedFromFn);
        if (fromObjectFn) {
            f.fromJson = &detail::fromObjectOf<M>;
        } else if (fromFn && !key.empty()) {
            f.fromValue = &detail::fromValueOf<M>;
            if (storedFromFn)
                f.fromStored = &detail::fromStoredWithOf<M>;
            else if constexpr (detail::IsOptional<M>::value)
                f.fromStored = &detail::fromStoredOptionalOf<M>;
        }
        if (toObjectFn)
            f.toJson = &detail::toObjectOf<M>;
        else if (toFn && !key.empty())
            f.toJson = &detail::toJsonOf<M>;
        if (writeFn && readFn) {
            f.write = &detail::writeOf<M>;
            f.read = &detail::readOf<M>;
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
    f.fixed = std::move(value);
    f.toJson = &detail::constantToJson;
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

// A record from its own JSON form as the store keeps it: a null there is a value that was none, so it reads back
// as none, where an answer's missing text reads as "null".
template <class N> N storedRecordFrom(const json::object& o)
{
    if constexpr (requires { N::fields().fromStoredJson(o); })
        return N::fields().fromStoredJson(o);
    else
        return N::fromJson(o);
}

template <class N> std::optional<N> nestedFromStored(const json::value& v)
{
    if (v.is_object())
        return storedRecordFrom<N>(v.as_object());
    return std::nullopt;
}

template <class N> QList<N> listFromStored(const json::value& v)
{
    QList<N> out;
    if (!v.is_array())
        return out;
    for (const json::value& item : v.get_array()) {
        if (!item.is_object())
            throw StoreFormatError("A stored list holds a value that is not a record.");
        // As in an answer's list: an element its reader refuses is logged and left out.
        try {
            out << storedRecordFrom<N>(item.get_object());
        } catch (const StoreFormatError&) {
            throw;
        } catch (const std::exception& e) {
            BaseModel::logElementFailure(e.what());
        }
    }
    return out;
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
    m = nestedFromStored<N>(readJson(r));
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
    m = listFromStored<N>(j);
}

// A nested record, stored through its own table (a marker byte or null, then the record).
template <class T, class N>
[[nodiscard]] FieldSpec<T, std::optional<N>> nested(int index, std::string_view key, std::optional<N> T::*member)
{
    FieldSpec<T, std::optional<N>> f{index, key, member, &nestedFrom<N>, &nestedTo<N>, &writeNested<N>, &readNested<N>};
    f.storedFromFn = &nestedFromStored<N>;
    return f;
}

// A nested record without a table of its own: stored as its JSON form.
template <class T, class N>
[[nodiscard]] FieldSpec<T, std::optional<N>> jsonNested(int index, std::string_view key, std::optional<N> T::*member)
{
    FieldSpec<T, std::optional<N>> f{
        index, key, member, &nestedFrom<N>, &nestedTo<N>, &writeNestedJson<N>, &readNestedJson<N>};
    f.storedFromFn = &nestedFromStored<N>;
    return f;
}

// A list of records, stored as its length and then each element through the element's table.
template <class T, class N>
[[nodiscard]] FieldSpec<T, QList<N>> list(int index, std::string_view key, QList<N> T::*member)
{
    FieldSpec<T, QList<N>> f{index, key, member, &listFrom<N>, &listTo<N>, &writeList<N>, &readList<N>, true};
    f.storedFromFn = &listFromStored<N>;
    return f;
}

// A list of records stored as its JSON form.
template <class T, class N>
[[nodiscard]] FieldSpec<T, QList<N>> jsonList(int index, std::string_view key, QList<N> T::*member)
{
    FieldSpec<T, QList<N>> f{index, key, member, &listFrom<N>, &listTo<N>, &writeListJson<N>, &readListJson<N>, true};
    f.storedFromFn = &listFromStored<N>;
    return f;
}

// The part of a table that does not depend on its record (record_fields.cpp).
class FieldTableCore
{
public:
    FieldTableCore(std::vector<AnyField> fields, bool omitNulls, bool skipUnknown, bool tableOrder);

    // One pass over the object's entries: each key is matched to its field once, trying the field after the last
    // one matched before any look-up, since answers mostly list their keys in one order. Fields are then read in
    // the table's order, absent keys as null.
    void fromJson(const json::object& object, void* record) const;
    // The same for the record's own JSON form kept in the store: null reads as none wherever the member can be none.
    void fromStoredJson(const json::object& object, void* record) const;
    [[nodiscard]] json::object toJson(const void* record) const;
    // A field count, then each stored field's index and value, in index order (or the table's).
    void write(BinaryWriter& writer, const void* record) const;
    // Fails with StoreFormatError when the record ends early, names an unknown field or lacks a required one.
    void read(BinaryReader& reader, void* record) const;

private:
    void readJson(const json::object& object, void* record, bool stored) const;

    struct Keyed
    {
        std::string_view key;
        size_t field; // the first field read from this key
    };

    [[nodiscard]] size_t keyIndex(const AnyField& f, size_t& running) const;
    [[nodiscard]] int find(int index) const;

    std::vector<AnyField> m_fields;
    std::vector<size_t> m_stored;
    std::vector<Keyed> m_keyed; // the keys read, in the order their first fields stand in the table
    std::unordered_map<std::string_view, size_t> m_keyAt;
    bool m_omitNulls = false;
    bool m_skipUnknown = false;
};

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
        : m_core(std::vector<AnyField>(fields.begin(), fields.end()), options.omitNulls, options.skipUnknown,
                 options.tableOrder),
          m_absent(std::move(options.absent))
    {}

    [[nodiscard]] T fromJson(const json::object& object) const
    {
        T value{};
        m_core.fromJson(object, &value);
        return value;
    }

    [[nodiscard]] T fromStoredJson(const json::object& object) const
    {
        T value{};
        m_core.fromStoredJson(object, &value);
        return value;
    }

    [[nodiscard]] json::object toJson(const T& value) const { return m_core.toJson(&value); }

    void write(BinaryWriter& writer, const T& value) const { m_core.write(writer, &value); }

    // Starts from the absent form.
    [[nodiscard]] T read(BinaryReader& reader) const
    {
        T value = m_absent;
        m_core.read(reader, &value);
        return value;
    }

private:
    FieldTableCore m_core;
    T m_absent;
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
