// Fonts: Windows face names mapped to installed families, files found through
// fontconfig, faces opened with SDL2_ttf at the pixel size the height asks for
// and measured as Windows measures them (the Windows ascent and descent of the
// font's OS/2 table, read with FreeType).
#include "win32_layer/text.h"

#include "win32_layer/raster.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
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

// Where Debian's package of fonts made to the metrics of Windows' faces puts
// them, out of fontconfig's sight: the layer adds the folder at start. Its
// "MS Sans Serif" has fixed sizes only, like the Windows face.
constexpr const char* metric_compatible_font_folder = "/usr/share/wine/fonts";
constexpr const char* fixed_size_family = "MS Sans Serif";

struct FontFile {
    std::string path;
    bool bold = false;
    bool italic = false;
};

struct OpenFace {
    TTF_Font* font = nullptr;
    bool synthetic_bold = false;
    bool synthetic_italic = false;
    TextMetrics metrics;
};

bool ttf_ready = false;
bool fontconfig_ready = false;
FT_Library freetype = nullptr;
std::map<std::tuple<std::string, bool, bool>, FontFile> file_cache;
std::map<std::string, bool> installed_families;
std::map<std::string, FontDesign> design_cache;
std::map<std::tuple<std::string, int, bool, bool>, OpenFace> face_cache;

// What a face makes of a text, kept per (face, text) while the face is open:
// its width, and its coverage rendered once (the colour is applied when it is
// blended, so one rendering serves every colour). Emptied when full.
struct RenderedRun {
    bool rendered = false;
    int width = 0;
    int height = 0;
    int baseline = 0; // rows above the baseline
    std::vector<std::uint8_t> coverage;
};
constexpr std::size_t most_kept_runs = 2048;
using RunKey = std::pair<TTF_Font*, std::string>;
std::map<RunKey, int> run_widths;
std::map<RunKey, RenderedRun> rendered_runs;

template <class Map>
void make_room(Map& map) {
    if (map.size() >= most_kept_runs) {
        map.clear();
    }
}

// The code points of a UTF-8 text (as cp1252_to_utf8 makes it: well formed).
std::vector<Uint32> code_points(const std::string& utf8) {
    std::vector<Uint32> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        Uint32 point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            point =
                (point << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// SDL2_ttf puts the baseline of a rendered line at the font's ascent, lower
// when a glyph rises above it (an accented capital).
int baseline_in_run(TTF_Font* font, const std::string& utf8) {
    const int ascent = TTF_FontAscent(font);
    int highest = ascent;
    for (Uint32 point : code_points(utf8)) {
        int top = 0;
        if (TTF_GlyphMetrics32(font, point, nullptr, nullptr, nullptr, &top, nullptr) == 0) {
            highest = std::max(highest, top);
        }
    }
    return highest;
}

const RenderedRun& rendered_run(TTF_Font* font, const std::string& utf8) {
    RunKey key{font, utf8};
    if (auto it = rendered_runs.find(key); it != rendered_runs.end()) {
        return it->second;
    }
    RenderedRun run;
    run.baseline = baseline_in_run(font, utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (s != nullptr) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb != nullptr) {
            SDL_LockSurface(argb);
            run.rendered = true;
            run.width = argb->w;
            run.height = argb->h;
            run.coverage.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
            for (int row = 0; row < argb->h; ++row) {
                const auto* line =
                    reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                           static_cast<std::ptrdiff_t>(row) * argb->pitch);
                for (int col = 0; col < argb->w; ++col) {
                    run.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(argb->w) +
                                 static_cast<std::size_t>(col)] = static_cast<std::uint8_t>(line[col] >> 24);
                }
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    make_room(rendered_runs);
    return rendered_runs.emplace(std::move(key), std::move(run)).first->second;
}

// Closes the fonts and the libraries when the program ends (declared after
// the caches, so it runs before they go).
struct Shutdown {
    ~Shutdown() {
        reset_text();
        if (ttf_ready) {
            TTF_Quit();
        }
        if (freetype != nullptr) {
            FT_Done_FreeType(freetype);
        }
        if (fontconfig_ready) {
            FcFini();
        }
    }
} shutdown;

bool init_fontconfig() {
    if (!fontconfig_ready && FcInit() != FcFalse) {
        fontconfig_ready = true;
        std::error_code ignored;
        if (std::filesystem::is_directory(metric_compatible_font_folder, ignored)) {
            // Its face of fixed sizes is accepted even where the system's
            // rules reject such fonts.
            const std::string accept =
                std::string("<fontconfig><selectfont><acceptfont><pattern><patelt name=\"family\"><string>") +
                fixed_size_family + "</string></patelt></pattern></acceptfont></selectfont></fontconfig>";
            FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                           reinterpret_cast<const FcChar8*>(accept.c_str()), FcFalse);
            FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(metric_compatible_font_folder));
        }
    }
    return fontconfig_ready;
}

