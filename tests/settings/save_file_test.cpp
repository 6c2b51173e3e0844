/*
 * Checks that loading and storing the save file carry the live settings, the statistics and the
 * player's name through a fixed-size binary record unchanged. Most tests build a record in memory,
 * write it to a temporary folder, load it, and compare the global settings and save_record with
 * what the bytes should give; others store and inspect the file. These globals outlive a test, so
 * the fixture resets them around each one. A load usually comes before a store, as the load
 * prepares the record that the store writes out. The POSIX part covers how the file is replaced:
 * links, leftover temporary files, failed writes and killed processes.
 */
#include "file_replacement.h"
#include "save_file.h"
#include "settings.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Links, named pipes, file size limits, locks and killed processes are
// POSIX's; the Windows build has tests of its own (tests/windows).
#ifndef _WIN32
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "child_process.h"
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps 0x0D 0x0A pairs visible on Windows, where text mode would fold them. A file
// that cannot be opened gives an empty result, not an error.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes exactly as given. A record that may hold 0x0A must go through
// translate_line_breaks_for_file first, or the load could read it back differently.
void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Stores the value lowest byte first, whatever the machine's own byte order: 10 becomes 0A 00 00
// 00. The caller makes sure that offset + 4 stays within the bytes.
void put_u32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A record of 1,142 bytes as the file holds it before line-break translation.
Bytes initial_record() {
    // The layout the offsets in these tests rely on: 99 words of 4 bytes up to 396, 60 statistics
    // entries of 12 bytes up to 1116, then a name field of 26 bytes up to 1142.
    Bytes record(save_file_record_size, 0);
    const std::uint32_t words[] = {8, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
    for (int w = 0; w < 11; ++w) {
        put_u32(record, 4 * w, words[w]);
    }
    // Copies the 11 letters without a terminator; the zeros the record was filled with end the
    // name.
    std::memcpy(record.data() + 1116, "<Votre nom>", 11);
    return record;
}

#ifndef _WIN32

using test_support::run_in_child;

#endif

// The temporary files of a save to `path` still in its folder.
std::vector<std::string> temporaries_of(const std::string& path) {
    // Compares bare file names, so the prefix loses its folder first. Folders and links with such
    // a name count too. The order of a directory listing is unspecified, so callers expect either
    // no name or a single one.
    std::vector<std::string> names;
    const std::string prefix = fs::path(temporary_file_prefix(path)).filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// Gives each test an empty folder and freshly reset globals. Nothing is at the path until the test
// puts something there.
class SaveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test_support::make_temporary_folder("sorvane-save");
        path = (folder / "Fichier de sauvegarde").string();
        reset_settings();
        // The record is a global that keeps the previous test's bytes; zeros make it visible which
        // words a load really filled in.
        std::memset(save_record, 0, sizeof save_record);
    }
    void TearDown() override {
        fs::remove_all(folder);
        // Resets once more so that tests run later in the same program do not inherit this one's
        // settings.
        reset_settings();
    }
    fs::path folder;
    std::string path;
};

// A missing file leaves the live settings alone, hence 5 and not the initial 8. The record is
// still prepared: keep_square_word goes from the 0 left by SetUp to 1.
TEST_F(SaveFile, MissingFileKeepsInitialValues) {
    board_size = 5;
    load_save_file_from(path);
    EXPECT_EQ(board_size, 5);
    EXPECT_STREQ(player_name, "<Votre nom>");
    EXPECT_EQ(save_record[keep_square_word], 1);
    for (const StatisticsEntry& entry : statistics) {
        EXPECT_EQ(entry.played, 0);
    }
}

// A folder in the file's place opens on some systems but reads nothing: it is
// no save file, and the start-up goes on with the initial values.
TEST_F(SaveFile, FolderInTheFilesPlaceKeepsInitialValues) {
    fs::create_directory(path);
    // 5 is within the range but is not the initial 8, so it tells settings left untouched from
    // settings loaded or reset.
    board_size = 5;
    show_pictures = 1;
    load_save_file_from(path);
    EXPECT_EQ(board_size, 5);
    EXPECT_EQ(show_pictures, 1);
    EXPECT_STREQ(player_name, "<Votre nom>");
}

