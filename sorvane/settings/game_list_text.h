#pragma once
// The lines of the dialog of played games: one per record of "Parties.txt",
// newest first, in the game's texts (code page 1252): date and time, mode,
// the two players, the board, the result and the number of moves, as in
// "18/12/2026 14:05  Lina contre Alice  7 cases  gagn\xE9e  12 coups".
#include "game_record.h"

#include <string>
#include <vector>

// The names of the two players of a record: against the computer the player's
// and the character's, between two players "Joueur 1" and "Joueur 2".
struct GamePlayers {
    std::string first;
    std::string second;
};

std::string game_list_line(const GameRecord& record, const GamePlayers& players);

// The records' indexes in the order the list shows them: the newest first.
std::vector<std::size_t> game_list_order(std::size_t record_count);
