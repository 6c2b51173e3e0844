#pragma once
// A folder of a test's own under the system's temporary folder, created by
// mkdtemp: test programs running at the same time never share one, whatever
// their seeds or process ids.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

// A new empty folder named `stem` and six random characters.
inline std::filesystem::path make_temporary_folder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder for " + stem);
    }
    return pattern;
}

} // namespace test_support
