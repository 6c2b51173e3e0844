/*
 * Checks where the data file goes by changing XDG_DATA_HOME, HOME and the working directory of the
 * test process and then asking for a path or storing a save file. SetUp builds a temporary folder
 * to hold these places, and TearDown puts the working directory and HOME back. The environment and
 * the settings are shared by the whole process, so a test that sets XDG_DATA_HOME also unsets it
 * at its end.
 */
#include "data_folder.h"
#include "save_file.h"
#include "settings.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Points XDG_DATA_HOME and HOME at a fresh folder and works from another one,
// so a file left in the working directory would show.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = test_support::make_temporary_folder("sorvane_data");
        fs::create_directories(root_ / "cwd");
        old_cwd_ = fs::current_path();
        fs::current_path(root_ / "cwd");
        const char* home = std::getenv("HOME");
        old_home_ = home != nullptr ? home : "";
        ::setenv("HOME", (root_ / "home").c_str(), 1);
    }
    void TearDown() override {
        // The working directory lies inside root_, so it is left before the folder is removed.
        fs::current_path(old_cwd_);
        fs::remove_all(root_);
        ::setenv("HOME", old_home_.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    fs::path root_;
    fs::path old_cwd_;
    std::string old_home_;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeOrFallsBackToTheHomeFolder) {
    struct Case {
        const char* xdg; // nullptr: unset
        fs::path expected_folder;
    };
    const Case cases[] = {
        {"/DATA", root_ / "xdg" / "sorvane"},
        {nullptr, root_ / "home" / ".local" / "share" / "sorvane"},
        {"", root_ / "home" / ".local" / "share" / "sorvane"},
        {"relative/data", root_ / "home" / ".local" / "share" / "sorvane"},
    };
    for (const Case& c : cases) {
        // "/DATA" stands for the xdg folder under root_ and is never used as a path itself. The
        // relative value is expected to count like an unset one.
        if (c.xdg == nullptr) {
            ::unsetenv("XDG_DATA_HOME");
        } else if (std::string(c.xdg) == "/DATA") {
            ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
        } else {
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        }
        const std::string path = data_file_path("_.exe");
        EXPECT_EQ(fs::path(path), c.expected_folder / "_.exe") << (c.xdg ? c.xdg : "(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected_folder));
    }
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(DataFolderTest, SaveFileGoesToTheDataFolderNotTheWorkingDirectory) {
    ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    reset_settings();
    board_size = 12;
    ASSERT_TRUE(store_save_file());
    EXPECT_TRUE(fs::exists(root_ / "xdg" / "sorvane" / save_file_name));
    EXPECT_TRUE(fs::is_empty(root_ / "cwd"));

    // The second reset puts board_size back, so the 12 has to come from the file.
    reset_settings();
    load_save_file();
    EXPECT_EQ(board_size, 12);
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
