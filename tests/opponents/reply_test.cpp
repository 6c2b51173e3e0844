// The computer's reply: the chain of rules, the scores and the random choice.
#include "board_fixture.h"

#include "board.h"
#include "game_lifecycle.h"
#include "literal_scoring.h"
#include "random.h"
#include "reply.h"
#include "rule_variants.h"
#include "settings.h"
#include "special_rules.h"
#include "turn_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Reply : public ::testing::Test {
  protected:
    void TearDown() override { reset_game_state(); }
};

// The column where the reply placed a token (0 if none), comparing with the board before.
int played_column(const std::vector<std::string>& before) {
    const std::vector<std::string> after = board_rows();
    for (std::size_t r = 0; r < before.size(); ++r) {
        for (std::size_t c = 0; c < before[r].size(); ++c) {
            if (before[r][c] == '.' && after[r][c] != '.') {
                return static_cast<int>(c) + 1;
            }
        }
    }
    return 0;
}

void run_reply(std::int32_t c_h = 0) {
    choose_reply(c_h, column_order, column_value);
}

struct ChainCase {
    const char* name;
    std::vector<std::string> board;
    int ai;
    int level;
    int column;         // where the computer plays
    int result;         // game_result afterwards
    int player;         // current_player afterwards
    const char* bottom; // bottom row afterwards, marks as capitals (nullptr: not checked)
};

TEST_F(Reply, WinBlockAndLineLengths) {
    const std::vector<std::string> empty_top(6, ".......");
    auto board = [&](const char* bottom, std::vector<std::string> above = {}) {
        std::vector<std::string> rows(empty_top.begin(), empty_top.end() - static_cast<long>(above.size()));
        rows.insert(rows.end(), above.begin(), above.end());
        rows.push_back(bottom);
        return rows;
    };
    const ChainCase cases[] = {
        {"own win before block", board("ooo...x", {"......x", "......x"}), 0, 1, 4, 2, 2, "OOOO..x"},
        {"lowest winning column", board(".ooo..."), 0, 1, 1, 2, 2, "OOOO..."},
        {"lowest blocking column", board(".xxx..."), 0, 1, 1, 0, 1, "oxxx..."},
        {"three wins for the computer with AI 3", board("oo....."), 3, 1, 3, 2, 2, "OOO...."},
        {"four is no win with AI 11", board("ooo...."), 11, 0, 0, 0, 1, nullptr},
        {"five wins with AI 11", board("oooo..."), 11, 1, 5, 2, 2, "OOOOO.."},
    };
    for (const ChainCase& c : cases) {
        load_board(c.board);
        ai_number = c.ai;
        level = c.level;
        set_line_lengths();
        set_column_order({7, 6, 5, 4, 3, 2, 1});
        const std::vector<std::string> before = board_rows();
        run_reply();
        if (c.column != 0) {
            EXPECT_EQ(played_column(before), c.column) << c.name;
        } else {
            // A random reply: anywhere but a line.
            EXPECT_NE(played_column(before), 0) << c.name;
        }
        EXPECT_EQ(game_result, c.result) << c.name;
        EXPECT_EQ(current_player, c.player) << c.name;
        if (c.bottom != nullptr) {
            EXPECT_EQ(board_rows().back(), c.bottom) << c.name;
        }
    }
}

// A human row of three on row 6 whose fourth cell (5, 6) hangs over the empty cell (5, 7); column 3 is capped
// so that it holds no vertical pair, and no other line can come within four plies.
const std::vector<std::string> opened_by_column_5 = {
    ".......", ".......", ".......", ".......", "..o....", "oxxx...", "xoxo...",
};

struct ScoreCase {
    const char* name;
    std::vector<std::string> board;
    int ai;
    int level;
    std::vector<int> scores; // by column 1..7
};

TEST_F(Reply, ScoresOfTheLookAhead) {
    std::vector<std::string> two_threats = opened_by_column_5;
    two_threats[4] = "......x";
    two_threats[5] = "oxxx..x";
    two_threats[6] = "xoxo..x";
    // At "Dur", candidate 5 lets the human win at once (-8), and that line is found again by all 7 x 7 pairs
    // of moves below it (-5 each); when the human plays elsewhere, 6 x 6 paths let it take (5, 6) at depth 4.
    // The other candidates let the human fill (5, 7) and (5, 6) itself, or after the computer's own (5, 7),
    // on 12 paths. AI number 2 stops below the first line of a path.
    const ScoreCase cases[] = {
        {"one winning reply at Normal", opened_by_column_5, 0, 1, {0, 0, 0, 0, -8, 0, 0}},
        {"two winning replies at Normal", two_threats, 0, 1, {-8, -8, -8, -8, -16, -8, 0}},
        {"Dur", opened_by_column_5, 0, 2, {-60, -60, -60, -60, -8 - 49 * 5 - 36 * 5, -60, -60}},
        {"Dur, stopping at the first line",
         opened_by_column_5,
         2,
         2,
         {-60, -60, -60, -60, -8 - 36 * 5, -60, -60}},
    };
    for (const ScoreCase& c : cases) {
        for (ScoringMethod method : {ScoringMethod::fast, ScoringMethod::literal}) {
            load_board(c.board);
            ai_number = c.ai;
            level = c.level;
            set_line_lengths();
            reply_scoring = method;
            set_column_order({3, 1, 7, 2, 6, 4, 5});
            std::memcpy(board_copy[0], mat, sizeof mat);
            std::int32_t scores[board_matrix_size];
            score_candidates(column_order, scores);
            for (int column = 1; column <= 7; ++column) {
                EXPECT_EQ(scores[column], c.scores[static_cast<std::size_t>(column - 1)])
                    << c.name << ", column " << column
                    << (method == ScoringMethod::literal ? " (literal)" : " (fast)");
            }
        }
    }
}

