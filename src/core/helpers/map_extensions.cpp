/*
 * Looks up single keys and flattens nested JSON objects: one recursive walk builds the joined keys
 * and hands each pair to a callback, so the hash and object outputs share the same key rules.
 */
#include "core/helpers/map_extensions.h"

namespace mirvex {

std::optional<json::value> safeGet(const json::object* map, std::string_view key)
{
    if (!map)
        return std::nullopt;
    const auto it = map->find(key);
    if (it == map->end())
        return std::nullopt;
    return it->value();
}

template <class Put> void MapConverter::flatten(const json::object& map, const QString& prefix, const Put& put)
{
    for (const auto& kv : map) {
        QString k = QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size()));
        k = k.replace(QLatin1Char('.'), QLatin1Char('_')).toLower();
        // With prefix "x", the key "A.B-c" is "a_b-c" here, then "x_a_b-c", and finally "x_a_b_c".
        if (!prefix.isEmpty())
            k = prefix + QLatin1Char('_') + k;
        // One left-to-right pass ("___" becomes "__"), and "-" only after it.
        k = k.toLower().replace(QStringLiteral("__"), QStringLiteral("_")).replace(QLatin1Char('-'), QLatin1Char('_'));

        const json::value& v = kv.value();
        // The joined key becomes the prefix one level down; an empty object adds no entry.
        if (v.is_object())
            flatten(v.get_object(), k, put);
        else if (v.is_array())
            put(k, BaseModel::jsonText(v));
        else
            put(k, BaseModel::textForm(v));
    }
}

QHash<QString, QString> MapConverter::stringValued(const json::object& map, const QString& prefix)
{
    QHash<QString, QString> out;
    // Keys that flatten alike, such as "a.b" and "b" nested in "a", collide, and the later one
    // wins.
    flatten(map, prefix, [&out](const QString& k, const QString& v) { out.insert(k, v); });
    return out;
}

json::object MapConverter::stringValuedObject(const json::object& map, const QString& prefix)
{
    json::object out;
    flatten(map, prefix, [&out](const QString& k, const QString& v) {
        // The views below point into these buffers, so both must outlive the assignment.
        const QByteArray key = k.toUtf8();
        const QByteArray text = v.toUtf8();
        out[std::string_view(key.constData(), static_cast<size_t>(key.size()))] =
            std::string_view(text.constData(), static_cast<size_t>(text.size()));
    });
    return out;
}

} // namespace mirvex