bool init_ttf() {
    if (!ttf_ready) {
        ttf_ready = TTF_Init() == 0;
    }
    return ttf_ready;
}

std::string lowercase(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

bool has_fixed_sizes_only(const std::string& family) {
    return family == fixed_size_family;
}

FontFile find_file(const std::string& family, bool bold, bool italic) {
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = file_cache.find(key); it != file_cache.end()) {
        return it->second;
    }
    FontFile result;
    if (init_fontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // Fonts of fixed sizes only where the face is one (its sizes are
        // those of the Windows face); scalable ones otherwise.
        if (!has_fixed_sizes_only(family)) {
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        }
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult outcome;
        FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                result.path = reinterpret_cast<const char*>(file);
            }
            int weight = FC_WEIGHT_REGULAR;
            int slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            result.bold = weight >= FC_WEIGHT_DEMIBOLD;
            result.italic = slant != FC_SLANT_ROMAN;
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    file_cache[key] = result;
    return result;
}

// Whether fontconfig knows a family of that very name.
bool family_installed(const std::string& family) {
    if (auto it = installed_families.find(family); it != installed_families.end()) {
        return it->second;
    }
    bool found = false;
    if (init_fontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
        found = fonts != nullptr && fonts->nfont > 0;
        if (fonts != nullptr) {
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    installed_families[family] = found;
    return found;
}

// The design units of a font file that Windows sizes and measures with.
FontDesign read_design(const std::string& path) {
    if (auto it = design_cache.find(path); it != design_cache.end()) {
        return it->second;
    }
    FontDesign design;
    if (freetype != nullptr || FT_Init_FreeType(&freetype) == 0) {
        FT_Face face = nullptr;
        if (FT_New_Face(freetype, path.c_str(), 0, &face) == 0) {
            design.units_per_em = face->units_per_EM;
            design.ascent = face->ascender;
            design.descent = -face->descender;
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
                design.ascent = os2->usWinAscent;
                design.descent = os2->usWinDescent;
            }
            design.scalable = FT_IS_SCALABLE(face);
            for (int i = 0; i < face->num_fixed_sizes; ++i) {
                design.strikes.push_back(static_cast<int>((face->available_sizes[i].y_ppem + 32) >> 6));
            }
            FT_Done_Face(face);
        }
    }
    design_cache[path] = design;
    return design;
}

TextMetrics measure_face(TTF_Font* font, const FontDesign& design, int em) {
    TextMetrics m;
    if (design.units_per_em > 0) {
        const CellMetrics cell = cell_metrics(design, em);
        m.ascent = cell.ascent;
        m.descent = cell.descent;
    } else {
        m.ascent = TTF_FontAscent(font);
        m.descent = -TTF_FontDescent(font);
    }
    m.height = m.ascent + m.descent;
    int w = 0;
    int h = 0;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (TTF_SizeUTF8(font, alphabet, &w, &h) == 0) {
        m.average_width = (w / 26 + 1) / 2;
    }
    int widest = 0;
    if (TTF_SizeUTF8(font, "W", &w, &h) == 0) {
        widest = w;
    }
    m.max_width = std::max(widest, m.average_width);
    return m;
}

// The em size, in pixels, of a face that SDL2_ttf opens at `size`.
int em_of_open_size(const FontDesign& design, int size) {
    if (!design.scalable && !design.strikes.empty()) {
        return design.strikes[static_cast<std::size_t>(
            std::clamp(size, 0, static_cast<int>(design.strikes.size()) - 1))];
    }
    return size;
}

// For a font FreeType cannot read the design of: the size whose cell, as
// SDL2_ttf measures it, is the height asked for.
int probed_size(const std::string& path, int height) {
    if (height < 0) {
        // A character height; INT_MIN has no positive counterpart.
        return std::clamp(height == INT_MIN ? INT_MAX : -height, 1, 500);
    }
    const int cell = height == 0 ? 16 : height;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 100);
    int size = std::clamp(cell, 1, 500);
    if (probe != nullptr) {
        const int cell100 = TTF_FontAscent(probe) - TTF_FontDescent(probe);
        if (cell100 > 0) {
            size = static_cast<int>(std::clamp(std::lround(cell * 100.0 / cell100), 1L, 500L));
        }
        TTF_CloseFont(probe);
    }
    for (int attempt = 0; attempt < 4 && size > 1; ++attempt) {
        TTF_Font* t = TTF_OpenFont(path.c_str(), size);
        if (t == nullptr) {
            break;
        }
        const int got = TTF_FontAscent(t) - TTF_FontDescent(t);
        TTF_CloseFont(t);
        if (got <= cell) {
            break;
        }
        --size;
    }
    return size;
}

