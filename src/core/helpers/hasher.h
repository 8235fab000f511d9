#pragma once

#include <QHashFunctions>

#include <cstdint>
#include <initializer_list>

namespace mirvex {

class Hasher
{
public:
    // Jenkins one-at-a-time over the elements' hash codes, in 29-bit arithmetic.
    [[nodiscard]] static std::uint32_t getHashCode(std::initializer_list<std::uint64_t> hashes);

    template <class... Ts> [[nodiscard]] static std::uint32_t hashOf(const Ts&... values)
    {
        return getHashCode({static_cast<std::uint64_t>(qHash(values))...});
    }
};

} // namespace mirvex
