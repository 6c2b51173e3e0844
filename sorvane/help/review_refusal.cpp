/*
 * Maps each reason for an empty review to its French status text; only other_grid reads
 * cells_a_side, and a value outside the enumeration gives an empty string.
 */
#include "review_refusal.h"

std::string no_review_text(NoReview why, int cells_a_side) {
    switch (why) {
    case NoReview::unreadable_record:
        return "Parties.txt illisible";
    case NoReview::no_game:
        return "Aucune partie \xE0 revoir";
    case NoReview::other_grid:
        return "Derni\xE8re partie sur " + std::to_string(cells_a_side) + " cases";
    case NoReview::damaged_game:
        return "Derni\xE8re partie illisible";
    }
    return {};
}
