// The end-of-run save: silent when the file is written, a message box owned by
// the main window when it cannot be.
#include "data_folder.h"
#include "dialog_test_support.h"
#include "message_box.h"
#include "save_file.h"
#include "settings.h"
#include "temporary_folder.h"
#include "write_save_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

using namespace dialog_test;

namespace {

// Runs the test in a fresh directory of its own and comes back after.
class InTemporaryDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        directory_ = test_support::make_temporary_folder("sorvane-save");
        std::filesystem::current_path(directory_);
        ::setenv("XDG_DATA_HOME", directory_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

} // namespace

TEST_F(InTemporaryDirectory, SavedFileNeedsNoMessage) {
    HWND owner = start_with_owner();
    dialogs::clear_message_box_history();
    reset_settings();
    write_save_file(owner);
    EXPECT_TRUE(dialogs::message_box_history().empty());
    EXPECT_GE(std::filesystem::file_size(data_file_path(save_file_name)), save_file_record_size);
}

TEST_F(InTemporaryDirectory, UnwritableFileIsReportedToTheOwner) {
    HWND owner = start_with_owner();
    dialogs::clear_message_box_history();
    reset_settings();
    // A directory in the file's place: the file cannot be written.
    std::filesystem::create_directory(data_file_path(save_file_name));
    BOOL owner_enabled = TRUE;
    later([&] { owner_enabled = IsWindowEnabled(owner); });
    key(VK_RETURN, '\r');
    write_save_file(owner);

    ASSERT_EQ(dialogs::message_box_history().size(), 1u);
    const dialogs::MessageBoxRecord& box = dialogs::message_box_history()[0];
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.text,
              "Impossible d'\xE9"
              "crire le fichier de sauvegarde.\n"
              "Celui-ci pourrait \xEAtre d\xE9j\xE0 utilis\xE9 par quelqu'un d'autre, interdit ou tout "
              "simplement faux.\nEssayez de le supprimer.");
    EXPECT_EQ(box.caption, "D\xE9"
                           "ception");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(box.answer, IDOK);
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(std::filesystem::is_directory(data_file_path(save_file_name))); // nothing replaced it
}
