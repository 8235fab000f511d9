#include "store_values.h"

namespace mirvex {

void writeTag(BinaryWriter& writer, StoreValueTag tag)
{
    writer.writeByte(static_cast<std::uint8_t>(tag));
}

void writeBool(BinaryWriter& writer, const std::optional<bool>& value)
{
    if (!value) {
        writeTag(writer, StoreValueTag::null);
        return;
    }
    writeTag(writer, StoreValueTag::boolean);
    writer.writeByte(*value ? 1 : 0);
}

void writeJson(BinaryWriter& writer, const boost::json::value& value)
{
    if (value.is_null())
        writeTag(writer, StoreValueTag::null);
    else
        writer.writeNullableText(QString::fromStdString(boost::json::serialize(value)));
}

boost::json::value readJson(BinaryReader& reader)
{
    const auto text = storeValueAsText(reader.readValue());
    if (!text)
        return nullptr;
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(text->toStdString(), ec);
    if (ec)
        throw StoreFormatError("A stored JSON value does not parse.");
    return v;
}

std::optional<bool> storeValueAsBool(const StoreValue& value)
{
    if (value.tag == StoreValueTag::boolean)
        return value.boolean;
    return std::nullopt;
}

} // namespace mirvex
