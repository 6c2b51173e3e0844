#include "player_help.h"

#include "board.h"
#include "character_rules.h"
#include "data_folder.h"
#include "engine_bridge.h"
#include "game_interface.h"
#include "game_lifecycle.h"
#include "game_record.h"
#include "game_review.h"
#include "game_rules_for_solver.h"
#include "games_dialog.h"
#include "display_geometry.h"
#include "help_texts.h"
#include "help_worker.h"
#include "main_window.h"
#include "player_help_state.h"
#include "resource.h"
#include "review_refusal.h"
#include "settings.h"
#include "status_line.h"
#include "turn_handler.h"
#include "window_handlers.h"
#include "window_rules.h"
#include "window_state.h"

#include <memory>

PlayerHelp player_help;

namespace {

// What a question may spend: a hint answers within a second; the analysis of
// a position and each step of a review have their own bounds, and every
// search stops as soon as its answer can no longer be shown.
constexpr std::int64_t hint_time_ms = 1000;
constexpr std::int64_t analysis_time_ms = 3000;
constexpr std::int64_t review_step_time_ms = 2000;
// The whole review's bound: the step in view gets a step's budget, once; the
// other steps share this budget, so that a long game on a large board keeps
// the solver busy for this long at most, plus the steps the player looks at.
constexpr std::int64_t review_shared_time_ms = 20000;
constexpr std::int64_t review_least_step_time_ms = 100;
// The solver's table: a modest share of memory beside the game.
constexpr std::size_t help_table_bytes = std::size_t{32} << 20;

HelpWorker& worker() {
    if (!player_help.worker) {
        // The window outlives the thread: the destruction stops it first.
        const HWND window = main_window;
        player_help.worker =
            std::make_unique<HelpWorker>([window] { PostMessageA(window, help_answer_message, 0, 0); },
                                         help_table_bytes, player_help.question_taken);
    }
    return *player_help.worker;
}

void stop_worker() {
    if (player_help.worker) {
        player_help.worker->stop();
    }
}

// The cells of the game on screen, as the frame draws them.
struct ScreenBoard {
    BoardView view;
    int cell(int column, int row) const { return view.cells[column][row] & (marked_cell - 1); }
};

ScreenBoard board_on_screen() {
    return ScreenBoard{current_game().board_view()};
}

HelpPosition position_on_screen() {
    const ScreenBoard board = board_on_screen();
    HelpPosition p;
    p.rules = solver_rules_for_game(board_size, ai_number);
    p.cells = solver_cells(board.view.columns, [&board](int c, int r) { return board.cell(c, r); });
    return p;
}

bool same_position(const HelpPosition& a, const HelpPosition& b) {
    return a.cells == b.cells && a.rules.width == b.rules.width &&
           a.rules.line_length[0] == b.rules.line_length[0] &&
           a.rules.line_length[1] == b.rules.line_length[1] && a.rules.ceiling == b.rules.ceiling;
}

// What a solver's position stands for, as the window compares positions.
HelpPosition help_position_of(const SolverPosition& position) {
    HelpPosition p;
    p.rules = position.rules();
    p.cells.assign(static_cast<std::size_t>(p.rules.width),
                   std::vector<int>(static_cast<std::size_t>(p.rules.height), 0));
    for (int c = 0; c < p.rules.width; ++c) {
        for (int r = 0; r < p.rules.height; ++r) {
            p.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = position.cell(c, r);
        }
    }
    return p;
}

// An answer is shown only for the position asked about, while that position
// is still the one on screen.
bool answers_position_on_screen(const HelpAnswer& answer, const HelpPosition& asked) {
    const HelpPosition answered = help_position_of(answer.position);
    return same_position(answered, asked) && same_position(answered, position_on_screen());
}

const char* failure_text(HelpFailure failure) {
    return failure == HelpFailure::out_of_memory ? help_out_of_memory_text : help_failed_text;
}

bool player_to_move_now() {
    return game_result == 0 && board_accepts_input({turn_phase, ai_number, engine_human_turn, answer_unseen});
}

enum class Asker { hint, analysis };

// The solver's position, or why there is none to show.
std::optional<SolverPosition> solver_position(const HelpPosition& p, Asker asker, const char** why) {
    const ScreenBoard board = board_on_screen();
    if (tokens_hidden_from_player(ai_number, show_pictures, board.view.columns,
                                  [&board](int c, int r) { return board.cell(c, r); })) {
        *why = asker == Asker::hint ? help_hidden_tokens_text : analysis_hidden_tokens_text;
        return std::nullopt;
    }
    *why = help_unavailable_text;
    if (solver_rules_error(p.rules)) {
        return std::nullopt;
    }
    return SolverPosition::from_cells(p.rules, p.cells);
}

// The hint is put away: the keyboard's cursor it moved goes back, unless the
// player has used it since.
void put_hint_away() {
    player_help.hint = HintStage::none;
    if (player_help.cursor_before_hint) {
        keyboard_column = *player_help.cursor_before_hint;
        player_help.cursor_before_hint.reset();
    }
}

void clear_analysis() {
    player_help.analysed.reset();
    player_help.analysis_withheld.clear();
    player_help.labels.clear();
    player_help.analysis_searching = false;
}

void ask_hint() {
    if (!player_to_move_now()) {
        return;
    }
    const HelpPosition p = position_on_screen();
    const char* why = nullptr;
    const auto position = solver_position(p, Asker::hint, &why);
    player_help.hint = HintStage::shown;
    player_help.hint_for = p;
    player_help.hint_column = -1;
    if (!position) {
        player_help.hint_text = why;
    } else {
        player_help.hint = HintStage::searching;
        player_help.hint_tokens = position->tokens();
        player_help.hint_text = hint_searching_text;
        // The hint's search is the analysis of the same position.
        if (player_help.analysis_on) {
            clear_analysis();
            player_help.analysed = p;
            player_help.analysed_tokens = position->tokens();
            player_help.analysis_searching = true;
        }
        worker().ask({HelpRequest{HelpQuestion::hint, *position, 0, hint_time_ms}});
    }
    invalidate_main_window();
}

void ask_analysis(const HelpPosition& p) {
    clear_analysis();
    player_help.analysed = p;
    const char* why = nullptr;
    const auto position = solver_position(p, Asker::analysis, &why);
    if (!position) {
        player_help.analysis_withheld = why;
    } else {
        player_help.analysis_searching = true;
        player_help.analysed_tokens = position->tokens();
        worker().ask({HelpRequest{HelpQuestion::analysis, *position, 0, analysis_time_ms}});
    }
    // The columns show that their values are being worked out.
    invalidate_main_window();
}

void switch_analysis() {
    player_help.analysis_on = !player_help.analysis_on;
    CheckMenuItem(GetMenu(main_window), IDM_ANALYSIS,
                  MF_BYCOMMAND | (player_help.analysis_on ? MF_CHECKED : MF_UNCHECKED));
    if (player_help.analysis_on && !player_help.legend_given) {
        player_help.legend_given = true;
        player_help.legend_for = position_on_screen();
    }
    if (!player_help.analysis_on) {
        player_help.legend_for.reset();
        if (player_help.analysis_searching) {
            stop_worker();
        }
        clear_analysis();
    }
    invalidate_main_window();
}

// The review's questions (review_questions): the step in view first.
void ask_review_steps(bool opening) {
    ReviewState& review = *player_help.review;
    const std::vector<ReviewQuestion> questions =
        review_questions(review.values, review.looked_at, review.step, opening,
                         {review_step_time_ms, review_shared_time_ms, review_least_step_time_ms});
    if (questions.empty()) {
        return;
    }
    std::vector<HelpRequest> steps;
    for (const ReviewQuestion& q : questions) {
        // The step in view, worked out again with a longer budget, reads
        // "..." until then rather than the "?" of its short search.
        auto& value = review.values[static_cast<std::size_t>(q.step)];
        if (q.step == review.step && value && !value->proven) {
            value.reset();
        }
        steps.push_back(
            HelpRequest{HelpQuestion::review_step, review_position(review.game, q.step), q.step, q.time_ms});
    }
    worker().ask(std::move(steps));
}

// Ctrl+R with nothing to review says why in the status line, as an
// unavailable hint does, until the next move.
void say_why_no_review(NoReview why, int cells_a_side) {
    player_help.hint = HintStage::shown;
    player_help.hint_for = position_on_screen();
    player_help.hint_column = -1;
    player_help.hint_text = no_review_text(why, cells_a_side);
    invalidate_main_window();
}

// The board takes the size of a reviewed game of another size, and the
// window the default size of that board; the reference size is measured anew
// on the calls after each resize.
void take_board_size(std::int32_t size, std::int32_t width, std::int32_t height) {
    board_size = size;
    layout_call_count = 0;
    resize_main_window(width, height);
    layout_call_count = 0;
    invalidate_main_window();
}

// Whether a review may open now: not while the computer is to answer.
bool review_may_open() {
    return player_to_move_now() || game_result != 0 || game_in_progress == 0;
}

// The review of a recorded game, shown from its end: on the window's board,
// or on a board of the game's own size for the review's time. Gives false
// for a record whose moves do not replay on its rules.
bool review_record(const GameRecord& record) {
    const SolverRules rules = solver_rules_for_game(record.cells + 1, record.ai_number);
    const auto game = reviewed_game_from_moves(rules, record.moves);
    if (!game) {
        return false;
    }
    stop_worker();
    put_hint_away();
    clear_analysis();
    ReviewState review{record, *game, static_cast<int>(game->columns.size()), {}, {}, {}};
    review.values.assign(game->columns.size() + 1, std::nullopt);
    review.marks.assign(game->columns.size(), false);
    review.looked_at.assign(game->columns.size() + 1, false);
    if (record.cells != board_size_in_matrix() - 1) {
        review.game_board_size = board_size;
        GetWindowRect(main_window, &review.game_window);
        const WindowSize size = default_window_size(record.cells + 1);
        take_board_size(record.cells + 1, size.width, size.height);
    }
    player_help.review = std::move(review);
    ask_review_steps(true);
    invalidate_main_window();
    return true;
}

// The review: the last recorded game on a board of the window's size, shown
// from its end.
void open_review() {
    if (!review_may_open()) {
        return;
    }
    // The last game that replays on its rules, on a board of the window's size.
    const auto records = read_recorded_games(data_file_path(game_record_file_name));
    if (!records || records->empty()) {
        say_why_no_review(records ? NoReview::no_game : NoReview::unreadable_record, 0);
        return;
    }
    if (records->back().cells != board_size_in_matrix() - 1) {
        say_why_no_review(NoReview::other_grid, records->back().cells);
        return;
    }
    if (!review_record(records->back())) {
        say_why_no_review(NoReview::damaged_game, records->back().cells);
    }
}

// "&Parties jouées...": any recorded game, chosen in the dialog of played
// games, on its own board size.
void choose_game_to_review() {
    close_help_review();
    if (!review_may_open()) {
        return;
    }
    const auto records = read_recorded_games(data_file_path(game_record_file_name));
    if (!records || records->empty()) {
        say_why_no_review(records ? NoReview::no_game : NoReview::unreadable_record, 0);
        return;
    }
    const int chosen = choose_recorded_game(main_window, *records);
    if (chosen >= 0 && !review_record((*records)[static_cast<std::size_t>(chosen)])) {
        say_why_no_review(NoReview::damaged_game, (*records)[static_cast<std::size_t>(chosen)].cells);
    }
}

// "Play on from here" acts at a step of the review whose position is
// undecided, for a game whose board the game's own rules set up.
bool review_step_can_be_played_on() {
    if (!player_help.review) {
        return false;
    }
    const ReviewState& review = *player_help.review;
    return !rules_for_ai(review.record.ai_number).plays_by_engine &&
           review_position(review.game, review.step).outcome() == SolverOutcome::open;
}

// A new game at the review's step, against the same character or between
// two players as the reviewed game, on its board: the game under way is left
// first (asked, when undecided after a move), then the review ends.
void play_on_from_review() {
    if (!review_step_can_be_played_on() || !may_leave_game_under_way()) {
        return;
    }
    ReviewState& review = *player_help.review;
    const GameRecord record = review.record;
    std::vector<std::int32_t> columns;
    for (int i = 0; i < review.step; ++i) {
        columns.push_back(review.game.columns[static_cast<std::size_t>(i)] + 1);
    }
    // The window keeps the reviewed game's board and size.
    review.game_board_size = 0;
    close_help_review();
    start_game_from(record, columns);
}

void show_labels(const HelpAnswer& answer) {
    if (!player_help.analysis_on || !player_help.analysis_searching || !player_help.analysed ||
        !answers_position_on_screen(answer, *player_help.analysed)) {
        return;
    }
    player_help.analysis_searching = false;
    player_help.labels.clear();
    if (answer.failure != HelpFailure::none) {
        player_help.analysis_withheld = failure_text(answer.failure);
        return;
    }
    for (const auto& value : answer.columns) {
        player_help.labels.push_back(
            analysis_label(value, player_help.analysed_tokens, player_help.analysed->rules));
    }
}

void take_review_answer(const HelpAnswer& answer) {
    if (!player_help.review || answer.step < 0 ||
        answer.step >= static_cast<int>(player_help.review->values.size()) ||
        !same_position(help_position_of(answer.position),
                       help_position_of(review_position(player_help.review->game, answer.step)))) {
        return;
    }
    if (answer.failure != HelpFailure::none) {
        player_help.review->unavailable = failure_text(answer.failure);
        return;
    }
    player_help.review->values[static_cast<std::size_t>(answer.step)] = answer.value;
    player_help.review->marks = mistake_marks(player_help.review->values);
}

} // namespace

