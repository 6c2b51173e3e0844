// The reset between runs cannot forget a variable: every writable
// program-wide variable that the game's libraries define is in the reset's
// list, and the list names nothing that no longer exists.
#include "program_reset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// The variables (data and zero-filled data, global or file-local) that the
// toolchain's `nm` lists for a static library, by their unqualified names.
// A library that nm cannot read fails the test.
std::set<std::string> variables_of(const std::filesystem::path& library) {
    std::set<std::string> names;
    const std::string command =
        std::string("'") + SORVANE_NM + "' -C --defined-only '" + library.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return names;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (!(fields >> address >> type) || type.size() != 1 ||
            std::string("BbDd").find(type[0]) == std::string::npos) {
            continue;
        }
        std::getline(fields >> std::ws, name);
        if (name.find("guard variable") != std::string::npos || name.find("vtable") != std::string::npos ||
            name.find("typeinfo") != std::string::npos || name.rfind("_", 0) == 0 ||
            name.rfind(".", 0) == 0) {
            continue;
        }
        const std::string anonymous = "(anonymous namespace)::";
        if (name.rfind(anonymous, 0) == 0) {
            name = name.substr(anonymous.size());
        }
        names.insert(name);
    }
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << " failed";
    return names;
}

TEST(ProgramReset, EveryVariableOfTheGamesLibrariesIsListed) {
#ifdef SORVANE_SANITIZED_LIBRARIES
    GTEST_SKIP()
        << "AddressSanitizer puts constants among the writable data; the plain build checks the list";
#endif
#ifndef SORVANE_NM
    GTEST_SKIP() << "a cross-built test cannot run the toolchain's nm; the native build checks the list";
#else
    const std::filesystem::path root = SORVANE_LIBRARY_DIR;
    std::set<std::string> defined;
    int libraries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("libsorvane_", 0) == 0 && entry.path().extension() == ".a") {
            ++libraries;
            const std::set<std::string> names = variables_of(entry.path());
            defined.insert(names.begin(), names.end());
        }
    }
    ASSERT_GT(libraries, 0) << "no static library of the game under " << root;
    ASSERT_FALSE(defined.empty()) << "nm lists no variable in the libraries under " << root;
    std::set<std::string> listed;
    for (const ProgramGlobal& global : window_program_globals()) {
        EXPECT_TRUE(listed.insert(global.name).second) << global.name << " is listed twice";
        EXPECT_NE(global.reset, nullptr) << global.name;
    }
    for (const std::string& name : defined) {
        EXPECT_TRUE(listed.count(name) == 1) << name << " is defined but not in the reset's list";
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(defined.count(name) == 1) << name << " is in the reset's list but no longer defined";
    }
#endif
}

} // namespace
