/*
 * Turns the MIRVEX_VERSION build macro into the version text that QML shows. fetchVersionNumber()
 * has to run once before versionText holds anything; it cuts the build suffix, adds the "v" and
 * signals a change.
 */
#include "product/init/app_version.h"

#include <QQmlEngine>

#include <stdexcept>

#ifndef MIRVEX_VERSION
#define MIRVEX_VERSION ""
#endif

namespace mirvex {

AppVersion* AppVersion::instance()
{
    static AppVersion* version = new AppVersion(); // lives until the process ends
    return version;
}

AppVersion* AppVersion::create(QQmlEngine*, QJSEngine*)
{
    // Without C++ ownership the QML engine could delete the shared object that instance() keeps
    // handing out.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString AppVersion::buildVersion()
{
    // A build suffix ("1.0.0+12") is not part of the shown version.
    return QString::fromLatin1(MIRVEX_VERSION).section(QLatin1Char('+'), 0, 0);
}

QString AppVersion::shownVersion(const QString& productVersion)
{
    return QStringLiteral("v") + productVersion.section(QLatin1Char('+'), 0, 0);
}

// Throws before touching the kept text, and a repeated call with the same version emits nothing.
void AppVersion::fetchVersionNumber()
{
    const QString version = buildVersion();
    if (version.isEmpty())
        throw std::runtime_error("The program's version information cannot be read");
    const QString text = shownVersion(version);
    if (text == m_versionText)
        return;
    m_versionText = text;
    Q_EMIT versionTextChanged();
}

} // namespace mirvex
