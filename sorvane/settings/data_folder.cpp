#include "data_folder.h"

#ifdef _WIN32

std::string data_file_path(const std::string& name) {
    return name;
}

#else

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

bool make_folder(const std::string& path) {
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Creates each missing folder of `path`, parents first.
void make_folders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        make_folder(path.substr(0, slash));
    }
    make_folder(path);
}

std::string data_home() {
    // XDG_DATA_HOME counts only when absolute, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr && home[0] == '/' ? home : "") + "/.local/share";
}

} // namespace

std::string data_file_path(const std::string& name) {
    const std::string folder = data_home() + "/sorvane";
    make_folders(folder);
    return folder + "/" + name;
}

#endif
