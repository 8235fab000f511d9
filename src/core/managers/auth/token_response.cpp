#include "token_response.h"

#include <map>

namespace mirvex {

TokenResponse TokenResponse::fromJson(const json::object& object)
{
    TokenResponse t;
    t.token = BaseModel::getByType<QString>(BaseModel::field(object, "token"));
    t.refreshToken = BaseModel::getByType<QString>(BaseModel::field(object, "refresh_token"));
    t.accessExpires = BaseModel::getByType<QDateTime>(BaseModel::field(object, "access_expires"));
    t.refreshExpires = BaseModel::getByType<QDateTime>(BaseModel::field(object, "refresh_expires"));
    return t;
}

json::object TokenResponse::toJson() const
{
    json::object o;
    if (token)
        o["token"] = BaseModel::primitiveToJson(token);
    o["refresh_token"] = BaseModel::primitiveToJson(refreshToken);
    o["access_expires"] = BaseModel::primitiveToJson(accessExpires);
    o["refresh_expires"] = BaseModel::primitiveToJson(refreshExpires);
    return o;
}

TokenResponse TokenResponse::copyWith(std::optional<QDateTime> access, std::optional<QDateTime> refresh) const
{
    TokenResponse t = *this;
    t.accessExpires = std::move(access);
    t.refreshExpires = std::move(refresh);
    return t;
}

void TokenResponseAdapter::write(BinaryWriter& writer, const TokenResponse& value) const
{
    writer.writeByte(4);
    writer.writeByte(0);
    writer.writeNullableText(value.token);
    writer.writeByte(1);
    writer.writeNullableText(value.refreshToken);
    writer.writeByte(2);
    writer.writeNullableDateTime(value.accessExpires);
    writer.writeByte(3);
    writer.writeNullableDateTime(value.refreshExpires);
}

TokenResponse TokenResponseAdapter::read(BinaryReader& reader) const
{
    const int count = reader.readByte();
    std::map<int, StoreValue> fields;
    for (int i = 0; i < count; ++i) {
        const int index = reader.readByte();
        fields[index] = reader.readValue();
    }
    auto text = [&](int index) -> std::optional<QString> {
        const auto it = fields.find(index);
        return it == fields.end() ? std::nullopt : storeValueAsText(it->second);
    };
    auto date = [&](int index) -> std::optional<QDateTime> {
        const auto it = fields.find(index);
        return it == fields.end() ? std::nullopt : storeValueAsDateTime(it->second);
    };
    return TokenResponse{text(0), text(1), date(2), date(3)};
}

} // namespace mirvex
