#include "save_file.h"

#include "character_rules.h"
#include "data_folder.h"
#include "file_replacement.h"
#include "settings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t record_bytes = save_record_words * 4;
// With every byte a line feed stored as two, plus one byte that tells a file
// longer than any record: the most a save file is read for.
constexpr std::size_t most_file_bytes_read = 2 * save_file_record_size + 1;
constexpr std::size_t statistics_bytes = statistics_slots * 12;
static_assert(record_bytes + statistics_bytes + player_name_size == save_file_record_size);

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint32_t get_u32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t get_u16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Fills the leading part of the record from `record` (which may be short); the
// rest keeps what it held before.
void decode_save_record(const std::vector<std::uint8_t>& record) {
    std::uint8_t bytes[save_file_record_size];
    const std::vector<std::uint8_t> current = encode_save_record();
    std::memcpy(bytes, current.data(), save_file_record_size);
    // An empty record has no data pointer to copy from.
    std::copy_n(record.begin(), std::min(record.size(), save_file_record_size), bytes);

    for (int word = 0; word < save_record_words; ++word) {
        save_record[word] = static_cast<std::int32_t>(get_u32(bytes + 4 * word));
    }
    for (int slot = 0; slot < statistics_slots; ++slot) {
        const std::uint8_t* entry = bytes + record_bytes + 12 * slot;
        statistics[slot].played = get_u16(entry);
        statistics[slot].won = get_u16(entry + 2);
        statistics[slot].lost = get_u16(entry + 4);
        for (int i = 0; i < 3; ++i) {
            statistics[slot].reserved[i] = get_u16(entry + 6 + 2 * i);
        }
    }
    std::memcpy(player_name, bytes + record_bytes + statistics_bytes, player_name_size);
    // The name is printed and edited as zero-terminated text: a damaged field
    // without a terminator ends at its last byte.
    if (std::memchr(player_name, '\0', player_name_size) == nullptr) {
        player_name[player_name_size - 1] = '\0';
    }
}

std::int32_t in_range(std::int32_t value, std::int32_t low, std::int32_t high, std::int32_t initial) {
    return value >= low && value <= high ? value : initial;
}

// A damaged or foreign file must not put a setting where it could index past
// the grid, the roster or the statistics: such a setting takes its initial value.
void copy_record_to_settings() {
    const SettingValues& initial = initial_settings;
    board_size = in_range(save_record[0], 2, 20, initial.board_size);
    show_pictures = in_range(save_record[1], 0, 1, initial.show_pictures);
    smooth_stretch = in_range(save_record[2], 0, 1, initial.smooth_stretch);
    level = in_range(save_record[3], 0, 2, initial.level);
    player_count = in_range(save_record[4], 1, 2, initial.player_count);
    custom_colours = in_range(save_record[5], 0, 1, initial.custom_colours);
    ai_number = in_range(save_record[6], 0, highest_ai_number, initial.ai_number);
    challenge = in_range(save_record[7], 0, 1, initial.challenge);
    character = in_range(save_record[8], 0, 13, initial.character);
    plain_title = in_range(save_record[9], 0, 1, initial.plain_title);
    // Two players play without a computer; any other AI number would give a
    // statistics slot past the table.
    if (player_count == 2) {
        ai_number = 0;
    }
}

} // namespace

std::int32_t keep_square_from_record() {
    return in_range(save_record[keep_square_word], 0, 1, 1);
}

namespace {

void copy_settings_to_record() {
    const std::int32_t live[] = {board_size,   show_pictures,  smooth_stretch, level,
                                 player_count, custom_colours, ai_number,      challenge,
                                 character,    plain_title,    keep_square};
    std::memcpy(save_record, live, sizeof live);
}

} // namespace

std::vector<std::uint8_t> encode_save_record() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(save_file_record_size);
    for (std::int32_t word : save_record) {
        put_u32(bytes, static_cast<std::uint32_t>(word));
    }
    for (const StatisticsEntry& entry : statistics) {
        put_u16(bytes, entry.played);
        put_u16(bytes, entry.won);
        put_u16(bytes, entry.lost);
        for (std::uint16_t reserved : entry.reserved) {
            put_u16(bytes, reserved);
        }
    }
    bytes.insert(bytes.end(), player_name, player_name + player_name_size);
    return bytes;
}

std::vector<std::uint8_t> translate_line_breaks_for_file(const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> out;
    out.reserve(record.size() + 64);
    for (std::uint8_t byte : record) {
        if (byte == 0x0A) {
            out.push_back(0x0D);
        }
        out.push_back(byte);
    }
    return out;
}

std::vector<std::uint8_t> translate_line_breaks_from_file(const std::vector<std::uint8_t>& file_bytes) {
    std::vector<std::uint8_t> out;
    out.reserve(file_bytes.size());
    for (std::size_t i = 0; i < file_bytes.size(); ++i) {
        if (file_bytes[i] == 0x0D && i + 1 < file_bytes.size() && file_bytes[i + 1] == 0x0A) {
            ++i;
        }
        out.push_back(file_bytes[i]);
    }
    return out;
}

namespace {

void set_load_starting_values() {
    std::memset(statistics, 0, sizeof statistics);
    reset_player_name();
    save_record[keep_square_word] = 1;
}

void load_file_bytes(const std::vector<std::uint8_t>& file_bytes) {
    std::vector<std::uint8_t> record = translate_line_breaks_from_file(file_bytes);
    if (record.size() > save_file_record_size) {
        record.resize(save_file_record_size);
    }
    decode_save_record(record);
    copy_record_to_settings();
}

} // namespace

void load_save_file_from(const std::string& path) {
    set_load_starting_values();
    // Only a regular file is a save file: a folder, a device or a named pipe
    // in its place leaves the initial values, as no file does. A longer file
    // gives its leading part, as a short one does.
    if (const auto file_bytes = read_regular_file(path, most_file_bytes_read)) {
        load_file_bytes(*file_bytes);
    }
}

void load_save_file_bytes(const std::vector<std::uint8_t>& file_bytes) {
    set_load_starting_values();
    load_file_bytes(file_bytes);
}

bool store_save_file_to(const std::string& path) {
    copy_settings_to_record();
    // The old file stays whole until the new one has been written completely.
    return replace_file(path, translate_line_breaks_for_file(encode_save_record()));
}

void load_save_file() {
    load_save_file_from(data_file_path(save_file_name));
}

bool store_save_file() {
    return store_save_file_to(data_file_path(save_file_name));
}
