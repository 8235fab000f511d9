/*
 * Passes QML's lookups and the app's rebuilds to the process-wide provider list.
 */
#include "core/providers/providers.h"

#include "core/providers/provider_list.h"

#include <QQmlEngine>

namespace mirvex {

Providers* Providers::instance()
{
    static Providers* providers = new Providers(); // lives until the process ends
    return providers;
}

Providers* Providers::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QObject* Providers::get(const QString& className) const
{
    QObject* object = ProviderList::instance().get(className);
    // QML may garbage-collect a parentless object returned from an invokable, so ownership is
    // pinned to C++.
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

int Providers::generation() const
{
    return ProviderList::instance().generation();
}

void Providers::rebuild()
{
    ProviderList::instance().rebuild();
    // Emitted after the rebuild, so bindings read the raised generation.
    Q_EMIT generationChanged();
}

} // namespace mirvex
