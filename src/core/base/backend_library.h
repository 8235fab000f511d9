#pragma once

#include <QString>

#include <cstdio>

namespace mirvex::BackendLibrary {

// Parts whose libraries are slow to load (the sound output, the phone numbering plans) are modules of their own,
// loaded when first used instead of at every start. Looks for lib<name>.so beside the client's own library, then in
// the build's output folder, and returns `symbol` from it; nullptr with the reason in `failure` when either is
// missing. A loaded module stays loaded.
[[nodiscard]] QFunctionPointer resolve(const char* name, const char* symbol, QString* failure);

// The module's `symbol` as a factory of T: `T* symbol()`.
template <class T> [[nodiscard]] T* make(const char* name, const char* symbol, QString* failure)
{
    using Factory = T* (*)();
    const auto factory = reinterpret_cast<Factory>(resolve(name, symbol, failure));
    return factory ? factory() : nullptr;
}

// The module's one instance, made at the first call (the module and its factory share `name`); without the module,
// nullptr for the process's life, and one line on the console saying that `what` is unavailable and why.
template <class T> [[nodiscard]] const T* loadOnce(const char* name, const char* what)
{
    static const T* const loaded = [name, what] {
        QString failure;
        const T* out = make<T>(name, name, &failure);
        if (out == nullptr)
            std::fprintf(stderr, "%s unavailable: %s\n", what, qPrintable(failure));
        return out;
    }();
    return loaded;
}

} // namespace mirvex::BackendLibrary
