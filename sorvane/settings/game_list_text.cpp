/*
 * Builds the text of one game's line from its record and the players' names and, separately, the
 * order of the rows as indexes into records held oldest first.
 */
#include "game_list_text.h"

namespace {

// "2026-12-16T14:05:09" as "16/12/2026 14:05".
std::string shown_date(const std::string& date_time) {
    // Sixteen characters reach the end of the minutes; on a shorter text substr could throw, so it
    // is shown unchanged.
    if (date_time.size() < 16) {
        return date_time;
    }
    return date_time.substr(8, 2) + "/" + date_time.substr(5, 2) + "/" + date_time.substr(0, 4) + " " +
           date_time.substr(11, 5);
}

// The result as player 1 sees it against the computer; the winner between
// two players.
std::string shown_result(const GameRecord& record) {
    const bool against_computer = record.mode == 1;
    switch (record.result) {
    case '1':
        // The literal is split because the hex escape would otherwise take the "e" as another
        // digit.
        return against_computer ? "gagn\xE9"
                                  "e"
                                : "Joueur 1 gagne";
    case '2':
        return against_computer ? "perdue" : "Joueur 2 gagne";
    case '0':
        return "nulle";
    default:
        return "abandonn\xE9"
               "e";
    }
}

std::string count_of(std::size_t number, const char* one, const char* many) {
    return std::to_string(number) + " " + (number == 1 ? one : many);
}

} // namespace

std::string game_list_line(const GameRecord& record, const GamePlayers& players) {
    const std::string mode = record.mode == 1 ? "1 joueur" : "2 joueurs";
    // Each move is one character, so the string's length is their number.
    return shown_date(record.date_time) + "  " + mode + "  " + players.first + " contre " + players.second +
           "  " + count_of(static_cast<std::size_t>(record.cells), "case", "cases") + "  " +
           shown_result(record) + "  " + count_of(record.moves.size(), "coup", "coups");
}

std::vector<std::size_t> game_list_order(std::size_t record_count) {
    std::vector<std::size_t> order;
    // Stopping at 1 keeps the unsigned counter from wrapping: 3 records give 2, 1, 0, and none
    // give an empty list.
    for (std::size_t i = record_count; i > 0; --i) {
        order.push_back(i - 1);
    }
    return order;
}
