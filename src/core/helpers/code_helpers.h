#pragma once

#include <QString>

namespace mirvex {

class CodeHelpers
{
public:
    // Six random letters and digits drawn uniformly by the system's generator.
    [[nodiscard]] static QString generateUniqueCode();
};

} // namespace mirvex
