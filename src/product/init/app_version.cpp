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
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString AppVersion::buildVersion()
{
    QString version = QString::fromLatin1(MIRVEX_VERSION);
    // A build suffix ("1.0.0+12") is not part of the shown version.
    const qsizetype plus = version.indexOf(QLatin1Char('+'));
    if (plus >= 0)
        version.truncate(plus);
    return version;
}

void AppVersion::fetchVersionNumber()
{
    const QString version = buildVersion();
    if (version.isEmpty())
        throw std::runtime_error("The program's version information cannot be read");
    const QString text = QStringLiteral("v") + version;
    if (text == m_versionText)
        return;
    m_versionText = text;
    Q_EMIT versionTextChanged();
}

} // namespace mirvex
