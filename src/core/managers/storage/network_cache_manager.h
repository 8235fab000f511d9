#pragma once

#include "local_manager.h"

namespace mirvex {

[[nodiscard]] inline QString networkCacheBoxName(const QString& typeName)
{
    return QStringLiteral("network-cache") + typeName;
}

// A cache of one response model type: the box "network-cache" followed by the model type's name.
template <class V> class NetworkCacheManager : public ILocalManager<QString, V>
{
public:
    explicit NetworkCacheManager(QString typeName, BoxStore& store = BoxStore::instance())
        : ILocalManager<QString, V>(store), m_typeName(std::move(typeName))
    {}
    [[nodiscard]] QString boxName() const override { return networkCacheBoxName(m_typeName); }

private:
    QString m_typeName;
};

} // namespace mirvex
