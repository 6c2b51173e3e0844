// The review as the player uses it: undo and redo never reach the game under
// it, commands that only change the look keep it at its step, and its texts
// stay inside the window with a long name on a small board.
#include "main_window_fixture.h"

#include "board.h"
#include "main_window.h"
#include "move_log.h"
#include "player_help.h"
#include "player_help_state.h"
#include "question_gate.h"
#include "resource.h"
#include "settings.h"
#include "window_state.h"
#include "win32_layer/headless.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui_test {
namespace {

// A finished game on 4 cells a side: player 1 stacks four in column 1.
void record_a_game_on_four_cells(const std::filesystem::path& file) {
    std::ofstream record(file);
    record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t1\t1212121\n";
}

// "gg", "-g"...: whether "&Annuler" and "&Rétablir" are grey, as the menu
// opens.
std::string history_items() {
    const HMENU menu = GetMenu(main_window);
    SendMessageA(main_window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    std::string states;
    for (const int item : {IDM_UNDO, IDM_REDO}) {
        states += (GetMenuState(menu, static_cast<UINT>(item), MF_BYCOMMAND) & MF_GRAYED) != 0 ? 'g' : '-';
    }
    return states;
}

using ReviewInUseTest = MainWindowTest;

// Undo and redo are grey while the review is open, and neither their keys nor
// their commands reach the game hidden under it; the review stays at its step.
TEST_F(ReviewInUseTest, UndoAndRedoLeaveTheGameUnderTheReview) {
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    record_a_game_on_four_cells(data_file("Parties.txt"));
    pass_start_up(false);
    type_text("123");
    press_with(VK_CONTROL, 'Z'); // a move to undo and one to redo
    std::string before_review;
    std::uint8_t cells_before[board_matrix_size][board_matrix_size]{};
    std::int32_t moves_before = -1;
    later([&] {
        before_review = history_items();
        std::memcpy(cells_before, mat, sizeof mat);
        moves_before = move_log.count;
    });
    press_with(VK_CONTROL, 'R');
    press(VK_LEFT);
    std::string in_review;
    later([&] { in_review = history_items(); });
    press_with(VK_CONTROL, 'Z');
    press_with(VK_CONTROL, 'Y');
    menu_command(IDM_UNDO);
    menu_command(IDM_REDO);
    bool open_after = false;
    int step_after = -1;
    bool same_cells = false;
    std::int32_t moves_after = -1;
    later([&] {
        open_after = help_review_open();
        step_after = player_help.review ? player_help.review->step : -1;
        same_cells = std::memcmp(cells_before, mat, sizeof mat) == 0;
        moves_after = move_log.count;
    });
    press(VK_ESCAPE);
    std::string after_review;
    later([&] { after_review = history_items(); });
    press_with(VK_CONTROL, 'Z'); // acts again on the game
    std::int32_t moves_after_undo = -1;
    later([&] { moves_after_undo = move_log.count; });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(before_review, "--");
    EXPECT_EQ(in_review, "gg");
    EXPECT_TRUE(open_after);
    EXPECT_EQ(step_after, 6);
    EXPECT_TRUE(same_cells);
    EXPECT_EQ(moves_after, moves_before);
    EXPECT_EQ(after_review, "--");
    EXPECT_EQ(moves_after_undo, moves_before - 1);
}

// Commands that only change how the window looks, or open a dialog over it,
// keep the review open at its step; the others close it.
struct CommandInReviewCase {
    const char* name;
    std::function<void()> command;
    bool keeps_review;
};

void key(int virtual_key) {
    press(virtual_key, static_cast<unsigned char>(virtual_key + 32));
}

const CommandInReviewCase command_in_review_cases[] = {
    {"Ratio 2x", [] { menu_command(IDM_RATIO_2X); }, true},
    {"Ratio 1x", [] { menu_command(IDM_RATIO_1X); }, true},
    {"I, pictures or letters", [] { key('I'); }, true},
    {"T, keep the proportions", [] { key('T'); }, true},
    {"C, character colours", [] { key('C'); }, true},
    {"E, smoothing", [] { key('E'); }, true},
    {"F, no command of its own", [] { key('F'); }, true},
    {"D, about",
     [] {
         key('D');
         press_enter();
     },
     true},
    {"S, statistics",
     [] {
         key('S');
         press_enter();
     },
     true},
    {"O, discreet look",
     [] {
         key('O');
         press_enter();
     },
     true},
    {"R, restart",
     [] {
         key('R');
         answer_no();
     },
     false},
};
using CommandsDuringAReview = MainWindowRows<CommandInReviewCase>;

TEST_P(CommandsDuringAReview, Row) {
    const CommandInReviewCase& c = GetParam();
    SCOPED_TRACE(c.name);
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
    });
    record_a_game_on_four_cells(data_file("Parties.txt"));
    pass_start_up(false);
    type_text("1"); // a game under way: restart asks first
    press_with(VK_CONTROL, 'R');
    press(VK_HOME);
    press(VK_RIGHT); // step 1
    c.command();
    bool open = false;
    int step = -1;
    later([&] {
        open = help_review_open();
        step = player_help.review ? player_help.review->step : -1;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(open, c.keeps_review);
    EXPECT_EQ(step, c.keeps_review ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(ReviewInUseTest, CommandsDuringAReview,
                         ::testing::ValuesIn(command_in_review_cases));

// A 24-character name against a character of lines of three, on 3 cells a
// side: at every step the review's text ends inside the window (the
// rightmost columns under the grid are the game's own there).
TEST_F(ReviewInUseTest, ALongNameStaysInsideASmallWindow) {
    constexpr const char* long_name = "Marie-Christine Delacroi";
    static_assert(std::char_traits<char>::length(long_name) == 24);
    write_save_file_with([] {
        board_size = 4;
        player_count = 1;
        ai_number = 3;
        character = 3;
        std::memset(player_name, 0, sizeof player_name);
        std::memcpy(player_name, long_name, std::strlen(long_name));
    });
    {
        // After 1 1 2 2 the player is lost ("... perd en 2 coups"): the
        // computer has two in the middle row, and takes the third.
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t1\t3\t3\t0\t0\t3\t2\t11221233\n";
    }
    player_help.question_taken = [](HelpRequest& request) { request.time_ms = 0; };
    press_enter(); // the home dialog
    press_enter(); // Yes to so small a grid
    press_enter(); // the character dialog
    std::vector<std::vector<std::uint32_t>> edges;
    int client_width = 0;
    int client_height = 0;
    // The three rightmost columns of the band under the grid.
    auto keep_edge = [&] {
        later([&] {
            wait_for_help_answers();
            handle_help_answers();
            UpdateWindow(main_window);
            RECT client{};
            GetClientRect(main_window, &client);
            client_width = client.right;
            client_height = client.bottom;
            std::vector<std::uint32_t> edge;
            for (int y = 30 * 4 + 2; y < client.bottom; ++y) {
                for (int x = client.right - 3; x < client.right; ++x) {
                    edge.push_back(win32_layer::headless::client_pixel(main_window, x, y));
                }
            }
            edges.push_back(edge);
        });
    };
    std::string names;
    later([&] { names = player_name; });
    press_with(VK_CONTROL, 'R');
    press(VK_HOME);
    for (int step = 0; step <= 8; ++step) {
        keep_edge();
        press(VK_RIGHT);
    }
    bool proven_everywhere = false;
    later([&] {
        proven_everywhere = player_help.review &&
                            std::all_of(player_help.review->values.begin(), player_help.review->values.end(),
                                        [](const auto& v) { return v && v->proven; });
    });
    press(VK_ESCAPE);
    keep_edge(); // the game's own frame
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(names, long_name);
    EXPECT_TRUE(proven_everywhere);
    ASSERT_EQ(client_width, 30 * 4 + 53);
    ASSERT_GT(client_height, 30 * 4 + 20);
    ASSERT_EQ(edges.size(), 10u);
    for (std::size_t step = 0; step + 1 < edges.size(); ++step) {
        EXPECT_EQ(edges[step], edges.back()) << "step " << step;
    }
}

// On 7 cells a side a short search proves nothing: its steps read "?"; the
// step in view, worked out again with a longer budget, reads "..." (no value)
// until that answer comes.
class ReviewValuesTest : public MainWindowTest {
  protected:
    void TearDown() override {
        gate.open();
        MainWindowTest::TearDown();
    }
    test_support::QuestionGate gate;
};

TEST_F(ReviewValuesTest, AStepWorkedOutAgainReadsAsComputingUntilItsAnswer) {
    write_save_file_with([] {
        board_size = 8;
        player_count = 2;
    });
    {
        std::ofstream record(data_file("Parties.txt"));
        record << "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t7\tA\t4453\n";
    }
    // Each search a millisecond long; held at the gate once `hold` is set.
    auto hold = std::make_shared<std::atomic<bool>>(false);
    const HelpWorker::QuestionTaken at_gate = gate.hook();
    player_help.question_taken = [hold, at_gate](HelpRequest& request) {
        request.time_ms = 1;
        if (*hold) {
            at_gate(request);
        }
    };
    pass_start_up(false);
    press_with(VK_CONTROL, 'R');
    later([] { wait_for_help_answers(); });
    later([] {});
    std::vector<std::optional<SolvedValue>> first, while_held, answered;
    std::string line_first, line_held, line_answered;
    later([&] {
        first = player_help.review->values;
        line_first = review_status_wordings(*player_help.review).front().one_line;
        gate.shut();
        *hold = true;
    });
    press(VK_HOME);
    later([&] {
        gate.wait_until_taken(1);
        while_held = player_help.review->values;
        line_held = review_status_wordings(*player_help.review).front().one_line;
        gate.open();
    });
    later([] { wait_for_help_answers(); });
    later([] {});
    later([&] {
        answered = player_help.review->values;
        line_answered = review_status_wordings(*player_help.review).front().one_line;
    });
    press(VK_ESCAPE);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(first.size(), 5u);
    for (const auto& value : first) {
        ASSERT_TRUE(value.has_value());
        EXPECT_FALSE(value->proven);
    }
    ASSERT_EQ(while_held.size(), 5u);
    EXPECT_FALSE(while_held[0].has_value()) << "the step in view, asked again";
    EXPECT_TRUE(while_held[1].has_value()) << "a step not in view keeps its value";
    ASSERT_EQ(answered.size(), 5u);
    EXPECT_TRUE(answered[0].has_value());
    EXPECT_EQ(line_first, "Revoir 4/4 : colonne 3, partie abandonn\xE9"
                          "e (?)");
    EXPECT_EQ(line_held, "Revoir 0/4 (...)");
    EXPECT_EQ(line_answered, "Revoir 0/4 (?)");
}

// The line of the game's end in the words the game said it, with the names
// it gave the players; an abandoned game with no move says only that.
struct EndOfAReviewCase {
    const char* record;
    const char* line;
};
const EndOfAReviewCase end_of_a_review_cases[] = {
    {"2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\tA\t\n", "Revoir 0/0 : partie abandonn\xE9"
                                                     "e"},
    {"2026-12-16T11:00:00\t1\t4\t4\t0\t0\t4\t1\t1212121\n", "Revoir 7/7 : colonne 1 (Ann a gagn\xE9!)"},
    {"2026-12-16T11:00:00\t1\t4\t4\t0\t0\t4\t2\t21212131\n",
     "Revoir 8/8 : colonne 1 (Super Bidou a gagn\xE9!)"},
    {"2026-12-16T11:00:00\t2\t0\t0\t0\t0\t4\t2\t21212131\n", "Revoir 8/8 : colonne 1 (Joueur 2 a gagn\xE9!)"},
};
using EndOfAReview = MainWindowRows<EndOfAReviewCase>;

TEST_P(EndOfAReview, Row) {
    const EndOfAReviewCase& c = GetParam();
    SCOPED_TRACE(c.line);
    write_save_file_with([] {
        board_size = 5;
        player_count = 2;
        std::memset(player_name, 0, sizeof player_name);
        std::memcpy(player_name, "Ann", 3);
    });
    {
        std::ofstream record(data_file("Parties.txt"));
        record << c.record;
    }
    pass_start_up(false);
    press_with(VK_CONTROL, 'R');
    std::string line;
    later([&] {
        line = player_help.review ? review_status_wordings(*player_help.review).front().one_line : "";
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(line, c.line);
}

INSTANTIATE_TEST_SUITE_P(ReviewInUseTest, EndOfAReview, ::testing::ValuesIn(end_of_a_review_cases));

} // namespace
} // namespace ui_test
