#pragma once

#include "local_manager.h"

namespace mirvex {

// Chart colours per coin key, and "others" ("string_cache" box).
class StringCacheManager : public ILocalManager<QString, QString>
{
public:
    using ILocalManager::ILocalManager;
    static StringCacheManager& instance();
    static void resetInstance();
    [[nodiscard]] QString boxName() const override { return QStringLiteral("string_cache"); }
};

} // namespace mirvex
