#include "product/theme/kit/language_changes.h"

#include "core/managers/localisation/languages.h"

namespace mirvex {

LanguageChanges LanguageChanges::fromJson(const json::object& object)
{
    LanguageChanges out;
    const auto language = BaseModel::getNullable<QString>(BaseModel::field(object, "language"));
    out.language = LanguagesHelpers::name(LanguagesHelpers::fromName(language).value_or(Languages::ar));
    const json::value& changes = BaseModel::field(object, "changes");
    out.changes = changes.is_object() ? changes.get_object() : object;
    return out;
}

json::object LanguageChanges::toJson() const
{
    json::object out;
    out["language"] = BaseModel::primitiveToJson(std::optional<QString>(language));
    out["changes"] = changes;
    return out;
}

WriteLocalAsset WriteLocalAsset::fromJson(const json::object& object)
{
    return WriteLocalAsset{BaseModel::getByType<QString>(BaseModel::field(object, "path")),
                           BaseModel::getByType<QString>(BaseModel::field(object, "content")),
                           BaseModel::getByType<QString>(BaseModel::field(object, "name"))};
}

json::object WriteLocalAsset::toJson() const
{
    json::object out;
    out["path"] = BaseModel::primitiveToJson(path);
    out["content"] = BaseModel::primitiveToJson(content);
    out["name"] = BaseModel::primitiveToJson(name);
    return out;
}

} // namespace mirvex
