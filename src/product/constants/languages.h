#pragma once

#include "core/managers/localisation/languages.h"
#include "core/managers/storage/type_adapter.h"

namespace mirvex {

template <> struct StoreTypeOf<Languages>
{
    static constexpr int id = 14;
};

// The store adapter of a language: one byte, its position; an unknown byte reads as ar.
class LanguagesAdapter : public TypeAdapter<Languages>
{
public:
    [[nodiscard]] int typeId() const override { return StoreTypeOf<Languages>::id; }
    void write(BinaryWriter& writer, const Languages& value) const override
    {
        writer.writeByte(LanguagesHelpers::toByte(value));
    }
    [[nodiscard]] Languages read(BinaryReader& reader) const override
    {
        return LanguagesHelpers::fromByte(reader.readByte());
    }
    bool operator==(const LanguagesAdapter&) const { return true; }
};

} // namespace mirvex
