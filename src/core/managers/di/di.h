#pragma once

#include "core/managers/di/init_result.h"
#include "core/managers/di/registration_options.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace mirvex {

class ILogManager;

// Thrown by DI::getI for a type that nothing registered.
class UnRegisteredDependencyException : public std::runtime_error
{
public:
    explicit UnRegisteredDependencyException(const std::string& typeName)
        : std::runtime_error("UnRegisteredDependencyException: No registered dependency of type " + typeName + "."),
          m_typeName(typeName)
    {}
    [[nodiscard]] const std::string& typeName() const { return m_typeName; }

private:
    std::string m_typeName;
};

// The process-wide service locator: lazy singletons per (type, optional instance name).
class ServiceLocator
{
public:
    template <class T> using Factory = std::function<std::shared_ptr<T>()>;

    // Before the first completed registration run a second registration of a key is an error;
    // afterwards it replaces the earlier one.
    template <class T> void registerLazySingleton(Factory<T> factory, const QString& instanceName = {})
    {
        Entry e;
        e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return std::static_pointer_cast<void>(f()); };
        insert(Key{std::type_index(typeid(T)), instanceName}, std::move(e));
    }

    // Registers an instance that already exists (a pre-resolved singleton).
    template <class T> void registerInstance(std::shared_ptr<T> instance, const QString& instanceName = {})
    {
        Entry e;
        e.instance = std::static_pointer_cast<void>(std::move(instance));
        insert(Key{std::type_index(typeid(T)), instanceName}, std::move(e));
    }

    template <class T> [[nodiscard]] bool isRegistered(const QString& instanceName = {}) const
    {
        return m_entries.count(Key{std::type_index(typeid(T)), instanceName}) > 0;
    }

    template <class T> [[nodiscard]] std::shared_ptr<T> find(const QString& instanceName = {})
    {
        auto it = m_entries.find(Key{std::type_index(typeid(T)), instanceName});
        if (it == m_entries.end())
            return nullptr;
        if (!it->second.instance && it->second.factory) {
            // The factory may look other keys up; take a copy so the entry can be reached again afterwards.
            auto factory = it->second.factory;
            std::shared_ptr<void> made = factory();
            it = m_entries.find(Key{std::type_index(typeid(T)), instanceName});
            if (it == m_entries.end())
                return std::static_pointer_cast<T>(made);
            if (!it->second.instance)
                it->second.instance = std::move(made);
        }
        return std::static_pointer_cast<T>(it->second.instance);
    }

    void allowReassignment(bool allow) { m_allowReassignment = allow; }
    [[nodiscard]] bool allowsReassignment() const { return m_allowReassignment; }
    // Tests only: forget every registration.
    void reset()
    {
        m_entries.clear();
        m_allowReassignment = false;
    }

private:
    struct Key
    {
        std::type_index type;
        QString name;
        bool operator==(const Key& o) const { return type == o.type && name == o.name; }
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const { return k.type.hash_code() ^ (qHash(k.name) << 1); }
    };
    struct Entry
    {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> instance;
    };

    void insert(Key key, Entry entry)
    {
        if (!m_allowReassignment && m_entries.count(key) > 0)
            throw std::logic_error("Dependency already registered: " + std::string(key.type.name()));
        m_entries[std::move(key)] = std::move(entry);
    }

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    bool m_allowReassignment = false;
};

// Readable type names for the lookup error: MIRVEX_DI_NAME(mirvex::Type) at global scope, after the type's
// declaration, for each registered type.
template <class T> struct DiTypeName
{
    static std::string name()
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string out = (status == 0 && demangled) ? demangled : typeid(T).name();
        std::free(demangled);
        return out;
    }
};
// Strips the namespace, so the lookup error names the type as it is written in its own namespace.
[[nodiscard]] inline std::string diShortName(std::string name)
{
    static const std::string prefix = "mirvex::";
    if (name.rfind(prefix, 0) == 0)
        name.erase(0, prefix.size());
    return name;
}
#define MIRVEX_DI_NAME(Type)                                                                                           \
    template <> struct mirvex::DiTypeName<Type>                                                                        \
    {                                                                                                                  \
        static std::string name() { return mirvex::diShortName(#Type); }                                               \
    };

// The registry's wrapper: start-up's set-up of every registration, and typed lookups.
class DI
{
public:
    // The registration run itself belongs to the product, which knows every manager; core only times it.
    using Registration = std::function<QCoro::Task<>(ServiceLocator&, RegistrationOptions)>;

    DI(std::shared_ptr<ILogManager> logManager, Registration registration, RegistrationOptions options = {})
        : m_logManager(std::move(logManager)), m_registration(std::move(registration)), m_options(std::move(options))
    {}

    // Logs the start and the end of the registration, and how long it took. A failure passes to the caller.
    QCoro::Task<InitResult> setUp();
    // Runs the registration on the process-wide locator; afterwards a registration replaces an earlier one.
    static QCoro::Task<> configureDependencies(Registration registration, RegistrationOptions options);

    [[nodiscard]] const std::shared_ptr<ILogManager>& logManager() const { return m_logManager; }

    static ServiceLocator& locator()
    {
        static ServiceLocator instance;
        return instance;
    }

    template <class T> [[nodiscard]] static std::shared_ptr<T> getI()
    {
        auto found = locator().find<T>();
        if (!found)
            throw UnRegisteredDependencyException(DiTypeName<T>::name());
        return found;
    }

    template <class T> [[nodiscard]] static std::shared_ptr<T> safeGetI(const QString& instanceName = {})
    {
        return locator().find<T>(instanceName);
    }

private:
    std::shared_ptr<ILogManager> m_logManager;
    Registration m_registration;
    RegistrationOptions m_options;
};

} // namespace mirvex
