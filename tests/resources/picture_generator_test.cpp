// The picture generator run again into a temporary folder writes exactly the
// committed files, so they can be reviewed through their sources.
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = SORVANE_SOURCE_DIR;
// Kept relative, so that the same path can be looked up under the source folder and under the
// temporary one.
const fs::path pictures = fs::path("sorvane") / "resources" / "pictures";
const fs::path contact_sheet = fs::path("docs") / "pictures.png";
const std::string python = SORVANE_PYTHON;
const std::string emoji_font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Quotes a path for the shell, so spaces in it do no harm. The path itself must not contain a
// single quote.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::vector<char> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files under `root` that the generator writes: the pictures folder without
// its licences, and the contact sheet.
std::set<fs::path> generated_files(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / pictures)) {
        // Tests the first part of the path below the pictures folder, so files at any depth under
        // LICENSES are left out.
        bool licence = *fs::relative(entry.path(), root / pictures).begin() == "LICENSES";
        if (entry.is_regular_file() && !licence) {
            // Stored relative to the root, which lets the sets from two different roots be
            // compared directly.
            files.insert(fs::relative(entry.path(), root));
        }
    }
    if (fs::exists(root / contact_sheet)) {
        files.insert(contact_sheet);
    }
    return files;
}

// Ties the folder to a scope, so it is also removed when a failed ASSERT leaves the test early.
class TemporaryFolder {
  public:
    TemporaryFolder() { path_ = test_support::make_temporary_folder("sorvane-pictures"); }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing, as an
        // exception must not leave a destructor.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

TEST(PictureGenerator, WritesTheCommittedFilesByteForByte) {
    if (std::system((python + " -c 'import PIL' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << python << " cannot import PIL: apt-get install python3-pil";
    }
    if (!fs::exists(emoji_font)) {
        GTEST_SKIP() << emoji_font << " is missing: apt-get install fonts-noto-color-emoji";
    }
    TemporaryFolder out;
    std::string command = python + " " + quoted(source_dir / "tools" / "pictures" / "make_pictures.py") +
                          " --root " + quoted(out.path());
    // Stops here if the generator fails, because its output folder may then not exist to be
    // listed.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<fs::path> written = generated_files(out.path());
    std::set<fs::path> committed = generated_files(source_dir);
    EXPECT_EQ(written, committed) << "the generator's files and the committed ones differ in name";
    for (const fs::path& file : written) {
        // Comparing inside EXPECT_TRUE keeps the bytes of both files out of the failure message.
        EXPECT_TRUE(read_file(out.path() / file) == read_file(source_dir / file))
            << file << " differs from the generator's output: run tools/pictures/make_pictures.py";
    }
}

} // namespace