TEST_F(SaveFile, InitialSettingsWriteTheInitialRecord) {
    load_save_file_from(path);
    // The store takes word 10 of the record from this live value, so it must be 1 to match the
    // last word in initial_record().
    keep_square = 1;
    ASSERT_TRUE(store_save_file_to(path));
    EXPECT_EQ(read_file(path), initial_record());
}

// A board_size of 10 is the byte 0x0A, which the file holds as 0x0D 0x0A: one byte more than the
// record's 1,142. Setting 8 before the second load shows that the 10 comes from the file.
TEST_F(SaveFile, LineFeedsAreStoredAsPairs) {
    load_save_file_from(path);
    board_size = 10;
    ASSERT_TRUE(store_save_file_to(path));
    const Bytes bytes = read_file(path);
    ASSERT_EQ(bytes.size(), 1143u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), (Bytes{0x0D, 0x0A, 0x00, 0x00, 0x00}));
    board_size = 8;
    load_save_file_from(path);
    EXPECT_EQ(board_size, 10);
}

TEST_F(SaveFile, AwkwardCountersReadBackUnchanged) {
    struct Case {
        const char* what;
        std::uint16_t value;
        std::size_t extra_bytes;
    };
    // Counters are stored lowest byte first. 2573 is 0x0A0D, so its bytes are 0D 0A; only the 0A
    // gains a 0D, giving 0D 0D 0A and one extra byte. 0x0A0A becomes 0D 0A 0D 0A, two extra.
    const Case cases[] = {
        {"0x1A is data", 26, 0},       {"0x0D 0x0A stored as 0x0D 0x0D 0x0A", 2573, 1},
        {"0x0A 0x0A", 0x0A0A, 2},      {"0x0D 0x0D", 0x0D0D, 0},
        {"largest counter", 65535, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No file has this name, so the case starts without reading what the previous one stored.
        load_save_file_from(path + ".none");
        statistics[7].won = c.value;
        statistics[7].reserved[2] = 0x1234;
        statistics[59].lost = 77;
        std::strcpy(player_name, "Zo\xe9");
        ASSERT_TRUE(store_save_file_to(path));
        EXPECT_EQ(read_file(path).size(), 1142u + c.extra_bytes);
        // With the live counters cleared, the values checked below can only have come from the
        // file.
        std::memset(statistics, 0, sizeof statistics);
        load_save_file_from(path);
        EXPECT_EQ(statistics[7].won, c.value);
        EXPECT_EQ(statistics[7].reserved[2], 0x1234);
        EXPECT_EQ(statistics[59].lost, 77);
        EXPECT_STREQ(player_name, "Zo\xe9");
    }
}

// Data the game has no setting for must not be lost when an existing file is loaded and stored
// again. Each unused place gets a recognisable value, and the whole record is compared at the end.
TEST_F(SaveFile, ReservedWordsAndBytesAfterTheNameSurviveARoundTrip) {
    Bytes record = initial_record();
    // Words 11 to 98 fill the space between the settings and the statistics at 396. Each value
    // carries its own word number, so a shifted word would show.
    for (int w = 11; w < 99; ++w) {
        put_u32(record, 4 * w, 0xA0B0C000u + w);
    }
    put_u32(record, 40, 0); // the stored keep_square word
    for (int slot = 0; slot < 60; ++slot) {
        for (int r = 0; r < 3; ++r) {
            // An entry has three 16-bit counters in its first 6 bytes and three reserved words
            // after them. slot + r passes through 10 and 13, so bytes 0x0A and 0x0D occur here as
            // well.
            record[396 + 12 * slot + 6 + 2 * r] = static_cast<std::uint8_t>(slot + r);
        }
    }
    // The 16 bytes are 15 written ones and the literal's own terminator. The name ends after
    // "Ana"; what follows it, line-break bytes included, has to come back too.
    std::memcpy(record.data() + 1116, "Ana\0garbage!\x0a\x1a\x0d", 16);
    write_file(path, translate_line_breaks_for_file(record));

    load_save_file_from(path);
    EXPECT_EQ(save_record[keep_square_word], 0);
    EXPECT_EQ(keep_square, 0);
    keep_square = 0;
    ASSERT_TRUE(store_save_file_to(path));
    EXPECT_EQ(translate_line_breaks_from_file(read_file(path)), record);
}

TEST_F(SaveFile, LiveKeepSquareIsWrittenIntoItsWord) {
    load_save_file_from(path);
    keep_square = 0;
    ASSERT_TRUE(store_save_file_to(path));
    // Clearing the record alone would not prove much, but a load that finds no such word in the
    // file sets it to 1, so the 0 below was read from the file.
    std::memset(save_record, 0, sizeof save_record);
    load_save_file_from(path);
    EXPECT_EQ(save_record[keep_square_word], 0);
}

// Eight bytes hold just the first two words. Both are taken from the file, while keep_square_word
// and the name, which lie beyond its end, get their initial values.
TEST_F(SaveFile, ShortFileFillsOnlyTheLeadingPart) {
    Bytes bytes(8, 0);
    put_u32(bytes, 0, 12);
    put_u32(bytes, 4, 0);
    write_file(path, bytes);
    load_save_file_from(path);
    EXPECT_EQ(board_size, 12);
    EXPECT_EQ(show_pictures, 0);
    EXPECT_EQ(save_record[keep_square_word], 1);
    EXPECT_STREQ(player_name, "<Votre nom>");
}

// An empty file differs from a missing one: its words count as 0. So show_pictures becomes 0,
// which is in range, while board_size 0 is below 2 and falls back to 8.
TEST_F(SaveFile, EmptyAndShortFilesFillTheLeadingPartOnly) {
    struct Case {
        const char* what;
        Bytes file;
        std::int32_t board_size;
        std::int32_t show_pictures;
        std::int32_t player_count;
        std::uint16_t first_played;
        const char* name;
    };
    Bytes up_to_statistics = initial_record();
    // Cuts the file just after the first 16-bit counter, played of entry 0, which the next line
    // sets to 7.
    up_to_statistics.resize(396 + 2);
    up_to_statistics[396] = 7;
    Bytes part_of_the_name = initial_record();
    // Four bytes of the name replace the first four of "<Votre nom>" and the rest stays, hence
    // "Abcdre nom>" in the table.
    part_of_the_name.resize(1116 + 4);
    std::memcpy(part_of_the_name.data() + 1116, "Abcd", 4);
    // A missing word reads 0; board_size and player_count then fall back to their initial values.
    const Case cases[] = {
        {"empty file", {}, 8, 0, 1, 0, "<Votre nom>"},
        {"one byte", {12}, 12, 0, 1, 0, "<Votre nom>"},
        {"a lone 0x0D", {0x0D}, 13, 0, 1, 0, "<Votre nom>"},
        {"a pair read as one byte", {0x0D, 0x0A}, 10, 0, 1, 0, "<Votre nom>"},
        {"half of the second word", {12, 0, 0, 0, 1, 0}, 12, 1, 1, 0, "<Votre nom>"},
        {"up to the first counter", up_to_statistics, 8, 1, 1, 7, "<Votre nom>"},
        {"four bytes of the name", part_of_the_name, 8, 1, 1, 0, "Abcdre nom>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, words loaded by the previous case could pass for words of this shorter
        // file.
        std::memset(save_record, 0, sizeof save_record);
        write_file(path, c.file);
        load_save_file_from(path);
        EXPECT_EQ(board_size, c.board_size);
        EXPECT_EQ(show_pictures, c.show_pictures);
        EXPECT_EQ(player_count, c.player_count);
        EXPECT_EQ(statistics[0].played, c.first_played);
        EXPECT_EQ(statistics[59].reserved[2], 0);
        EXPECT_EQ(save_record[keep_square_word], 1);
        EXPECT_STREQ(player_name, c.name);

        // The same bytes handed over in memory load alike.
        std::memset(save_record, 0, sizeof save_record);
        load_save_file_bytes(c.file);
        EXPECT_EQ(board_size, c.board_size);
        EXPECT_STREQ(player_name, c.name);
    }
}

// The field holds 26 bytes, so a name has at most 25 letters. When all 26 are letters, the last,
// Z, gives way to the terminator.
TEST_F(SaveFile, LoadedNameAlwaysEndsInsideItsField) {
    struct Case {
        const char* what;
        const char* field; // 26 bytes
        const char* name;
    };
    const Case cases[] = {
        {"no terminator at all", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"terminator in the last byte", "abcdefghijklmnopqrstuvwxy\0", "abcdefghijklmnopqrstuvwxy"},
        {"terminator then stray bytes",
         "Ana\0\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
         "\xff\xff\xff\xff",
         "Ana"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes record = initial_record();
        std::memcpy(record.data() + 1116, c.field, 26);
        write_file(path, translate_line_breaks_for_file(record));
        load_save_file_from(path);
        // Must come before the string comparison, which would run past the array if no terminator
        // were there; ASSERT leaves the test at that point.
        ASSERT_NE(std::memchr(player_name, '\0', sizeof player_name), nullptr);
        EXPECT_STREQ(player_name, c.name);
    }
}

// Each of the ten words lies outside its setting's range, such as 99 for a board_size of at most
// 20, and each setting is judged by itself. Only the live settings are corrected; save_record
// keeps the damaged words.
TEST_F(SaveFile, DamagedValuesFallBackToInitialValues) {
    Bytes record = initial_record();
    const std::int32_t words[] = {99, 7, -1, 3, 0, 2, 14, 5, -3, 9};
    for (int w = 0; w < 10; ++w) {
        put_u32(record, 4 * w, static_cast<std::uint32_t>(words[w]));
    }
    write_file(path, record);
    load_save_file_from(path);
    EXPECT_EQ(board_size, 8);
    EXPECT_EQ(show_pictures, 1);
    EXPECT_EQ(smooth_stretch, 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(player_count, 1);
    EXPECT_EQ(custom_colours, 1);
    EXPECT_EQ(ai_number, 0);
    EXPECT_EQ(challenge, 0);
    EXPECT_EQ(character, 0);
    EXPECT_EQ(plain_title, 1);
    // The record itself keeps what was read.
    EXPECT_EQ(save_record[0], 99);
    EXPECT_EQ(save_record[8], -3);
}

// Each setting at the edges of its range: the edges are loaded as they are,
// one past either edge gives the initial value.
TEST_F(SaveFile, EachSettingIsTakenUpToItsEdgesAndNoFurther) {
    struct Setting {
        const char* name;
        int word;
        std::int32_t low;
        std::int32_t high;
        std::int32_t initial;
        // A reference to the global itself, so that reading it after a load gives the new value,
        // not the one from when the table was built.
        const std::int32_t& live;
    };
    const Setting settings[] = {
        {"board_size", 0, 2, 20, initial_settings.board_size, board_size},
        {"show_pictures", 1, 0, 1, initial_settings.show_pictures, show_pictures},
        {"smooth_stretch", 2, 0, 1, initial_settings.smooth_stretch, smooth_stretch},
        {"level", 3, 0, 2, initial_settings.level, level},
        {"player_count", 4, 1, 2, initial_settings.player_count, player_count},
        {"custom_colours", 5, 0, 1, initial_settings.custom_colours, custom_colours},
        {"ai_number", 6, 0, 13, initial_settings.ai_number, ai_number},
        {"challenge", 7, 0, 1, initial_settings.challenge, challenge},
        {"character", 8, 0, 13, initial_settings.character, character},
        {"plain_title", 9, 0, 1, initial_settings.plain_title, plain_title},
    };
    for (const Setting& setting : settings) {
        // For board_size this gives 1 loaded as 8, 2 as 2, 20 as 20 and 21 as 8.
        const std::pair<std::int32_t, std::int32_t> cases[] = {
            {setting.low - 1, setting.initial},
            {setting.low, setting.low},
            {setting.high, setting.high},
            {setting.high + 1, setting.initial},
        };
        for (const auto& [stored, loaded] : cases) {
            SCOPED_TRACE(std::string(setting.name) + " stored as " + std::to_string(stored));
            // Starts from a fresh record each time, so just one word departs from the initial
            // values. This matters for ai_number: 13 is accepted here because player_count is 1,
            // but loads as 0 with two players.
            Bytes record = initial_record();
            put_u32(record, 4 * setting.word, static_cast<std::uint32_t>(stored));
            write_file(path, translate_line_breaks_for_file(record));
            load_save_file_from(path);
            EXPECT_EQ(setting.live, loaded);
        }
    }
}

// Each value is within its own range, yet the combination is not accepted: with two players
// ai_number 13 loads as 0. The last check is that the resulting index stays below
// statistics_slots.
TEST_F(SaveFile, TwoPlayersWithAComputerNumberStayInsideTheTable) {
    Bytes record = initial_record();
    put_u32(record, 16, 2);  // player_count
    put_u32(record, 24, 13); // ai_number
    put_u32(record, 12, 2);  // level
    write_file(path, record);
    load_save_file_from(path);
    EXPECT_EQ(player_count, 2);
    EXPECT_EQ(ai_number, 0);
    EXPECT_LT(statistics_index(), statistics_slots);
}

#ifndef _WIN32

TEST_F(SaveFile, FailedWriteLeavesTheOldFileWhole) {
    load_save_file_from(path);
    board_size = 10;
    ASSERT_TRUE(store_save_file_to(path));
    const Bytes before = read_file(path);

    // No file may grow past 100 bytes: the write fails half way and says so.
    const int stored = run_in_child([&] {
        // Sets the soft and the hard limit. An unprivileged process cannot raise its hard limit
        // again, so this has to happen in a child and not in the test's own process.
        const rlimit size{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &size);
        // Writing past the limit raises SIGXFSZ, which ends a process by default. Ignored, it lets
        // the write return an error, so the child can report the failed store.
        std::signal(SIGXFSZ, SIG_IGN);
        // Differs from the 10 already in the file, so a replacement that went through after all
        // would show in the comparison.
        board_size = 5;
        return store_save_file_to(path) ? 1 : 0;
    });
    EXPECT_EQ(stored, 0) << "the write did not fail";
    EXPECT_EQ(read_file(path), before);
    EXPECT_EQ(temporaries_of(path), std::vector<std::string>{});
}

#endif

TEST_F(SaveFile, FolderInTheSaveFilesPlaceFailsTheWrite) {
    fs::create_directory(path);
    // A file inside shows that the folder's contents survive the failed store, not just that some
    // folder is there afterwards.
    std::ofstream(fs::path(path) / "inside") << "kept";
    EXPECT_FALSE(store_save_file_to(path));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::exists(fs::path(path) / "inside"));
    EXPECT_EQ(temporaries_of(path), std::vector<std::string>{});
}

#ifndef _WIN32

// Only a regular file is read, and only as far as a record can go: a device,
// a pipe or a huge file neither hangs the start nor exhausts its memory.
TEST_F(SaveFile, OnlyARegularFileIsReadAndOnlyAsFarAsARecord) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::int32_t board_size;    // 5 when nothing is loaded
        std::int32_t show_pictures; // 0 when loaded from zeros
        const char* name;
    };
    Bytes longer = translate_line_breaks_for_file(initial_record());
    // None of the record's bytes needs translating, so the record takes 1,142 bytes and the 5,000
    // after it lie beyond the part to be loaded.
    longer.insert(longer.end(), 5000, 0x0A);
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, 5, 1, "<Votre nom>"},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, 5, 1,
         "<Votre nom>"},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 5, 1,
         "<Votre nom>"},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink("absent", p); }, 5, 1,
         "<Votre nom>"},
        {"a 2 GiB file of zeros",
         [](const std::string& p) {
             // resize_file needs an existing file, so an empty one is made first. Extending it
             // reads as zeros: board_size 0 falls back to 8, show_pictures is 0 and the name is
             // empty.
             write_file(p, {});
             fs::resize_file(p, (std::uintmax_t{1} << 31) + 10);
         },
         8, 0, ""},
        {"a file longer than any record: its leading part",
         [&](const std::string& p) { write_file(p, longer); }, 8, 1, "<Votre nom>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case left; for a link this takes the link itself and not what
        // it names.
        fs::remove_all(path);
        c.make(path);
        // Opening a pipe that has no writer can block for good, and /dev/zero never ends. In a
        // child, such a load shows up as a status of -1 instead of stopping the whole test
        // program.
        const int status = run_in_child([&] {
            board_size = 5;
            show_pictures = 1;
            load_save_file_from(path);
            return board_size == c.board_size && show_pictures == c.show_pictures &&
                           std::strcmp(player_name, c.name) == 0
                       ? 0
                       : 1;
        });
        EXPECT_EQ(status, 0) << (status == -1 ? "the load did not end, or crashed" : "other values loaded");
    }
}

