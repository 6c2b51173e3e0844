#include "rule_variants.h"

#include "line_check.h"
#include "settings.h"

const std::int32_t win_weights[ai_count][max_search_depth] = {
    {8, 8, 5, 5, 3, 3},     {10, 6, 8, 4, 6, 2},  {8, 8, 5, 5, 3, 3}, {12, 10, 8, 6, 4, 2},
    {12, 10, 8, 6, 4, 2},   {8, 8, 8, 8, 8, 8},   {9, 8, 7, 6, 5, 4}, {15, 15, 10, 10, 5, 5},
    {22, 18, 14, 10, 6, 2}, {5, 15, 3, 10, 2, 5}, {8, 8, 5, 5, 3, 3}, {8, 8, 5, 5, 3, 3},
    {8, 8, 8, 8, 8, 8},     {8, 8, 5, 5, 3, 3},
};

void set_line_lengths() {
    run_threshold[0] = 3;
    run_threshold[1] = 3;
    run_threshold[2] = 3;
    if (ai_number == 3) {
        run_threshold[2] = 2;
    }
    if (ai_number == 11) {
        run_threshold[1] = 4;
        run_threshold[2] = 4;
    }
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

bool stops_at_first_line(std::int32_t ai) {
    return ai == 2 || ai == 12;
}
