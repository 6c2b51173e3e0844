// The resource compiler: reads a resource script (with the headers it
// includes) and writes the C++ source of its resource tables for the Win32
// layer. Usage: win32_rc [-I dir]... -o output.cpp [-d output.d] script.rc
#include "resource_parser.h"
#include "table_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool write_file(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> include_dirs;
    std::string output;
    std::string depfile;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last has no value to take; it matches none of the branches below and
        // ends in the usage message.
        if ((arg == "-I" || arg == "-o" || arg == "-d") && i + 1 < argc) {
            std::string value = argv[++i];
            (arg == "-I" ? include_dirs.emplace_back() : arg == "-o" ? output : depfile) = value;
        } else if (arg.rfind("-I", 0) == 0 && arg.size() > 2) {
            // The joined form, as in "-Iinclude"; -o and -d need their value as a separate
            // argument.
            include_dirs.push_back(arg.substr(2));
        } else if (!arg.empty() && arg[0] != '-' && script.empty()) {
            // A second script name fails the script.empty() test and gets the usage message.
            script = arg;
        } else {
            std::cerr << "usage: win32_rc [-I dir]... -o output.cpp [-d output.d] script.rc\n";
            // Exit code 2 stands for a wrong command line, 1 for a script or file that failed.
            return 2;
        }
    }
    if (script.empty() || output.empty()) {
        std::cerr << "usage: win32_rc [-I dir]... -o output.cpp [-d output.d] script.rc\n";
        return 2;
    }
    try {
        // Parsing and building the tables come before write_file() truncates the output, so a
        // script error leaves an earlier output as it was.
        rc::Script parsed = rc::parse_script(script, include_dirs);
        // The writer gets the file name without its directory.
        std::string name = std::filesystem::path(script).filename().string();
        if (!write_file(output, rc::write_tables(parsed, name))) {
            std::cerr << output << ": cannot be written\n";
            return 1;
        }
        if (!depfile.empty() && !write_file(depfile, rc::write_dependencies(parsed, output))) {
            std::cerr << depfile << ": cannot be written\n";
            return 1;
        }
    } catch (const rc::ScriptError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
