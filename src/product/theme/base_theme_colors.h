#pragma once

#include "product/theme/kit/colors_response.h"

namespace mirvex {

// The built-in light and dark palettes; each call builds a fresh palette.
class BaseThemeColors
{
public:
    [[nodiscard]] static ColorsResponse lightColors();
    [[nodiscard]] static ColorsResponse darkColors();
};

} // namespace mirvex
