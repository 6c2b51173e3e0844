#pragma once
// The pictures of the message box icons, drawn by the layer itself: a yellow
// warning triangle, a blue information disc and a red stop disc.
#include "message_box_layout.h"

#include <cstdint>
#include <vector>

namespace dialogs {

// `size` × `size` pixels, rows from the top, each 0xAARRGGBB; alpha 0 is
// transparent and partial alpha smooths the edges.
std::vector<std::uint32_t> message_icon_pixels(MessageIcon icon, int size);

} // namespace dialogs
