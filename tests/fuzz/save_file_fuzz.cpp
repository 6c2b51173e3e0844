// The save file as the game reads it at start-up: any bytes must load into
// settings within their ranges, a terminated name and a statistics slot
// inside the table.
#include "fuzz_check.h"
#include "save_file.h"
#include "settings.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_settings();
    std::memset(save_record, 0, sizeof save_record);
    load_save_file_bytes(std::vector<std::uint8_t>(data, data + size));

    fuzz_check(board_size >= 2 && board_size <= 20, "board_size out of range");
    fuzz_check(level >= 0 && level <= 2, "level out of range");
    fuzz_check(player_count == 1 || player_count == 2, "player_count out of range");
    fuzz_check(ai_number >= 0 && ai_number <= 13, "ai_number out of range");
    fuzz_check(character >= 0 && character <= 13, "character out of range");
    fuzz_check(challenge == 0 || challenge == 1, "challenge out of range");
    const int slot = statistics_index();
    fuzz_check(slot >= 0 && slot < statistics_slots, "statistics slot outside the table");
    fuzz_check(std::memchr(player_name, '\0', player_name_size) != nullptr, "name without its terminator");

    // What is written back reads back the same.
    const std::vector<std::uint8_t> record = encode_save_record();
    fuzz_check(record.size() == save_file_record_size, "record of the wrong size");
    fuzz_check(translate_line_breaks_from_file(translate_line_breaks_for_file(record)) == record,
               "line-break translation does not round-trip");
    return 0;
}