const OpenFace* open_face(HFONT handle) {
    if (!init_ttf()) {
        return nullptr;
    }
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
        return it->second.font != nullptr ? &it->second : nullptr;
    }
    OpenFace face;
    FontFile file = find_file(family, bold, italic);
    if (file.path.empty()) {
        file = find_file("DejaVu Sans", bold, italic);
    }
    if (!file.path.empty()) {
        const FontDesign design = read_design(file.path);
        // SDL2_ttf opens a scalable font at its em in pixels, and a font of
        // fixed sizes only at the index of one of them.
        int size;
        if (!design.scalable && !design.strikes.empty()) {
            size = strike_for_height(design, f->height);
        } else if (design.units_per_em > 0) {
            size = em_for_height(design, f->height);
        } else {
            size = probed_size(file.path, f->height);
        }
        face.font = TTF_OpenFont(file.path.c_str(), size);
        if (face.font != nullptr) {
            int style = TTF_STYLE_NORMAL;
            if (bold && !file.bold) {
                style |= TTF_STYLE_BOLD;
            }
            if (italic && !file.italic) {
                style |= TTF_STYLE_ITALIC;
            }
            TTF_SetFontStyle(face.font, style);
            const int em = em_of_open_size(design, size);
            face.metrics = measure_face(face.font, design, em);
            face.metrics.internal_leading = std::max(0, face.metrics.height - em);
        }
    }
    auto [it, inserted] = face_cache.emplace(key, face);
    return it->second.font != nullptr ? &it->second : nullptr;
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
            return m.stand_in == nullptr || family_installed(m.family) ? m.family : m.stand_in;
        }
    }
    return face;
}

namespace {

int scaled(int units, int em, int units_per_em) {
    return static_cast<int>(std::lround(static_cast<double>(units) * em / units_per_em));
}

} // namespace

CellMetrics cell_metrics(const FontDesign& design, int em) {
    if (design.units_per_em <= 0) {
        return {};
    }
    return {scaled(design.ascent, em, design.units_per_em), scaled(design.descent, em, design.units_per_em)};
}

int em_for_height(const FontDesign& design, int height) {
    constexpr int largest_em = 500;
    if (height < 0) {
        // A character height; INT_MIN has no positive counterpart.
        return height < -largest_em ? largest_em : -height;
    }
    const int cell = height == 0 ? 16 : std::min(height, 2 * largest_em);
    const int design_cell = design.ascent + design.descent;
    if (design.units_per_em <= 0 || design_cell <= 0) {
        return std::clamp(cell, 1, largest_em);
    }
    int em = std::clamp(scaled(cell, design.units_per_em, design_cell), 1, largest_em);
    while (em > 1) {
        const CellMetrics m = cell_metrics(design, em);
        if (m.ascent + m.descent <= cell) {
            break;
        }
        --em;
    }
    return em;
}

int strike_for_height(const FontDesign& design, int height) {
    // A negative height is compared with the sizes' em, a positive one with
    // their cell.
    const int wanted = height < 0 ? (height == INT_MIN ? INT_MAX : -height) : (height == 0 ? 16 : height);
    int best = -1;
    int smallest = -1;
    for (std::size_t i = 0; i < design.strikes.size(); ++i) {
        const int em = design.strikes[i];
        const CellMetrics m = cell_metrics(design, em);
        const int extent = height < 0 || design.units_per_em <= 0 ? em : m.ascent + m.descent;
        const int index = static_cast<int>(i);
        if (extent <= wanted && (best < 0 || em > design.strikes[static_cast<std::size_t>(best)])) {
            best = index;
        }
        if (smallest < 0 || em < design.strikes[static_cast<std::size_t>(smallest)]) {
            smallest = index;
        }
    }
    return best >= 0 ? best : std::max(smallest, 0);
}

TextMetrics font_metrics(HFONT font) {
    const OpenFace* face = open_face(font);
    return face != nullptr ? face->metrics : TextMetrics{};
}

int text_width(HFONT font, std::string_view text) {
    const OpenFace* face = open_face(font);
    std::string utf8 = printable_utf8(text);
    if (face == nullptr) {
        return static_cast<int>(utf8.size()) * 7;
    }
    if (utf8.empty()) {
        return 0;
    }
    RunKey key{face->font, utf8};
    if (auto it = run_widths.find(key); it != run_widths.end()) {
        return it->second;
    }
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(face->font, utf8.c_str(), &w, &h) != 0) {
        w = 0;
    }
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
    const OpenFace* face = open_face(dc->font);
    TextMetrics m = face != nullptr ? face->metrics : TextMetrics{};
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
        const RenderedRun& run = rendered_run(face->font, utf8);
        // The run's baseline goes where the font's Windows ascent puts it.
        const long long run_top = top + face->metrics.ascent - run.baseline;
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
    for (auto& [key, face] : face_cache) {
        if (face.font != nullptr) {
            TTF_CloseFont(face.font);
        }
    }
    face_cache.clear();
    run_widths.clear();
    rendered_runs.clear();
}

} // namespace win32_layer
