#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

namespace mirvex {

// Gives the QML engine's network access (fetched pictures) the app's TLS settings, so a picture from a host
// whose certificate chains to MIRVEX_EXTRA_CA_FILE loads and every other untrusted certificate fails.
class TlsNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override;

    // Installs one factory on the engine; call before the engine loads anything from the network.
    static void install(QQmlEngine* engine);
};

} // namespace mirvex
