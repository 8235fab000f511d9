/*
 * Folds hash codes into one order-dependent value, masking after each addition to stay within 29
 * bits; an empty list gives 0.
 */
#include "core/helpers/hasher.h"

namespace mirvex {

std::uint32_t Hasher::getHashCode(std::initializer_list<std::uint64_t> hashes)
{
    constexpr std::uint64_t mask = 0x1fffffff;
    std::uint64_t h = 0;
    for (const std::uint64_t e : hashes) {
        h = (h + e) & mask;
        h = (h + (h << 10)) & mask;
        h = h ^ (h >> 6);
    }
    h = (h + (h << 3)) & mask;
    h = h ^ (h >> 11);
    h = (h + (h << 15)) & mask;
    return static_cast<std::uint32_t>(h);
}

} // namespace mirvex
