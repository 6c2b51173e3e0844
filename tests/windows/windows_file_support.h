#pragma once
// What the Windows file tests share: a folder of their own, the names a
// replacement may leave beside a file, and other programs' handles on it.
#include "temporary_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace windows_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in `folder` other than `kept`: what a replacement left behind.
inline std::vector<std::string> names_beside(const fs::path& folder, const std::string& kept) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != kept) {
            names.push_back(name);
        }
    }
    return names;
}

inline void set_read_only(const fs::path& path, bool read_only) {
    const DWORD attributes = GetFileAttributesA(path.string().c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
    ASSERT_TRUE(SetFileAttributesA(path.string().c_str(), read_only ? attributes | FILE_ATTRIBUTE_READONLY
                                                                    : attributes & ~FILE_ATTRIBUTE_READONLY));
}

// How other programs hold a file open while the game writes it.
struct Opener {
    const char* what;
    DWORD access;
    DWORD sharing;
};

inline const Opener other_programs[] = {
    {"a reader as the C library opens files", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE},
    {"a reader that shares nothing", GENERIC_READ, 0},
    {"an editor that writes it too", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ},
};

// A handle of another program on `path`, closed at the end of the scope.
class OpenCopy {
  public:
    OpenCopy(const fs::path& path, const Opener& opener)
        : handle_(CreateFileA(path.string().c_str(), opener.access, opener.sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenCopy() { close(); }
    OpenCopy(const OpenCopy&) = delete;
    OpenCopy& operator=(const OpenCopy&) = delete;
    bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
    void close() {
        if (is_open()) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

// A folder of the test's own, removed with whatever read-only files it holds.
class FileTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = test_support::make_temporary_folder("sorvane-windows"); }
    void TearDown() override {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(folder, error);
    }
    fs::path folder;
};

} // namespace windows_test