// A save file that is a symbolic link keeps its link: the file it names is
// replaced, whole, through any chain of links.
TEST_F(SaveFile, SaveFileThatIsALinkIsWrittenThroughIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // link name, what it names
        std::string target;
    };
    const std::string real = (folder / "real").string();
    // A relative link counts from the folder that holds it. In the chain, path leads to real/link,
    // whose "save" then means real/save.
    const std::vector<Case> cases = {
        {"a relative link", {{path, "real/save"}}, real + "/save"},
        {"an absolute link", {{path, real + "/save"}}, real + "/save"},
        {"a chain of two links", {{path, "real/link"}, {real + "/link", "save"}}, real + "/save"},
        {"a link to a file still to be made", {{path, "real/new"}}, real + "/new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        fs::remove_all(real);
        fs::create_directory(real);
        write_file(real + "/save", {1, 2, 3});
        for (const auto& [link, names] : c.links) {
            // create_symlink takes what the link names first and the link second, the reverse of
            // the order in the table.
            fs::create_symlink(names, link);
        }
        // Left by a save killed before the file became a link.
        write_file(temporary_file_prefix(path) + "4242-0", {1});
        load_save_file_from(path + ".none");
        board_size = 10;
        keep_square = 1;
        ASSERT_TRUE(store_save_file_to(path));
        EXPECT_TRUE(fs::is_symlink(path));
        Bytes expected = initial_record();
        // Byte 0 is the low byte of board_size. As 10 it is a line feed, so the expected file is
        // longer than the record by one byte.
        expected[0] = 10;
        EXPECT_EQ(read_file(c.target), translate_line_breaks_for_file(expected));
        // Looks beside the target and beside the link, as these are different folders: the store
        // must leave nothing in the first and clear the leftover in the second.
        EXPECT_EQ(temporaries_of(c.target), std::vector<std::string>{});
        EXPECT_EQ(temporaries_of(path), std::vector<std::string>{});
    }
}

