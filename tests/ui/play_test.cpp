// Playing in the window: the human's token on screen before the computer
// answers, input that waits for the board to be shown, typed columns, the
// ceiling rule's loss and the end of an engine game.
#include "main_window_fixture.h"

#include "board.h"
#include "engine_bridge.h"
#include "engine_moves.h"
#include "game_lifecycle.h"
#include "main_window.h"
#include "settings.h"
#include "window_state.h"
#include "win32_layer/headless.h"

namespace ui_test {
namespace {

constexpr COLORREF player_1_letter = RGB(0, 255, 0);
constexpr COLORREF player_2_letter = RGB(255, 0, 0);

// Whether grid cell (column, row) of the window shows a pixel of `colour`
// (the picture at one pixel per unit: the window at its default size).
bool cell_shows(int column, int row, COLORREF colour) {
    for (int x = 30 * column + 2; x < 30 * column + 28; ++x) {
        for (int y = 30 * row + 2; y < 30 * row + 28; ++y) {
            if (win32_layer::headless::client_pixel(main_window, x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

int cells_showing(COLORREF colour) {
    int count = 0;
    for (int c = 1; c < board_size; ++c) {
        for (int r = 1; r < board_size; ++r) {
            count += cell_shows(c, r, colour) ? 1 : 0;
        }
    }
    return count;
}

// What the window showed when each paint began (the frame of the paint before),
// and the tokens the board held then.
struct PaintRecord {
    int shown_1;
    int shown_2;
    int held_1;
    int held_2;
};
std::vector<PaintRecord> paint_records;
WNDPROC game_procedure = nullptr;

LRESULT CALLBACK recording_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        paint_records.push_back({cells_showing(player_1_letter), cells_showing(player_2_letter),
                                 tokens_on_board(1), tokens_on_board(2)});
    }
    return CallWindowProcA(game_procedure, window, message, w, l);
}

void record_paints() {
    later([] {
        paint_records.clear();
        game_procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(main_window, GWLP_WNDPROC));
        SetWindowLongPtrA(main_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recording_procedure));
    });
}

using PlayTest = MainWindowTest;

TEST_F(PlayTest, HumanTokenIsOnScreenBeforeTheComputerAnswers) {
    // Letters instead of pictures, so the tokens are told apart by colour.
    write_save_file_with([] { show_pictures = 0; });
    pass_start_up();
    record_paints();
    click_column(4);
    int shown_1 = 0, shown_2 = 0;
    later([&] {
        shown_1 = cells_showing(player_1_letter);
        shown_2 = cells_showing(player_2_letter);
    });
    EXPECT_EQ(run(), 0);
    // The paint after the click shows the human's token alone; the answer is
    // worked out after it and shown by the next.
    bool human_alone_while_answer_held = false;
    for (const PaintRecord& p : paint_records) {
        if (p.shown_1 == 1 && p.shown_2 == 0 && p.held_2 == 1) {
            human_alone_while_answer_held = true;
        }
    }
    EXPECT_TRUE(human_alone_while_answer_held);
    EXPECT_EQ(shown_1, 1);
    EXPECT_EQ(shown_2, 1);
}

struct InputQueuedBeforeThePaintIsIgnoredCase {
    const char* name;
    std::int32_t ai_number;
};
const InputQueuedBeforeThePaintIsIgnoredCase input_queued_before_the_paint_is_ignored_cases[] = {
    {"scoring opponent", 0}, {"look-ahead engine", 10}};
using InputQueuedBeforeThePaintIsIgnored = MainWindowRows<InputQueuedBeforeThePaintIsIgnoredCase>;

TEST_P(InputQueuedBeforeThePaintIsIgnored, Row) {
    const InputQueuedBeforeThePaintIsIgnoredCase& c = GetParam();
    SCOPED_TRACE(c.name);
    write_save_file_with([&] { ai_number = c.ai_number; });
    pass_start_up();
    clicks_before_paint(3, 3);
    int human = -1, computer = -1;
    later([&] {
        // The engine's board reaches mat only at the end of its game.
        if (ai_number == 10) {
            transfer_engine_position();
        }
        human = tokens_on_board(1);
        computer = tokens_on_board(2);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(human, 1);
    EXPECT_EQ(computer, 1);
}

INSTANTIATE_TEST_SUITE_P(PlayTest, InputQueuedBeforeThePaintIsIgnored,
                         ::testing::ValuesIn(input_queued_before_the_paint_is_ignored_cases));

struct TypedKeysPlayTheirColumnCase {
    const char* name;
    std::int32_t board_size;
    std::string typed;
    int column; // 0: nothing placed
};
const TypedKeysPlayTheirColumnCase typed_keys_play_their_column_cases[] = {
    {"3 on a 7-column board", 8, "3", 3},
    {"8 is a key but outside the grid", 8, "8", 0},
    {"9 is no key", 8, "9", 0},
    {"colon is column 10", 11, ":", 10},
};
using TypedKeysPlayTheirColumn = MainWindowRows<TypedKeysPlayTheirColumnCase>;

TEST_P(TypedKeysPlayTheirColumn, Row) {
    const TypedKeysPlayTheirColumnCase& c = GetParam();
    SCOPED_TRACE(c.name);
    write_save_file_with([&] {
        board_size = c.board_size;
        player_count = 2;
    });
    pass_start_up(false);
    type_text(c.typed);
    int tokens = -1;
    std::uint8_t bottom = 0;
    later([&] {
        tokens = tokens_on_board(1);
        bottom = c.column != 0 ? mat[c.column][board_size - 1] : 0;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(tokens, c.column != 0 ? 1 : 0);
    EXPECT_EQ(bottom, c.column != 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PlayTest, TypedKeysPlayTheirColumn,
                         ::testing::ValuesIn(typed_keys_play_their_column_cases));

struct ClicksOnAResizedWindowFindTheirColumnCase {
    const char* name;
    std::int32_t keep_square;
    int client_width;
    int client_height;
    int click_x;
    int column; // 0: nothing placed
};
// The reference size is 293 x 273 (the default window of a 7 by 7 grid).
const ClicksOnAResizedWindowFindTheirColumnCase clicks_on_a_resized_window_find_their_column_cases[] = {
    {"stretched twice", 0, 586, 546, 2 * 105, 3},
    {"kept square between margins", 1, 700, 273, 203 + 105, 3},
    {"in the left margin", 1, 700, 273, 100, 0},
};
using ClicksOnAResizedWindowFindTheirColumn = MainWindowRows<ClicksOnAResizedWindowFindTheirColumnCase>;

TEST_P(ClicksOnAResizedWindowFindTheirColumn, Row) {
    const ClicksOnAResizedWindowFindTheirColumnCase& c = GetParam();
    SCOPED_TRACE(c.name);
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    later([&] { keep_square = c.keep_square; });
    for (int i = 0; i < 12; ++i) {
        later([] { InvalidateRect(main_window, nullptr, FALSE); });
    }
    // The frame, caption and menu bar take 8 x 46 pixels around the client area.
    later([&] {
        SetWindowPos(main_window, nullptr, 0, 0, c.client_width + 8, c.client_height + 46,
                     SWP_NOMOVE | SWP_NOZORDER);
    });
    click_client(c.click_x, c.client_height / 2);
    int tokens = -1;
    std::uint8_t bottom = 0;
    later([&] {
        tokens = tokens_on_board(1);
        bottom = c.column != 0 ? mat[c.column][board_size - 1] : 0;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(tokens, c.column != 0 ? 1 : 0);
    EXPECT_EQ(bottom, c.column != 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(PlayTest, ClicksOnAResizedWindowFindTheirColumn,
                         ::testing::ValuesIn(clicks_on_a_resized_window_find_their_column_cases));

TEST_F(PlayTest, TypedColumnReachesTheEngine) {
    write_save_file_with([] { ai_number = 10; });
    pass_start_up();
    type_text("3");
    std::uint8_t engine_cell = 0;
    later([&] { engine_cell = engine_cells()[2][0]; });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(engine_cell, 1); // the human's token, in engine column 2
}

TEST_F(PlayTest, CeilingRuleLossStaysOnScreenUntilTheNextClick) {
    // One cell: the human's token reaches the top row at once.
    write_save_file_with([] {
        board_size = 2;
        ai_number = 6;
        character = 6;
    });
    press_enter(); // the home dialog's OK asks whether so few cells are wanted
    press_enter(); // Yes
    press_enter(); // the character dialog
    click_column(1);
    std::int32_t result = -1;
    std::uint8_t cell = 0;
    later([&] {
        result = game_result;
        cell = mat[1][1];
    });
    click_column(1);
    std::uint8_t cell_after = 0xFF;
    StatisticsEntry slot{};
    later([&] {
        cell_after = mat[1][1];
        slot = current_slot();
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(cell, 17); // the human's token, highlighted
    EXPECT_EQ(cell_after, 0);
    EXPECT_EQ(slot.lost, 1);
    EXPECT_EQ(slot.played, 2);
}

TEST_F(PlayTest, EngineMakesNoMoveOnceTheHumanHasWon) {
    write_save_file_with([] { ai_number = 10; });
    pass_start_up();
    // The human holds engine columns 0 to 2 of the bottom row, the engine the
    // cells above them; the human's click on grid column 4 completes the line.
    later([] {
        for (int column = 0; column < 3; ++column) {
            engine_play_column(1, column);
            engine_play_column(0, column);
        }
    });
    click_column(4);
    std::int32_t result = -1;
    int engine_tokens = -1;
    later([&] {
        result = game_result;
        engine_tokens = tokens_on_board(2);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(engine_tokens, 3);
}

TEST_F(PlayTest, AFinishedGameIsCountedWhenTheWindowCloses) {
    write_save_file_with([] { player_count = 2; });
    pass_start_up(false);
    for (int column : {1, 2, 1, 2, 1, 2, 1}) {
        click_column(column);
    }
    close_window();
    EXPECT_EQ(run(), 0);
    read_save_file();
    EXPECT_EQ(statistics[56].played, 1);
    EXPECT_EQ(statistics[56].won, 1);
    EXPECT_EQ(statistics[56].lost, 0);
}

} // namespace
} // namespace ui_test
