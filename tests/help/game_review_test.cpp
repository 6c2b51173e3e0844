// The review of a recorded game: the moves read back, the positions replayed,
// the mistake marks and the status line of each step.
#include "game_review.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<std::optional<SolvedValue>>;

std::optional<SolvedValue> proven(int score) {
    return SolvedValue{true, score, score, score};
}
const std::optional<SolvedValue> unknown = SolvedValue{false, 0, -10, 10};

SolverRules seven_by_six() {
    return SolverRules{};
}

} // namespace

// Each value is for the player to move after that many moves: a move's
// player sees the next value from the other side.
TEST(MistakeMarks, FirstMoveOfEachPlayerThatThrewAwayAWinOrDraw) {
    struct Case {
        const char* why;
        Values values;
        std::vector<bool> marks;
    };
    const Case cases[] = {
        {"no moves", {proven(0)}, {}},
        {"a draw kept", {proven(0), proven(0), proven(0)}, {false, false}},
        {"a draw thrown away by player 1", {proven(0), proven(5), proven(-5)}, {true, false}},
        {"a win thrown away by player 2 after player 1's mistake",
         {proven(0), proven(5), proven(5), proven(-4)},
         {true, true, false}},
        {"only the first of a player's mistakes",
         {proven(2), proven(3), proven(-3), proven(0), proven(4)},
         {true, false, false, true}},
        {"a win turned into a draw is no mistake", {proven(3), proven(0), proven(0)}, {false, false}},
        {"a lost game stays lost", {proven(-3), proven(4), proven(-4)}, {false, false}},
        {"unknown before the move", {unknown, proven(5)}, {false}},
        {"unknown after the move", {proven(0), unknown}, {false}},
        {"not yet worked out", {proven(0), std::nullopt, proven(2)}, {false, false}},
        {"a mistake after an unknown move of the same player may not be the first",
         {proven(0), proven(0), unknown, proven(0), proven(4)},
         {false, false, false, false}},
        {"the other player's mistake is still known", {unknown, proven(0), proven(3)}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(mistake_marks(c.values), c.marks);
    }
}

TEST(ReviewedGame, ReplaysTheRecordedMovesOrRefusesThem) {
    const auto game = reviewed_game_from_moves(seven_by_six(), "4453");
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->columns, (std::vector<int>{3, 3, 4, 2}));
    const SolverPosition after_three = review_position(*game, 3);
    EXPECT_EQ(after_three.tokens(), 3);
    EXPECT_EQ(after_three.cell(3, 1), 2);
    EXPECT_EQ(after_three.cell(4, 0), 1);
    EXPECT_EQ(review_position(*game, 99).tokens(), 4);

    for (const char* broken : {"44x", "8", "4444444"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(reviewed_game_from_moves(seven_by_six(), broken).has_value());
    }
    SolverRules too_wide;
    too_wide.width = 20;
    EXPECT_FALSE(reviewed_game_from_moves(too_wide, "1").has_value());
}

TEST(ReviewText, StepColumnMistakeAndValue) {
    // Player 1 wins in column 1 with the seventh token.
    const ReviewedGame game = *reviewed_game_from_moves(seven_by_six(), "1212121");
    struct Case {
        int step;
        std::optional<SolvedValue> value;
        bool mistake;
        bool hidden;
        const char* text;
    };
    const Case cases[] = {
        {0, proven(1), false, false, "Revoir 0/7 (Joueur 1 gagne en 21 coups)"},
        {0, unknown, false, false, "Revoir 0/7 (?)"},
        {1, std::nullopt, false, false, "Revoir 1/7 : colonne 1 (...)"},
        {1, std::nullopt, false, true, "Revoir 1/7"},
        {2, proven(0), false, false, "Revoir 2/7 : colonne 2 (partie nulle)"},
        {4, proven(-19), true, false, "Revoir 4/7 : colonne 2, erreur! (Joueur 1 perd en 1 coup)"},
        {6, proven(18), false, false, "Revoir 6/7 : colonne 2 (Joueur 1 gagne en 1 coup)"},
        {6, proven(18), false, true, "Revoir 6/7"},
        {7, std::nullopt, false, false, "Revoir 7/7 : colonne 1 (Joueur 1 a gagn\xE9!)"},
        {7, std::nullopt, false, true, "Revoir 7/7 (Joueur 1 a gagn\xE9!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(review_text(game, c.step, c.value, c.mistake, c.hidden), c.text);
    }
}

// Against the computer the players go by their names; where the line is
// short, the step loses its opening word and the character its long name.
TEST(ReviewText, NamesThePlayersAndComesShorter) {
    const ReviewedGame game = *reviewed_game_from_moves(seven_by_six(), "1212121");
    ReviewNames names;
    names.full[0] = "Ann";
    names.short_form[0] = "Ann";
    names.full[1] = "Dr Ferragor";
    names.short_form[1] = "Ferragor";
    struct Case {
        int step;
        std::optional<SolvedValue> value;
        bool mistake;
        const char* first_line;
        const char* second_line;
        const char* short_first;
        const char* short_second;
    };
    const Case cases[] = {
        {0, proven(1), false, "Revoir 0/7", "Ann gagne en 21 coups", "0/7", "Ann gagne en 21 coups"},
        {3, proven(-18), true, "Revoir 3/7 : colonne 1, erreur!", "Dr Ferragor perd en 2 coups",
         "3/7 : colonne 1, erreur!", "Ferragor perd en 2 coups"},
        {5, unknown, false, "Revoir 5/7 : colonne 1", "?", "5/7 : colonne 1", "?"},
        {7, std::nullopt, false, "Revoir 7/7 : colonne 1", "Ann a gagn\xE9!", "7/7 : colonne 1",
         "Ann a gagn\xE9!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        const auto wordings = review_wordings(game, c.step, c.value, c.mistake, false, names);
        ASSERT_EQ(wordings.size(), 2u);
        EXPECT_EQ(wordings[0].first_line, c.first_line);
        EXPECT_EQ(wordings[0].second_line, c.second_line);
        EXPECT_EQ(wordings[1].first_line, c.short_first);
        EXPECT_EQ(wordings[1].second_line, c.short_second);
        EXPECT_EQ(review_text(game, c.step, c.value, c.mistake, false, names), wordings[0].one_line);
    }
}

// The end of the game in the words the game said it, and an abandoned game
// said to be one at its last step (with no value when it had no move).
TEST(ReviewText, TheEndAsTheGameSaidIt) {
    SolverRules two_by_two;
    two_by_two.width = 2;
    two_by_two.height = 2;
    const ReviewedGame won = *reviewed_game_from_moves(seven_by_six(), "1212121");
    const ReviewedGame full = *reviewed_game_from_moves(two_by_two, "1122");
    const ReviewedGame left_at_three = *reviewed_game_from_moves(seven_by_six(), "443");
    const ReviewedGame no_move = *reviewed_game_from_moves(seven_by_six(), "");
    struct Case {
        const ReviewedGame& game;
        int step;
        std::optional<SolvedValue> value;
        bool mistake;
        bool abandoned;
        const char* text;
        const char* short_text;
    };
    const Case cases[] = {
        {won, 7, std::nullopt, false, false, "Revoir 7/7 : colonne 1 (Joueur 1 a gagn\xE9!)",
         "7/7 : colonne 1 (Joueur 1 a gagn\xE9!)"},
        {full, 4, std::nullopt, false, false, "Revoir 4/4 : colonne 2 (Aucun gagnant!)",
         "4/4 : colonne 2 (Aucun gagnant!)"},
        {full, 3, proven(0), false, false, "Revoir 3/4 : colonne 2 (partie nulle)",
         "3/4 : colonne 2 (partie nulle)"},
        {no_move, 0, proven(0), false, true,
         "Revoir 0/0 : partie abandonn\xE9"
         "e",
         "0/0 : abandon"},
        {left_at_three, 3, proven(-2), false, true,
         "Revoir 3/3 : colonne 3, partie abandonn\xE9"
         "e (Joueur 2 perd en 18 coups)",
         "3/3 : colonne 3, abandon (Joueur 2 perd en 18 coups)"},
        {left_at_three, 3, std::nullopt, true, true,
         "Revoir 3/3 : colonne 3, erreur!, partie abandonn\xE9"
         "e (...)",
         "3/3 : colonne 3, erreur!, abandon (...)"},
        {left_at_three, 2, proven(0), false, true, "Revoir 2/3 : colonne 4 (partie nulle)",
         "2/3 : colonne 4 (partie nulle)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto wordings = review_wordings(c.game, c.step, c.value, c.mistake, false, {}, c.abandoned);
        ASSERT_EQ(wordings.size(), 2u);
        EXPECT_EQ(wordings[0].one_line, c.text);
        EXPECT_EQ(wordings[1].one_line, c.short_text);
    }
}

// A long name is cut in one more wording, the shortest; names that need no
// cut give none.
TEST(ReviewText, LongNamesAreCutLast) {
    const ReviewedGame game = *reviewed_game_from_moves(seven_by_six(), "1212121");
    ReviewNames names;
    names.full[0] = names.short_form[0] = "Marie-Christine Delacroix";
    names.full[1] = "Dr Ferragor";
    names.short_form[1] = "Ferragor";
    struct Case {
        int step;
        std::optional<SolvedValue> value;
        const char* cut_second_line; // "" when no wording is added
    };
    const Case cases[] = {
        {0, proven(1), "Marie-Chri. gagne en 21 coups"},
        {7, std::nullopt, "Marie-Chri. a gagn\xE9!"},
        {3, proven(-18), ""},  // Ferragor's turn: his name is short enough
        {5, unknown, ""},      // no name in the value
        {1, std::nullopt, ""}, // still computing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const auto wordings = review_wordings(game, c.step, c.value, false, false, names);
        if (c.cut_second_line[0] == '\0') {
            EXPECT_EQ(wordings.size(), 2u);
            continue;
        }
        ASSERT_EQ(wordings.size(), 3u);
        EXPECT_EQ(wordings[2].first_line, wordings[1].first_line);
        EXPECT_EQ(wordings[2].second_line, c.cut_second_line);
    }
    // Exactly ten characters stay whole.
    names.short_form[0] = "Anne-Marie";
    EXPECT_EQ(review_wordings(game, 0, proven(1), false, false, names).size(), 2u);
}

// The review's work is bounded: a step's budget for each step in view, once,
// and one shared budget for all the others.
TEST(ReviewQuestions, TheStepInViewFirstTheOthersShareOneBudget) {
    const ReviewBudget budget{2000, 20000, 100};
    // A long game: 200 moves, nothing known yet, opened at its end.
    Values values(201, std::nullopt);
    std::vector<bool> looked_at(201, false);
    auto total = [](const std::vector<ReviewQuestion>& questions) {
        std::int64_t sum = 0;
        for (const ReviewQuestion& q : questions) {
            sum += q.time_ms;
        }
        return sum;
    };
    std::vector<ReviewQuestion> asked = review_questions(values, looked_at, 200, true, budget);
    ASSERT_EQ(asked.size(), 201u);
    EXPECT_EQ(asked[0].step, 200);
    EXPECT_EQ(asked[0].time_ms, 2000);
    EXPECT_EQ(asked[1].step, 199); // the later steps first
    EXPECT_EQ(asked.back().step, 0);
    EXPECT_LE(total(asked), 2000 + 20000);

    // Stepping back: the step in view first, then what is still unknown.
    values[200] = proven(0);
    values[199] = unknown;
    asked = review_questions(values, looked_at, 199, false, budget);
    ASSERT_EQ(asked.size(), 200u);
    EXPECT_EQ(asked[0].step, 199);
    EXPECT_EQ(asked[0].time_ms, 2000);
    EXPECT_EQ(asked[1].step, 198);
    // Looked at once: coming back asks nothing; a proven step neither.
    values[199] = unknown;
    EXPECT_TRUE(review_questions(values, looked_at, 199, false, budget).empty());
    EXPECT_TRUE(review_questions(values, looked_at, 200, false, budget).empty());

    // A short game: each step may take a step's whole budget.
    Values short_values(5, std::nullopt);
    std::vector<bool> short_looked_at(5, false);
    asked = review_questions(short_values, short_looked_at, 2, true, budget);
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].step, 2);
    for (const ReviewQuestion& q : asked) {
        EXPECT_EQ(q.time_ms, 2000) << q.step;
    }
}
