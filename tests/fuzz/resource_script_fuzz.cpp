// The resource compiler on any script: its reader, preprocessor, expressions
// and parser either give the resources, which the table writer then turns
// into source text, or one error naming a line. Everything stays in memory:
// the script can include itself and name one icon and one bitmap.
#include "file_source.h"
#include "fuzz_check.h"
#include "resource_parser.h"
#include "table_writer.h"

#include <cstdint>
#include <string>

namespace {

std::string little_endian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
    return out;
}

// A 1 x 1 picture of 24 bits per pixel: its information header and pixel row.
std::string tiny_dib(std::uint32_t height) {
    return little_endian(40, 4) + little_endian(1, 4) + little_endian(height, 4) + little_endian(1, 2) +
           little_endian(24, 2) + std::string(24, '\0') + std::string("\x10\x20\x30\0", 4);
}

rc::MemoryFiles files_of(const std::string& script) {
    rc::MemoryFiles files;
    files.add("script.rc", script);
    files.add("ids.h", "#define IDC_FIRST 100\n#define IDC_NEXT (IDC_FIRST + 1)\n");
    files.add("picture.bmp",
              "BM" + little_endian(58, 4) + little_endian(0, 4) + little_endian(54, 4) + tiny_dib(1));
    files.add("icon.ico", little_endian(0, 2) + little_endian(1, 2) + little_endian(1, 2) +
                              std::string("\1\1\0\0", 4) + little_endian(1, 2) + little_endian(24, 2) +
                              little_endian(48, 4) + little_endian(22, 4) + tiny_dib(2) +
                              std::string(4, '\0'));
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rc::MemoryFiles files = files_of(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const rc::Script script = rc::parse_script("script.rc", {}, files);
        const std::string source = rc::write_tables(script, "script.rc");
        fuzz_check(!source.empty(), "no source written");
        rc::write_dependencies(script, "script.cpp");
    } catch (const rc::ScriptError& error) {
        fuzz_check(std::string(error.what()).find(": error: ") != std::string::npos,
                   "error without its line");
    }
    return 0;
}
