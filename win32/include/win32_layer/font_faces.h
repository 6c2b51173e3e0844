#pragma once
// Where the text code gets its faces: which face file stands for a family,
// what its metrics are, how wide a line is and what coverage it draws. Two
// implementations: the system one (fontconfig finds the file, FreeType reads
// its design, SDL2_ttf renders) and the portable one (a fixed table of files
// read from font folders, stb_truetype for outlines, our own readers for the
// bitmaps of fixed sizes), which needs no system library. The build picks one
// (CMake option WIN32_LAYER_FONTS); the portable one is always compiled, so
// tests can compare the two.
#include "text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win32_layer {

// One line of text as a face renders it: one byte of coverage a pixel (white
// text), `baseline` rows from its top to the baseline.
struct RenderedRun {
    bool rendered = false;
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<std::uint8_t> coverage;
};

// A face open at one size. Texts are UTF-8.
class OpenFace {
  public:
    virtual ~OpenFace() = default;
    // As GetTextMetricsA gives them.
    virtual const TextMetrics& metrics() const = 0;
    // What a line of text takes across, as GetTextExtentPoint32A gives it.
    virtual int width(const std::string& utf8) = 0;
    virtual RenderedRun render(const std::string& utf8) = 0;
};

class FontFaces {
  public:
    virtual ~FontFaces() = default;
    // Whether a family of that very name is there.
    virtual bool family_installed(const std::string& family) = 0;
    // The face of a family (a stand-in when it is missing) at a CreateFontA
    // height; null when no face can be opened at all.
    virtual std::unique_ptr<OpenFace> open(const std::string& family, int height, bool bold, bool italic) = 0;
    // Lets the libraries go (the faces opened are closed first).
    virtual void shut_down() {}
};

// fontconfig, FreeType and SDL2_ttf; in builds with WIN32_LAYER_FONTS=system
// only.
FontFaces& system_font_faces();
// A fixed table of face files, stb_truetype and our own bitmap readers.
FontFaces& portable_font_faces();
// The one this build draws with.
FontFaces& font_faces();

// Where the portable faces look for their files, in order: the build's list
// (CMake's WIN32_LAYER_PORTABLE_FONT_FOLDERS) unless changed here.
void set_portable_font_folders(std::vector<std::string> folders);
const std::vector<std::string>& portable_font_folders();
// The names of the files of the portable table, each once.
std::vector<std::string> portable_font_file_names();

} // namespace win32_layer
