#pragma once

#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

class QQmlEngine;

namespace mirvex {

// The app-wide scope of view models and providers. Entries are declared once per process, in order; each object
// is created at its first lookup and lives until the scope is rebuilt (a restart of the app), when every object is
// released and the next lookup creates a fresh one.
class ProviderList
{
public:
    static ProviderList& instance();

    // Declares an entry. Declaring a type again replaces its create action (kept in its first position).
    template <class T> void declare(std::function<T*()> create)
    {
        const std::type_index key(typeid(T));
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            m_order.push_back(key);
            it = m_entries.emplace(key, Entry{}).first;
        }
        it->second.create = [c = std::move(create)]() -> QObject* { return c(); };
        it->second.started = [](QObject* o) { startIfViewModel(o); };
        m_names.insert_or_assign(shortClassName(T::staticMetaObject.className()), key);
    }

    // Declares an entry whose object is owned elsewhere and survives rebuilds (the navigation manager).
    template <class T> void declareShared(T* object)
    {
        const std::type_index key(typeid(T));
        if (!m_entries.count(key))
            m_order.push_back(key);
        Entry e;
        e.object = object;
        e.external = true;
        m_entries[key] = std::move(e);
        m_names.insert_or_assign(shortClassName(T::staticMetaObject.className()), key);
    }

    template <class T> [[nodiscard]] bool isDeclared() const { return m_entries.count(std::type_index(typeid(T))) > 0; }

    // The entry's object, created now when it does not exist yet; nullptr when no entry declares T.
    template <class T> [[nodiscard]] T* get() { return static_cast<T*>(getObject(std::type_index(typeid(T)))); }

    // The same lookup by class name (without namespace), for QML; nullptr when no entry has that name.
    [[nodiscard]] QObject* get(const QString& className);

    // Releases every owned object; the next lookups create new ones. Engines that were handed provided objects
    // drop their singletons, so their next lookup returns the new generation.
    void rebuild();
    // An engine that now holds provided objects as singletons.
    void noteEngine(QQmlEngine* engine);
    [[nodiscard]] int generation() const { return m_generation; }
    // Tests: forget every entry.
    void clear();

private:
    struct Entry
    {
        std::function<QObject*()> create;
        std::function<void(QObject*)> started;
        QObject* object = nullptr;
        bool external = false;
    };

    QObject* getObject(std::type_index key);
    static void clearEngineSingletons(QQmlEngine* engine);
    static void startIfViewModel(QObject* object);
    [[nodiscard]] static QString shortClassName(const char* className);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_order;
    std::unordered_map<QString, std::type_index> m_names;
    std::vector<QPointer<QQmlEngine>> m_engines;
    int m_generation = 0;
};

// A QML singleton served from the provider list: C++ keeps ownership, and after a rebuild the engine asks again
// and receives the new generation's object.
#define MIRVEX_PROVIDED_SINGLETON(Type)                                                                                \
public:                                                                                                                \
    static Type* create(QQmlEngine* engine, QJSEngine*)                                                                \
    {                                                                                                                  \
        /* The QML engine builds a default-constructible singleton itself and never calls this. */                     \
        static_assert(!std::is_default_constructible_v<Type>, #Type " must take its dependencies to be provided");     \
        ::mirvex::ProviderList::instance().noteEngine(engine);                                                         \
        Type* object = ::mirvex::ProviderList::instance().get<Type>();                                                 \
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);                                                \
        return object;                                                                                                 \
    }

} // namespace mirvex
