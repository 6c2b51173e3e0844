#pragma once
// Where the resource compiler takes the files a script names: the disk, or
// files held in memory (tests, fuzzing).
#include <map>
#include <optional>
#include <string>

namespace rc {

class FileSource {
  public:
    virtual ~FileSource() = default;
    // True when `path` names a file that can be read.
    virtual bool is_file(const std::string& path) const = 0;
    // The file's whole content, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
};

// The files of the disk.
const FileSource& disk_files();

// Files held in memory, by path; "a/./b" and "a/b" name the same file.
class MemoryFiles : public FileSource {
  public:
    void add(const std::string& path, std::string content);
    bool is_file(const std::string& path) const override;
    std::optional<std::string> read(const std::string& path) const override;

  private:
    std::map<std::string, std::string> files_;
};

} // namespace rc
