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

QString PluginHosts::baseUrl()
{
    const QString key = keyForEdition();
    // The start refuses a file without it; there is no made-up host to fall back to.
    QString value = Env::instance().isLoaded() ? Env::instance().get(key).trimmed() : QString();
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return value;
}

} // namespace mirvex
