/*
 * Gives PIN tests a clean set of the program's singletons: storage boxes in the test's own folder,
 * a registry with a fake navigator and the PIN check, declared view models and a clock the test
 * moves. A derived class calls setUpPin() before touching any of them and tearDownPin()
 * afterwards, since all of this state is process-wide and would leak into the next test. PINs go
 * in through storePin() and values are read back with stored().
 */
#pragma once

#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "core/widgets/widget_fixture.h"

#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/dialog_view_model.h"
#include "features/auth/model/pin_verifier.h"
#include "features/auth/view_model/local_pin_view_model.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "test_base.h"

#include <QTest>

namespace mirvex::test {

// Open settings and authentication boxes, the PIN check in the registry, a fake navigator and a fixed clock.
class PinFixture : public TestBase
{
    Q_OBJECT
protected:
    // Order matters: old boxes are closed before the store is pointed at the new folder, both
    // managers are recreated, and their storage is opened at the end on top of that.
    void setUpPin()
    {
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        SettingsLocalManager::resetInstance();
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        DI::locator().reset();
        // Lets a test register its own object over one registered here.
        DI::locator().allowReassignment(true);
        navigation = std::make_shared<FakeNavigation>();
        DI::locator().registerInstance<INavigationManager>(navigation);
        DI::locator().registerInstance<ILocalPinCheck>(std::make_shared<LocalPinCheck>());
        ProviderList::instance().clear();
        ProviderList::instance().declare<HomeViewModel>(
            [] { return new HomeViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        ProviderList::instance().declare<LoginViewModel>(
            [] { return new LoginViewModel(std::make_shared<AccountStore>(), std::make_shared<CatalogueStore>()); });
        ProviderList::instance().declare<LocalPinViewModel>([] { return new LocalPinViewModel(nullptr); });
        ProviderList::instance().declare<DialogViewModel>([] { return new DialogViewModel(nullptr); });
        // The function reads the member at each call, so a test moves time by assigning to now. It
        // captures this, which is why tearDownPin() has to remove it before the object goes.
        Clock::setNow([this] { return now; });
        MIRVEX_AWAIT(opened, SettingsLocalManager::instance().initStorage());
        MIRVEX_AWAIT(authOpened, AuthLocalManager::instance().initStorage());
    }
    void tearDownPin()
    {
        ProviderList::instance().clear();
        // Runs deletions queued with deleteLater() right away, while the managers and boxes those
        // view models may use are still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettingsLocalManager::resetInstance();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        Clock::setNow({});
    }

    // What is stored is the verifier made from the PIN, not the PIN itself, so stored() for this
    // key doesn't return the text passed in. The settings and authentication storage must be open
    // already.
    void storePin(const QString& pin)
    {
        MIRVEX_AWAIT(stored, AuthLocalManager::instance().setLocalAuthValue(SettingsStorageKeys::localPin,
                                                                            PinVerifier::make(pin)));
    }
    // The lock's own values come from the protected box, the others from the settings box.
    [[nodiscard]] static QString stored(SettingsStorageKeys key)
    {
        if (key == SettingsStorageKeys::localAuth || key == SettingsStorageKeys::localPin)
            return AuthLocalManager::instance().localAuthValue(key).value_or(QString());
        return SettingsLocalManager::instance().get(key).value_or(QString());
    }
    static LocalPinViewModel* vm() { return ProviderList::instance().get<LocalPinViewModel>(); }

    std::shared_ptr<FakeNavigation> navigation;
    // The 400 ms are part of the start time, so code that drops fractions of a second gives a
    // visibly different value.
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 400), Qt::UTC);
};

} // namespace mirvex::test