TEST_F(Reply, ScoredReplyKeepsLowestScoresAndBreaksTiesByOrder) {
    load_board(opened_by_column_5);
    level = 1;
    set_line_lengths();
    set_column_order({2, 5, 1, 3, 4, 6, 7});
    const std::vector<std::string> before = board_rows();
    run_reply();
    // Every column but 5 scores 0: the first of them in the order is played.
    EXPECT_EQ(played_column(before), 2);
    EXPECT_EQ(column_value[5], -8);
    EXPECT_EQ(column_value[2], 0);
    EXPECT_EQ(reply_scored, 1);
    EXPECT_EQ(game_result, 0);
    EXPECT_EQ(current_player, 1);
}

TEST_F(Reply, CountRuleOfAi8AtNormal) {
    struct Case {
        std::vector<std::string> board;
        int column;
    };
    const std::vector<std::string> top(5, ".......");
    auto board = [&](const char* row6, const char* row7) {
        std::vector<std::string> rows = top;
        rows.push_back(row6);
        rows.push_back(row7);
        return rows;
    };
    const Case cases[] = {
        // The human's first token: its column has surplus 1 and the bottom row does not beat it.
        {board(".......", "...x..."), 4},
        // Column 5 has surplus 1, the bottom row 3: row 7 is played as column 7.
        {board("o.o....", "x.x.x.."), 7},
    };
    for (const Case& c : cases) {
        load_board(c.board);
        ai_number = 8;
        level = 1;
        set_line_lengths();
        set_column_order({1, 2, 3, 4, 5, 6, 7});
        const std::vector<std::string> before = board_rows();
        EXPECT_EQ(count_rule(), c.column);
        run_reply();
        EXPECT_EQ(played_column(before), c.column);
        EXPECT_EQ(reply_scored, 0);
    }
}

TEST_F(Reply, OpeningRulesOfAi7) {
    const std::vector<std::string> top(4, ".......");
    auto board = [&](const char* row5, const char* row6, const char* row7) {
        std::vector<std::string> rows = top;
        rows.push_back(row5);
        rows.push_back(row6);
        rows.push_back(row7);
        return rows;
    };

    // The human has just played column 5: column 4 is banned, column 6 is not. The scoring picks 4 (first of
    // the order, every score 0) and the random choice avoids the banned columns.
    load_board(board(".......", ".......", "....x.."));
    ai_number = 7;
    level = 1;
    set_line_lengths();
    set_column_order({4, 1, 2, 3, 5, 6, 7});
    std::vector<std::string> before = board_rows();
    run_reply(5);
    EXPECT_EQ(column_value[4], banned_column);
    EXPECT_EQ(column_value[6], 0);
    // The diagonal rules ban column 5 as well: its cell (5, 6) stands over the human's token.
    EXPECT_EQ(column_value[5], banned_column);
    const int random_column = played_column(before);
    EXPECT_NE(random_column, 0);
    EXPECT_EQ(column_value[random_column], 0) << "played " << random_column;

    // Two human tokens side by side on the bottom row: 4 is banned and the computer covers column 3.
    load_board(board(".......", ".......", ".xx...."));
    ai_number = 7;
    level = 2;
    set_line_lengths();
    set_column_order({1, 2, 3, 4, 5, 6, 7});
    before = board_rows();
    run_reply(3);
    EXPECT_EQ(column_value[4], banned_column);
    EXPECT_EQ(played_column(before), 3);

    // A rising diagonal keeps column 4 for later and names column 3 now; the next reply plays the kept
    // column.
    load_board(board(".......", "..x....", "..ox..."));
    ai_number = 7;
    level = 1;
    set_line_lengths();
    set_column_order({1, 2, 3, 4, 5, 6, 7});
    before = board_rows();
    run_reply(3);
    EXPECT_EQ(played_column(before), 3);
    EXPECT_EQ(planned_column, 4);
    mat[7][7] = 1; // the human plays column 7
    set_column_order({1, 2, 3, 4, 5, 6, 7});
    before = board_rows();
    run_reply(7);
    EXPECT_EQ(played_column(before), 4);
    EXPECT_EQ(planned_column, 0);
}

