/*
 * Turns ai_number into line-check thresholds, each one less than the line length (five in a row
 * gives 4), and level and challenge into a depth.
 */
#include "rule_variants.h"

#include "line_check.h"
#include "settings.h"

void set_line_lengths() {
    const CharacterRules& rules = rules_for_ai(ai_number);
    run_threshold[0] = 3;
    run_threshold[1] = rules.line_length_player_1 - 1;
    run_threshold[2] = rules.line_length_player_2 - 1;
}

int search_depth() {
    if (level == 1) {
        return 2;
    }
    if (level == 2) {
        return challenge != 0 ? 6 : 4;
    }
    return 0;
}