HelpPosition help_position_on_screen() {
    return position_on_screen();
}

bool help_position_is_on_screen(const HelpPosition& position) {
    return same_position(position, position_on_screen());
}

bool help_command_can_act(std::uint32_t command_id) {
    const bool board_taken = !solver_rules_error(solver_rules_for_game(board_size, ai_number));
    switch (command_id) {
    case IDM_HINT:
        return board_taken && player_to_move_now() && !player_help.review;
    case IDM_ANALYSIS:
        return board_taken || player_help.analysis_on;
    case IDM_REVIEW:
        return player_help.review || player_to_move_now() || game_result != 0 || game_in_progress == 0;
    case IDM_GAMES:
        return player_help.review || review_may_open();
    case IDM_PLAY_ON:
        return review_step_can_be_played_on();
    default:
        return false;
    }
}

bool handle_help_command(std::uint32_t command_id) {
    switch (command_id) {
    case IDM_HINT:
        ask_hint();
        return true;
    case IDM_ANALYSIS:
        switch_analysis();
        return true;
    case IDM_REVIEW:
        if (player_help.review) {
            close_help_review();
        } else {
            open_review();
        }
        return true;
    case IDM_GAMES:
        choose_game_to_review();
        return true;
    case IDM_PLAY_ON:
        play_on_from_review();
        return true;
    default:
        return false;
    }
}

