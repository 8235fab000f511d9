/*
 * Converts between typed values and records made of a type id and bytes. The general template
 * looks up the adapter for the id in the registry, so adapters must be registered before a model
 * is encoded or decoded. Encoding without one throws, while decoding gives no value.
 */
#pragma once

#include "box.h"
#include "type_adapter.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace mirvex {

// Turns a box value into a stored record and back: texts as they are, models through their registered adapter.
template <class V> struct StoreCodec
{
    static StoredRecord encode(const V& value)
    {
        const int id = StoreTypeOf<V>::id;
        // The cast gives null both when the id has no adapter and when its adapter handles another
        // C++ type.
        auto adapter = std::dynamic_pointer_cast<TypeAdapter<V>>(TypeAdapterRegistry::instance().adapter(id));
        if (!adapter)
            throw StoreWriteError("No adapter is registered for type id " + std::to_string(id));
        BinaryWriter writer;
        adapter->write(writer, value);
        return StoredRecord{id, writer.bytes()};
    }
    static std::optional<V> decode(const StoredRecord& record)
    {
        auto adapter =
            std::dynamic_pointer_cast<TypeAdapter<V>>(TypeAdapterRegistry::instance().adapter(record.typeId));
        if (!adapter)
            return std::nullopt;
        BinaryReader reader(record.bytes);
        // Only malformed data becomes "no value"; other exceptions pass through to the caller.
        try {
            return adapter->read(reader);
        } catch (const StoreFormatError&) {
            return std::nullopt;
        }
    }
};

template <> struct StoreCodec<QString>
{
    static StoredRecord encode(const QString& value) { return StoredRecord{Box::textTypeId, value.toUtf8()}; }
    static std::optional<QString> decode(const StoredRecord& record)
    {
        // A record of another type is refused, not read as UTF-8.
        if (record.typeId != Box::textTypeId)
            return std::nullopt;
        return QString::fromUtf8(record.bytes);
    }
};

} // namespace mirvex
