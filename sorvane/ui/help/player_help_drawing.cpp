// The help's step of the paint: over the composed frame, each column's value
// in the cell where that column's next token would land, the hint's mark
// above its column, the review's mistake marks, and the help's text in place
// of the status line. While the help is off this step draws nothing.
#include "analysis_legend.h"
#include "board.h"
#include "board_picture.h"
#include "display_geometry.h"
#include "engine_bridge.h"
#include "frame_rules.h"
#include "game_lifecycle.h"
#include "game_rules_for_solver.h"
#include "game_variables.h"
#include "help_texts.h"
#include "line_check.h"
#include "picture_layout.h"
#include "player_help.h"
#include "player_help_state.h"
#include "rule_variants.h"
#include "settings.h"
#include "status_line.h"
#include "status_wording.h"
#include "turn_handler.h"
#include "window_handlers.h"
#include "window_state.h"

#include <algorithm>
#include <string>

namespace {

using namespace picture_layout;

constexpr COLORREF status_colour = RGB(255, 128, 0);
constexpr COLORREF label_colour = RGB(255, 255, 255);
constexpr COLORREF label_shadow_colour = RGB(0, 0, 0);
constexpr COLORREF mark_colour = RGB(255, 255, 255);
constexpr COLORREF mistake_colour = RGB(255, 0, 0);
constexpr COLORREF last_move_colour = RGB(255, 255, 255);
constexpr COLORREF computing_colour = RGB(170, 170, 170);
constexpr const char* computing_label = "...";
constexpr int label_font_height = 14;
// Where the status line is too short, the help's text takes two lines in a
// smaller font, in the band under the grid.
constexpr int two_line_font_height = 13;
constexpr int two_line_top_below_grid = 2;
// The token just played, in the review: a frame inside its cell.
constexpr int last_move_inset = 2;
// The hint's mark: a triangle pointing down, in the band between the title
// line and the grid where the keyboard's cursor is drawn. On the cursor's
// bar it is drawn dark, so that the bar reads whole around it.
constexpr int mark_top = cursor_band_top;
constexpr int mark_half_width = 5;
constexpr COLORREF mark_on_cursor_colour = RGB(0, 0, 0);
static_assert(mark_top + mark_half_width <= cursor_band_bottom, "the mark stays in its band");

// Made at the first drawing that needs them, kept for the run.
HFONT label_font = nullptr;
HFONT two_line_font = nullptr;
HPEN mark_pen = nullptr;
HPEN mark_on_cursor_pen = nullptr;
HBRUSH mistake_brush = nullptr;
HBRUSH last_move_brush = nullptr;

HFONT tahoma(HFONT& font, int height, int weight) {
    if (font == nullptr) {
        font = CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    }
    return font;
}

HFONT the_label_font() {
    return tahoma(label_font, label_font_height, FW_BOLD);
}

// The display row of a board row (row 1 at the top): AI number 13 shows the
// board upside down.
std::int32_t display_row(std::int32_t board_row, std::int32_t ai) {
    return rules_for_ai(ai).upside_down ? board_size - board_row : board_row;
}

void draw_centred(const std::string& text, int left, int top, int width, int height, COLORREF colour,
                  bool shadow) {
    SIZE extent{};
    GetTextExtentPoint32A(frame_surface, text.c_str(), static_cast<int>(text.size()), &extent);
    const int x = left + (width - extent.cx) / 2;
    const int y = top + (height - extent.cy) / 2;
    if (shadow) {
        SetTextColor(frame_surface, label_shadow_colour);
        TextOutA(frame_surface, x + 1, y + 1, text.c_str(), static_cast<int>(text.size()));
    }
    SetTextColor(frame_surface, colour);
    TextOutA(frame_surface, x, y, text.c_str(), static_cast<int>(text.size()));
}

HFONT the_two_line_font() {
    return tahoma(two_line_font, two_line_font_height, FW_NORMAL);
}

int text_width(HFONT font, const std::string& text) {
    SelectObject(frame_surface, font);
    SIZE extent{};
    GetTextExtentPoint32A(frame_surface, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

void draw_text(const std::string& text, int x, int y) {
    TextOutA(frame_surface, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The help's text takes the place of the status line (and of "Challenge"),
// in the first wording that the line holds whole.
void draw_help_status(const std::vector<StatusWording>& wordings) {
    const int width = reference_width - status_line_x();
    const StatusLayout layout = choose_status_layout(
        wordings, width, [](const std::string& t) { return text_width(status_font, t); },
        [](const std::string& t) { return text_width(the_two_line_font(), t); });
    if (layout.wording >= wordings.size()) {
        return;
    }
    const StatusWording& shown = wordings[layout.wording];
    const int top =
        layout.two_lines ? cell_top(board_size) + two_line_top_below_grid : status_line_y(board_size);
    BitBlt(frame_surface, 0, top, reference_width, reference_height - top, background_surface, 0, top,
           SRCCOPY);
    SetBkMode(frame_surface, TRANSPARENT);
    SetTextColor(frame_surface, status_colour);
    if (!layout.two_lines) {
        SelectObject(frame_surface, status_font);
        draw_text(shown.one_line, status_line_x(), top);
        return;
    }
    SelectObject(frame_surface, the_two_line_font());
    draw_text(shown.first_line, status_line_x(), top);
    draw_text(shown.second_line, status_line_x(), top + two_line_font_height);
}

void draw_help_status(const std::string& hint_or_withheld) {
    draw_help_status(hint_status_wordings(hint_or_withheld));
}

void draw_labels(const HelpPosition& position, const std::vector<std::string>& labels,
                 COLORREF colour = label_colour) {
    SelectObject(frame_surface, the_label_font());
    SetBkMode(frame_surface, TRANSPARENT);
    const int columns = static_cast<int>(std::min(labels.size(), position.cells.size()));
    for (int c = 0; c < columns; ++c) {
        const auto& column = position.cells[static_cast<std::size_t>(c)];
        const int height =
            static_cast<int>(std::count_if(column.begin(), column.end(), [](int v) { return v != 0; }));
        const std::int32_t board_row = board_size - 1 - height;
        if (labels[static_cast<std::size_t>(c)].empty() || board_row < 1) {
            continue;
        }
        draw_centred(labels[static_cast<std::size_t>(c)], cell_left(c + 1),
                     cell_top(display_row(board_row, ai_number)), cell_size, cell_size, colour, true);
    }
}

void draw_hint_mark(int column) {
    if (mark_pen == nullptr) {
        mark_pen = CreatePen(PS_SOLID, 1, mark_colour);
        mark_on_cursor_pen = CreatePen(PS_SOLID, 1, mark_on_cursor_colour);
    }
    const bool on_cursor = keyboard_column == column + 1;
    const HGDIOBJ previous = SelectObject(frame_surface, on_cursor ? mark_on_cursor_pen : mark_pen);
    const int centre = cell_left(column + 1) + cell_size / 2;
    for (int i = 0; i < mark_half_width; ++i) {
        MoveToEx(frame_surface, centre - mark_half_width + i, mark_top + i, nullptr);
        LineTo(frame_surface, centre + mark_half_width - i + 1, mark_top + i);
    }
    SelectObject(frame_surface, previous);
}

int review_cell(const SolverPosition& position, int column, int row_from_top) {
    return position.cell(column - 1, board_size - 1 - row_from_top);
}

bool review_hides_tokens(const ReviewState& review, const SolverPosition& position) {
    return tokens_hidden_from_player(review.record.ai_number, show_pictures, board_size - 1,
                                     [&](int c, int r) { return review_cell(position, c, r); });
}

// The grid cell (column, display row) of each of the first `step` moves.
std::vector<POINT> move_cells(const ReviewState& review, int step) {
    std::vector<POINT> cells;
    std::vector<int> column_heights(static_cast<std::size_t>(board_size), 0);
    for (int i = 0; i < step; ++i) {
        const int column = review.game.columns[static_cast<std::size_t>(i)];
        const int height = column_heights[static_cast<std::size_t>(column)]++;
        cells.push_back({column + 1, display_row(board_size - 1 - height, review.record.ai_number)});
    }
    return cells;
}

// A mistaken move's token gets a frame and a "!"; the token just played a
// thin frame inside its cell.
void draw_move_marks(const ReviewState& review) {
    if (mistake_brush == nullptr) {
        mistake_brush = CreateSolidBrush(mistake_colour);
        last_move_brush = CreateSolidBrush(last_move_colour);
    }
    SelectObject(frame_surface, the_label_font());
    SetBkMode(frame_surface, TRANSPARENT);
    const std::vector<POINT> cells = move_cells(review, review.step);
    if (!cells.empty()) {
        const POINT last = cells.back();
        const RECT inside{cell_left(last.x) + last_move_inset, cell_top(last.y) + last_move_inset,
                          cell_left(last.x) + cell_size - last_move_inset + 1,
                          cell_top(last.y) + cell_size - last_move_inset + 1};
        FrameRect(frame_surface, &inside, last_move_brush);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!review.marks[i]) {
            continue;
        }
        const POINT cell = cells[i];
        const RECT frame{cell_left(cell.x), cell_top(cell.y), cell_left(cell.x) + cell_size + 1,
                         cell_top(cell.y) + cell_size + 1};
        FrameRect(frame_surface, &frame, mistake_brush);
        draw_centred("!", cell_left(cell.x) + cell_size - 8, cell_top(cell.y), 8, 14, label_colour, true);
    }
}

// The players as the game named them.
ReviewNames review_names(const GameRecord& record) {
    ReviewNames names;
    if (record.mode == 1) {
        for (int player = 1; player <= 2; ++player) {
            names.full[player - 1] = one_player_game_name(player, record.character, false);
            names.short_form[player - 1] = one_player_game_name(player, record.character, true);
        }
    }
    return names;
}

// The end of a decided game as the game showed it: the line marked (or the
// whole board under the ceiling rule), and the title's player: the one who
// moved last between two players, the player except after the computer's
// line against the computer.
void show_decided_game(const ReviewState& review) {
    set_line_lengths();
    const std::uint8_t owner = mark_line();
    game_result = owner;
    apply_ceiling_rule();
    if (game_result == game_running) {
        game_result = no_winner;
    }
    const std::int32_t last_mover = review.step % 2 == 1 ? 1 : 2;
    current_player = review.record.mode == 2 ? last_mover : (owner == 2 ? 2 : 1);
}

bool same_cells(const HelpPosition& a, const HelpPosition& b) {
    return a.cells == b.cells;
}

} // namespace

void forget_help_drawing_objects() {
    label_font = nullptr;
    two_line_font = nullptr;
    mark_pen = nullptr;
    mark_on_cursor_pen = nullptr;
    mistake_brush = nullptr;
    last_move_brush = nullptr;
}

bool compose_help_review_frame() {
    if (!player_help.review) {
        return false;
    }
    const ReviewState& review = *player_help.review;
    const SolverPosition position = review_position(review.game, review.step);
    // The composition reads the game's variables: they are set to the
    // step's position for it only, and put back at once.
    const GameVariableValues kept(carried_by_review);
    for (int c = 1; c < board_size; ++c) {
        for (int r = 1; r < board_size; ++r) {
            mat[c][r] = static_cast<std::uint8_t>(review_cell(position, c, r));
        }
    }
    // The title names the player to move between two players, and the
    // player against the computer.
    current_player = review.record.mode == 2 ? position.player_to_move() : 1;
    game_result = game_running;
    ai_number = review.record.ai_number;
    character = review.record.character;
    player_count = review.record.mode;
    turn_phase = 1;
    engine_human_turn = 1;
    if (position.outcome() != SolverOutcome::open) {
        show_decided_game(review);
    }
    draw_board_frame();
    kept.put_back();
    return true;
}

std::vector<StatusWording> review_status_wordings(const ReviewState& review) {
    if (!review.unavailable.empty()) {
        return hint_status_wordings(review.unavailable);
    }
    const bool hidden = review_hides_tokens(review, review_position(review.game, review.step));
    const bool mistake =
        !hidden && review.step > 0 && review.marks[static_cast<std::size_t>(review.step - 1)];
    return review_wordings(review.game, review.step, review.values[static_cast<std::size_t>(review.step)],
                           mistake, hidden, review_names(review.record), review.record.result == 'A');
}

void draw_player_help() {
    if (player_help.hint == HintStage::none && !player_help.analysis_on && !player_help.review) {
        return;
    }
    if (player_help.review) {
        const ReviewState& review = *player_help.review;
        const SolverPosition position = review_position(review.game, review.step);
        const bool hidden = review_hides_tokens(review, position);
        if (!hidden) {
            draw_move_marks(review);
        }
        draw_help_status(review_status_wordings(review));
        return;
    }
    // What was found for a position no longer on screen waits to be
    // replaced: it is not shown.
    const HelpPosition shown = help_position_on_screen();
    if (player_help.analysis_on && player_help.analysed && same_cells(*player_help.analysed, shown)) {
        if (!player_help.labels.empty()) {
            draw_labels(*player_help.analysed, player_help.labels);
        } else if (player_help.analysis_searching) {
            // While the values are worked out, each column says so.
            draw_labels(*player_help.analysed,
                        std::vector<std::string>(player_help.analysed->cells.size(), computing_label),
                        computing_colour);
        }
    }
    if (player_help.hint == HintStage::none || !same_cells(player_help.hint_for, shown)) {
        if (player_help.analysis_on && player_help.analysed && !player_help.analysis_withheld.empty() &&
            same_cells(*player_help.analysed, shown)) {
            draw_help_status(player_help.analysis_withheld);
        } else if (player_help.analysis_on && player_help.legend_for &&
                   same_cells(*player_help.legend_for, shown)) {
            draw_help_status(analysis_legend_wordings());
        }
        return;
    }
    if (player_help.hint == HintStage::shown && player_help.hint_column >= 0) {
        draw_hint_mark(player_help.hint_column);
    }
    draw_help_status(player_help.hint_text);
}
