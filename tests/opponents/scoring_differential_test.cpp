// The fast scorer against the move-by-move walk on generated positions.
#include "fast_scoring.h"
#include "line_check.h"
#include "literal_scoring.h"
#include "position_generator.h"
#include "random.h"
#include "reply.h"
#include "game_lifecycle.h"
#include "special_rules.h"
#include "rule_variants.h"
#include "settings.h"
#include "turn_handler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

// Builds with sanitizers run fewer generated cases; every case still compares.
#ifdef SORVANE_SANITIZED_BUILD
constexpr int case_scale = 2;
#else
// With 10 the first setting of the big sweep runs 60 positions for each AI number; with 2 it runs
// 12.
constexpr int case_scale = 10;
#endif

// Prints the position for a failure message from the live globals, so it must be called while mat
// and the settings still hold the case.
std::string describe_position() {
    std::ostringstream text;
    text << "size " << board_size << " ai " << ai_number << " level " << level << " challenge " << challenge
         << "\n";
    // Rows are the outer loop although mat is indexed column first, so the text shows the board
    // upright. Playable indices run from 1 to board_size - 1; size 8 is a 7 x 7 grid.
    for (int r = 1; r < board_size; ++r) {
        for (int c = 1; c < board_size; ++c) {
            text << ".xo"[mat[c][r]];
        }
        text << "\n";
    }
    return text.str();
}

// Compares every candidate's score for the position in mat and the live settings.
void expect_same_scores() {
    // The caller must already have set board_size, ai_number, level and challenge: the line
    // lengths depend on the AI number, and the column order on the size.
    set_line_lengths();
    draw_column_order();
    // The position is saved before the walk and copied back at the end, so a caller can score the
    // same board again, as the thread test does.
    std::memcpy(board_copy[0], mat, sizeof mat);
    // Indexed by column number, not by rank in column_order. Nothing is preset, because only
    // entries 1 to board_size - 1 are compared.
    std::int32_t fast[board_matrix_size];
    fast_score_columns(live_scoring_problem(), fast);
    for (int i = 1; i < board_size; ++i) {
        const std::int32_t m1 = column_order[i];
        // The walk leaves its result in the global move_score, so it has to be compared before the
        // next candidate is scored.
        score_column(m1, column_order);
        // A failed ASSERT returns from this helper only, and before the board is restored. Callers
        // therefore test HasFatalFailure and stop.
        ASSERT_EQ(fast[m1], move_score) << "candidate " << m1 << "\n" << describe_position();
    }
    std::memcpy(mat, board_copy[0], sizeof mat);
}

// One row of the sweep. Both size limits are inclusive and count one more than the columns, so 2
// to 20 means 1 to 19 columns.
struct Setting {
    int level;
    int challenge;
    int smallest_size;
    int largest_size;
    int cases_per_ai;
};

// The tests write straight into the global settings, thread count and board, so these are put back
// after each test to keep one case from leaking into the next.
class ScoringDifferential : public ::testing::Test {
  protected:
    void TearDown() override {
        reset_settings();
        scoring_threads = 0;
        std::memset(mat, 0, sizeof mat);
    }
};

