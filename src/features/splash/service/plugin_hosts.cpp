#include "features/splash/service/plugin_hosts.h"

#include "core/managers/env/env.h"
#include "features/home/constants/home_constants.h"

namespace mirvex {

QString PluginHosts::keyForEdition()
{
    if (!Env::instance().isLoaded())
        return QString::fromLatin1(parluneKey);
    if (HomeConstants::isLumenfold())
        return QString::fromLatin1(lumenfoldKey);
    if (HomeConstants::isOrun())
        return QString::fromLatin1(orunKey);
    if (HomeConstants::isMirvex())
        return QString::fromLatin1(mirvexKey);
    return QString::fromLatin1(parluneKey);
}

QString PluginHosts::defaultFor(const QString& key)
{
    if (key == QLatin1String(mirvexKey))
        return QStringLiteral("https://plugins.mirvex.example");
    if (key == QLatin1String(orunKey))
        return QStringLiteral("https://plugins.orun.example");
    if (key == QLatin1String(lumenfoldKey))
        return QStringLiteral("https://plugins.lumenfold.example");
    return QStringLiteral("https://plugins.parlune.example");
}

QString PluginHosts::baseUrl()
{
    const QString key = keyForEdition();
    QString value = Env::instance().isLoaded() ? Env::instance().get(key) : QString();
    if (value.trimmed().isEmpty())
        value = defaultFor(key);
    value = value.trimmed();
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace mirvex