void handle_help_answers() {
    if (player_help.worker) {
        take_help_answers(player_help.worker->take_answers());
    }
}

void take_help_answers(const std::vector<HelpAnswer>& answers) {
    for (const HelpAnswer& answer : answers) {
        switch (answer.question) {
        case HelpQuestion::hint: {
            if (player_help.hint != HintStage::searching ||
                !answers_position_on_screen(answer, player_help.hint_for)) {
                break;
            }
            player_help.hint = HintStage::shown;
            if (answer.failure != HelpFailure::none) {
                player_help.hint_column = -1;
                player_help.hint_text = failure_text(answer.failure);
                show_labels(answer);
                break;
            }
            const int column = answer.advised_column;
            player_help.hint_column = column;
            // The keyboard's cursor goes to it: Down plays it.
            if (column >= 0) {
                if (!player_help.cursor_before_hint) {
                    player_help.cursor_before_hint = keyboard_column;
                }
                keyboard_column = column + 1;
            }
            player_help.hint_text = column < 0 ? help_unavailable_text
                                               : hint_text(column + 1, answer.value, player_help.hint_tokens,
                                                           player_help.hint_for.rules);
            show_labels(answer);
            break;
        }
        case HelpQuestion::analysis:
            show_labels(answer);
            break;
        case HelpQuestion::review_step:
            take_review_answer(answer);
            break;
        }
    }
    invalidate_main_window();
}