// Whatever lies beside the save file under the names of temporary files, the
// save takes a name of its own.
TEST_F(SaveFile, TemporaryFileNeverOpensWhatIsAlreadyThere) {
    // The names a save tries contain the process id and a number. The store runs in this process,
    // so the id matches and its first tries meet these taken names.
    const std::string own = temporary_file_prefix(path) + std::to_string(::getpid()) + "-";
    for (const std::string& taken : {path + ".tmp", own + "0", own + "1"}) {
        fs::create_directory(taken);
    }
    ::symlink((folder / "elsewhere").c_str(), (own + "2").c_str());
    load_save_file_from(path);
    board_size = 10;
    ASSERT_TRUE(store_save_file_to(path));
    EXPECT_EQ(read_file(path).size(), 1143u);
    for (const std::string& taken : {path + ".tmp", own + "0", own + "1"}) {
        EXPECT_TRUE(fs::is_directory(taken)) << taken;
    }
    EXPECT_TRUE(fs::is_symlink(own + "2"));
    // The link named own + "2" leads to this absent file. Opening through the link would have
    // created it, so its absence shows that the link was not followed.
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

// A run killed while saving may leave its temporary file; the next save
// removes it, but never the file of a save under way in another run.
TEST_F(SaveFile, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave) {
    const std::string abandoned = temporary_file_prefix(path) + "4242-0";
    const std::string under_way = temporary_file_prefix(path) + "4243-0";
    write_file(abandoned, {1, 2});
    write_file(under_way, {3, 4});
    // Opening for reading is enough for flock. The lock belongs to this open file, not to the
    // process, so it also holds against the store made below in the same process.
    const int writer = ::open(under_way.c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0); // as a saving run holds its file
    load_save_file_from(path);
    ASSERT_TRUE(store_save_file_to(path));
    EXPECT_EQ(temporaries_of(path), std::vector<std::string>{fs::path(under_way).filename().string()});
    ::close(writer);
    // Closing the descriptor dropped the lock, so the file now counts as abandoned and this store
    // removes it.
    ASSERT_TRUE(store_save_file_to(path));
    EXPECT_EQ(temporaries_of(path), std::vector<std::string>{});
}

TEST_F(SaveFile, SaveKilledAnywhereLeavesAWholeFileAndTheNextSaveCleansUp) {
    load_save_file_from(path);
    ASSERT_TRUE(store_save_file_to(path));
    const Bytes first = read_file(path);
    board_size = 10;
    ASSERT_TRUE(store_save_file_to(path));
    const Bytes second = read_file(path);
    // Spreads the kill from right after the fork to 10 ms later, so it can land at different
    // points of a save.
    for (int delay_us : {0, 200, 1000, 3000, 10000}) {
        SCOPED_TRACE(delay_us);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            while (store_save_file_to(path)) {
            }
            // Reached only if a store fails. _Exit skips the exit handlers and stream flushing
            // that the child shares with the test program.
            std::_Exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // waitpid has returned, so the child is gone: the file no longer changes, and any lock the
        // child held on its temporary file is released.
        const Bytes now = read_file(path);
        EXPECT_TRUE(now == first || now == second);
        ASSERT_TRUE(store_save_file_to(path));
        EXPECT_EQ(temporaries_of(path), std::vector<std::string>{});
    }
}

#endif

TEST_F(SaveFile, KeepSquareOfADamagedRecordIsItsInitialValue) {
    struct Case {
        std::int32_t word;
        std::int32_t taken;
    };
    // Only 0 and 1 are valid; anything else is taken as the initial 1, even at the ends of the
    // 32-bit range.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {INT_MIN, 1}, {INT_MAX, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Bytes record = initial_record();
        put_u32(record, 4 * keep_square_word, static_cast<std::uint32_t>(c.word));
        write_file(path, translate_line_breaks_for_file(record));
        load_save_file_from(path);
        EXPECT_EQ(save_record[keep_square_word], c.word); // the record keeps what was read
        EXPECT_EQ(keep_square_from_record(), c.taken);
    }
}

