/*
 * Holds one shared adapter per type id, in a map for lookup and a list for the order of
 * registration. Both change together, and the first adapter for an id stays until reset.
 */
#include "type_adapter.h"

namespace mirvex {

TypeAdapterRegistry& TypeAdapterRegistry::instance()
{
    static TypeAdapterRegistry registry;
    return registry;
}

bool TypeAdapterRegistry::registerAdapter(std::shared_ptr<ITypeAdapter> adapter)
{
    if (!adapter || isRegistered(adapter->typeId()))
        return false;
    // Read before the move, which leaves the pointer empty.
    const int id = adapter->typeId();
    m_adapters.emplace(id, std::move(adapter));
    m_order.append(id);
    return true;
}

std::shared_ptr<ITypeAdapter> TypeAdapterRegistry::adapter(int typeId) const
{
    const auto it = m_adapters.find(typeId);
    return it == m_adapters.end() ? nullptr : it->second;
}

void TypeAdapterRegistry::reset()
{
    m_adapters.clear();
    m_order.clear();
}

} // namespace mirvex
