/*
 * Gives each of two managers one shared instance, built on first access and held in a
 * function-local static slot. Accessor and reset work on the same slot.
 */
#include "settings_local_manager.h"
#include "string_cache_manager.h"

#include <memory>

namespace mirvex {

namespace {

std::unique_ptr<SettingsLocalManager>& settingsSlot()
{
    static std::unique_ptr<SettingsLocalManager> slot;
    return slot;
}

std::unique_ptr<StringCacheManager>& stringCacheSlot()
{
    static std::unique_ptr<StringCacheManager> slot;
    return slot;
}

} // namespace

SettingsLocalManager& SettingsLocalManager::instance()
{
    if (!settingsSlot())
        settingsSlot() = std::make_unique<SettingsLocalManager>();
    return *settingsSlot();
}

void SettingsLocalManager::resetInstance()
{
    // Destroys the manager, so references taken from instance() dangle; the next access builds a
    // new one.
    settingsSlot().reset();
}

StringCacheManager& StringCacheManager::instance()
{
    if (!stringCacheSlot())
        stringCacheSlot() = std::make_unique<StringCacheManager>();
    return *stringCacheSlot();
}

void StringCacheManager::resetInstance()
{
    stringCacheSlot().reset();
}

} // namespace mirvex
