/*
 * Connects the settings interface to SettingsLocalManager and the chart colours' cache callbacks
 * to StringCacheManager. Reads return at once. A settings write is a task that the caller can
 * await, while a cache write is started and let go.
 */
#include "core/extensions/settings_box_provider_settings.h"

#include "core/managers/storage/settings_local_manager.h"
#include "core/managers/storage/string_cache_manager.h"

namespace mirvex {

namespace {

// The write is started and not waited for; a failure is not seen by the caller.
QCoro::Task<void> putInCache(QString key, QString value)
{
    // The put callback drops this task, so nobody could receive the exception. Key and value are
    // taken by value because the coroutine may outlive the callback's reference arguments.
    try {
        co_await StringCacheManager::instance().addOrUpdate(std::move(key), std::move(value));
    } catch (const std::exception&) {
    }
}

} // namespace

std::shared_ptr<IProviderSettings> SettingsBoxProviderSettings::shared()
{
    static const auto settings = std::make_shared<SettingsBoxProviderSettings>();
    return settings;
}

std::optional<QString> SettingsBoxProviderSettings::get(SettingsStorageKeys key) const
{
    return SettingsLocalManager::instance().get(key);
}

QCoro::Task<void> SettingsBoxProviderSettings::put(SettingsStorageKeys key, QString value)
{
    co_await SettingsLocalManager::instance().addOrUpdate(key, std::move(value));
}

StringCacheAccess stringCacheBoxAccess()
{
    // The callbacks capture nothing and look the manager up on each call, so the struct can be
    // copied and kept.
    return StringCacheAccess{[] { return QStringList(StringCacheManager::instance().allValues()); },
                             [](const QString& key) { return StringCacheManager::instance().get(key); },
                             [](const QString& key, const QString& value) { putInCache(key, value); }};
}

} // namespace mirvex
