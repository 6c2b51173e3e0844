#pragma once
// What each AI number changes in the column-scoring reply: line lengths,
// scoring weights, search depth and the early stop of the look-ahead.
#include <cstdint>

inline constexpr int ai_count = 14;
inline constexpr int max_search_depth = 6;

// Per AI number, the weight of a line made at look-ahead depth 1 to 6
// (entry [ai][depth - 1]). Odd depths are the computer's moves and add their
// weight, even depths the human's and subtract it.
extern const std::int32_t win_weights[ai_count][max_search_depth];

// Sets run_threshold from ai_number: four in a row for both players, three
// for the computer with AI number 3, five for both with AI number 11.
void set_line_lengths();

// Look-ahead depth of the live level and challenge: 0 at "Facile", 2 at
// "Normal", 4 at "Dur", 6 at "Dur" with the challenge.
int search_depth();

// AI numbers 2 and 12 stop following a search path at its first counted line.
bool stops_at_first_line(std::int32_t ai);
