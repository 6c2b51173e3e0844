// The help's step of the paint: over the composed frame, each column's value
// in the cell where that column's next token would land, the hint's mark
// above its column, the review's mistake marks, and the help's text in place
// of the status line. While the help is off this step draws nothing.
#include "board.h"
#include "display_geometry.h"
#include "game_lifecycle.h"
#include "game_rules_for_solver.h"
#include "picture_layout.h"
#include "player_help.h"
#include "player_help_state.h"
#include "settings.h"
#include "turn_handler.h"
#include "engine_bridge.h"
#include "board_picture.h"
#include "window_state.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace picture_layout;

constexpr COLORREF status_colour = RGB(255, 128, 0);
constexpr COLORREF label_colour = RGB(255, 255, 255);
constexpr COLORREF label_shadow_colour = RGB(0, 0, 0);
constexpr COLORREF mark_colour = RGB(255, 255, 255);
constexpr COLORREF mistake_colour = RGB(255, 0, 0);
constexpr int label_font_height = 14;
constexpr const char* hint_prefix = "Conseil : ";
constexpr std::int32_t upside_down_ai_number = 13;
// The hint's mark: a triangle pointing down, in the band between the title
// line and the grid.
constexpr int mark_top = 21;
constexpr int mark_half_width = 5;

// Made at the first drawing that needs them, kept for the run.
HFONT label_font = nullptr;
HPEN mark_pen = nullptr;
HBRUSH mistake_brush = nullptr;

