// Fonts: Windows face names mapped to installed families, files found through
// fontconfig, faces opened with SDL2_ttf at the pixel size the height asks for.
#include "win32_layer/text.h"

#include "win32_layer/raster.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace win32_layer {
namespace {

// Faces the programs ask for, and families of the same spirit that the
// project's packages install. fontconfig alone picks poor stand-ins for some
// of them (a calligraphic italic for the comic face, for instance).
struct FaceMapping {
    const char* face;
    const char* family;
};
constexpr FaceMapping face_table[] = {
    {"tahoma", "DejaVu Sans Condensed"},
    {"verdana", "DejaVu Sans"},
    {"arial", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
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
std::map<std::tuple<std::string, bool, bool>, FontFile> file_cache;
std::map<std::tuple<std::string, int, bool, bool>, OpenFace> face_cache;

// What a face makes of a text, kept per (face, text) while the face is open:
// its width, and its coverage rendered once (the colour is applied when it is
// blended, so one rendering serves every colour). Emptied when full.
struct RenderedRun {
    bool rendered = false;
    int width = 0;
    int height = 0;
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

const RenderedRun& rendered_run(TTF_Font* font, const std::string& utf8) {
    RunKey key{font, utf8};
    if (auto it = rendered_runs.find(key); it != rendered_runs.end()) {
        return it->second;
    }
    RenderedRun run;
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
        if (fontconfig_ready) {
            FcFini();
        }
    }
} shutdown;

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

FontFile find_file(const std::string& family, bool bold, bool italic) {
    auto key = std::make_tuple(family, bold, italic);
    if (auto it = file_cache.find(key); it != file_cache.end()) {
        return it->second;
    }
    FontFile result;
    if (fontconfig_ready || FcInit()) {
        fontconfig_ready = true;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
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

TextMetrics measure_face(TTF_Font* font) {
    TextMetrics m;
    m.ascent = TTF_FontAscent(font);
    m.descent = -TTF_FontDescent(font);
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
        int size;
        if (f->height < 0) {
            // A character height; INT_MIN has no positive counterpart.
            size = f->height == INT_MIN ? INT_MAX : -f->height;
        } else {
            int cell = f->height == 0 ? 16 : f->height;
            // Find the size whose cell (ascent + descent) is the height asked for.
            TTF_Font* probe = TTF_OpenFont(file.path.c_str(), 100);
            size = cell;
            if (probe != nullptr) {
                int cell100 = TTF_FontAscent(probe) - TTF_FontDescent(probe);
                if (cell100 > 0) {
                    size = static_cast<int>(std::clamp(std::lround(cell * 100.0 / cell100), 1L, 500L));
                }
                TTF_CloseFont(probe);
            }
            size = std::clamp(size, 1, 500);
            for (int attempt = 0; attempt < 4 && size > 1; ++attempt) {
                TTF_Font* t = TTF_OpenFont(file.path.c_str(), size);
                if (t == nullptr) {
                    break;
                }
                int got = TTF_FontAscent(t) - TTF_FontDescent(t);
                TTF_CloseFont(t);
                if (got <= cell) {
                    break;
                }
                --size;
            }
        }
        size = std::clamp(size, 1, 500);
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
            face.metrics = measure_face(face.font);
            face.metrics.internal_leading = std::max(0, face.metrics.height - size);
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
            return m.family;
        }
    }
    return face;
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
        for (int row = 0; row < run.height; ++row) {
            const std::uint8_t* line =
                run.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(run.width);
            for (int col = 0; col < run.width; ++col) {
                if (line[col] != 0) {
                    blend_pixel(*t.pixels, limit, px + col, py + row, colour, line[col]);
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
