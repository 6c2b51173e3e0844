// The player's help through the window procedure: the hint and the analysis
// on the status line and under the columns, what hidden tokens withhold, the
// review of the last recorded game with its mistake marks, and the bound:
// help used and put away leaves every pixel, the game and its statistics as
// they would have been.
#include "main_window_fixture.h"

#include "board.h"
#include "game_lifecycle.h"
#include "main_window.h"
#include "player_help.h"
#include "player_help_state.h"
#include "question_gate.h"
#include "resource.h"
#include "save_file.h"
#include "settings.h"
#include "window_state.h"
#include "window_handlers.h"
#include "win32_layer/headless.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <thread>

namespace ui_test {
namespace {

class PlayerHelpTest : public MainWindowTest {
  protected:
    // Where the solver's thread takes its questions, for the tests that hold
    // them there. The thread outlives the script: it is stopped by the reset
    // after it, and the gate, a member, outlives that.
    void TearDown() override {
        gate.open();
        MainWindowTest::TearDown();
    }
    test_support::QuestionGate gate;
};

// The answers of the solver's thread, taken by the window.
void let_help_answer() {
    later([] { wait_for_help_answers(); });
    // The posted answer is taken before this step runs.
    later([] {});
}

std::vector<std::uint32_t> client_pixels() {
    std::vector<std::uint32_t> pixels;
    RECT client{};
    GetClientRect(main_window, &client);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            pixels.push_back(win32_layer::headless::client_pixel(main_window, x, y));
        }
    }
    return pixels;
}

// The grid of a board of 5 cells a side, where the labels are drawn.
std::vector<std::uint32_t> grid_pixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 30; y < 30 + 5 * 30; ++y) {
        for (int x = 30; x < 30 + 5 * 30; ++x) {
            pixels.push_back(win32_layer::headless::client_pixel(main_window, x, y));
        }
    }
    return pixels;
}

// The values as the solver proves them, whatever the machine's load: the
// questions' time budgets are lifted (a search still stops when asked to).
void without_time_budget() {
    player_help.question_taken = [](HelpRequest& request) { request.time_ms = 0; };
}

// A 5 x 5 board for two players: player 1 has three in a row at the bottom
// (columns 1 to 3), player 2 two tokens on columns 1 and 2, and is to move:
// only column 4 stops the line.
void two_players_on_five_cells() {
    board_size = 6;
    player_count = 2;
}
constexpr const char* three_in_a_row = "11223";

SolverPosition on_five_cells(const char* moves) {
    SolverRules rules;
    rules.width = 5;
    rules.height = 5;
    SolverPosition position(rules);
    parse_moves(rules, moves, &position);
    return position;
}

// An answer as the solver's thread would give it: column 1 wins at once,
// the others draw.
HelpAnswer answer_for(HelpQuestion question, const SolverPosition& position, int step = 0) {
    HelpAnswer answer(HelpRequest{question, position, step, 0});
    const int win = (25 + 2 - (position.tokens() + 1)) / 2;
    answer.value = SolvedValue{true, win, win, win};
    answer.columns.assign(5, SolvedValue{true, 0, 0, 0});
    answer.columns[0] = answer.value;
    answer.advised_column = 0;
    return answer;
}

constexpr const char* out_of_memory = "Aide indisponible (m\xE9moire insuffisante)";

// The record of a finished game on 4 cells a side: player 1 stacks three in
// column 1, player 2 answers in column 2 instead of stopping it (move 6),
// and player 1 completes the column.
void record_a_game_on_four_cells(const std::filesystem::path& file) {
    std::ofstream record(file);
    record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n";
}

} // namespace

TEST_F(PlayerHelpTest, HintNamesTheOnlyColumnThatSavesTheGame) {
    write_save_file_with(two_players_on_five_cells);
    without_time_budget();
    pass_start_up(false);
    type_text(three_in_a_row);
    press_with(VK_CONTROL, 'H');
    std::string searching;
    later([&] { searching = player_help.hint_text; });
    let_help_answer();
    std::string hint;
    int column = -1;
    later([&] {
        hint = player_help.hint_text;
        column = player_help.hint_column;
    });
    // The hint lasts until the next move.
    type_text("4");
    let_help_answer();
    bool hint_after_move = true;
    later([&] { hint_after_move = player_help.hint != HintStage::none; });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(searching, "Conseil : recherche...");
    EXPECT_EQ(hint, "Conseil : colonne 4 (partie nulle)");
    EXPECT_EQ(column, 3);
    EXPECT_FALSE(hint_after_move);
}

