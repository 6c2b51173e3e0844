/*
 * Holds the settings, the raw save record, the statistics and the name as plain globals; a setting
 * and its word in the record are separate copies that agree only after a load or a store.
 */
#include "settings.h"

#include <cstring>

std::int32_t board_size = initial_settings.board_size;
std::int32_t show_pictures = initial_settings.show_pictures;
std::int32_t smooth_stretch = initial_settings.smooth_stretch;
std::int32_t level = initial_settings.level;
std::int32_t player_count = initial_settings.player_count;
std::int32_t custom_colours = initial_settings.custom_colours;
std::int32_t ai_number = initial_settings.ai_number;
std::int32_t challenge = initial_settings.challenge;
std::int32_t character = initial_settings.character;
std::int32_t plain_title = initial_settings.plain_title;
std::int32_t keep_square = initial_settings.keep_square;

std::int32_t save_record[save_record_words];
StatisticsEntry statistics[statistics_slots];
char player_name[player_name_size] = {};

namespace {
// The name holds its initial text from the start of the run.
const bool player_name_initialised = (reset_player_name(), true);
} // namespace

// One player uses slots 0 to 55 and two players 56 to 59, provided ai_number is 0 for two: at
// level 2 without challenge they get 56 + 0 + 2 + 0 = 58.
int statistics_index() {
    return 56 * (player_count - 1) + 4 * ai_number + level + challenge;
}

StatisticsEntry* current_statistics_entry() {
    const int slot = statistics_index();
    return slot >= 0 && slot < statistics_slots ? &statistics[slot] : nullptr;
}

void reset_settings() {
    board_size = initial_settings.board_size;
    show_pictures = initial_settings.show_pictures;
    smooth_stretch = initial_settings.smooth_stretch;
    level = initial_settings.level;
    player_count = initial_settings.player_count;
    custom_colours = initial_settings.custom_colours;
    ai_number = initial_settings.ai_number;
    challenge = initial_settings.challenge;
    character = initial_settings.character;
    plain_title = initial_settings.plain_title;
    keep_square = initial_settings.keep_square;
}

// All 26 bytes go into the save file, so the field is cleared first: the text and its terminator
// fill only 12, and the other 14 could keep parts of an older name.
void reset_player_name() {
    std::memset(player_name, 0, sizeof player_name);
    std::memcpy(player_name, initial_player_name, sizeof initial_player_name);
}
