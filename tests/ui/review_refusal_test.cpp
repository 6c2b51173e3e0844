// Ctrl+R with no game to review says why on the status line, whatever stands
// at the record's name, and the next move puts the line back.
#include "main_window_fixture.h"

#include "player_help_state.h"
#include "resource.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace ui_test {
namespace {

using ReviewRefusalTest = MainWindowTest;

// The fixture is already set up when the body starts, yet each row tears it down and sets it up
// again, so that no row finds the record of the row before. What the lambdas given to later() see
// goes into locals, which are compared only after run() has returned.
TEST_F(ReviewRefusalTest, NothingToReviewIsSaidOnTheStatusLine) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    };
    // Gives a maker that writes the text byte for byte. The stream is a temporary, closed at the
    // end of its statement, so the file is complete before the start-up is passed.
    auto write = [](const char* text) {
        return [text](const std::filesystem::path& path) { std::ofstream(path, std::ios::binary) << text; };
    };
    // The last line decides: in the nine-cell row a game on 7 cells stands before it and is not
    // offered instead. In the last row the moves "18" name column 8 on a grid of 7.
    const Case cases[] = {
        {"no file", [](const std::filesystem::path&) {}, "Aucune partie \xE0 revoir"},
        {"an empty file", write(""), "Aucune partie \xE0 revoir"},
        {"damaged lines only", write("damaged\tline\n2026-12-16\n"), "Aucune partie \xE0 revoir"},
        {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
         "Parties.txt illisible"},
        {"a named pipe",
         [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "Parties.txt illisible"},
        {"the last game on nine cells",
         write("2026-12-16T10:00:00\t2\t0\t0\t0\t0\t7\t1\t1212121\n"
               "2026-12-16T11:00:00\t2\t0\t0\t0\t0\t9\tA\t55\n"),
         "Derni\xE8re partie sur 9 cases"},
        {"the last game past its grid", write("2026-12-16T11:00:00\t2\t0\t0\t0\t0\t7\tA\t18\n"),
         "Derni\xE8re partie illisible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        write_save_file_with([] { player_count = 2; });
        c.make(data_file("Parties.txt"));
        pass_start_up(false);
        press_with(VK_CONTROL, 'R');
        std::string said;
        // Starts at the value the test refuses, so a look that never ran fails; said_after_move
        // below does the same.
        bool review_open = true;
        later([&] {
            said = player_help.hint_text;
            review_open = player_help.review.has_value();
        });
        click_column(3);
        bool said_after_move = true;
        later([&] { said_after_move = player_help.hint != HintStage::none; });
        close_window();
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(said, c.said);
        EXPECT_FALSE(review_open);
        EXPECT_FALSE(said_after_move) << "the next move takes the text away";
    }
}

} // namespace
} // namespace ui_test
