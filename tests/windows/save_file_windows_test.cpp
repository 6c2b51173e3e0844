// The save file on Windows: kept in the working directory, and replaced under
// the system's rules, where a file held open by another program or marked
// read-only may not be replaced as on POSIX systems. Whatever the system
// refuses, the file stays whole and nothing is left beside it.
#include "windows_file_support.h"

#include "data_folder.h"
#include "file_replacement.h"
#include "save_file.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace windows_test;

class SaveFileOnWindows : public FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        path = folder / save_file_name;
        reset_settings();
    }
    void TearDown() override {
        reset_settings();
        FileTest::TearDown();
    }
    // Stores the live state with `size` cells a side.
    bool store_board_size(std::int32_t size) {
        board_size = size;
        return store_save_file_to(path.string());
    }
    std::int32_t stored_board_size() {
        board_size = 0;
        load_save_file_from(path.string());
        return board_size;
    }
    fs::path path;
};

TEST_F(SaveFileOnWindows, LivesInTheWorkingDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    EXPECT_EQ(data_file_path(save_file_name), save_file_name);
    board_size = 12;
    const bool stored = store_save_file();
    board_size = 0;
    load_save_file();
    fs::current_path(before);
    EXPECT_TRUE(stored);
    EXPECT_EQ(board_size, 12);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(names_beside(folder, save_file_name), std::vector<std::string>{});
}

// While another program holds the file, the save fails and says so, the file
// keeps its last content whole; once the program lets go, the save goes
// through.
TEST_F(SaveFileOnWindows, FileHeldByAnotherProgramStaysWholeUntilItIsLetGo) {
    for (const Opener& opener : other_programs) {
        SCOPED_TRACE(opener.what);
        ASSERT_TRUE(store_board_size(10));
        const Bytes before = read_bytes(path);
        OpenCopy copy(path, opener);
        ASSERT_TRUE(copy.is_open());
        EXPECT_FALSE(store_board_size(12));
        copy.close();
        EXPECT_EQ(read_bytes(path), before);
        EXPECT_EQ(names_beside(folder, save_file_name), std::vector<std::string>{});
        EXPECT_TRUE(store_board_size(12));
        EXPECT_EQ(stored_board_size(), 12);
        EXPECT_EQ(names_beside(folder, save_file_name), std::vector<std::string>{});
    }
}

// Windows replaces no read-only file (Wine, run by root, may): either way
// each save gives the same answer, the file holds the last save that went
// through, and nothing is left beside it.
TEST_F(SaveFileOnWindows, ReadOnlyFileIsReplacedOrKeptWholeAtEverySave) {
    ASSERT_TRUE(store_board_size(10));
    set_read_only(path, true);
    std::int32_t last_stored = 10;
    const bool first_answer = store_board_size(11);
    last_stored = first_answer ? 11 : last_stored;
    for (std::int32_t size : {12, 13}) {
        SCOPED_TRACE(size);
        const bool stored = store_board_size(size);
        EXPECT_EQ(stored, first_answer);
        last_stored = stored ? size : last_stored;
        EXPECT_EQ(stored_board_size(), last_stored);
        EXPECT_EQ(names_beside(folder, save_file_name), std::vector<std::string>{});
    }
}

// A run killed while saving may leave its temporary file; the next save
// removes it, but never that of a save under way in another run, which holds
// it open as the C library's _open does.
TEST_F(SaveFileOnWindows, TemporaryFilesOfKilledSavesGoButNotThoseBeingWritten) {
    const std::string prefix = temporary_file_prefix(path.string());
    const fs::path abandoned = prefix + "4242-0";
    const fs::path under_way = prefix + "4243-0";
    std::ofstream(abandoned) << "1";
    std::ofstream(under_way) << "2";
    OpenCopy writer(under_way, {"a saving run", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE});
    ASSERT_TRUE(writer.is_open());
    ASSERT_TRUE(store_board_size(10));
    EXPECT_EQ(names_beside(folder, save_file_name), std::vector<std::string>{under_way.filename().string()});
    writer.close();
    ASSERT_TRUE(store_board_size(11));
    EXPECT_EQ(names_beside(folder, save_file_name), std::vector<std::string>{});
    EXPECT_EQ(stored_board_size(), 11);
}

} // namespace
