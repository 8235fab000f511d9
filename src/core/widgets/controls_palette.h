#pragma once

#include <QPalette>

namespace mirvex {

class Theme;

// Qt's own controls (a combo box and its list, a menu) draw from the application palette, which knows nothing of
// the kit's theme: left alone they stay light on a dark page. The palette is made from the theme at start and again
// at every theme change.
namespace controls_palette {

// The theme's colours as a palette: its page colour behind, its text colour on it, its highlight for the current row.
[[nodiscard]] QPalette fromTheme(const Theme& theme);

// Applies the theme's palette to the application now (once an application with a screen runs) and at every change.
void follow(Theme* theme);

} // namespace controls_palette

} // namespace mirvex
