#pragma once

#include "type_adapter.h"

#include <boost/json.hpp>

namespace mirvex {

// Stores a model as its JSON object text under a given id, for models that bring no adapter of their own.
class JsonObjectAdapter : public TypeAdapter<boost::json::object>
{
public:
    explicit JsonObjectAdapter(int typeId) : m_typeId(typeId) {}
    [[nodiscard]] int typeId() const override { return m_typeId; }

    void write(BinaryWriter& writer, const boost::json::object& value) const override
    {
        writer.writeNullableText(QString::fromStdString(boost::json::serialize(value)));
    }
    [[nodiscard]] boost::json::object read(BinaryReader& reader) const override
    {
        const std::optional<QString> text = storeValueAsText(reader.readValue());
        if (!text)
            return {};
        boost::system::error_code ec;
        boost::json::value v = boost::json::parse(text->toStdString(), ec);
        return (!ec && v.is_object()) ? v.as_object() : boost::json::object{};
    }

private:
    int m_typeId;
};

} // namespace mirvex
