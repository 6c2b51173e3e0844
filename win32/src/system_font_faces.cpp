// The system's faces: fontconfig finds the file of a family, FreeType reads
// its design as Windows sizes and measures it (the Windows ascent and descent
// of the font's OS/2 table), SDL2_ttf opens it at the pixel size the height
// asks for, measures and renders lines.
#include "win32_layer/font_faces.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

namespace win32_layer {
namespace {

// Where Debian's package of fonts made to the metrics of Windows' faces puts
// them, out of fontconfig's sight: the layer adds the folder at start. Its
// "MS Sans Serif" has fixed sizes only, like the Windows face.
constexpr const char* metric_compatible_font_folder = "/usr/share/wine/fonts";
// The name serves both the accept rule in init_fontconfig() and the exemption from the scalable
// filter in find_file(), so the two stay in step. It is pasted into XML unescaped and must hold no
// markup characters.
constexpr const char* fixed_size_family = "MS Sans Serif";

// The flags tell what the file itself offers, which may differ from what was asked; open() makes
// up the difference. An empty path means that no file was found.
struct FontFile {
    std::string path;
    bool bold = false;
    bool italic = false;
};

// The code points of a UTF-8 text (as cp1252_to_utf8 makes it: well formed).
std::vector<Uint32> code_points(const std::string& utf8) {
    std::vector<Uint32> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3
        // A9, extra is 1, C3 & 1F gives 3, and 3 << 6 | 29 gives E9.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        Uint32 point = extra == 0 ? lead : lead & (0x3Fu >> extra);
        // The bound on the index keeps a sequence cut off at the end of the text from reading past
        // it.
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
        // `top` is the glyph's height above the baseline. With an ascent of 12 and a glyph
        // reaching 14, the baseline moves down to 14; a glyph without metrics changes nothing.
        if (TTF_GlyphMetrics32(font, point, nullptr, nullptr, nullptr, &top, nullptr) == 0) {
            highest = std::max(highest, top);
        }
    }
    return highest;
}

// Owns the TTF_Font and closes it, which is why copying is deleted: two copies would close the
// same font twice. Faces must be destroyed before shut_down() ends SDL2_ttf.
class SystemFace : public OpenFace {
  public:
    SystemFace(TTF_Font* font, TextMetrics metrics) : font_(font), metrics_(metrics) {}
    ~SystemFace() override { TTF_CloseFont(font_); }
    SystemFace(const SystemFace&) = delete;
    SystemFace& operator=(const SystemFace&) = delete;

    const TextMetrics& metrics() const override { return metrics_; }

    int width(const std::string& utf8) override {
        int w = 0;
        int h = 0;
        // A text that cannot be measured counts as zero pixels wide.
        if (TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) {
            w = 0;
        }
        return w;
    }

    // Draws the text in white and keeps just the alpha of each pixel as its coverage, leaving the
    // colour to the caller. `rendered` is set once both the drawing and the conversion have
    // succeeded; the baseline is filled in either way.
    RenderedRun render(const std::string& utf8) override {
        RenderedRun run;
        run.baseline = baseline_in_run(font_, utf8);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (s != nullptr) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb != nullptr) {
                SDL_LockSurface(argb);
                run.rendered = true;
                run.width = argb->w;
                run.height = argb->h;
                run.coverage.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
                for (int row = 0; row < argb->h; ++row) {
                    // The pitch is in bytes and may exceed four times the width, so each row is
                    // found by a byte offset before the pointer becomes one to pixels.
                    const auto* line = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const unsigned char*>(argb->pixels) +
                        static_cast<std::ptrdiff_t>(row) * argb->pitch);
                    for (int col = 0; col < argb->w; ++col) {
                        run.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(argb->w) +
                                     static_cast<std::size_t>(col)] =
                            static_cast<std::uint8_t>(line[col] >> 24);
                    }
                }
                SDL_UnlockSurface(argb);
                SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(s);
        }
        return run;
    }

  private:
    TTF_Font* font_;
    TextMetrics metrics_;
};