void help_input_arrived() {
    if (player_help.hint == HintStage::searching) {
        stop_worker();
        put_hint_away();
        // The analysis asked with it is asked again at the next paint.
        if (player_help.analysis_searching) {
            clear_analysis();
        }
        invalidate_main_window();
    } else if (player_help.analysis_searching) {
        // The click may be a move: the solver leaves the processors to the
        // computer's answer, and the analysis is asked again at the next
        // paint, which a key that changes nothing must bring too.
        stop_worker();
        clear_analysis();
        invalidate_main_window();
    }
}

void help_key_arrived(WPARAM virtual_key) {
    if (player_help.review) {
        return;
    }
    switch (virtual_key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_SPACE:
    case VK_RETURN:
        // The player takes the cursor over.
        player_help.cursor_before_hint.reset();
        break;
    case VK_ESCAPE:
        help_input_arrived();
        if (player_help.hint != HintStage::none) {
            put_hint_away();
            invalidate_main_window();
        }
        break;
    default:
        break;
    }
}

bool help_review_open() {
    return player_help.review.has_value();
}

bool help_review_takes_key(WPARAM virtual_key) {
    if (!player_help.review) {
        return false;
    }
    ReviewState& review = *player_help.review;
    const int last = static_cast<int>(review.game.columns.size());
    switch (virtual_key) {
    case VK_LEFT:
        review.step = std::max(0, review.step - 1);
        break;
    case VK_RIGHT:
        review.step = std::min(last, review.step + 1);
        break;
    case VK_HOME:
        review.step = 0;
        break;
    case VK_END:
        review.step = last;
        break;
    case VK_ESCAPE:
        close_help_review();
        return true;
    default:
        return false;
    }
    ask_review_steps(false);
    invalidate_main_window();
    return true;
}

