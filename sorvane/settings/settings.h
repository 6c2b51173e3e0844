#pragma once
// Live settings, statistics and the player's name, with the save file that
// carries them from one run to the next.
#include <cstddef>
#include <cstdint>

// Live settings (each signed 32-bit, on/off settings toggled as 1 - value).
extern std::int32_t board_size;     // grid columns (= rows) plus one, 2..20
extern std::int32_t show_pictures;  // 0, 1
extern std::int32_t smooth_stretch; // 0, 1
extern std::int32_t level;          // 0..2
extern std::int32_t player_count;   // 1, 2
extern std::int32_t custom_colours; // 0, 1
extern std::int32_t ai_number;      // 0..13
extern std::int32_t challenge;      // 0, 1
extern std::int32_t character;      // 0..13
extern std::int32_t plain_title;    // 0, 1
extern std::int32_t keep_square;    // 0, 1; reaches its word only through the home dialog

// The initial value of every live setting: at the start of a run, and for a
// setting that the save file does not hold or holds out of its range.
struct SettingValues {
    std::int32_t board_size;
    std::int32_t show_pictures;
    std::int32_t smooth_stretch;
    std::int32_t level;
    std::int32_t player_count;
    std::int32_t custom_colours;
    std::int32_t ai_number;
    std::int32_t challenge;
    std::int32_t character;
    std::int32_t plain_title;
    std::int32_t keep_square;
};
inline constexpr SettingValues initial_settings{8, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0};

inline constexpr int save_record_words = 99;
inline constexpr int keep_square_word = 10;
extern std::int32_t save_record[save_record_words];

struct StatisticsEntry {
    std::uint16_t played;
    std::uint16_t won;
    std::uint16_t lost;
    std::uint16_t reserved[3];
};

inline constexpr int statistics_slots = 60;
extern StatisticsEntry statistics[statistics_slots];

inline constexpr std::size_t player_name_size = 26;
extern char player_name[player_name_size];
// The name until the player gives one.
inline constexpr char initial_player_name[] = "<Votre nom>";
static_assert(sizeof initial_player_name <= player_name_size);

// Puts the initial name back, the rest of its field cleared.
void reset_player_name();

// The statistics slot (0..59) of the live settings.
int statistics_index();

// The entry of that slot, or null when settings out of their ranges (from a
// damaged save file) name a slot past the table.
StatisticsEntry* current_statistics_entry();

// Puts every live setting back to its initial value.
void reset_settings();