HFONT the_label_font() {
    if (label_font == nullptr) {
        label_font =
            CreateFontA(label_font_height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    }
    return label_font;
}

// The display row of a board row (row 1 at the top): AI number 13 shows the
// board upside down.
std::int32_t display_row(std::int32_t board_row, std::int32_t ai) {
    // With board_size 8 the rows run from 1 to 7, and the flip turns row 7 into 1 and row 1 into
    // 7. Applying it twice gives the row back.
    return ai == upside_down_ai_number ? board_size - board_row : board_row;
}

// Measures with the font currently selected on frame_surface, so the caller must select its font
// first. In a box 30 wide, a text 12 wide starts 9 units in; a text wider than the box sticks out
// on both sides.
void draw_centred(const std::string& text, int left, int top, int width, int height, COLORREF colour,
                  bool shadow) {
    SIZE extent{};
    GetTextExtentPoint32A(frame_surface, text.c_str(), static_cast<int>(text.size()), &extent);
    const int x = left + (width - extent.cx) / 2;
    const int y = top + (height - extent.cy) / 2;
    // The shadow is drawn first, one unit right and down, so that the text itself lies over it.
    if (shadow) {
        SetTextColor(frame_surface, label_shadow_colour);
        TextOutA(frame_surface, x + 1, y + 1, text.c_str(), static_cast<int>(text.size()));
    }
    SetTextColor(frame_surface, colour);
    TextOutA(frame_surface, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The help's text takes the place of the status line (and of "Challenge").
void draw_help_status(const std::string& text) {
    const int top = status_line_y(board_size);
    // The background is copied back over the full width below the grid, because the new text is
    // drawn transparently and would otherwise mix with what is already there.
    BitBlt(frame_surface, 0, top, reference_width, reference_height - top, background_surface, 0, top,
           SRCCOPY);
    SelectObject(frame_surface, status_font);
    SetBkMode(frame_surface, TRANSPARENT);
    SetTextColor(frame_surface, status_colour);
    // On a small board the hint's opening words give way to what it says.
    std::string shown = text;
    SIZE extent{};
    GetTextExtentPoint32A(frame_surface, shown.c_str(), static_cast<int>(shown.size()), &extent);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    if (extent.cx > reference_width && shown.rfind(hint_prefix, 0) == 0) {
        shown.erase(0, std::strlen(hint_prefix));
    }
    TextOutA(frame_surface, status_line_x(), top, shown.c_str(), static_cast<int>(shown.size()));
}

// Expects labels[c] to belong to cells[c], which is grid column c + 1. The non-empty cells of a
// column are counted as its height, which holds because tokens stack without gaps.
void draw_labels(const HelpPosition& position, const std::vector<std::string>& labels) {
    SelectObject(frame_surface, the_label_font());
    SetBkMode(frame_surface, TRANSPARENT);
    const int columns = static_cast<int>(std::min(labels.size(), position.cells.size()));
    for (int c = 0; c < columns; ++c) {
        const auto& column = position.cells[static_cast<std::size_t>(c)];
        const int height =
            static_cast<int>(std::count_if(column.begin(), column.end(), [](int v) { return v != 0; }));
        // With board_size 8 and three tokens in the column, the next one lands in row 8 - 1 - 3 =
        // 4. A full column of seven gives row 0, which is outside the grid and gets no label.
        const std::int32_t board_row = board_size - 1 - height;
        if (labels[static_cast<std::size_t>(c)].empty() || board_row < 1) {
            continue;
        }
        draw_centred(labels[static_cast<std::size_t>(c)], cell_left(c + 1),
                     cell_top(display_row(board_row, ai_number)), cell_size, cell_size, label_colour, true);
    }
}

// Takes a column counted from 0. For column 0 the centre is 30 + 15 = 45: the first line covers x
// 40 to 50 at y 21, the fifth x 44 to 46 at y 25. LineTo leaves out its end point, hence the + 1.
void draw_hint_mark(int column) {
    if (mark_pen == nullptr) {
        mark_pen = CreatePen(PS_SOLID, 1, mark_colour);
    }
    const HGDIOBJ previous = SelectObject(frame_surface, mark_pen);
    const int centre = cell_left(column + 1) + cell_size / 2;
    for (int i = 0; i < mark_half_width; ++i) {
        MoveToEx(frame_surface, centre - mark_half_width + i, mark_top + i, nullptr);
        LineTo(frame_surface, centre + mark_half_width - i + 1, mark_top + i);
    }
    // The pen that was selected before is put back, so that later drawing on the surface does not
    // use the mark's pen.
    SelectObject(frame_surface, previous);
}

// The review's board: the game's state is set to the step's position for
// the composition only, and put back at once.
struct ShownState {
    std::uint8_t cells[board_matrix_size][board_matrix_size];
    std::int32_t player, result, ai, shown_character, players, phase, human_turn;
};

// These fields must match those in restore_shown_state and those that compose_help_review_frame
// overwrites. A variable changed there but not kept here would leak from the review into the live
// game.
ShownState save_shown_state() {
    ShownState s{};
    std::memcpy(s.cells, mat, sizeof mat);
    s.player = current_player;
    s.result = game_result;
    s.ai = ai_number;
    s.shown_character = character;
    s.players = player_count;
    s.phase = turn_phase;
    s.human_turn = engine_human_turn;
    return s;
}

void restore_shown_state(const ShownState& s) {
    std::memcpy(mat, s.cells, sizeof mat);
    current_player = s.player;
    game_result = s.result;
    ai_number = s.ai;
    character = s.shown_character;
    player_count = s.players;
    turn_phase = s.phase;
    engine_human_turn = s.human_turn;
}

// Converts grid coordinates, counted from 1 with row 1 at the top, to the solver's, counted from 0
// with row 0 at the bottom. With board_size 8, grid cell (1, 7) is solver cell (0, 0) and grid
// cell (1, 1) is (0, 6).
int review_cell(const SolverPosition& position, int column, int row_from_top) {
    return position.cell(column - 1, board_size - 1 - row_from_top);
}

// Uses the recorded game's AI number but the live show_pictures setting, and looks at the cells of
// the reviewed position, not at mat.
bool review_hides_tokens(const ReviewState& review, const SolverPosition& position) {
    return tokens_hidden_from_player(review.record.ai_number, show_pictures, board_size - 1,
                                     [&](int c, int r) { return review_cell(position, c, r); });
}

// A mistaken move's token gets a frame and a "!".
void draw_mistakes(const ReviewState& review) {
    if (mistake_brush == nullptr) {
        mistake_brush = CreateSolidBrush(mistake_colour);
    }
    SelectObject(frame_surface, the_label_font());
    SetBkMode(frame_surface, TRANSPARENT);
    std::vector<int> heights(review.game.columns.size() + 1, 0);
    std::vector<int> column_heights(static_cast<std::size_t>(board_size), 0);
    // Replays the moves up to the shown step to find where each token landed, since the record
    // holds only columns.
    for (int i = 0; i < review.step; ++i) {
        const int column = review.game.columns[static_cast<std::size_t>(i)];
        // The height is the number of tokens already below this one. It must be counted before
        // unmarked moves are skipped, as they raise the column too.
        const int height = column_heights[static_cast<std::size_t>(column)]++;
        if (!review.marks[static_cast<std::size_t>(i)]) {
            continue;
        }
        // The live AI number is back in place by the time the marks are drawn, so the flip has to
        // follow the record's.
        const std::int32_t row = display_row(board_size - 1 - height, review.record.ai_number);
        // FrameRect leaves out the right and bottom edges, so the extra unit makes the frame reach
        // the next cell's grid line. A first move in column 3 with board_size 8, not flipped,
        // gives (120, 210) to (151, 241).
        const RECT frame{cell_left(column + 1), cell_top(row), cell_left(column + 1) + cell_size + 1,
                         cell_top(row) + cell_size + 1};
        FrameRect(frame_surface, &frame, mistake_brush);
        draw_centred("!", cell_left(column + 1) + cell_size - 8, cell_top(row), 8, 14, label_colour, true);
    }
}

bool same_cells(const HelpPosition& a, const HelpPosition& b) {
    return a.cells == b.cells;
}

} // namespace

// Only clears the handles, so that the next drawing makes new objects. It deletes nothing itself.
void forget_help_drawing_objects() {
    label_font = nullptr;
    mark_pen = nullptr;
    mistake_brush = nullptr;
}

// Returns false without touching anything when no review is open, which tells the caller that no
// frame was composed. Otherwise it swaps the reviewed position into the game's variables, draws,
// and swaps the live state back.
bool compose_help_review_frame() {
    if (!player_help.review) {
        return false;
    }
    const ReviewState& review = *player_help.review;
    const SolverPosition position = review_position(review.game, review.step);
    const ShownState kept = save_shown_state();
    for (int c = 1; c < board_size; ++c) {
        for (int r = 1; r < board_size; ++r) {
            mat[c][r] = static_cast<std::uint8_t>(review_cell(position, c, r));
        }
    }
    current_player = position.player_to_move();
    game_result = 0;
    ai_number = review.record.ai_number;
    character = review.record.character;
    player_count = review.record.mode;
    // With these two values computer_is_thinking is false for either kind of opponent, so the
    // reviewed frame does not announce a pending answer.
    turn_phase = 1;
    engine_human_turn = 1;
    // Calls the drawing step alone. compose_frame would also apply the ceiling rule, which could
    // end and mark the reviewed position as if it were being played.
    draw_board_frame();
    restore_shown_state(kept);
    return true;
}

// Draws over a frame that is already composed, so it has to run after the composition. An open
// review takes precedence over the hint and the analysis, and returns before either is looked at.
void draw_player_help() {
    if (player_help.hint == HintStage::none && !player_help.analysis_on && !player_help.review) {
        return;
    }
    if (player_help.review) {
        const ReviewState& review = *player_help.review;
        const SolverPosition position = review_position(review.game, review.step);
        // When the tokens are hidden from the player, neither the frames nor the mistake text may
        // appear, as they would give positions away.
        const bool hidden = review_hides_tokens(review, position);
        if (!hidden) {
            draw_mistakes(review);
        }
        // Marks belong to moves and values to positions: at step 3 the last move is marks[2],
        // while the value is values[3]. Step 0 has no move before it, hence the test.
        const bool mistake =
            !hidden && review.step > 0 && review.marks[static_cast<std::size_t>(review.step - 1)];
        draw_help_status(!review.unavailable.empty()
                             ? review.unavailable
                             : review_text(review.game, review.step,
                                           review.values[static_cast<std::size_t>(review.step)], mistake,
                                           hidden));
        return;
    }
    // What was found for a position no longer on screen waits to be
    // replaced: it is not shown.
    const HelpPosition shown = help_position_on_screen();
    // Labels need both a finished analysis and the same cells as on screen; otherwise they would
    // stand above the wrong tokens.
    if (player_help.analysis_on && player_help.analysed && !player_help.labels.empty() &&
        same_cells(*player_help.analysed, shown)) {
        draw_labels(*player_help.analysed, player_help.labels);
    }
    // There is room for one text only, so the reason for a withheld analysis is shown just when no
    // hint applies to this position.
    if (player_help.hint == HintStage::none || !same_cells(player_help.hint_for, shown)) {
        if (player_help.analysis_on && player_help.analysed && !player_help.analysis_withheld.empty() &&
            same_cells(*player_help.analysed, shown)) {
            draw_help_status(player_help.analysis_withheld);
        }
        return;
    }
    // The text appears at every stage other than none, but the mark waits for the shown stage and
    // for a column; a negative column means there is none to point at.
    if (player_help.hint == HintStage::shown && player_help.hint_column >= 0) {
        draw_hint_mark(player_help.hint_column);
    }
    draw_help_status(player_help.hint_text);
}
