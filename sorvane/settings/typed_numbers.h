#pragma once
// Reading the numbers that the player types into the dialogs' boxes, and the
// checks they must pass. Pure logic: no window is needed to call it.
#include "character_rules.h"

#include <cstddef>
#include <cstdint>

// The decimal integer that the first `max_chars` characters of `text` begin
// with: leading blanks and one sign allowed (a pasted text may have them), 0
// when no digit follows. A value beyond the 32-bit range is held at its bound,
// so a huge number never wraps round into an accepted one.
std::int32_t read_leading_integer(const char* text, std::size_t max_chars);

// The home dialog reads at most this many characters of its "Cases" box.
inline constexpr std::size_t cells_text_limit = 99;

// What the home dialog's OK makes of the number of cells per side n.
enum class GridSizeVerdict {
    size_message,       // none, 0, negative, or 20 and more: refused with the size message
    needs_confirmation, // 1 to 3: the player is asked whether they really mean it
    accepted,           // 4 to 19
};
GridSizeVerdict grid_size_verdict(std::int32_t cells);

// The character dialog reads only the first two characters of its number box:
// "123" is 12.
inline constexpr std::size_t ai_number_text_limit = 2;
std::int32_t read_ai_number(const char* text);

// Computer play numbers run from 0 to highest_ai_number, one per row of the
// characters' rules.
bool ai_number_in_range(std::int32_t number);
