/*
 * Turns the state of the game into the single text shown under the grid. The caller picks a
 * StatusCase with the function for its kind of frame and hands it to format_status_text, which
 * writes into the shared text_buffer and returns the length held there. Each formatting overwrites
 * the previous text, so it has to be used before the next call.
 */
#include "status_line.h"

#include "character_rules.h"
#include "cp1252_text.h"
#include "engine_bridge.h"
#include "game_lifecycle.h"
#include "roster.h"
#include "settings.h"
#include "window_state.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// The patterns go to snprintf as terminated strings, so a text can take at most 23 bytes here. The
// longest, the one with the winner's number, takes 18 in CP1252, where é is a single byte.
constexpr std::size_t status_text_size = 24;
using StatusText = std::array<char, status_text_size>;

constexpr StatusText computer_thinking_text = cp1252_field<status_text_size>(u8"%s réfléchit...");
constexpr StatusText engine_thinking_text = cp1252_field<status_text_size>(u8"Nini réfléchit...");
constexpr StatusText winner_name_text = cp1252_field<status_text_size>(u8"%s a gagné!");
constexpr StatusText winner_number_text = cp1252_field<status_text_size>(u8"Joueur %i a gagné!");
constexpr StatusText no_winner_text = cp1252_field<status_text_size>(u8"Aucun gagnant!");
constexpr StatusText statistics_number_text = cp1252_field<status_text_size>(u8"Stats n°%i");
constexpr std::array<StatusText, 3> level_names = {
    cp1252_field<status_text_size>(u8"Facile"),
    cp1252_field<status_text_size>(u8"Normal"),
    cp1252_field<status_text_size>(u8"Dur"),
};

// A name of the roster, or an empty name for a character outside it.
const char* roster_name(const std::array<std::array<char, character_name_size>, character_count>& names,
                        std::int32_t of_character = character) {
    // The empty name keeps the array access in range; the text is then formatted without a name.
    if (of_character < 0 || of_character >= character_count) {
        return "";
    }
    return names[static_cast<std::size_t>(of_character)].data();
}

// The player's name as a terminated text: the save file may fill its field to
// the last byte.
std::array<char, player_name_size + 1> terminated_player_name() {
    // The array is zeroed and one byte longer than the field, so a terminator remains after a full
    // copy.
    std::array<char, player_name_size + 1> name{};
    std::memcpy(name.data(), player_name, player_name_size);
    return name;
}

// The text is passed as an argument, not as the pattern, so a percent sign in it would be shown as
// it stands.
int format(const char* text) {
    return std::snprintf(text_buffer, text_buffer_size, "%s", text);
}

// The pattern must hold one conversion that matches Value: a char pointer for %s, an int for %i.
// The compiler cannot check this, hence the casts to int at the calls.
template <typename Value>
int format(const StatusText& pattern, Value value) {
    return std::snprintf(text_buffer, text_buffer_size, pattern.data(), value);
}

} // namespace

bool computer_is_thinking() {
    if (player_count != 1) {
        return false;
    }
    // Each kind of opponent has its own turn variable. Only the one that belongs to the current AI
    // number is consulted, so a leftover value in the other has no effect.
    const bool engine_plays = rules_for_ai(ai_number).plays_by_engine;
    return (turn_phase == 2 && !engine_plays) || (engine_human_turn == 0 && engine_plays);
}

// The order of the tests matters: a pending answer of the computer hides a result, and a result
// hides the level or the statistics number.
StatusCase standard_status_case() {
    if (computer_is_thinking()) {
        return StatusCase::computer_thinking;
    }
    if (game_result != game_running && player_count == 2) {
        return StatusCase::two_player_result;
    }
    if (game_result != game_running && player_count == 1) {
        return StatusCase::one_player_result;
    }
    if (player_count == 1) {
        return StatusCase::level_name;
    }
    if (player_count == 2) {
        return StatusCase::statistics_number;
    }
    return StatusCase::none;
}

StatusCase engine_status_case() {
    if (computer_is_thinking()) {
        return StatusCase::engine_thinking;
    }
    // Only the end of the engine's game, run before the frame is drawn, sets a result here.
    return game_result != game_running ? StatusCase::one_player_result : StatusCase::level_name;
}

int format_status_text(StatusCase status) {
    int length = 0;
    switch (status) {
    case StatusCase::none:
        text_buffer[0] = '\0';
        break;
    case StatusCase::computer_thinking:
        length = format(computer_thinking_text, roster_name(character_short_names));
        break;
    case StatusCase::engine_thinking:
        length = format(engine_thinking_text.data());
        break;
    case StatusCase::two_player_result:
        // The result itself is printed as the player's number, so the winning values of
        // game_result must remain 1 and 2.
        length = game_result == no_winner ? format(no_winner_text.data())
                                          : format(winner_number_text, static_cast<int>(game_result));
        break;
    case StatusCase::one_player_result:
        if (game_result == no_winner) {
            length = format(no_winner_text.data());
        } else if (game_result == player_2_won) {
            length = format(winner_name_text, roster_name(character_full_names));
        } else if (game_result == player_1_won) {
            // The temporary array lives until the end of this statement, long enough for snprintf
            // to read it.
            length = format(winner_name_text, terminated_player_name().data());
        } else {
            text_buffer[0] = '\0';
        }
        break;
    case StatusCase::level_name:
        if (level >= 0 && level < static_cast<std::int32_t>(level_names.size())) {
            length = format(level_names[static_cast<std::size_t>(level)].data());
        } else {
            text_buffer[0] = '\0';
        }
        break;
    case StatusCase::statistics_number:
        // Level 0 is shown as number 1. The addition is done in 64 bits so that the largest level
        // cannot overflow it.
        length = format(statistics_number_text, static_cast<int>(std::int64_t{level} + 1));
        break;
    }
    // snprintf reports the length it wanted; what the buffer holds is shorter when cut.
    if (length < 0) {
        text_buffer[0] = '\0';
        return 0;
    }
    return length < static_cast<int>(text_buffer_size) ? length : static_cast<int>(text_buffer_size) - 1;
}

// Any player other than player_1_won gets the character's name, empty outside the roster.
// Returning a string copies the name out of the temporary array.
std::string one_player_game_name(int player, std::int32_t of_character, bool short_name) {
    if (player == player_1_won) {
        return terminated_player_name().data();
    }
    return roster_name(short_name ? character_short_names : character_full_names, of_character);
}
