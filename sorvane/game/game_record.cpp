/*
 * Turns games into tab-separated lines of a text file and reads them back. The two record_game
 * functions translate the game's state into a result letter, and write_record lets each game
 * through once, provided it has moves. append_game_record then adds the line, or rewrites the file
 * when it is full. Reading and rewriting share parse_record_line, so a line that one skips is also
 * dropped by the other.
 */
#include "game_record.h"

#include "data_folder.h"
#include "game_lifecycle.h"
#include "move_log.h"
#include "settings.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The game whose record has been written, by its number since the start of
// the run.
std::int32_t recorded_game = -1;

// Empty fields are kept: an empty line gives one field, and a trailing tab adds an empty last one,
// so the field count stays exact.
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

// The whole text must be a number that fits 32 bits: "12x", " 12" and "+12" all fail, while a
// minus sign is accepted.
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
    // The length is checked first, so the loop below never reads past the shape.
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

// An empty string passes. Column 10 is written "a" and column 19 "j".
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
    // The two platforms take these arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::error_code error;
    // A missing file counts as an empty one, which lets the first append create it.
    if (!std::filesystem::is_regular_file(path, error)) {
        return lines;
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The stream is binary, so the carriage return of a Windows line end has to be removed
        // here or the moves field would fail its check.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

void write_record(char result) {
    if (move_log.count <= 0 || recorded_game == games_started) {
        return;
    }
    // Marked before the write, so a failed write is not tried again for this game.
    recorded_game = games_started;
    append_game_record(data_file_path(game_record_file_name), record_of_current_game(result));
}

} // namespace

std::string format_record_line(const GameRecord& r) {
    std::ostringstream out;
    out << r.date_time << '\t' << r.mode << '\t' << r.character << '\t' << r.ai_number << '\t' << r.level
        << '\t' << r.challenge << '\t' << r.cells << '\t' << r.result << '\t' << r.moves;
    return out.str();
}

std::optional<GameRecord> parse_record_line(const std::string& line) {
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
    // The size test comes first because it guarantees that the character looked up exists.
    if (f[7].size() != 1 || std::string("120A").find(f[7][0]) == std::string::npos) {
        return std::nullopt;
    }
    r.result = f[7][0];
    if (!is_move_string(f[8])) {
        return std::nullopt;
    }
    r.moves = f[8];
    return r;
}

std::vector<GameRecord> read_game_records(const std::string& path) {
    std::vector<GameRecord> records;
    for (const std::string& line : read_lines(path)) {
        if (std::optional<GameRecord> r = parse_record_line(line)) {
            records.push_back(*r);
        }
    }
    return records;
}

bool append_game_record(const std::string& path, const GameRecord& record, std::size_t limit) {
    const std::string line = format_record_line(record) + "\n";
    std::vector<std::string> lines = read_lines(path);
    if (limit == 0) {
        return false;
    }
    // Damaged lines count towards the limit here and stay in the file until it is rewritten.
    if (lines.size() < limit) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << line;
        out.flush();
        return static_cast<bool>(out);
    }
    // Full: the file is written anew with the last lines and the new one,
    // under a temporary name first so that a failure leaves the old file.
    std::vector<std::string> kept;
    for (const std::string& l : lines) {
        if (parse_record_line(l)) {
            kept.push_back(l);
        }
    }
    // Leaves room for the new line: with a limit of 1000 and 1000 good lines, 1 is dropped and 999
    // stay. If damaged lines have already brought the number below the limit, nothing more is
    // dropped.
    const std::size_t drop = kept.size() >= limit ? kept.size() - (limit - 1) : 0;
    const std::string temporary = path + ".nouveau";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (std::size_t i = drop; i < kept.size(); ++i) {
            out << kept[i] << '\n';
        }
        out << line;
        // Flushing first makes a failure to write buffered data show in the stream's state before
        // the old file is replaced.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // The stream's block has ended, so the temporary file is closed by now; Windows may refuse to
    // rename an open one.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

GameRecord record_of_current_game(char result) {
    return {local_date_time(), player_count, character,
            ai_number,         level,        challenge,
            board_size - 1,    result,       move_string(move_log)};
}

// May be called repeatedly after the end of a game, since write_record ignores a game already
// recorded. A running game falls to the default and writes nothing.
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

// A new run counts games from 0 again, so an old number could match a new game and suppress its
// record; -1 matches none.
void forget_recorded_game() {
    recorded_game = -1;
}

void record_game_as_abandoned() {
    if (game_result == game_running) {
        write_record('A');
    }
}
