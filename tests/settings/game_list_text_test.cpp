// The lines of the dialog of played games, and their order.
#include "game_list_text.h"

#include <gtest/gtest.h>

namespace {

// Only the fields that the tests vary are parameters. The four integers held at 3, 3, 1 and 0
// leave no trace in the lines expected below.
GameRecord record(std::int32_t mode, std::int32_t cells, char result, const std::string& moves) {
    return {"2026-12-16T14:05:09", mode, 3, 3, 1, 0, cells, result, moves};
}

TEST(GameListText, EachFieldOfTheRecordInTheGamesWords) {
    struct Case {
        GameRecord record;
        GamePlayers players;
        const char* line;
    };
    // The move count is the length of the moves text, so "4455667" gives "7 coups" and an empty
    // text "0 coups"; only 1 takes the singular. A win is "gagnée" with one player but names the
    // winner with two. The literals break after \xE9 because a following "e" would be read as
    // another hex digit.
    const Case cases[] = {
        {record(1, 7, '1', "4455667"),
         {"Lina", "Alice"},
         "16/12/2026 14:05  1 joueur  Lina contre Alice  7 cases  gagn\xE9"
         "e  7 coups"},
        {record(1, 19, '2', "1"),
         {"Lina", "Alice"},
         "16/12/2026 14:05  1 joueur  Lina contre Alice  19 cases  perdue  1 coup"},
        {record(1, 1, '0', "1"),
         {"Lina", "Alice"},
         "16/12/2026 14:05  1 joueur  Lina contre Alice  1 case  nulle  1 coup"},
        {record(1, 6, 'A', ""),
         {"Lina", "Alice"},
         "16/12/2026 14:05  1 joueur  Lina contre Alice  6 cases  abandonn\xE9"
         "e  0 coups"},
        {record(2, 4, '1', "1212121"),
         {"Joueur 1", "Joueur 2"},
         "16/12/2026 14:05  2 joueurs  Joueur 1 contre Joueur 2  4 cases  Joueur 1 gagne  7 coups"},
        {record(2, 4, '2', "12121212"),
         {"Joueur 1", "Joueur 2"},
         "16/12/2026 14:05  2 joueurs  Joueur 1 contre Joueur 2  4 cases  Joueur 2 gagne  8 coups"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game_list_line(c.record, c.players), c.line);
    }
}

TEST(GameListText, NewestFirst) {
    // The result holds indices into the records, last one first.
    EXPECT_EQ(game_list_order(0), (std::vector<std::size_t>{}));
    EXPECT_EQ(game_list_order(1), (std::vector<std::size_t>{0}));
    EXPECT_EQ(game_list_order(3), (std::vector<std::size_t>{2, 1, 0}));
}

} // namespace
