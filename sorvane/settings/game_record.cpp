#include "game_record.h"

#include "data_folder.h"
#include "game_lifecycle.h"
#include "line_file.h"
#include "line_writer.h"
#include "move_log.h"
#include "settings.h"

#include "pending_lines.h"

#include <algorithm>
#include <chrono>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// The game whose record has been written, by its number since the start of
// the run.
std::int32_t recorded_game = -1;

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool read_number(const std::string& text, std::int32_t& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end;
}

bool is_date_time(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SS
    static constexpr const char* shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != 19) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

bool is_move_string(const std::string& text) {
    for (char c : text) {
        if (!((c >= '1' && c <= '9') || (c >= 'a' && c <= 'j'))) {
            return false;
        }
    }
    return true;
}

std::string local_date_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// The lines a file's tail holds (the last one may lack its line end).
std::size_t lines_in(const std::string& bytes) {
    const auto ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return ends + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

struct RecordLine {
    std::string line; // its line end removed
    GameRecord record;
};

// The last `most` records of a file's tail, oldest first, looked for from the
// end: only the lines that give them are read. The first line is left out when
// the tail does not begin at the file's beginning (it may be cut).
std::vector<RecordLine> last_records(const FileTail& tail, std::size_t most) {
    const std::string& bytes = tail.bytes;
    std::size_t first = 0;
    if (!tail.whole_file) {
        const std::size_t first_end = bytes.find('\n');
        first = first_end == std::string::npos ? bytes.size() : first_end + 1;
    }
    std::vector<RecordLine> found;
    std::size_t end = bytes.size(); // the line ends before it
    while (end > first && found.size() < most) {
        const std::size_t newline = bytes.rfind('\n', end - 1);
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        // Longer than any record with its "\r": not worth a copy.
        if (end - start <= game_record_longest_line + 1) {
            std::string line = bytes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (std::optional<GameRecord> record = parse_record_line(line)) {
                found.push_back({std::move(line), std::move(*record)});
            }
        }
        if (start == 0) {
            break;
        }
        end = start - 1;
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// The lines of the file that stay when it is cut for the lines to come, or
// nothing while it has room for them: the last `limit` - `new_lines` records
// of a file that would hold more than `limit` lines, or more than its tail.
std::optional<std::string> lines_kept_when_cut(const FileTail& tail, std::size_t limit,
                                               std::size_t new_lines) {
    if (tail.whole_file && lines_in(tail.bytes) + new_lines <= limit) {
        return std::nullopt;
    }
    std::string kept;
    for (const RecordLine& r : last_records(tail, new_lines < limit ? limit - new_lines : 0)) {
        kept += r.line;
        kept += '\n';
    }
    return kept;
}

LinesKeptWhenCut kept_within(std::size_t limit) {
    return [limit](const FileTail& tail, std::size_t new_lines) {
        return lines_kept_when_cut(tail, limit, new_lines);
    };
}

// How long the game's own append waits for another run's lock: its own
// append, or the writing of a cut file, which ends with the new file put on
// the disk.
constexpr std::chrono::milliseconds record_lock_wait{2000};

// The game's records go through a writer of their own (never the window's
// thread). Each try waits at most a tenth of a second for another run's lock,
// so that the end of the run waits at most for one try after the current one.
LineWriter& record_writer() {
    static LineWriter writer(game_record_file_rules());
    return writer;
}

void write_record(char result) {
    if (recorded_game == games_started) {
        return;
    }
    recorded_game = games_started;
    record_writer().add(data_file_path(game_record_file_name),
                        format_record_line(record_of_current_game(result)));
}

} // namespace

std::string format_record_line(const GameRecord& r) {
    std::ostringstream out;
    out << r.date_time << '\t' << r.mode << '\t' << r.character << '\t' << r.ai_number << '\t' << r.level
        << '\t' << r.challenge << '\t' << r.cells << '\t' << r.result << '\t' << r.moves;
    return out.str();
}

std::optional<GameRecord> parse_record_line(const std::string& line) {
    if (line.size() > game_record_longest_line) {
        return std::nullopt;
    }
    const std::vector<std::string> f = split_tabs(line);
    if (f.size() != 9) {
        return std::nullopt;
    }
    GameRecord r;
    r.date_time = f[0];
    if (!is_date_time(r.date_time) || !read_number(f[1], r.mode) || !read_number(f[2], r.character) ||
        !read_number(f[3], r.ai_number) || !read_number(f[4], r.level) || !read_number(f[5], r.challenge) ||
        !read_number(f[6], r.cells)) {
        return std::nullopt;
    }
    if (f[7].size() != 1 || std::string("120A").find(f[7][0]) == std::string::npos) {
        return std::nullopt;
    }
    r.result = f[7][0];
    if (f[8].size() > game_record_moves_limit || !is_move_string(f[8])) {
        return std::nullopt;
    }
    r.moves = f[8];
    return r;
}

std::optional<std::vector<GameRecord>> read_game_records(const std::string& path, std::size_t limit) {
    const std::optional<FileTail> tail = read_file_tail(path, game_record_tail_bytes(limit));
    if (!tail) {
        std::error_code error;
        const bool missing = !std::filesystem::exists(path, error) && !error;
        return missing ? std::optional<std::vector<GameRecord>>(std::vector<GameRecord>{}) : std::nullopt;
    }
    std::vector<GameRecord> records;
    for (RecordLine& r : last_records(*tail, limit)) {
        records.push_back(std::move(r.record));
    }
    return records;
}

bool append_game_record(const std::string& path, const GameRecord& record, std::size_t limit) {
    if (limit == 0) {
        return false;
    }
    return append_lines(path, {format_record_line(record)}, game_record_tail_bytes(limit), kept_within(limit),
                        record_lock_wait) == LineAppend::written;
}

LineFileRules game_record_file_rules() {
    return {game_record_tail_bytes(game_record_limit), kept_within(game_record_limit),
            std::chrono::milliseconds(100)};
}

std::optional<std::vector<GameRecord>> read_recorded_games(const std::string& path) {
    // In this order, so that a line the writer adds to the file meanwhile is
    // read at least once: from the writer, from the pending files, and then
    // from the file.
    const LineWriter::Unwritten unwritten = record_writer().unwritten(path);
    std::vector<std::string> later = read_pending_lines(path, game_record_tail_bytes(game_record_limit));
    later.insert(later.end(), unwritten.lines.begin(), unwritten.lines.end());
    std::optional<std::vector<GameRecord>> records = read_game_records(path);
    if (!records || later.empty()) {
        return records;
    }
    std::set<std::string> in_file;
    for (const GameRecord& r : *records) {
        in_file.insert(format_record_line(r));
    }
    for (const std::string& line : later) {
        std::optional<GameRecord> record = parse_record_line(line);
        if (record && in_file.count(format_record_line(*record)) == 0) {
            records->push_back(std::move(*record));
        }
    }
    if (records->size() > game_record_limit) {
        records->erase(records->begin(),
                       records->begin() + static_cast<std::ptrdiff_t>(records->size() - game_record_limit));
    }
    return records;
}

bool finish_game_records(std::chrono::milliseconds bound) {
    return record_writer().finish(bound);
}

bool wait_for_game_records(std::chrono::milliseconds bound) {
    return record_writer().wait_until_written(bound);
}

GameRecord record_of_current_game(char result) {
    return {local_date_time(), player_count, character,
            ai_number,         level,        challenge,
            board_size - 1,    result,       move_string(move_log)};
}

void record_game_if_decided() {
    switch (game_result) {
    case player_1_won:
        write_record('1');
        break;
    case player_2_won:
        write_record('2');
        break;
    case no_winner:
        write_record('0');
        break;
    default:
        break;
    }
}

void forget_recorded_game() {
    recorded_game = -1;
}

void record_game_as_abandoned() {
    if (game_in_progress != 0 && game_result == game_running) {
        write_record('A');
    }
}
