// The disk's files and files held in memory.
#include "file_source.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rc {
namespace {

class DiskFiles : public FileSource {
  public:
    bool is_file(const std::string& path) const override {
        std::error_code ec;
        // The overload with an error code returns false on a failure instead of throwing.
        return std::filesystem::is_regular_file(path, ec);
    }
    std::optional<std::string> read(const std::string& path) const override {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::stringstream buffer;
        // An empty file yields an empty string, which is distinct from the nothing returned above.
        buffer << in.rdbuf();
        return buffer.str();
    }
};

// Works on the path's text without looking at the disk: "a/../b.rc" becomes "b.rc". Stored keys
// and looked-up paths both pass through it, so they match.
std::string normal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

const FileSource& disk_files() {
    static const DiskFiles files;
    return files;
}

void MemoryFiles::add(const std::string& path, std::string content) {
    // Adding a path again replaces its content.
    files_[normal(path)] = std::move(content);
}

bool MemoryFiles::is_file(const std::string& path) const {
    return files_.count(normal(path)) != 0;
}

std::optional<std::string> MemoryFiles::read(const std::string& path) const {
    auto it = files_.find(normal(path));
    if (it == files_.end()) {
        return std::nullopt;
    }
    return it->second;
}

} // namespace rc
