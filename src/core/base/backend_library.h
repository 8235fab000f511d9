#pragma once

#include <QString>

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

} // namespace mirvex::BackendLibrary
