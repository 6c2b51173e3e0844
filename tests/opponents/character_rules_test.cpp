// The characters' rules table against the roster's tables as the game's
// documentation gives them: the reply logic, the line lengths "player 1 /
// player 2" and the other variant of every AI number, and the six scoring
// weights of every AI number. The expected rows are parsed from those lines
// as written there, so a row of the code that drifts from them fails here.
#include "character_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const CharacterRules& r, std::ostream* out) {
    *out << r.line_length_player_1 << " / " << r.line_length_player_2 << ", weights";
    for (std::int32_t w : r.win_weights) {
        *out << ' ' << w;
    }
    *out << (r.stops_at_first_line ? ", stops at first line" : "")
         << (r.count_rule_at_normal ? ", count rule" : "") << (r.opening_rules ? ", opening rules" : "")
         << (r.plays_by_engine ? ", engine" : "") << ", demanded board_size " << r.demanded_board_size
         << (r.ceiling ? ", ceiling" : "") << (r.computer_letters_hidden ? ", letters hidden" : "")
         << (r.upside_down ? ", upside down" : "");
}

namespace {

// AI | reply logic | line length, player 1 / player 2 | other variant
const char* const reply_and_variants[] = {
    "| 0 | standard | 4 / 4 | none |",
    "| 1 | standard | 4 / 4 | none |",
    "| 2 | standard; the scoring stops following a search path at its first line | 4 / 4 | none |",
    "| 3 | standard | 4 / 3 | none |",
    "| 4 | standard | 4 / 4 | none |",
    "| 5 | standard | 4 / 4 | none |",
    "| 6 | standard | 4 / 4 | ceiling rule |",
    "| 7 | standard, preceded at \"Normal\" and \"Dur\" by the opening rules while the board holds at most "
    "10 tokens "
    "| 4 / 4 | none |",
    "| 8 | at \"Normal\" the count rule takes the place of the scoring; standard otherwise | 4 / 4 | none |",
    "| 9 | standard | 4 / 4 | none |",
    "| 10 | the look-ahead engine | 4 / 4 | board size fixed at seven cases |",
    "| 11 | standard | 5 / 5 | none |",
    "| 12 | standard; the scoring stops following a search path at its first line, as for 2 | 4 / 4 | "
    "computer's "
    "letters not drawn |",
    "| 13 | standard | 4 / 4 | board drawn upside down |",
};

// AI | depth 1 | depth 2 | depth 3 | depth 4 | depth 5 | depth 6
const char* const scoring_weights[] = {
    "| 0 | 8 | 8 | 5 | 5 | 3 | 3 |",     "| 1 | 10 | 6 | 8 | 4 | 6 | 2 |",
    "| 2 | 8 | 8 | 5 | 5 | 3 | 3 |",     "| 3 | 12 | 10 | 8 | 6 | 4 | 2 |",
    "| 4 | 12 | 10 | 8 | 6 | 4 | 2 |",   "| 5 | 8 | 8 | 8 | 8 | 8 | 8 |",
    "| 6 | 9 | 8 | 7 | 6 | 5 | 4 |",     "| 7 | 15 | 15 | 10 | 10 | 5 | 5 |",
    "| 8 | 22 | 18 | 14 | 10 | 6 | 2 |", "| 9 | 5 | 15 | 3 | 10 | 2 | 5 |",
    "| 10 | 8 | 8 | 5 | 5 | 3 | 3 |",    "| 11 | 8 | 8 | 5 | 5 | 3 | 3 |",
    "| 12 | 8 | 8 | 8 | 8 | 8 | 8 |",    "| 13 | 8 | 8 | 5 | 5 | 3 | 3 |",
};

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = line.find('|') + 1;
    for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
        const std::string cell = line.substr(start, bar - start);
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        start = bar + 1;
    }
    return cells;
}

bool mentions(const std::string& text, const char* words) {
    return text.find(words) != std::string::npos;
}

// The row that one line of each table describes.
CharacterRules expected_rules(const std::string& variants_line, const std::string& weights_line) {
    CharacterRules rules;
    const std::vector<std::string> v = cells_of(variants_line);
    EXPECT_EQ(v.size(), 4u) << variants_line;
    if (v.size() != 4) {
        return rules;
    }
    const std::string& reply = v[1];
    rules.stops_at_first_line = mentions(reply, "stops following a search path at its first line");
    rules.count_rule_at_normal =
        mentions(reply, "at \"Normal\" the count rule takes the place of the scoring");
    rules.opening_rules = mentions(reply, "preceded at \"Normal\" and \"Dur\" by the opening rules");
    rules.plays_by_engine = mentions(reply, "the look-ahead engine");

    EXPECT_EQ(std::sscanf(v[2].c_str(), "%d / %d", &rules.line_length_player_1, &rules.line_length_player_2),
              2)
        << v[2];

    const std::string& other = v[3];
    if (other == "ceiling rule") {
        rules.ceiling = true;
    } else if (other == "computer's letters not drawn") {
        rules.computer_letters_hidden = true;
    } else if (other == "board drawn upside down") {
        rules.upside_down = true;
    } else if (other == "board size fixed at seven cases") {
        rules.demanded_board_size = 7 + 1; // board_size is one more than the cells a side
    } else {
        EXPECT_EQ(other, "none");
    }

    const std::vector<std::string> w = cells_of(weights_line);
    EXPECT_EQ(w.size(), 7u) << weights_line;
    EXPECT_EQ(w.empty() ? "" : w[0], v[0]) << "the two lines name the same AI number";
    for (std::size_t d = 0; d < rules.win_weights.size() && d + 1 < w.size(); ++d) {
        rules.win_weights[d] = std::stoi(w[d + 1]);
    }
    return rules;
}

TEST(CharacterRules, EveryRowIsTheRosterTablesRow) {
    constexpr int rows = static_cast<int>(std::size(reply_and_variants));
    static_assert(rows == static_cast<int>(std::size(scoring_weights)));
    ASSERT_EQ(ai_count, rows);
    EXPECT_EQ(highest_ai_number, 13);
    for (int ai = 0; ai < rows; ++ai) {
        SCOPED_TRACE(reply_and_variants[ai]);
        EXPECT_EQ(cells_of(reply_and_variants[ai]).front(), std::to_string(ai));
        EXPECT_EQ(rules_for_ai(ai), expected_rules(reply_and_variants[ai], scoring_weights[ai]));
    }
}

// A number outside 0..13 (a game record read back for the help may hold one)
// gets the standard rules of AI number 0, and nothing past the table.
TEST(CharacterRules, NumbersOutsideTheTablePlayTheStandardRules) {
    for (const std::int32_t ai : {-1, 14, 99, INT_MIN, INT_MAX}) {
        EXPECT_EQ(&rules_for_ai(ai), &rules_by_ai[0]) << ai;
    }
    EXPECT_EQ(&rules_for_ai(13), &rules_by_ai[13]);
}

} // namespace