// With known design units the cell comes from cell_metrics(); otherwise SDL2_ttf's own ascent and
// descent serve, the descent negated because SDL2_ttf reports it below zero. internal_leading is
// left to open().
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
        // The text has 52 letters, so w / 26 is twice the average, and adding one before halving
        // rounds it. A width of 390 gives 15, then 16 / 2 = 8.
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
    // For a font of fixed sizes `size` is an index into the strikes, not a pixel count: with
    // strikes 13, 16 and 20, size 1 means an em of 16.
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
    // A positive height is that of the whole cell, ascent plus descent; zero asks for the default
    // of 16.
    const int cell = height == 0 ? 16 : height;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 100);
    int size = std::clamp(cell, 1, 500);
    if (probe != nullptr) {
        // The descent is negative, so subtracting it adds its depth. If the cell at size 100 is
        // 120 pixels, a cell of 24 needs size 24 * 100 / 120 = 20.
        const int cell100 = TTF_FontAscent(probe) - TTF_FontDescent(probe);
        if (cell100 > 0) {
            size = static_cast<int>(std::clamp(std::lround(cell * 100.0 / cell100), 1L, 500L));
        }
        TTF_CloseFont(probe);
    }
    // Hinting and rounding can make the real cell taller than the proportional estimate, so the
    // size steps down, at most four times, until the measured cell fits.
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

class SystemFontFaces : public FontFaces {
  public:
    // Lists the fonts that really carry the family name, where a match as in find_file() would
    // accept a substitute. The answer is remembered, a negative one too, so a family added later
    // goes unnoticed.
    bool family_installed(const std::string& family) override {
        if (auto it = installed_families_.find(family); it != installed_families_.end()) {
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
        installed_families_[family] = found;
        return found;
    }

    // Finds a file, reads its design, turns the height into the size SDL2_ttf expects, then opens
    // and measures the font. Returns null when SDL2_ttf does not start, no file is found or the
    // file does not open.
    std::unique_ptr<OpenFace> open(const std::string& family, int height, bool bold, bool italic) override {
        if (!init_ttf()) {
            return nullptr;
        }
        FontFile file = find_file(family, bold, italic);
        if (file.path.empty()) {
            file = find_file("DejaVu Sans", bold, italic);
        }
        if (file.path.empty()) {
            return nullptr;
        }
        const FontDesign design = read_design(file.path);
        // SDL2_ttf opens a scalable font at its em in pixels, and a font of
        // fixed sizes only at the index of one of them.
        int size;
        // `size` is a strike index in the first branch and a pixel size in the other two;
        // em_of_open_size() below converts it back to pixels.
        if (!design.scalable && !design.strikes.empty()) {
            size = strike_for_height(design, height);
        } else if (design.units_per_em > 0) {
            size = em_for_height(design, height);
        } else {
            size = probed_size(file.path, height);
        }
        TTF_Font* font = TTF_OpenFont(file.path.c_str(), size);
        if (font == nullptr) {
            return nullptr;
        }
        int style = TTF_STYLE_NORMAL;
        // Bold and italic are synthesised just where the file lacks them; a file that is already
        // bold would otherwise be thickened twice.
        if (bold && !file.bold) {
            style |= TTF_STYLE_BOLD;
        }
        if (italic && !file.italic) {
            style |= TTF_STYLE_ITALIC;
        }
        // The style must be set before measuring, because synthetic bold changes the widths that
        // SDL2_ttf reports.
        TTF_SetFontStyle(font, style);
        const int em = em_of_open_size(design, size);
        TextMetrics metrics = measure_face(font, design, em);
        // The part of the cell beyond the em: a height of 16 with an em of 13 gives 3. A cell
        // smaller than the em gives 0.
        metrics.internal_leading = std::max(0, metrics.height - em);
        return std::make_unique<SystemFace>(font, metrics);
    }

    // Ends the libraries that were started and resets their markers, so a later call starts them
    // again. The caches may stay, since they hold plain strings and numbers rather than library
    // handles.
    void shut_down() override {
        if (ttf_ready_) {
            TTF_Quit();
            ttf_ready_ = false;
        }
        if (freetype_ != nullptr) {
            FT_Done_FreeType(freetype_);
            freetype_ = nullptr;
        }
        if (fontconfig_ready_) {
            FcFini();
            fontconfig_ready_ = false;
        }
    }

  private:
    bool init_fontconfig() {
        if (!fontconfig_ready_ && FcInit() != FcFalse) {
            fontconfig_ready_ = true;
            std::error_code ignored;
            // The overload with an error code does not throw; a missing folder just leaves the
            // system's own fonts.
            if (std::filesystem::is_directory(metric_compatible_font_folder, ignored)) {
                // Its face of fixed sizes is accepted even where the system's
                // rules reject such fonts.
                const std::string accept =
                    std::string(
                        "<fontconfig><selectfont><acceptfont><pattern><patelt name=\"family\"><string>") +
                    fixed_size_family + "</string></patelt></pattern></acceptfont></selectfont></fontconfig>";
                // The rule is loaded before the folder is added, because fontconfig applies its
                // accept and reject rules as fonts are added.
                FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                               reinterpret_cast<const FcChar8*>(accept.c_str()), FcFalse);
                FcConfigAppFontAddDir(nullptr,
                                      reinterpret_cast<const FcChar8*>(metric_compatible_font_folder));
            }
        }
        return fontconfig_ready_;
    }

