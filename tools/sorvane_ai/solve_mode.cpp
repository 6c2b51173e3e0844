// The solve mode: the exact value of positions given as the columns played from the empty board.
//
//   sorvane-ai solve [--width W] [--height H] [--lines L1/L2] [--ceiling] [--analyse] [--budget-ms T]
//                    [--budget-nodes N] [--table-mb M] [--threads N]
//
// One position a line on standard input ("" is the empty board); one answer a line on standard output: the
// line as read, a space and the score, or with --analyse the line and one field per column (a score, or '-'
// for a full column). '?' is a value the budget did not prove. A line that is no position (a fault in its
// moves, a game already won, more characters than the board has cells) gets one message on standard error
// and no answer; the status is then 1 at the end. A line is never kept beyond what a position can take, and
// each message, like each answer, is written and flushed whole.
#include "solve_mode.h"

#include "solver.h"
#include "usage.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace {

enum class LineRead { line, too_long, end };

// The next line without its line break (LF or CR LF) into `line`, if it has at most `limit` characters;
// a longer one is skipped to its end without being kept.
LineRead read_bounded_line(std::istream& in, std::size_t limit, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    using Traits = std::char_traits<char>;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            if (line.empty()) {
                return LineRead::end;
            }
            break; // a last line without its line break
        }
        if (c == '\n') {
            break;
        }
        if (line.size() == limit + 1) { // room for a CR before the LF
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            return LineRead::too_long;
        }
        line.push_back(Traits::to_char_type(c));
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line.size() > limit ? LineRead::too_long : LineRead::line;
}

const char* winner_text(SolverOutcome outcome) {
    return outcome == SolverOutcome::first_wins ? "player 1 has won" : "player 2 has won";
}

bool parse_whole(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

std::string field(const SolvedValue& value) {
    return value.proven ? std::to_string(value.score) : "?";
}

} // namespace

std::optional<std::string> read_solve_options(const std::vector<std::string>& args, SolveOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--ceiling") {
            options.rules.ceiling = true;
            continue;
        }
        if (arg == "--analyse") {
            options.analyse = true;
            continue;
        }
        const bool takes_value = arg == "--width" || arg == "--height" || arg == "--lines" ||
                                 arg == "--budget-ms" || arg == "--budget-nodes" || arg == "--table-mb" ||
                                 arg == "--threads";
        if (!takes_value) {
            return "unknown option " + arg;
        }
        if (i + 1 == args.size()) {
            return arg + " needs a value";
        }
        const std::string& value = args[++i];
        std::int64_t number = 0;
        if (arg == "--lines") {
            const std::size_t slash = value.find('/');
            std::int64_t first = 0;
            std::int64_t second = 0;
            if (slash == std::string::npos || !parse_whole(value.substr(0, slash), first) ||
                !parse_whole(value.substr(slash + 1), second) || first < 3 || first > 5 || second < 3 ||
                second > 5) {
                return "--lines needs two line lengths from 3 to 5 as L1/L2 (for instance 4/3), not " + value;
            }
            options.rules.line_length[0] = static_cast<int>(first);
            options.rules.line_length[1] = static_cast<int>(second);
        } else if (arg == "--width" || arg == "--height") {
            if (!parse_whole(value, number) || number < 1 || number > 19) {
                return arg + " needs a number from 1 to 19, not " + value;
            }
            (arg == "--width" ? options.rules.width : options.rules.height) = static_cast<int>(number);
        } else if (arg == "--table-mb") {
            if (!parse_whole(value, number) || number < 1 || number > 65536) {
                return "--table-mb needs a number from 1 to 65536, not " + value;
            }
            options.table_bytes = static_cast<std::size_t>(number) << 20;
        } else if (arg == "--threads") {
            if (!parse_whole(value, number) || number < 1 || number > 64) {
                return "--threads needs a number from 1 to 64, not " + value;
            }
            options.threads = static_cast<int>(number);
        } else {
            if (!parse_whole(value, number) || number < 1) {
                return arg + " needs a whole number above 0, not " + value;
            }
            if (arg == "--budget-ms") {
                options.budget_ms = number;
            } else {
                options.budget_nodes = static_cast<std::uint64_t>(number);
            }
        }
    }
    return std::nullopt;
}

int answer_solve_lines(const SolveOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    Solver solver(options.rules, options.table_bytes, options.threads);
    SolverBudget budget;
    budget.time_ms = options.budget_ms;
    budget.nodes = options.budget_nodes;
    int status = 0;
    std::size_t number = 0;
    const std::size_t longest = static_cast<std::size_t>(options.rules.width * options.rules.height);
    std::string line;
    for (LineRead read; (read = read_bounded_line(in, longest, line)) != LineRead::end;) {
        ++number;
        std::ostringstream message;
        SolverPosition position(options.rules);
        if (read == LineRead::too_long) {
            message << "more than " << longest << " moves, the cells of the board";
        } else if (const ParsedMoves moves = parse_moves(options.rules, line, &position); moves.error) {
            message << moves.error->message;
        } else if (position.outcome() == SolverOutcome::first_wins ||
                   position.outcome() == SolverOutcome::second_wins) {
            message << "the game is already decided (" << winner_text(position.outcome()) << ")";
        }
        if (!message.view().empty()) {
            err << "sorvane-ai: line " + std::to_string(number) + ": " + message.str() + "\n" << std::flush;
            status = 1;
            continue;
        }
        std::ostringstream answer;
        answer << line;
        if (options.analyse) {
            for (const auto& value : solver.analyse(position, budget)) {
                answer << ' ' << (value ? field(*value) : "-");
            }
        } else {
            answer << ' ' << field(solver.solve(position, budget));
        }
        answer << '\n';
        out << answer.view() << std::flush;
    }
    return status;
}

int run_solve_mode(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << sorvane_ai_usage << std::flush;
            return 0;
        }
    }
    SolveOptions options;
    if (const auto error = read_solve_options(args, options)) {
        err << "sorvane-ai: solve: " << *error << "\n";
        return 2;
    }
    return answer_solve_lines(options, in, out, err);
}
