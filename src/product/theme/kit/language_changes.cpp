/*
 * Reads and writes one language's texts through a two-entry field table, and a record of path,
 * content and name through direct JSON calls. Both table entries read from the whole object,
 * because the texts may lie beside the language instead of under a key of their own.
 */
#include "product/theme/kit/language_changes.h"

#include "core/managers/localisation/languages.h"

namespace mirvex {

namespace {

// Goes from name to enum and back, so the member holds the helper's own spelling; an unset or
// unknown language becomes ar.
QString languageFrom(const json::object& object)
{
    const auto language = BaseModel::getNullable<QString>(BaseModel::field(object, "language"));
    return LanguagesHelpers::name(LanguagesHelpers::fromName(language).value_or(Languages::ar));
}

// A kit may send the texts bare, without the "changes" wrapper.
json::object changesFrom(const json::object& object)
{
    const json::value& changes = BaseModel::field(object, "changes");
    // In the bare form the whole object is kept, so a "language" member stays among the texts.
    return changes.is_object() ? changes.get_object() : object;
}

} // namespace

const records::FieldTable<LanguageChanges>& LanguageChanges::fields()
{
    static const records::FieldTable<LanguageChanges> table(
        {
            records::field(0, "language", &LanguageChanges::language).fromObject(&languageFrom),
            records::field(1, "changes", &LanguageChanges::changes).fromObject(&changesFrom).required(),
        },
        {.absent = {}, .omitNulls = false, .skipUnknown = true});
    return table;
}

LanguageChanges LanguageChanges::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object LanguageChanges::toJson() const
{
    return fields().toJson(*this);
}

WriteLocalAsset WriteLocalAsset::fromJson(const json::object& object)
{
    // Values are matched to members by position, so this order must follow the struct.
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
