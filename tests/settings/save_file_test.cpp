#include "save_file.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put_u32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A record of 1,142 bytes as the file holds it before line-break translation.
Bytes initial_record() {
    Bytes record(save_file_record_size, 0);
    const std::uint32_t words[] = {8, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
    for (int w = 0; w < 11; ++w) {
        put_u32(record, 4 * w, words[w]);
    }
    std::memcpy(record.data() + 1116, "<Votre nom>", 11);
    return record;
}

class SaveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("sorvane-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "Fichier de sauvegarde").string();
        reset_settings();
        std::memset(save_record, 0, sizeof save_record);
    }
    void TearDown() override {
        fs::remove_all(folder);
        reset_settings();
    }
    fs::path folder;
    std::string path;
};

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
    board_size = 5;
    show_pictures = 1;
    load_save_file_from(path);
    EXPECT_EQ(board_size, 5);
    EXPECT_EQ(show_pictures, 1);
    EXPECT_STREQ(player_name, "<Votre nom>");
}

TEST_F(SaveFile, InitialSettingsWriteTheInitialRecord) {
    load_save_file_from(path);
    keep_square = 1;
    ASSERT_TRUE(store_save_file_to(path));
    EXPECT_EQ(read_file(path), initial_record());
}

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
    const Case cases[] = {
        {"0x1A is data", 26, 0},       {"0x0D 0x0A stored as 0x0D 0x0D 0x0A", 2573, 1},
        {"0x0A 0x0A", 0x0A0A, 2},      {"0x0D 0x0D", 0x0D0D, 0},
        {"largest counter", 65535, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_save_file_from(path + ".none");
        statistics[7].won = c.value;
        statistics[7].reserved[2] = 0x1234;
        statistics[59].lost = 77;
        std::strcpy(player_name, "Zo\xe9");
        ASSERT_TRUE(store_save_file_to(path));
        EXPECT_EQ(read_file(path).size(), 1142u + c.extra_bytes);
        std::memset(statistics, 0, sizeof statistics);
        load_save_file_from(path);
        EXPECT_EQ(statistics[7].won, c.value);
        EXPECT_EQ(statistics[7].reserved[2], 0x1234);
        EXPECT_EQ(statistics[59].lost, 77);
        EXPECT_STREQ(player_name, "Zo\xe9");
    }
}

TEST_F(SaveFile, ReservedWordsAndBytesAfterTheNameSurviveARoundTrip) {
    Bytes record = initial_record();
    for (int w = 11; w < 99; ++w) {
        put_u32(record, 4 * w, 0xA0B0C000u + w);
    }
    put_u32(record, 40, 0); // the stored keep_square word
    for (int slot = 0; slot < 60; ++slot) {
        for (int r = 0; r < 3; ++r) {
            record[396 + 12 * slot + 6 + 2 * r] = static_cast<std::uint8_t>(slot + r);
        }
    }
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
    std::memset(save_record, 0, sizeof save_record);
    load_save_file_from(path);
    EXPECT_EQ(save_record[keep_square_word], 0);
}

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
    up_to_statistics.resize(396 + 2);
    up_to_statistics[396] = 7;
    Bytes part_of_the_name = initial_record();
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
        ASSERT_NE(std::memchr(player_name, '\0', sizeof player_name), nullptr);
        EXPECT_STREQ(player_name, c.name);
    }
}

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

TEST_F(SaveFile, FailedWriteLeavesTheOldFileWhole) {
    load_save_file_from(path);
    board_size = 10;
    ASSERT_TRUE(store_save_file_to(path));
    const Bytes before = read_file(path);

    // The temporary file cannot be created: the write fails and says so.
    fs::create_directories(path + ".tmp");
    board_size = 5;
    EXPECT_FALSE(store_save_file_to(path));
    EXPECT_EQ(read_file(path), before);
}

TEST_F(SaveFile, WriteIntoAMissingFolderFails) {
    EXPECT_FALSE(store_save_file_to((folder / "absent" / "Fichier de sauvegarde").string()));
}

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
    EXPECT_EQ(translate_line_breaks_for_file({0x0A, 0x0D, 0x0A}), (Bytes{0x0D, 0x0A, 0x0D, 0x0D, 0x0A}));
}

} // namespace
