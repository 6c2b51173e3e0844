// The help's words: the moves counted behind "gagne en N coups", the analysis
// labels, the advised column and the hint of the status line.
#include "help_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

SolverRules rules_of(int width, int height, bool ceiling = false) {
    SolverRules rules;
    rules.width = width;
    rules.height = height;
    rules.ceiling = ceiling;
    return rules;
}

SolvedValue proven(int score) {
    return SolvedValue{true, score, score, score};
}

SolvedValue bounded(int lower, int upper) {
    return SolvedValue{false, 0, lower, upper};
}

// The literal count: the player to move places tokens t + 1, t + 3, ...; a
// game decided at token k took their tokens up to k.
int own_tokens_up_to(int tokens, int decided_at) {
    int count = 0;
    for (int k = tokens + 1; k <= decided_at; k += 2) {
        ++count;
    }
    return count;
}

int score_of(int cells, int decided_at, bool mover_wins) {
    const int magnitude = (cells + 2 - decided_at) / 2;
    return mover_wins ? magnitude : -magnitude;
}

} // namespace

// Without the ceiling a win comes on the winner's token: every board, every
// count of tokens and every token that can decide, against the literal count.
TEST(OwnMovesUntilDecided, MatchesTheLiteralCountOnEveryBoardWithoutCeiling) {
    for (int width = 1; width <= 19; ++width) {
        for (int height : {1, 2, 6, 7, 19}) {
            const SolverRules rules = rules_of(width, height);
            const int cells = width * height;
            for (int tokens = 0; tokens < cells; ++tokens) {
                for (int decided_at = tokens + 1; decided_at <= cells; ++decided_at) {
                    const bool mover_wins = (decided_at - tokens) % 2 == 1;
                    const int score = score_of(cells, decided_at, mover_wins);
                    if (score == 0) {
                        continue;
                    }
                    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " tokens " +
                                 std::to_string(tokens) + " decided at " + std::to_string(decided_at));
                    const MovesUntilDecided m = own_moves_until_decided(score, tokens, rules);
                    ASSERT_EQ(m.moves, own_tokens_up_to(tokens, decided_at));
                    ASSERT_FALSE(m.at_most);
                }
            }
        }
    }
}

// With the ceiling, player 1's own token in the top row loses: player 1 may
// lose, and player 2 win, on either parity. Where the two readings give
// different counts, the larger one is said "at most".
TEST(OwnMovesUntilDecided, CeilingGivesTheLargerCountAtMostWhereTheReadingsDiffer) {
    struct Case {
        const char* why;
        int side;
        int score;
        int tokens;
        MovesUntilDecided expected;
    };
    const Case cases[] = {
        // 49 + 2 - 40 = 11: player 2's token 10 (own moves 3..9) or player
        // 1's own token 11 in the top row (3..11).
        {"7x7, player 1 loses", 7, -20, 2, {5, true}},
        // Player 2's token 10, or player 1's token 11 after it: 4, 6, 8, 10.
        {"7x7, player 2 wins", 7, 20, 3, {4, false}},
        // 36 + 2 - 30 = 8: player 2's own token 8 (4, 6, 8), or player 1's
        // token 7 in the top row before it (4, 6).
        {"6x6, player 2 wins", 6, 15, 3, {3, true}},
        // Player 2's token 8 or player 1's own token 7: 3, 5, 7 either way.
        {"6x6, player 1 loses", 6, -15, 2, {3, false}},
        // A player 1 win and a player 2 loss read as without the ceiling.
        {"7x7, player 1 wins", 7, 20, 2, {5, false}},
        {"7x7, player 2 loses", 7, -20, 3, {4, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const MovesUntilDecided m =
            own_moves_until_decided(c.score, c.tokens, rules_of(c.side, c.side, true));
        EXPECT_EQ(m.moves, c.expected.moves);
        EXPECT_EQ(m.at_most, c.expected.at_most);
    }
}

TEST(AnalysisLabel, ReadsWithoutColour) {
    const SolverRules rules = rules_of(7, 6);
    struct Case {
        std::optional<SolvedValue> value;
        int tokens;
        const char* label;
    };
    const Case cases[] = {
        {std::nullopt, 0, ""},    // full column
        {bounded(-3, 5), 0, "?"}, // not proven
        {proven(0), 10, "="},     // draw
        {proven(18), 6, "+1"},    // wins with this very token (k = 7)
        {proven(1), 0, "+21"},    // wins with the last token of player 1 (k = 41)
        {proven(-17), 7, "-1"},   // player 1's next token wins (k = 9)
        {proven(-2), 1, "-19"},   // k = 39, own tokens 2, 4, ..., 38
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(analysis_label(c.value, c.tokens, rules), c.label);
    }
}

TEST(AdvisedColumn, PrefersProvenBestThenUpperBoundThenTheMiddle) {
    using Values = std::vector<std::optional<SolvedValue>>;
    struct Case {
        const char* why;
        Values values;
        int column;
    };
    const Case cases[] = {
        {"every column full", Values(7), -1},
        {"the best proven score", {proven(-3), proven(2), proven(0)}, 1},
        {"a sure draw before a gamble", {bounded(-5, 9), proven(0)}, 1},
        {"same lower bound: the higher upper", {bounded(-2, 1), bounded(-2, 4), std::nullopt}, 1},
        {"ties go to the middle", {proven(0), proven(0), proven(0), proven(0), proven(0)}, 2},
        {"even width: the left middle", {proven(1), proven(1), proven(1), proven(1)}, 1},
        {"full middle skipped", {proven(0), std::nullopt, proven(0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(advised_column(c.values), c.column);
    }
}

TEST(HintText, SaysTheColumnAndWhatItLeadsTo) {
    const SolverRules rules = rules_of(7, 6);
    struct Case {
        int column;
        SolvedValue value;
        int tokens;
        const char* text;
    };
    const Case cases[] = {
        {4, proven(15), 4, "Conseil : colonne 4 (gagne en 5 coups)"}, // k = 13: tokens 5, 7, ..., 13
        {2, proven(18), 6, "Conseil : colonne 2 (gagne en 1 coup)"},
        {7, proven(0), 9, "Conseil : colonne 7 (partie nulle)"},
        {1, proven(-16), 3, "Conseil : colonne 1 (perd en 4 coups)"}, // k = 11: own tokens 4, 6, 8, 10
        {3, bounded(-1, 20), 0, "Conseil : colonne 3 (meilleur essai)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hint_text(c.column, c.value, c.tokens, rules), c.text);
    }
    EXPECT_EQ(hint_text(5, proven(-20), 2, rules_of(7, 7, true)),
              "Conseil : colonne 5 (perd en 5 coups au plus)");
}
