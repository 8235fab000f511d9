#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace mirvex::test {

// Test classes register themselves; the one shared main runs every class of the executable in turn.
struct TestRegistry
{
    using Factory = std::function<std::unique_ptr<QObject>()>;
    static std::vector<std::pair<const char*, Factory>>& entries()
    {
        static std::vector<std::pair<const char*, Factory>> list;
        return list;
    }
};

template <class T> struct TestRegistrar
{
    explicit TestRegistrar(const char* name)
    {
        TestRegistry::entries().emplace_back(name, [] { return std::make_unique<T>(); });
    }
};

} // namespace mirvex::test

// Put once in each test file, after the class: MIRVEX_TEST(TestFoo)
#define MIRVEX_TEST(Class) static const mirvex::test::TestRegistrar<Class> s_mirvexTestRegistrar_##Class(#Class);