    bool init_ttf() {
        if (!ttf_ready_) {
            // A failed start leaves the flag false, so the next call tries again.
            ttf_ready_ = TTF_Init() == 0;
        }
        return ttf_ready_;
    }

    FontFile find_file(const std::string& family, bool bold, bool italic) {
        auto key = std::make_tuple(family, bold, italic);
        if (auto it = file_cache_.find(key); it != file_cache_.end()) {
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
            if (family != fixed_size_family) {
                FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            }
            // Both substitutions must come before the match: the first applies the configured
            // aliases, the second fills in properties the pattern leaves open.
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult outcome;
            FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
            if (match != nullptr) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                    // The string belongs to the match, so it is copied before the match is
                    // destroyed.
                    result.path = reinterpret_cast<const char*>(file);
                }
                // These values stand when the match does not state its weight or slant.
                int weight = FC_WEIGHT_REGULAR;
                int slant = FC_SLANT_ROMAN;
                FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
                FcPatternGetInteger(match, FC_SLANT, 0, &slant);
                // A demibold file counts as bold, so open() does not embolden it further.
                result.bold = weight >= FC_WEIGHT_DEMIBOLD;
                result.italic = slant != FC_SLANT_ROMAN;
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        // An empty result is kept as well, so a failed search is not repeated.
        file_cache_[key] = result;
        return result;
    }

    // The design units of a font file that Windows sizes and measures with.
    FontDesign read_design(const std::string& path) {
        if (auto it = design_cache_.find(path); it != design_cache_.end()) {
            return it->second;
        }
        FontDesign design;
        // FreeType starts on first use, apart from the copy inside SDL2_ttf. If it or the face
        // fails to load, the design keeps its initial values, and these are cached too.
        if (freetype_ != nullptr || FT_Init_FreeType(&freetype_) == 0) {
            FT_Face face = nullptr;
            if (FT_New_Face(freetype_, path.c_str(), 0, &face) == 0) {
                design.units_per_em = face->units_per_EM;
                design.ascent = face->ascender;
                // FreeType gives the descender as negative below the baseline; here the descent is
                // a positive distance.
                design.descent = -face->descender;
                const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
                // The Windows values replace the face's own when the table exists and is not all
                // zero. The table belongs to the face, so its values are copied before
                // FT_Done_Face.
                if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
                    design.ascent = os2->usWinAscent;
                    design.descent = os2->usWinDescent;
                }
                design.scalable = FT_IS_SCALABLE(face);
                for (int i = 0; i < face->num_fixed_sizes; ++i) {
                    // y_ppem is in 64ths of a pixel, and adding 32 rounds to the nearest: 800
                    // (12.5 pixels) gives 13. The order must stay that of the face, since a
                    // position in this list is what TTF_OpenFont receives as the size.
                    design.strikes.push_back(static_cast<int>((face->available_sizes[i].y_ppem + 32) >> 6));
                }
                FT_Done_Face(face);
            }
        }
        design_cache_[path] = design;
        return design;
    }

    bool ttf_ready_ = false;
    bool fontconfig_ready_ = false;
    FT_Library freetype_ = nullptr;
    std::map<std::tuple<std::string, bool, bool>, FontFile> file_cache_;
    std::map<std::string, bool> installed_families_;
    std::map<std::string, FontDesign> design_cache_;
};

} // namespace

// The first call creates the object; the libraries themselves start later, when a method first
// needs them.
FontFaces& system_font_faces() {
    // Never destroyed: the text code's own end calls shut_down().
    static auto* faces = new SystemFontFaces;
    return *faces;
}

} // namespace win32_layer
