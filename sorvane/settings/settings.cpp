#include "settings.h"

#include <cstring>

std::int32_t board_size = 8;
std::int32_t show_pictures = 1;
std::int32_t smooth_stretch = 0;
std::int32_t level = 0;
std::int32_t player_count = 1;
std::int32_t custom_colours = 1;
std::int32_t ai_number = 0;
std::int32_t challenge = 0;
std::int32_t character = 0;
std::int32_t plain_title = 1;
std::int32_t keep_square = 0;

std::int32_t save_record[save_record_words];
StatisticsEntry statistics[statistics_slots];
char player_name[player_name_size] = "<Votre nom>";

int statistics_index() {
    return 56 * (player_count - 1) + 4 * ai_number + level + challenge;
}

StatisticsEntry* current_statistics_entry() {
    const int slot = statistics_index();
    return slot >= 0 && slot < statistics_slots ? &statistics[slot] : nullptr;
}

void reset_settings() {
    board_size = 8;
    show_pictures = 1;
    smooth_stretch = 0;
    level = 0;
    player_count = 1;
    custom_colours = 1;
    ai_number = 0;
    challenge = 0;
    character = 0;
    plain_title = 1;
    keep_square = 0;
}
