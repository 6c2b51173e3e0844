#pragma once
// What the AI number's rules make of the column-scoring reply: the line
// lengths of the line check and the search depth of the level.
#include "character_rules.h"

// Sets run_threshold from the line lengths of ai_number's rules: four in a row
// for both players, three for the computer with AI number 3, five for both
// with AI number 11.
void set_line_lengths();

// Look-ahead depth of the live level and challenge: 0 at "Facile", 2 at
// "Normal", 4 at "Dur", 6 at "Dur" with the challenge.
int search_depth();
