#pragma once
// The small pictures of the controls (check box, radio button, scroll arrows)
// as rows of colour roles, so that they can be painted with any fill routine
// and checked in tests.
#include <string>
#include <vector>

namespace dialogs {

// Roles, one character per pixel:
//   ' ' untouched      's' shadow        'd' dark shadow
//   'h' highlight      'l' light         'w' window (field) colour
//   'k' mark (text colour)
using Glyph = std::vector<std::string>;

inline constexpr int check_box_size = 13;
inline constexpr int radio_size = 12;

Glyph check_box_glyph(bool checked);
Glyph radio_glyph(bool checked);
// A filled triangle pointing up (or down) for a scroll bar arrow of the given
// width, in 'k'.
Glyph arrow_glyph(bool up, int width);

} // namespace dialogs