bool help_review_takes_mouse(UINT message, WPARAM w) {
    if (!player_help.review) {
        return false;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        help_review_takes_key(VK_RIGHT);
        return true;
    case WM_RBUTTONDOWN:
        help_review_takes_key(VK_LEFT);
        return true;
    case WM_MOUSEWHEEL: {
        const int delta = GET_WHEEL_DELTA_WPARAM(w);
        if (delta != 0) {
            help_review_takes_key(delta < 0 ? VK_RIGHT : VK_LEFT);
        }
        return true;
    }
    default:
        return false;
    }
}

void close_help_review() {
    if (!player_help.review) {
        return;
    }
    stop_worker();
    const ReviewState review = std::move(*player_help.review);
    player_help.review.reset();
    if (review.game_board_size != 0) {
        const RECT& w = review.game_window;
        take_board_size(review.game_board_size, w.right - w.left, w.bottom - w.top);
    }
    invalidate_main_window();
}

void follow_position_for_help() {
    if (player_help.hint == HintStage::none && !player_help.analysis_on) {
        return;
    }
    if (player_help.review) {
        return;
    }
    const HelpPosition p = position_on_screen();
    // The legend too.
    if (player_help.legend_for && !same_position(p, *player_help.legend_for)) {
        player_help.legend_for.reset();
        invalidate_main_window();
    }
    // A hint is kept until the next move.
    if (player_help.hint != HintStage::none && !same_position(p, player_help.hint_for)) {
        if (player_help.hint == HintStage::searching) {
            stop_worker();
        }
        put_hint_away();
        invalidate_main_window();
    }
    if (!player_help.analysis_on) {
        return;
    }
    if (player_help.analysed && same_position(p, *player_help.analysed)) {
        return;
    }
    if (!player_to_move_now()) {
        // The computer's answer comes first; a decided game has nothing to
        // analyse.
        if (player_help.analysed || !player_help.labels.empty()) {
            clear_analysis();
            invalidate_main_window();
        }
        return;
    }
    if (player_help.hint != HintStage::searching) {
        ask_analysis(p);
    }
}

namespace {

// The window's board size, saved at the end of the run, is the game's, not
// that of a game of another size under review.
void give_back_the_games_board_size() {
    if (player_help.review && player_help.review->game_board_size != 0) {
        board_size = player_help.review->game_board_size;
    }
}

} // namespace

void stop_player_help() {
    give_back_the_games_board_size();
    std::unique_ptr<HelpWorker> kept = std::move(player_help.worker);
    if (kept) {
        kept->stop();
    }
    player_help = PlayerHelp{};
    player_help.worker = std::move(kept);
}

void reset_player_help() {
    give_back_the_games_board_size();
    player_help.worker.reset();
    player_help = PlayerHelp{};
    forget_help_drawing_objects();
}

void wait_for_help_answers() {
    if (player_help.worker) {
        player_help.worker->wait_until_idle();
    }
}
