#pragma once

#include "core/providers/provider_list.h"

#include <QObject>

#include <tuple>

namespace mirvex {

// Declares an entry fed from earlier entries (its sources, declared before it): `create` builds the object from
// the sources, then `update` runs with the sources and the object, right away and again each time a source
// notifies (`changed`). Updates change the object in place and compare before they store.
template <class T, class... Sources, class Create, class Update>
void declareProxy(ProviderList& list, Create create, Update update)
{
    static_assert(sizeof...(Sources) > 0, "a proxy has at least one source");
    Q_ASSERT_X((list.template isDeclared<Sources>() && ...), "declareProxy", "a proxy's sources are declared first");
    list.template declare<T>([&list, create = std::move(create), update = std::move(update)]() -> T* {
        const std::tuple<Sources*...> sources{list.template get<Sources>()...};
        if (((std::get<Sources*>(sources) == nullptr) || ...))
            return nullptr;
        T* object = create(*std::get<Sources*>(sources)...);
        const auto run = [object, sources, update] { update(*std::get<Sources*>(sources)..., *object); };
        run();
        // The object is the connections' context: they end with it, or with a source released before it.
        (QObject::connect(std::get<Sources*>(sources), &Sources::changed, object, run), ...);
        return object;
    });
}

} // namespace mirvex
