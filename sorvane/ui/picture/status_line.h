#pragma once
// The status line under the grid: which case applies to the game's state,
// and its text, formatted into text_buffer.
#include <cstdint>
#include <string>

enum class StatusCase {
    none,              // nothing to show (a level or player count outside its values)
    computer_thinking, // "%s réfléchit..." with the character's short name
    engine_thinking,   // "Nini réfléchit..."
    two_player_result, // "Joueur %i a gagné!" or "Aucun gagnant!"
    one_player_result, // "%s a gagné!" with the winner's name, or "Aucun gagnant!"
    level_name,        // "Facile", "Normal", "Dur"
    statistics_number, // "Stats n°%i"
};

// True while the computer is to answer in a one-player game: the follow-up
// of the human's move is pending, or the engine is to move.
bool computer_is_thinking();

// The status case of the frame of the game on mat: the first that applies.
StatusCase standard_status_case();
// The status case of the frame of a running engine game.
StatusCase engine_status_case();

// Formats the case's text into text_buffer and gives its length (0 for none).
int format_status_text(StatusCase status);

// A player of a one-player game as the status line names them: the player's
// own name for player 1, the character's full (or short) name for player 2.
std::string one_player_game_name(int player, std::int32_t of_character, bool short_name);
