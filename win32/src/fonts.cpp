// Fonts: Windows face names mapped to families of the same spirit, faces
// opened through the build's FontFaces (system or portable) at the height
// asked for, and the widths and coverage of lines kept per face.
#include "win32_layer/text.h"

#include "win32_layer/font_faces.h"
#include "win32_layer/raster.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace win32_layer {
namespace {
// Faces the programs ask for, and families of the same spirit that the
// project's packages install. fontconfig alone picks poor stand-ins for some
// of them (a calligraphic italic for the comic face, for instance). Where a
// free font made to the metrics of the Windows face is installed, texts take
// the width they take on Windows; otherwise the stand-in is used.
struct FaceMapping {
    const char* face;
    const char* family;
    const char* stand_in = nullptr; // when `family` is not installed
};
constexpr FaceMapping face_table[] = {
    {"tahoma", "Tahoma", "DejaVu Sans Condensed"},
    {"verdana", "DejaVu Sans"},
    {"arial", "Liberation Sans"},
    {"ms sans serif", "MS Sans Serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"system", "Liberation Sans"},
    {"", "Liberation Sans"},
    {"comic sans ms", "Comic Neue"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
};

// What a face makes of a text, kept per (face, text) while the face is open:
// its width, and its coverage rendered once (the colour is applied when it is
// blended, so one rendering serves every colour). Emptied when full.
constexpr std::size_t most_kept_runs = 2048;
using RunKey = std::pair<const OpenFace*, std::string>;
std::map<RunKey, int> run_widths;
std::map<RunKey, RenderedRun> rendered_runs;

template <class Map>
void make_room(Map& map) {
    if (map.size() >= most_kept_runs) {
        map.clear();
    }
}

std::string lowercase(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<OpenFace>> face_cache;

const RenderedRun& rendered_run(OpenFace* face, const std::string& utf8) {
    RunKey key{face, utf8};
    if (auto it = rendered_runs.find(key); it != rendered_runs.end()) {
        return it->second;
    }
    RenderedRun run = face->render(utf8);
    make_room(rendered_runs);
    return rendered_runs.emplace(std::move(key), std::move(run)).first->second;
}

// Closes the faces and lets the libraries go when the program ends (declared
// after the caches, so it runs before they go).
struct Shutdown {
    ~Shutdown() {
        reset_text();
        font_faces().shut_down();
    }
} shutdown;

OpenFace* open_face(HFONT handle) {
    Font fallback;
    fallback.height = 16;
    fallback.face = "System";
    const Font* f = lookup<Font>(handle);
    if (f == nullptr) {
        f = &fallback;
    }
    bool bold = f->weight >= FW_SEMIBOLD;
    bool italic = f->italic;
    std::string family = family_for_face(f->face);
    auto key = std::make_tuple(family, f->height, bold, italic);
    if (auto it = face_cache.find(key); it != face_cache.end()) {
        return it->second.get();
    }
    auto [it, inserted] = face_cache.emplace(key, font_faces().open(family, f->height, bold, italic));
    return it->second.get();
}

std::string printable_utf8(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20) {
            kept += c;
        }
    }
    return cp1252_to_utf8(kept);
}

} // namespace

std::string family_for_face(const std::string& face) {
    std::string key = lowercase(face);
    for (const FaceMapping& m : face_table) {
        if (key == m.face) {
            return m.stand_in == nullptr || font_faces().family_installed(m.family) ? m.family : m.stand_in;
        }
    }
    return face;
}

TextMetrics font_metrics(HFONT font) {
    const OpenFace* face = open_face(font);
    return face != nullptr ? face->metrics() : TextMetrics{};
}

int text_width(HFONT font, std::string_view text) {
    OpenFace* face = open_face(font);
    std::string utf8 = printable_utf8(text);
    if (face == nullptr) {
        return static_cast<int>(utf8.size()) * 7;
    }
    if (utf8.empty()) {
        return 0;
    }
    RunKey key{face, utf8};
    if (auto it = run_widths.find(key); it != run_widths.end()) {
        return it->second;
    }
    const int w = face->width(utf8);
    make_room(run_widths);
    run_widths.emplace(std::move(key), w);
    return w;
}

int draw_text_run(HDC handle, int x, int y, std::string_view text, const std::vector<int>& underline,
                  const RECT* clip) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return 0;
    }
    OpenFace* face = open_face(dc->font);
    TextMetrics m = face != nullptr ? face->metrics() : TextMetrics{};
    int width = text_width(dc->font, text);
    DrawTarget t = resolve_target(handle);
    if (t.pixels == nullptr) {
        return width;
    }
    RECT area = make_rect(x, y, width, m.height);
    RECT limit = t.clip;
    if (clip != nullptr) {
        limit = intersect(limit, offset(*clip, t.origin.x, t.origin.y));
    }
    if (dc->background_mode == OPAQUE) {
        fill_rect(*t.pixels, limit, offset(area, t.origin.x, t.origin.y), pixel_of(dc->background_colour));
    }
    std::uint32_t colour = pixel_of(dc->text_colour);
    // Where the text lies in the target, in 64 bits: a text far outside it
    // (near INT_MAX) draws nothing, and one that reaches it has coordinates
    // that fit an int.
    const long long left = static_cast<long long>(x) + t.origin.x;
    const long long top = static_cast<long long>(y) + t.origin.y;
    if (left >= limit.right || top >= limit.bottom || left + width <= limit.left ||
        top + m.height <= limit.top) {
        return width;
    }
    const int px = static_cast<int>(left);
    const int py = static_cast<int>(top);
    std::string utf8 = printable_utf8(text);
    if (face != nullptr && !utf8.empty()) {
        const RenderedRun& run = rendered_run(face, utf8);
        // The run's baseline goes where the font's Windows ascent puts it.
        const long long run_top = top + m.ascent - run.baseline;
        for (int row = 0; row < run.height; ++row) {
            const long long y_row = run_top + row;
            if (y_row < limit.top || y_row >= limit.bottom) {
                continue;
            }
            const std::uint8_t* line =
                run.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(run.width);
            for (int col = 0; col < run.width; ++col) {
                if (line[col] != 0) {
                    blend_pixel(*t.pixels, limit, px + col, static_cast<int>(y_row), colour, line[col]);
                }
            }
        }
    }
    const Font* font = lookup<Font>(dc->font);
    int line_y = py + m.ascent + 1;
    if (font != nullptr && font->underline) {
        fill_rect(*t.pixels, limit, make_rect(px, line_y, width, 1), colour);
    }
    for (int index : underline) {
        if (index < 0 || static_cast<std::size_t>(index) >= text.size()) {
            continue;
        }
        int from = text_width(dc->font, text.substr(0, static_cast<std::size_t>(index)));
        int to = text_width(dc->font, text.substr(0, static_cast<std::size_t>(index) + 1));
        fill_rect(*t.pixels, limit, make_rect(px + from, line_y, to - from, 1), colour);
    }
    mark_drawn(t, offset(area, t.origin.x, t.origin.y));
    return width;
}

void reset_text() {
    run_widths.clear();
    rendered_runs.clear();
    face_cache.clear();
}

FontFaces& font_faces() {
#ifdef WIN32_LAYER_PORTABLE_FONTS
    return portable_font_faces();
#else
    return system_font_faces();
#endif
}

} // namespace win32_layer
