#pragma once
// The help's whole state, in one place: read by its drawing step and changed
// only by player_help.cpp.
#include "game_record.h"
#include "game_review.h"
#include "help_worker.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A position as the help compares it: the rules and the cells
// (cells[column][row from the bottom]).
struct HelpPosition {
    SolverRules rules;
    std::vector<std::vector<int>> cells;
};

enum class HintStage { none, searching, shown };

struct ReviewState {
    GameRecord record;
    ReviewedGame game;
    int step = 0; // moves shown, 0 to the game's length
    std::vector<std::optional<SolvedValue>> values;
    std::vector<bool> marks;
    // The steps that were given a step's whole budget, as they came in view.
    std::vector<bool> looked_at;
    // Why the solver gave up on the review, or empty.
    std::string unavailable{};
    // A game of another board size is reviewed on a board of its own size:
    // the window's board size and window size, put back as the review ends
    // (0 while the review is on the window's board).
    std::int32_t game_board_size = 0;
    RECT game_window{};
};

struct PlayerHelp {
    // The solver's thread, made at the first question, and what it calls as
    // it takes each question (tests only).
    std::unique_ptr<HelpWorker> worker;
    HelpWorker::QuestionTaken question_taken;

    // The hint: the position it is for, its column (0-based, -1 for none)
    // and its status-line text.
    HintStage hint = HintStage::none;
    HelpPosition hint_for;
    int hint_tokens = 0;
    int hint_column = -1;
    std::string hint_text;
    // Where the keyboard's cursor was before the shown hint took it to its
    // column; it goes back there with the hint unless the player used it.
    std::optional<std::int32_t> cursor_before_hint;

    // The analysis: on or off, the position last asked about, and each
    // column's label once the answer came.
    bool analysis_on = false;
    std::optional<HelpPosition> analysed;
    int analysed_tokens = 0;
    bool analysis_searching = false;
    std::vector<std::string> labels;
    // Why the position on screen gets no values (hidden tokens), or empty.
    std::string analysis_withheld;

    // The legend of the values, given once a run: at the first switching on
    // of the analysis, for the position it was switched on at.
    bool legend_given = false;
    std::optional<HelpPosition> legend_for;

    // The review of the last recorded game, while it is open.
    std::optional<ReviewState> review;
};

extern PlayerHelp player_help;

// The position of the game on screen, and whether a position is it.
HelpPosition help_position_on_screen();
bool help_position_is_on_screen(const HelpPosition& position);

// The review's status line at its step, in its wordings (status_wording.h):
// why the solver gave up, or the step, its column and value in the words of
// the game reviewed.
std::vector<StatusWording> review_status_wordings(const ReviewState& review);

// The answers of the solver's thread, as its message hands them over: each
// is shown only while the position it answers is the one asked about and
// the one on screen (the review's step for the review).
void take_help_answers(const std::vector<HelpAnswer>& answers);
