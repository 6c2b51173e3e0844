#pragma once
// A folder of a test's own under the system's temporary folder: test programs
// running at the same time never share one, whatever their seeds or process
// ids. POSIX systems make it with mkdtemp; on Windows a random name is tried
// until a folder is created that was not there.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

// A new empty folder named `stem` and six random characters.
inline std::filesystem::path make_temporary_folder(const std::string& stem) {
#ifdef _WIN32
    static std::mt19937_64 names{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem + "-";
        for (int i = 0; i < 6; ++i) {
            name += letters[names() % (sizeof letters - 1)];
        }
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
    }
    throw std::runtime_error("no temporary folder for " + stem);
#else
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder for " + stem);
    }
    return pattern;
#endif
}

} // namespace test_support