TEST_F(Reply, KeptColumnOutlivesGamesButNeedsTheOpeningRules) {
    struct Case {
        const char* name;
        int level;
        std::vector<std::string> board;
        int kept_after;
    };
    std::vector<std::string> one_token(7, ".......");
    one_token[6] = "x......";
    // Eleven tokens, no line, no threat: the opening rules do not run.
    std::vector<std::string> eleven(7, ".......");
    eleven[5] = "o.x.o..";
    eleven[6] = "xoxoxxo";
    eleven[4] = "x......";
    const Case cases[] = {
        {"played by the next reply that runs the rules", 1, one_token, 0},
        {"kept at Facile", 0, one_token, 6},
        {"kept with eleven tokens on the board", 1, eleven, 6},
    };
    for (const Case& c : cases) {
        load_board(c.board);
        planned_column = 6; // kept during an earlier game
        ai_number = 7;
        level = c.level;
        set_line_lengths();
        set_column_order({1, 2, 3, 4, 5, 6, 7});
        const std::vector<std::string> before = board_rows();
        run_reply(1);
        EXPECT_EQ(planned_column, c.kept_after) << c.name;
        if (c.kept_after == 0) {
            EXPECT_EQ(played_column(before), 6) << c.name;
        }
    }
}

TEST_F(Reply, RefusedAndLastColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int ai;
        std::initializer_list<std::int32_t> order;
        std::vector<int> allowed; // columns the reply may play (0: none)
        int result;
        int player;
    };
    const Case cases[] = {
        // Every score is 0 and the full column 1 comes first: the play step refuses it and draws at random.
        {"best column full", {"x..", "o..", "x.."}, 0, {1, 2, 3}, {2, 3}, 0, 1},
        {"last free cell without line", {"xo.", "oxo", "xox"}, 0, {3, 1, 2}, {3}, 3, 1},
        {"last free cell with a line", {"oo.", "xxo", "oxx"}, 3, {1, 2, 3}, {3}, 2, 2},
        // The human's move filled the board: every try is refused and the random choice gives up.
        {"board full before the reply", {"xo", "ox"}, 0, {1, 2}, {0}, 3, 1},
    };
    for (const Case& c : cases) {
        load_board(c.board);
        ai_number = c.ai;
        level = 1;
        set_line_lengths();
        set_column_order(c.order);
        const std::vector<std::string> before = board_rows();
        run_reply();
        const int played = played_column(before);
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), played), c.allowed.end())
            << c.name << ": played " << played;
        EXPECT_EQ(game_result, c.result) << c.name;
        EXPECT_EQ(current_player, c.player) << c.name;
    }
}

TEST_F(Reply, FacilePlaysAnyFreeColumnAtRandom) {
    std::vector<std::string> rows(7, ".......");
    rows[0] = "x.o.x.o"; // columns 1, 3, 5 and 7 are full
    rows[1] = "o.x.o.x";
    rows[2] = "x.o.x.o";
    rows[3] = "x.o.x.o";
    rows[4] = "o.x.o.x";
    rows[5] = "x.o.x.o";
    rows[6] = "o.x.o.x";
    std::vector<int> seen(8, 0);
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        load_board(rows);
        level = 0;
        set_line_lengths();
        set_column_order({1, 2, 3, 4, 5, 6, 7});
        random_seed(seed);
        const std::vector<std::string> before = board_rows();
        run_reply();
        ++seen[static_cast<std::size_t>(played_column(before))];
        EXPECT_EQ(reply_scored, 0);
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[3] + seen[5] + seen[7], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[6], 0);
}

TEST_F(Reply, RandomChoiceAvoidsNegativeColumnsThenKeepsTrying) {
    // Columns with a negative value are skipped for the first 999 tries: on an empty board the only other
    // column is always the one played.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        load_board(std::vector<std::string>(7, "......."));
        level = 0;
        set_line_lengths();
        set_column_order({1, 2, 3, 4, 5, 6, 7});
        for (int c = 1; c <= 6; ++c) {
            column_value[c] = c == 3 ? banned_column : -5;
        }
        random_seed(seed);
        run_reply();
        EXPECT_EQ(mat[7][7], 2) << "seed " << seed;
    }
    // Nineteen columns, eighteen of them full without any line: the 2000 tries find the free one.
    std::vector<std::string> rows;
    for (int r = 1; r <= 19; ++r) {
        std::string row;
        for (int c = 1; c <= 18; ++c) {
            row += (c + 2 * r) % 4 < 2 ? 'x' : 'o';
        }
        rows.push_back(row + ".");
    }
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        load_board(rows);
        level = 0;
        set_line_lengths();
        draw_column_order();
        random_seed(seed);
        run_reply();
        EXPECT_EQ(mat[19][19], 2) << "seed " << seed;
        EXPECT_EQ(game_result, 0) << "seed " << seed;
    }
}

} // namespace
