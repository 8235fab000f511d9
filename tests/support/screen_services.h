#pragma once

#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "features/splash/splash_service_setup.h"
#include "screen_grabber.h"
#include "sim_exchange.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/images/tls_network_factory.h"
#include "features/home/service/home_service.h"
#include "features/summary/service/summary_service.h"
#include "product/constants/icon_keys.h"

#include <QQuickItem>

#include <memory>

namespace mirvex::test {

// What a screen test against the simulated exchange starts from. First the exchange's environment and the local
// files and caches; the caller then opens the string cache.
inline void prepareScreenStores(SimExchange& sim, const QString& storeDir)
{
    Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + sim.prodBase() + QLatin1Char('\n'));
    sim.reset();
    LocalFileManager::instance().setAppDirectory(storeDir);
    LanguageFileManager::instance().setPath(storeDir);
    BoxStore::instance().closeAll();
    BoxStore::instance().init(storeDir);
}

// Then a fresh registry with the real HTTP layer, navigation, connectivity, the session end and the home and
// summary services; returns the HTTP layer for the feature's own services.
inline std::shared_ptr<NetworkManager> registerScreenServices()
{
    AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
    IconKeys::setIcons({});
    auto log = std::make_shared<FakeLog>();
    auto connectivity = std::make_shared<FakeConnectivity>();
    std::shared_ptr<NetworkManager> network = registerSplashService(log, connectivity);
    auto navigation = std::make_shared<FakeNavigation>();
    navigation->stack = QStringList{QStringLiteral("/")};
    DI::locator().registerInstance<INavigationManager>(navigation);
    DI::locator().registerInstance<INetworkManager>(network);
    DI::locator().registerInstance<IConnectivityManager>(connectivity);
    DI::locator().registerInstance<ISessionEndHandler>(std::make_shared<FakeSession>());
    DI::locator().registerInstance<IHomeService>(std::make_shared<HomeService>(network));
    DI::locator().registerInstance<ISummaryService>(std::make_shared<SummaryService>(network));
    return network;
}

// A screen at the window's size, its pictures fetched over the exchange's TLS.
inline QQuickItem* loadScreen(ScreenGrabber& grabber, const QUrl& url, QSize size)
{
    Responsive::instance()->setWindowSize(QSizeF(size));
    TlsNetworkAccessManagerFactory::install(grabber.engine());
    QQuickItem* root = grabber.loadUrl(url, size);
    if (root) {
        root->setWidth(size.width());
        root->setHeight(size.height());
    }
    return root;
}

// A page on the theme's page colour, as the home shell shows it: the item of the loader named "page".
inline QQuickItem* loadOnPageBackground(ScreenGrabber& grabber, const QUrl& url, QSize size)
{
    const QByteArray qml = "import QtQuick\nimport Mirvex.Core\nimport Mirvex.Widgets\n"
                           "Rectangle { color: KitColors.or(Theme.baseBackgroundColor, \"#101010\");\n"
                           "  Loader { objectName: \"page\"; anchors.fill: parent; source: \"" +
                           url.toString().toUtf8() + "\" } }\n";
    Responsive::instance()->setWindowSize(QSizeF(size));
    TlsNetworkAccessManagerFactory::install(grabber.engine());
    QQuickItem* root = grabber.loadInline(qml, size);
    if (root) {
        root->setWidth(size.width());
        root->setHeight(size.height());
    }
    return root;
}

// The stores and the registry closed again.
inline void closeScreenServices()
{
    AuthLocalManager::resetInstance();
    StringCacheManager::resetInstance();
    BoxStore::instance().closeAll();
    DI::locator().reset();
}

} // namespace mirvex::test
