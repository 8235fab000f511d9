#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QString>

namespace mirvex {

// The kit's texts of one language: the language's code and its texts (translation key -> text, nesting allowed).
struct LanguageChanges
{
    QString language;
    json::object changes;

    static const records::FieldTable<LanguageChanges>& fields();
    // language: the "language" text matched to a language code without case, "ar" when it names none;
    // changes: the "changes" object when there is one, else the whole object.
    static LanguageChanges fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const LanguageChanges&) const = default;
};

// One language file for the background writer: the folder, the file's JSON text and the language code.
struct WriteLocalAsset
{
    std::optional<QString> path;
    std::optional<QString> content;
    std::optional<QString> name;

    static WriteLocalAsset fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const WriteLocalAsset&) const = default;
};

} // namespace mirvex