// The whole text, with the count of the player's own moves until the game is
// decided: positions of each parity of tokens, won and lost.
TEST_F(PlayerHelpTest, HintSaysInHowManyMovesTheGameIsDecided) {
    struct Case {
        const char* moves;
        const char* hint;
    };
    const Case cases[] = {
        // Score 2: decided at token 25 + 2 - 2 x 2 = 23, own tokens 5, 7, ..., 23.
        {"1122", "Conseil : colonne 2 (gagne en 10 coups)"},
        {"112235", "Conseil : colonne 4 (gagne en 1 coup)"},
        // Score -1: player 2's token 24; own tokens 7, 9, ..., 23.
        {"245433", "Conseil : colonne 2 (perd en 9 coups)"},
        // Player 2 to move. Score 2: player 2's own token 22, own 8, 10, ..., 22.
        {"1122235", "Conseil : colonne 3 (gagne en 8 coups)"},
        // Score -5: player 1's token 17; own tokens 10, 12, 14, 16.
        {"544222541", "Conseil : colonne 5 (perd en 4 coups)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        TearDown();
        SetUp();
        write_save_file_with(two_players_on_five_cells);
        without_time_budget();
        pass_start_up(false);
        type_text(c.moves);
        press_with(VK_CONTROL, 'H');
        let_help_answer();
        std::string hint;
        later([&] { hint = player_help.hint_text; });
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(hint, c.hint);
    }
}

TEST_F(PlayerHelpTest, AnalysisLabelsEveryColumnAndFollowsTheMoves) {
    write_save_file_with(two_players_on_five_cells);
    without_time_budget();
    pass_start_up(false);
    type_text(three_in_a_row);
    menu_command(IDM_ANALYSIS);
    let_help_answer();
    std::vector<std::string> labels;
    UINT checked = 0;
    later([&] {
        labels = player_help.labels;
        checked = GetMenuState(GetMenu(main_window), IDM_ANALYSIS, MF_BYCOMMAND) & MF_CHECKED;
    });
    // Player 2 leaves the line open: player 1 now wins at once in column 4.
    type_text("5");
    let_help_answer();
    std::vector<std::string> after_mistake;
    later([&] { after_mistake = player_help.labels; });
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(labels.size(), 5u);
    for (int c : {0, 1, 2, 4}) {
        EXPECT_EQ(labels[static_cast<std::size_t>(c)], "-1") << "column " << c + 1;
    }
    EXPECT_NE(labels[3], "-1");
    EXPECT_NE(labels[3], "?");
    EXPECT_NE(checked, 0u);
    ASSERT_EQ(after_mistake.size(), 5u);
    EXPECT_EQ(after_mistake[3], "+1");
}

// Answers handed to the window as the thread's message hands them, while the
// thread itself is held before its search: one for another position than
// the one asked about is never shown, one for that position is.
TEST_F(PlayerHelpTest, AnAnswerForAnotherPositionIsNotShown) {
    write_save_file_with(two_players_on_five_cells);
    gate.shut();
    player_help.question_taken = gate.hook();
    pass_start_up(false);
    type_text(three_in_a_row);
    menu_command(IDM_ANALYSIS);
    press_with(VK_CONTROL, 'H');
    struct Seen {
        HintStage hint;
        std::string hint_text;
        bool analysis_searching;
        std::vector<std::string> labels;
    };
    auto seen_now = [] {
        return Seen{player_help.hint, player_help.hint_text, player_help.analysis_searching,
                    player_help.labels};
    };
    Seen before{}, after_stale{}, after_fitting{};
    later([&] {
        before = seen_now();
        // The position one move on, and one move back.
        for (const char* other : {"112234", "1122"}) {
            take_help_answers({answer_for(HelpQuestion::hint, on_five_cells(other)),
                               answer_for(HelpQuestion::analysis, on_five_cells(other))});
        }
        after_stale = seen_now();
        take_help_answers({answer_for(HelpQuestion::hint, on_five_cells(three_in_a_row))});
        after_fitting = seen_now();
        gate.open();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(before.hint, HintStage::searching);
    EXPECT_TRUE(before.analysis_searching);
    EXPECT_EQ(after_stale.hint, HintStage::searching);
    EXPECT_EQ(after_stale.hint_text, "Conseil : recherche...");
    EXPECT_TRUE(after_stale.analysis_searching);
    EXPECT_TRUE(after_stale.labels.empty());
    EXPECT_EQ(after_fitting.hint, HintStage::shown);
    EXPECT_EQ(after_fitting.hint_text, "Conseil : colonne 1 (gagne en 1 coup)");
    EXPECT_FALSE(after_fitting.analysis_searching);
    EXPECT_EQ(after_fitting.labels, (std::vector<std::string>{"+1", "=", "=", "=", "="}));
}

TEST_F(PlayerHelpTest, AReviewAnswerForAnotherStepIsNotShown) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    record_a_game_on_four_cells(data_file("Parties.txt"));
    gate.shut();
    player_help.question_taken = gate.hook();
    pass_start_up(false);
    menu_command(IDM_REVIEW);
    std::vector<std::optional<SolvedValue>> before, after_stale;
    std::optional<SolvedValue> fitting;
    later([&] {
        before = player_help.review->values;
        SolverRules rules;
        rules.width = 4;
        rules.height = 4;
        const auto game = reviewed_game_from_moves(rules, "1212121");
        // Step 3 given the position of step 2, and of another game.
        HelpAnswer wrong_step = answer_for(HelpQuestion::review_step, review_position(*game, 2), 3);
        HelpAnswer other_game = answer_for(HelpQuestion::review_step, review_position(*game, 2), 2);
        other_game.position.play(3);
        other_game.position.play(3);
        take_help_answers({wrong_step, other_game});
        after_stale = player_help.review->values;
        take_help_answers({answer_for(HelpQuestion::review_step, review_position(*game, 3), 3)});
        fitting = player_help.review->values[3];
        gate.open();
    });
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(before.size(), 8u);
    for (const auto& value : after_stale) {
        EXPECT_FALSE(value.has_value());
    }
    ASSERT_TRUE(fitting.has_value());
    EXPECT_TRUE(fitting->proven);
}

// A search that fails (no memory for the solver's table) leaves the help
// saying so; the game goes on, and the next question is answered.
TEST_F(PlayerHelpTest, AFailedSearchSaysTheHelpIsUnavailableAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> ask;
        std::function<std::string()> said;
        std::function<void()> ask_again;
        std::function<bool()> answered_again;
    };
    const Case cases[] = {
        {"hint", [] { press_with(VK_CONTROL, 'H'); }, [] { return player_help.hint_text; },
         [] {
             type_text("4");
             press_with(VK_CONTROL, 'H');
         },
         [] { return player_help.hint_text == "Conseil : colonne 3 (partie nulle)"; }},
        {"analysis", [] { menu_command(IDM_ANALYSIS); }, [] { return player_help.analysis_withheld; },
         [] { type_text("4"); },
         [] { return player_help.labels.size() == 5 && player_help.analysis_withheld.empty(); }},
        {"review", [] { menu_command(IDM_REVIEW); },
         [] { return player_help.review ? player_help.review->unavailable : std::string("no review"); },
         [] {
             press(VK_ESCAPE);
             menu_command(IDM_REVIEW);
         },
         [] {
             return player_help.review && player_help.review->unavailable.empty() &&
                    player_help.review->values.back().has_value();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        write_save_file_with(two_players_on_five_cells);
        std::ofstream(data_file("Parties.txt")) << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t5\t1\t121212\n";
        // The thread may outlive this round: it owns its count.
        player_help.question_taken = [taken = std::make_shared<int>(0)](HelpRequest& request) {
            if ((*taken)++ == 0) {
                throw std::bad_alloc();
            }
            request.time_ms = 0;
        };
        pass_start_up(false);
        type_text(three_in_a_row);
        c.ask();
        let_help_answer();
        std::string said;
        later([&] { said = c.said(); });
        c.ask_again();
        let_help_answer();
        int tokens = -1;
        bool answered_again = false;
        later([&] {
            tokens = tokens_on_board(1) + tokens_on_board(2);
            answered_again = c.answered_again();
        });
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(said, out_of_memory);
        EXPECT_EQ(tokens, c.name == std::string("review") ? 5 : 6);
        EXPECT_TRUE(answered_again);
    }
}

// The cursor's keys and the others that play nothing leave the hint's search
// going; Escape stops it, and its answer is dropped.
TEST_F(PlayerHelpTest, OnlyEscapeOfTheKeysThatPlayNothingStopsTheHintsSearch) {
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    type_text("4");
    press_with(VK_CONTROL, 'H');
    std::vector<HintStage> after_keys;
    for (int key : {VK_SHIFT, VK_LEFT, VK_RIGHT, VK_RIGHT}) {
        press(key);
        later([&] { after_keys.push_back(player_help.hint); });
    }
    press(VK_ESCAPE);
    HintStage after_escape = HintStage::shown;
    later([&] { after_escape = player_help.hint; });
    // The search's answer, if it was found meanwhile, is dropped.
    later([] { wait_for_help_answers(); });
    bool answer_left = true;
    later([&] {
        answer_left = !player_help.worker->take_answers().empty() || player_help.hint != HintStage::none;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(after_keys, std::vector<HintStage>(4, HintStage::searching));
    EXPECT_EQ(after_escape, HintStage::none);
    EXPECT_FALSE(answer_left);
}

// The hint shown brings the keyboard's cursor to its column: Down plays it.
// Escape puts a shown hint away.
TEST_F(PlayerHelpTest, TheHintsColumnBecomesTheCursorsAndDownPlaysIt) {
    write_save_file_with(two_players_on_five_cells);
    pass_start_up(false);
    type_text(three_in_a_row);
    press(VK_LEFT); // the cursor shown over the middle column
    press_with(VK_CONTROL, 'H');
    press(VK_LEFT); // and moved to column 2 while the search goes on
    let_help_answer();
    int cursor = 0;
    HintStage hint = HintStage::none;
    later([&] {
        cursor = keyboard_column;
        hint = player_help.hint;
    });
    press(VK_DOWN);
    std::uint8_t played = 0;
    later([&] { played = mat[4][5]; });
    // A new hint, then Escape.
    press_with(VK_CONTROL, 'H');
    let_help_answer();
    press(VK_ESCAPE);
    HintStage after_escape = HintStage::shown;
    later([&] { after_escape = player_help.hint; });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(hint, HintStage::shown);
    EXPECT_EQ(cursor, 4);
    EXPECT_EQ(played, 2); // player 2's token stops the line in column 4
    EXPECT_EQ(after_escape, HintStage::none);
}

// A key that plays nothing stops the search under way; the analysis is asked
// again, and comes.
TEST_F(PlayerHelpTest, AnalysisStoppedByAKeyThatPlaysNothingIsAskedAgain) {
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    type_text("4");
    menu_command(IDM_ANALYSIS);
    press(VK_SHIFT);
    let_help_answer();
    std::vector<std::string> labels;
    later([&] { labels = player_help.labels; });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(labels.size(), 7u);
}

// While the analysis is worked out, each column says so; then its value.
TEST_F(PlayerHelpTest, AnalysisShowsItIsComputingThenTheValues) {
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    type_text("4");
    menu_command(IDM_ANALYSIS);
    // Grey pixels in the bottom row's cells, where the marks are drawn.
    auto grey_in_bottom_row = [] {
        int count = 0;
        for (int y = 30 * 7; y < 30 * 8; ++y) {
            for (int x = 30; x < 30 * 8; ++x) {
                count += win32_layer::headless::client_pixel(main_window, x, y) == RGB(170, 170, 170);
            }
        }
        return count;
    };
    bool searching = false;
    int grey_while_searching = 0;
    later([&] {
        UpdateWindow(main_window);
        searching = player_help.analysis_searching;
        grey_while_searching = grey_in_bottom_row();
    });
    let_help_answer();
    int grey_after = -1;
    std::size_t labels = 0;
    later([&] {
        UpdateWindow(main_window);
        grey_after = grey_in_bottom_row();
        labels = player_help.labels.size();
    });
    EXPECT_EQ(run(), 0);
    ASSERT_TRUE(searching);
    EXPECT_GT(grey_while_searching, 10);
    EXPECT_EQ(grey_after, 0);
    EXPECT_EQ(labels, 7u);
}

TEST_F(PlayerHelpTest, HiddenTokensWithholdEveryValue) {
    write_save_file_with([] {
        board_size = 6;
        ai_number = 12;
        character = 12;
        show_pictures = 0;
        level = 0;
    });
    pass_start_up();
    menu_command(IDM_ANALYSIS);
    let_help_answer();
    std::vector<std::string> before_any_token;
    later([&] { before_any_token = player_help.labels; });
    click_column(3); // the computer answers with a token that is not drawn
    let_help_answer();
    press_with(VK_CONTROL, 'H');
    let_help_answer();
    std::vector<std::string> labels{"unset"};
    std::string hint;
    std::string withheld;
    later([&] {
        labels = player_help.labels;
        hint = player_help.hint_text;
        withheld = player_help.analysis_withheld;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(before_any_token.size(), 5u);
    EXPECT_TRUE(labels.empty());
    EXPECT_EQ(hint, "Conseil indisponible (jetons cach\xE9s)");
    EXPECT_EQ(withheld, "Analyse indisponible (jetons cach\xE9s)");
}

TEST_F(PlayerHelpTest, ReviewStepsThroughTheLastRecordedGameAndMarksTheMistake) {
    // Four cells a side, so that the solver proves every step at once.
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    // Player 1 stacks three in column 1; player 2 answers in column 2 instead
    // of stopping it (move 6), and player 1 completes the column.
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T10:00:00\t1\t0\t0\t1\t0\t4\t2\t11\n"
               << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n"
               << "damaged\tline\n";
    }
    pass_start_up(false);
    type_text("2");
    std::uint8_t game_cells[board_matrix_size][board_matrix_size]{};
    later([&] { std::memcpy(game_cells, mat, sizeof mat); });
    menu_command(IDM_REVIEW);
    let_help_answer();
    struct Seen {
        int step;
        std::vector<bool> marks;
        std::uint8_t bottom_of_column_1;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        later([&] {
            seen.push_back({player_help.review ? player_help.review->step : -1,
                            player_help.review ? player_help.review->marks : std::vector<bool>{}, mat[1][4]});
        });
    };
    look(); // opens at the end
    press(VK_LEFT);
    look();
    press(VK_HOME);
    look();
    press(VK_RIGHT);
    look();
    type_text("1"); // no move while reviewing
    press(VK_END);
    look();
    press(VK_ESCAPE);
    look();
    bool same_game = false;
    later([&] { same_game = std::memcmp(game_cells, mat, sizeof mat) == 0; });
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(seen.size(), 6u);
    const int steps[] = {7, 6, 0, 1, 7, -1};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].step, steps[i]) << "look " << i;
        // The game's own board is never touched by the review.
        EXPECT_EQ(seen[i].bottom_of_column_1, 0) << "look " << i;
    }
    EXPECT_EQ(seen[0].marks, (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_TRUE(same_game);
}

// The review's last step shows the end of the game as the game showed it:
// the winning line marked and the title's player (the one who moved last);
// only the frame of the token just played and the status line differ.
TEST_F(PlayerHelpTest, ReviewShowsTheEndOfTheGameAsTheGameShowedIt) {
    struct Case {
        const char* why;
        std::int32_t board;
        const char* moves;
        int last_column, last_row; // the grid cell of the last token
    };
    const Case cases[] = {
        // The last token lands in row 2.
        {"player 1 stacks four in column 1", 6, "1212121", 1, 2},
        {"player 2 stacks four in column 1", 6, "21212131", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        write_save_file_with([&] {
            board_size = c.board;
            player_count = 2;
        });
        pass_start_up(false);
        type_text(c.moves);
        std::vector<std::uint32_t> frames[2];
        int client_width = 0;
        auto keep_frame = [&](int i) {
            later([&, i] {
                UpdateWindow(main_window);
                frames[i] = client_pixels();
                RECT client{};
                GetClientRect(main_window, &client);
                client_width = client.right;
            });
        };
        keep_frame(0);
        menu_command(IDM_REVIEW);
        keep_frame(1);
        press(VK_ESCAPE);
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(frames[0].size(), frames[1].size());
        ASSERT_GT(client_width, 0);
        const int status_top = 30 * c.board + 1;
        const int cell_x = 30 * c.last_column;
        const int cell_y = 30 * c.last_row;
        int differing = 0;
        int in_last_cell = 0;
        for (std::size_t i = 0; i < frames[0].size() / static_cast<std::size_t>(client_width); ++i) {
            const int y = static_cast<int>(i);
            if (y >= status_top) {
                break;
            }
            for (int x = 0; x < client_width; ++x) {
                const std::size_t at =
                    i * static_cast<std::size_t>(client_width) + static_cast<std::size_t>(x);
                if (frames[0][at] != frames[1][at]) {
                    const bool last_cell = x >= cell_x && x < cell_x + 30 && y >= cell_y && y < cell_y + 30;
                    (last_cell ? in_last_cell : differing) += 1;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(in_last_cell, 0); // the token just played is marked
    }
}

// The review of a game against AI number 13 marks the token just played where
// that board shows it: upside down, the fourth token of column 1 is drawn in
// the bottom row, not the top one.
TEST_F(PlayerHelpTest, ReviewMarksTheLastTokenWhereAnUpsideDownBoardShowsIt) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
        show_pictures = 0;
    });
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t1\t13\t13\t0\t0\t4\t1\t1212121\n";
    }
    pass_start_up(false);
    menu_command(IDM_REVIEW);
    int review_step = -1;
    std::vector<std::uint32_t> frame;
    int client_width = 0;
    later([&] {
        review_step = player_help.review ? player_help.review->step : -1;
        UpdateWindow(main_window);
        frame = client_pixels();
        RECT client{};
        GetClientRect(main_window, &client);
        client_width = client.right;
    });
    press(VK_ESCAPE);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(review_step, 7);
    ASSERT_GT(client_width, 0);
    // The top edge of the mark, 2 units inside the cell of column 1 in the
    // given row of the picture (row 1 at the top, 30 units a cell).
    auto edge_is_marked = [&](int row) {
        const int y = 30 * row + 2;
        for (int x = 30 + 2; x < 60 - 2; ++x) {
            if (frame.at(static_cast<std::size_t>(y * client_width + x)) != 0xFFFFFFu) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(edge_is_marked(4)) << "the bottom row shows the fourth token";
    EXPECT_FALSE(edge_is_marked(1)) << "the top row shows the first";
}

// The review draws another game's position with the game's own variables,
// and puts them back: whatever they hold, a review frame leaves every one as
// it was, and after the review the game's frame is the one before it.
TEST_F(PlayerHelpTest, AReviewFrameLeavesTheGameAsItWas) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    // A game against AI number 3 on 4 cells a side, won by the computer with
    // three in column 2: other players, rules, character, board and result
    // than the game between two players under way.
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t1\t3\t3\t1\t0\t4\t2\t121242\n";
    }
    pass_start_up(false);
    type_text("23");
    std::vector<std::uint32_t> frames[2];
    GameVariablesNow before, after, filled, after_review_frame;
    auto keep = [&](int i, GameVariablesNow& game) {
        later([&, i] {
            UpdateWindow(main_window);
            frames[i] = client_pixels();
            game = game_variables_now();
        });
    };
    keep(0, before);
    menu_command(IDM_REVIEW);
    let_help_answer();
    later([&] {
        // Every byte of every game variable set to a value that no game
        // gives it.
        const GameVariablesNow game = game_variables_now();
        filled = game;
        for (auto& value : filled) {
            std::fill(value.begin(), value.end(), std::byte{0xA5});
        }
        set_game_variables(filled);
        compose_help_review_frame();
        after_review_frame = game_variables_now();
        set_game_variables(game);
    });
    press(VK_ESCAPE);
    keep(1, after);
    EXPECT_EQ(run(), 0);
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(first_different_variable(after_review_frame, filled), "") << "written by the review's frame";
    EXPECT_EQ(first_different_variable(after, before), "") << "changed by the review";
    EXPECT_TRUE(frames[0] == frames[1]);
}

// Labels found for one position are never drawn over another: after a move
// and after an undo, while the new position's analysis is under way, the grid
// is that of the same game played without the analysis.
TEST_F(PlayerHelpTest, LabelsOfAPositionNoLongerOnScreenAreNotDrawn) {
    std::vector<std::uint32_t> after_move[2], after_undo[2];
    std::size_t labels_before_move = 0, labels_before_undo = 0;
    for (int with_analysis = 0; with_analysis < 2; ++with_analysis) {
        SCOPED_TRACE(with_analysis ? "analysis on" : "analysis never used");
        TearDown();
        SetUp();
        write_save_file_with(two_players_on_five_cells);
        player_help.question_taken = gate.hook();
        pass_start_up(false);
        type_text(three_in_a_row);
        if (with_analysis == 1) {
            menu_command(IDM_ANALYSIS);
            let_help_answer();
        }
        later([&] {
            labels_before_move = player_help.labels.size();
            gate.shut();
        });
        type_text("4");
        later([&] {
            UpdateWindow(main_window);
            after_move[with_analysis] = grid_pixels();
            gate.open();
        });
        let_help_answer();
        later([&] {
            labels_before_undo = player_help.labels.size();
            gate.shut();
        });
        press_with(VK_CONTROL, 'Z');
        later([&] {
            UpdateWindow(main_window);
            after_undo[with_analysis] = grid_pixels();
            gate.open();
        });
        EXPECT_EQ(run(), 0);
    }
    // The analysis had labels for the position before each change.
    EXPECT_EQ(labels_before_move, 5u);
    EXPECT_EQ(labels_before_undo, 5u);
    // What differs is only the marks that say the values are being worked
    // out ("..." in grey, with its black shadow).
    auto same_but_computing_marks = [](const std::vector<std::uint32_t>& without,
                                       const std::vector<std::uint32_t>& with) {
        if (without.size() != with.size()) {
            return false;
        }
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] != without[i] && with[i] != RGB(170, 170, 170) && with[i] != RGB(0, 0, 0)) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same_but_computing_marks(after_move[0], after_move[1])) << "after a move";
    EXPECT_TRUE(same_but_computing_marks(after_undo[0], after_undo[1])) << "after an undo";
}

// Help used and put away: the frame, the board and the statistics are those
// of the same game played without it.
TEST_F(PlayerHelpTest, HelpPutAwayLeavesTheFrameAndStatisticsUnchanged) {
    std::vector<std::uint32_t> frames[2];
    StatisticsEntry counted[2]{};
    for (int with_help = 0; with_help < 2; ++with_help) {
        SCOPED_TRACE(with_help ? "help used" : "help never used");
        TearDown();
        SetUp();
        write_save_file_with(two_players_on_five_cells);
        pass_start_up(false);
        type_text("12");
        if (with_help == 1) {
            press_with(VK_CONTROL, 'H');
            let_help_answer();
            menu_command(IDM_ANALYSIS);
            let_help_answer();
            menu_command(IDM_REVIEW); // no record: nothing opens
            menu_command(IDM_ANALYSIS);
        }
        type_text("3");
        later([&] {
            UpdateWindow(main_window);
            frames[with_help] = client_pixels();
            counted[with_help] = current_slot();
        });
        EXPECT_EQ(run(), 0);
    }
    EXPECT_TRUE(frames[0] == frames[1]);
    EXPECT_EQ(std::memcmp(&counted[0], &counted[1], sizeof counted[0]), 0);
}

// The review hides the computer's tokens by the rules of the game reviewed,
// not those of the game on screen: a game against AI 12 reviewed from a
// game against AI 0 shows no mark on the token just played (the marks would
// tell where the hidden tokens are), and a game against AI 0 reviewed from a
// game against AI 12 shows it.
TEST_F(PlayerHelpTest, ReviewHidesTokensByTheReviewedGamesComputer) {
    struct Case {
        const char* why;
        std::int32_t live_ai;
        std::int32_t recorded_ai;
        bool marked;
    };
    const Case cases[] = {
        {"AI 12 reviewed from AI 0", 0, 12, false},
        {"AI 0 reviewed from AI 12", 12, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        write_save_file_with([&] {
            board_size = 5;
            player_count = 1;
            ai_number = c.live_ai;
            character = c.live_ai;
            show_pictures = 0;
            level = 0;
        });
        {
            std::ofstream record(data_file("Parties.txt"));
            record << "2026-12-16T11:00:00\t1\t" << c.recorded_ai << "\t" << c.recorded_ai
                   << "\t0\t0\t4\t1\t1212121\n";
        }
        pass_start_up();
        menu_command(IDM_REVIEW);
        int review_step = -1;
        std::int32_t ai_during_review = -1;
        std::vector<std::uint32_t> frame;
        int client_width = 0;
        later([&] {
            review_step = player_help.review ? player_help.review->step : -1;
            ai_during_review = ai_number;
            UpdateWindow(main_window);
            frame = client_pixels();
            RECT client{};
            GetClientRect(main_window, &client);
            client_width = client.right;
        });
        press(VK_ESCAPE);
        EXPECT_EQ(run(), 0);
        ASSERT_EQ(review_step, 7);
        EXPECT_EQ(ai_during_review, c.live_ai);
        ASSERT_GT(client_width, 0);
        // The top edge of the mark, 2 units inside the top cell of column 1,
        // where the fourth token of that column is.
        bool marked = true;
        for (int x = 30 + 2; x < 60 - 2; ++x) {
            marked = marked && frame.at(static_cast<std::size_t>((30 + 2) * client_width + x)) == 0xFFFFFFu;
        }
        EXPECT_EQ(marked, c.marked);
    }
}

// While the review is open, "&Conseil" is grey even where the game on screen
// waits for the player's move, and its key asks nothing; closing the review
// gives the hint back.
TEST_F(PlayerHelpTest, NoHintWhileTheReviewIsOpen) {
    write_save_file_with(two_players_on_five_cells);
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t5\t1\t1212121\n";
    }
    pass_start_up(false);
    type_text("1");
    std::vector<bool> grey;
    auto look = [&] {
        later([&] {
            const HMENU menu = GetMenu(main_window);
            SendMessageA(main_window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            grey.push_back((GetMenuState(menu, IDM_HINT, MF_BYCOMMAND) & MF_GRAYED) != 0);
        });
    };
    look();
    menu_command(IDM_REVIEW);
    look();
    press_with(VK_CONTROL, 'H');
    HintStage hint_in_review = HintStage::shown;
    bool review_open = false;
    later([&] {
        hint_in_review = player_help.hint;
        review_open = player_help.review.has_value();
    });
    press(VK_ESCAPE);
    look();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(grey, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(review_open);
    EXPECT_EQ(hint_in_review, HintStage::none);
}

// The window's end writes the save file before it waits for the help's
// thread. The thread is held where it takes the hint's question until the
// save file is there again, for a minute at most: an end that waited for the
// thread first would write the file only after that minute.
TEST_F(PlayerHelpTest, TheSaveFileIsWrittenBeforeTheHelpIsWaitedFor) {
    write_save_file_with(two_players_on_five_cells);
    const std::filesystem::path save = data_file(save_file_name);
    std::atomic<bool> taken{false};
    std::atomic<bool> saved_while_held{false};
    player_help.question_taken = [&](HelpRequest&) {
        taken = true;
        for (int i = 0; i < 600 && !std::filesystem::exists(save); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100)); // polling interval
        }
        saved_while_held = std::filesystem::exists(save);
    };
    pass_start_up(false);
    later([&] { std::filesystem::remove(save); });
    press_with(VK_CONTROL, 'H');
    later([&] {
        while (!taken) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // polling interval
        }
    });
    close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(saved_while_held);
    EXPECT_TRUE(save_file_exists());
}

} // namespace ui_test
