#pragma once

#include <QString>

namespace mirvex {

class CodeHelpers
{
public:
    // Six random letters and digits: a suggested code, not a secret.
    [[nodiscard]] static QString generateUniqueCode();
};

} // namespace mirvex
