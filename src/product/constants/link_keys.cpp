/*
 * Resolves the app's support and legal links from three sources in turn: the current kit's links,
 * the link map set by setLinks(), and the environment. The public getters call link() with a key
 * for each source. setLinks() replaces the shared map before it emits linksChanged, so listeners
 * read the new links.
 */
#include "product/constants/link_keys.h"

#include "core/constants/network_constants.h"
#include "core/managers/env/env.h"
#include "core/providers/theme_provider.h"

#include <QQmlEngine>

#include <functional>

namespace mirvex {

namespace {

// An empty optional means missing or not a string; an empty text is still a value, and the callers
// treat it differently.
std::optional<QString> linkTextOf(const json::object& map, std::string_view key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->value().is_string())
        return std::nullopt;
    const auto& s = it->value().get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// An environment value; "" when the key is missing or no environment file is loaded yet.
QString environmentValue(const std::function<QString()>& read)
{
    try {
        return read();
    } catch (const EnvNotInitializedError&) {
        return {};
    }
}

QString link(std::string_view kitKey, const QString& mapKey, const std::function<QString()>& environment)
{
    if (const auto kit = ThemeProvider::kits()) {
        // Taken whenever the kit has a text there, even an empty one.
        if (auto value = linkTextOf(kit->links, kitKey))
            return *value;
    }
    // Here an empty map text does fall through to the environment, whose value is read beforehand,
    // even when the map has the link.
    return LinkKeys::keyHelper(mapKey, environmentValue(environment));
}

} // namespace

LinkKeys* LinkKeys::instance()
{
    static LinkKeys* keys = new LinkKeys(); // lives until the process ends
    return keys;
}

LinkKeys* LinkKeys::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

json::object& LinkKeys::links()
{
    static json::object map;
    return map;
}

void LinkKeys::setLinks(const json::object& map)
{
    links() = map;
    Q_EMIT instance()->linksChanged();
}

QString LinkKeys::keyHelper(const QString& key, const QString& defaultValue)
{
    const auto value = linkTextOf(links(), key.toStdString());
    return value && !value->isEmpty() ? *value : defaultValue;
}

QString LinkKeys::contactUs()
{
    // The kit and the map use different keys for this link: "helpdesk" and "contact".
    return link("helpdesk", QStringLiteral("contact"), &NetworkConstants::contactUs);
}

QString LinkKeys::privacyPolicy()
{
    return link("privacy", QStringLiteral("privacy"), &NetworkConstants::privacyPolicy);
}

QString LinkKeys::termsAndConditions()
{
    return link("terms", QStringLiteral("terms"), &NetworkConstants::termsAndConditions);
}

} // namespace mirvex