// Level 2 with challenge 1 is the depth 6 walk. Its paths grow with the sixth power of the column
// count: 7 columns give up to 117,649 for one position, which is why size 8 gets one case per AI
// number.
TEST_F(ScoringDifferential, EveryAiNumberLevelAndBoardSize) {
    // Depth 6 only where the walk stays affordable.
    const Setting settings[] = {
        {1, 0, 2, 20, 6 * case_scale}, {1, 1, 2, 20, 2 * case_scale},
        {2, 0, 2, 11, 3 * case_scale}, {2, 0, 12, 20, 1},
        {2, 1, 2, 7, 2 * case_scale},  {2, 1, 8, 8, 1},
    };
    // The fixed seed repeats the same positions from run to run. The standard leaves the
    // algorithms of the distributions open, so another library may draw different ones; the
    // printed position, not the seed, is what identifies a failure.
    std::mt19937 rng(20240611);
    for (const Setting& setting : settings) {
        for (int ai = 0; ai < ai_count; ++ai) {
            for (int k = 0; k < setting.cases_per_ai; ++k) {
                PositionStyle style;
                style.board_size =
                    std::uniform_int_distribution<int>(setting.smallest_size, setting.largest_size)(rng);
                style.fill = std::uniform_real_distribution<double>(0.0, 0.8)(rng);
                style.full_column = std::uniform_real_distribution<double>(0.0, 0.3)(rng);
                style.repeat = std::uniform_real_distribution<double>(0.2, 0.9)(rng);
                generate_position(rng, style);
                board_size = style.board_size;
                ai_number = ai;
                level = setting.level;
                challenge = setting.challenge;
                expect_same_scores();
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

TEST_F(ScoringDifferential, PositionsWithLinesAlreadyOnTheBoard) {
    // Finished lines of either player, anywhere in scan order: the check's first run decides.
    std::mt19937 rng(77);
    for (int k = 0; k < 40 * case_scale; ++k) {
        PositionStyle style;
        style.board_size = std::uniform_int_distribution<int>(5, 8)(rng);
        style.fill = 0.6;
        style.repeat = 0.95;
        generate_position(rng, style);
        board_size = style.board_size;
        // The four AI numbers differ in what ends a line: 3 lets player 2 win with three in a row,
        // 11 needs five, and 0 needs four.
        ai_number = std::array<int, 4>{0, 2, 3, 11}[static_cast<std::size_t>(k % 4)];
        level = 2;
        // The conditional applies to the whole && expression: every third case gets the challenge,
        // and only up to size 7, where six columns keep depth 6 to at most 46,656 paths.
        challenge = k % 3 == 0 && board_size <= 7 ? 1 : 0;
        expect_same_scores();
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(ScoringDifferential, EarlyStopOfAiNumbers2And12) {
    // Dense runs make lines at every depth, so paths stop early often, with the other player's threats in
    // every order around them.
    std::mt19937 rng(1212);
    for (int k = 0; k < 30 * case_scale; ++k) {
        PositionStyle style;
        style.board_size = std::uniform_int_distribution<int>(5, 9)(rng);
        style.fill = std::uniform_real_distribution<double>(0.2, 0.6)(rng);
        style.repeat = 0.8;
        generate_position(rng, style);
        board_size = style.board_size;
        // AI number alternates with k % 2 and the challenge follows k % 3, so on small boards six
        // successive cases cover both AI numbers with and without the challenge.
        ai_number = k % 2 == 0 ? 2 : 12;
        level = 2;
        challenge = board_size <= 7 ? k % 3 != 0 : 0;
        expect_same_scores();
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(ScoringDifferential, NearlyFullBoards) {
    std::mt19937 rng(4242);
    for (int k = 0; k < 20 * case_scale; ++k) {
        PositionStyle style;
        style.board_size = std::uniform_int_distribution<int>(4, 9)(rng);
        style.fill = 0.9;
        style.full_column = 0.6;
        style.repeat = 0.4;
        generate_position(rng, style);
        board_size = style.board_size;
        // Cycling through the AI numbers gives each a share of the nearly full boards, where many
        // candidates have no room.
        ai_number = k % ai_count;
        level = 2;
        challenge = board_size <= 8 ? 1 : 0;
        expect_same_scores();
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(ScoringDifferential, ThreadCountNeverChangesTheScores) {
    // Eight columns at depth 6 is large enough for the scorer to share the walk between threads.
    std::mt19937 rng(99);
    for (int k = 0; k < case_scale; ++k) {
        PositionStyle style;
        style.board_size = 9;
        style.fill = 0.35;
        generate_position(rng, style);
        board_size = 9;
        // One ordinary AI number and one that stops paths early, since a path cut short by one
        // thread must not change what the others add up.
        ai_number = k % 2 == 0 ? 0 : 12;
        level = 2;
        challenge = 1;
        for (int threads : {1, 2, 3}) {
            scoring_threads = threads;
            // Each call draws a new column order and runs the walk again, so every thread count is
            // checked against the walk itself and not against the scores of the previous count.
            expect_same_scores();
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST_F(ScoringDifferential, WholeReplyIsTheSameWithEitherMethod) {
    // The reply's board, result, column values, player and kept column, from the same generator state.
    std::mt19937 rng(31337);
    for (int k = 0; k < 40 * case_scale; ++k) {
        PositionStyle style;
        style.board_size = std::uniform_int_distribution<int>(2, 9)(rng);
        style.fill = std::uniform_real_distribution<double>(0.0, 0.7)(rng);
        style.repeat = 0.6;
        generate_position(rng, style);
        const int ai = k % ai_count;
        // Level uses k % 2 and the challenge (k / 2) % 2, so on small boards k = 0 to 3 gives all
        // four pairs: (1, 0), (2, 0), (1, 1), (2, 1).
        const int chosen_level = 1 + k % 2;
        const int with_challenge = style.board_size <= 6 ? (k / 2) % 2 : 0;
        // Both ends of the range lie outside the columns 1 to board_size - 1, so the reply is also
        // tried with a human column that does not exist.
        const std::int32_t c_h = std::uniform_int_distribution<int>(0, style.board_size)(rng);
        // Choosing a reply plays it on mat, so the starting position is kept here for the second
        // method and for the failure text.
        std::uint8_t start[board_matrix_size][board_matrix_size];
        std::memcpy(start, mat, sizeof mat);

        std::uint8_t after[2][board_matrix_size][board_matrix_size];
        std::int32_t values[2][board_matrix_size];
        std::int32_t results[2];
        std::int32_t players[2];
        std::int32_t kept[2];
        for (int method = 0; method < 2; ++method) {
            std::memcpy(mat, start, sizeof mat);
            board_size = style.board_size;
            ai_number = ai;
            level = chosen_level;
            challenge = with_challenge;
            game_result = 0;
            planned_column = 0;
            set_line_lengths();
            // Reseeding with the same value gives both methods the same column order and the same
            // later draws; without it a difference could come from chance instead of the scoring.
            random_seed(static_cast<std::uint32_t>(k));
            draw_column_order();
            reply_scoring = method == 0 ? ScoringMethod::fast : ScoringMethod::literal;
            choose_reply(c_h, column_order, column_value);
            std::memcpy(after[method], mat, sizeof mat);
            std::memcpy(values[method], column_value, sizeof column_value);
            results[method] = game_result;
            players[method] = current_player;
            kept[method] = planned_column;
        }
        reply_scoring = ScoringMethod::fast;
        // The starting position goes back into mat so that the failure text shows the board before
        // the reply.
        std::memcpy(mat, start, sizeof mat);
        const std::string where = describe_position();
        // The whole arrays are compared, cells beyond the current board size included, so a stray
        // write by one method shows up too.
        EXPECT_EQ(std::memcmp(after[0], after[1], sizeof after[0]), 0) << where;
        EXPECT_EQ(std::memcmp(values[0], values[1], sizeof values[0]), 0) << where;
        EXPECT_EQ(results[0], results[1]) << where;
        EXPECT_EQ(players[0], players[1]) << where;
        EXPECT_EQ(kept[0], kept[1]) << where;
        game_result = 0;
        planned_column = 0;
    }
}

} // namespace
