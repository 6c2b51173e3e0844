#pragma once
// Why the review opens on nothing, as the status line says it (code page
// 1252): the record cannot be read, holds no game, its last game was played on
// a grid of another size than the window's, or does not replay.
#include <string>

enum class NoReview { unreadable_record, no_game, other_grid, damaged_game };

// "Dernière partie sur 9 cases" for a last game on another grid, with its
// cells a side.
std::string no_review_text(NoReview why, int cells_a_side);
