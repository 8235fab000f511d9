#pragma once

#include "local_manager.h"

namespace mirvex {

// The user's local settings ("settings" box); every value is text.
class SettingsLocalManager : public ILocalManager<SettingsStorageKeys, QString>
{
public:
    using ILocalManager::ILocalManager;
    static SettingsLocalManager& instance();
    // Tests: the next instance() starts uninitialised.
    static void resetInstance();
    [[nodiscard]] QString boxName() const override { return QStringLiteral("settings"); }

protected:
    // Opened at start, before the first frame: the file work runs beside the window's loading.
    QCoro::Task<std::shared_ptr<Box>> openBox() override { return store().openBoxInBackground(boxName()); }
};

} // namespace mirvex