// The store does not create the folder; it reports failure.
TEST_F(SaveFile, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(store_save_file_to((folder / "absent" / "Fichier de sauvegarde").string()));
}

// The bytes are read from left to right. In 0D 0D 0A the first 0D is not followed by 0A and stays,
// then the pair becomes 0A, giving 0D 0A. A lone 0A or 0D is kept.
TEST(LineBreakTranslation, PairsAreUndoneFromTheStart) {
    struct Case {
        Bytes file;
        Bytes record;
    };
    const Case cases[] = {
        {{0x0D, 0x0A}, {0x0A}},
        {{0x0D, 0x0D, 0x0A}, {0x0D, 0x0A}},
        {{0x0A}, {0x0A}},
        {{0x0D}, {0x0D}},
        {{0x1A, 0x0D, 0x0D}, {0x1A, 0x0D, 0x0D}},
        {{0x0D, 0x0A, 0x0D, 0x0A}, {0x0A, 0x0A}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translate_line_breaks_from_file(c.file), c.record);
    }
    // Every 0A gains a 0D, even one that already follows a 0D. This is what makes the way back
    // unambiguous: 0D 0D 0A returns as 0D 0A.
    EXPECT_EQ(translate_line_breaks_for_file({0x0A, 0x0D, 0x0A}), (Bytes{0x0D, 0x0A, 0x0D, 0x0D, 0x0A}));
}

} // namespace
