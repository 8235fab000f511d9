#include "core/providers/provider_list.h"

#include "core/base/base_view_model.h"

#include <QQmlEngine>

namespace mirvex {

ProviderList& ProviderList::instance()
{
    static ProviderList list;
    return list;
}

QObject* ProviderList::getObject(std::type_index key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    Entry& e = it->second;
    if (!e.object && e.create) {
        e.object = e.create();
        if (e.started)
            e.started(e.object);
    }
    return e.object;
}

QObject* ProviderList::get(const QString& className)
{
    const auto it = m_names.find(className);
    return it == m_names.end() ? nullptr : getObject(it->second);
}

QString ProviderList::shortClassName(const char* className)
{
    const QString name = QString::fromLatin1(className);
    const qsizetype cut = name.lastIndexOf(QLatin1String("::"));
    return cut < 0 ? name : name.mid(cut + 2);
}

void ProviderList::startIfViewModel(QObject* object)
{
    if (auto* vm = qobject_cast<BaseViewModel*>(object))
        vm->start();
}

void ProviderList::rebuild()
{
    // Release in reverse order of declaration: proxies go before their sources.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        Entry& e = m_entries[*it];
        if (e.external || !e.object)
            continue;
        // A view model cancels its pending operation when it is destroyed.
        e.object->deleteLater();
        e.object = nullptr;
    }
    ++m_generation;
    // An engine keeps the singleton it was first given; without this its screens would read the released objects.
    std::vector<QPointer<QQmlEngine>> engines;
    engines.swap(m_engines);
    for (const QPointer<QQmlEngine>& engine : engines) {
        if (engine)
            clearEngineSingletons(engine);
    }
}

void ProviderList::clearEngineSingletons(QQmlEngine* engine)
{
    // Clearing deletes every singleton the engine owns, its `Qt` object too, which it hands out from its global
    // object and cannot make again: QML would find `Qt` unavailable. Keep it for the clearing, then give it back.
    QObject* qt = engine->globalObject().property(QStringLiteral("Qt")).toQObject();
    if (qt)
        QJSEngine::setObjectOwnership(qt, QJSEngine::CppOwnership);
    engine->clearSingletons();
    if (qt)
        QJSEngine::setObjectOwnership(qt, QJSEngine::JavaScriptOwnership);
}

void ProviderList::noteEngine(QQmlEngine* engine)
{
    if (!engine)
        return;
    for (const QPointer<QQmlEngine>& known : m_engines) {
        if (known == engine)
            return;
    }
    m_engines.emplace_back(engine);
}

void ProviderList::clear()
{
    rebuild();
    m_entries.clear();
    m_order.clear();
    m_names.clear();
}

} // namespace mirvex
