// The portable faces: a fixed table gives the face file of each family and
// style (the files the system's fontconfig picks for the families the
// programs use), found in the portable font folders; stb_truetype reads and
// rasterises outlines, sfnt_reading the design and the bitmaps of fixed
// sizes. Lines are laid out as SDL2_ttf lays them out over FreeType and
// HarfBuzz, so that widths, and with them dialog layouts, are the same.
#include "win32_layer/font_faces.h"
#include "win32_layer/sfnt_reading.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#ifndef WIN32_LAYER_PORTABLE_FONT_FOLDERS
#define WIN32_LAYER_PORTABLE_FONT_FOLDERS "fonts"
#endif

namespace win32_layer {
namespace {

// The file of each style of a family: regular, bold, italic, bold italic.
// Where a family has no file of a style, fontconfig gives the regular (or
// bold) one and reports the style as made up (its "synthetic" rules), so the
// system path draws it as it is; so does this one.
struct FamilyFiles {
    const char* family;
    const char* files[4];
};
constexpr FamilyFiles family_files[] = {
    {"Tahoma", {"tahoma.ttf", "tahomabd.ttf", "tahoma.ttf", "tahomabd.ttf"}},
    {"MS Sans Serif", {"ms_sans_serif.ttf", "ms_sans_serif.ttf", "ms_sans_serif.ttf", "ms_sans_serif.ttf"}},
    {"Liberation Sans",
     {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
      "LiberationSans-BoldItalic.ttf"}},
    {"Liberation Serif",
     {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
      "LiberationSerif-BoldItalic.ttf"}},
    {"Liberation Mono",
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
      "LiberationMono-BoldItalic.ttf"}},
    {"Comic Neue",
     {"ComicNeue-Regular.otf", "ComicNeue-Bold.otf", "ComicNeue-Italic.otf", "ComicNeue-BoldItalic.otf"}},
    {"DejaVu Sans",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVu Sans Condensed",
     {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Oblique.ttf",
      "DejaVuSansCondensed-BoldOblique.ttf"}},
};
// What fontconfig gives for a family it does not know.
constexpr const char* default_family = "DejaVu Sans";

std::string lowercase(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

const FamilyFiles* files_of(const std::string& family) {
    const std::string key = lowercase(family);
    for (const FamilyFiles& f : family_files) {
        if (lowercase(f.family) == key) {
            return &f;
        }
    }
    return nullptr;
}

std::vector<std::string> folders_from(const std::string& list) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            folders.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return folders;
}

std::vector<std::string>& folders() {
    static std::vector<std::string> list = folders_from(WIN32_LAYER_PORTABLE_FONT_FOLDERS);
    return list;
}

// FreeType's 16.16 fixed-point operations, which its sizes and advances go
// through (halves rounded away from zero).
long long mul_fix(long long a, long long b) {
    const long long product = a * b;
    return product >= 0 ? (product + 0x8000) >> 16 : -((-product + 0x8000) >> 16);
}
long long div_fix(long long a, long long b) {
    return ((a << 16) + b / 2) / b;
}
int floor_26_6(long long v) {
    return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64));
}

// The code points of a UTF-8 text (as cp1252_to_utf8 makes it: well formed).
std::vector<int> code_points(const std::string& utf8) {
    std::vector<int> points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        int point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

struct FontData {
    sfnt::Bytes bytes;
    FontDesign design;
    stbtt_fontinfo info{};
    bool outlines_ready = false;
    std::vector<std::size_t> ligatures;
};

// A glyph as the layout uses it: box relative to the pen (`top` rows above
// the baseline), advance in 26.6 pixels, coverage.
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    long long advance = 0;
    std::vector<std::uint8_t> coverage;
};

class PortableFace : public OpenFace {
  public:
    PortableFace(std::shared_ptr<const FontData> font, int em, int strike)
        : font_(std::move(font)), em_(em), strike_(strike) {
        const FontDesign& design = font_->design;
        x_scale_ =
            design.units_per_em > 0 ? div_fix(static_cast<long long>(em_) * 64, design.units_per_em) : 0;
        const CellMetrics cell = cell_metrics(design, em_);
        metrics_.ascent = cell.ascent;
        metrics_.descent = cell.descent;
        metrics_.height = cell.ascent + cell.descent;
        metrics_.average_width = (width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
        metrics_.max_width = std::max(width("W"), metrics_.average_width);
        metrics_.internal_leading = std::max(0, metrics_.height - em_);
    }

    const TextMetrics& metrics() const override { return metrics_; }

    int width(const std::string& utf8) override { return layout(utf8).width; }

    RenderedRun render(const std::string& utf8) override {
        const Layout line = layout(utf8);
        RenderedRun run;
        run.rendered = true;
        run.width = line.width;
        int below = metrics_.descent;
        run.baseline = metrics_.ascent;
        for (const Placed& p : line.glyphs) {
            run.baseline = std::max(run.baseline, p.glyph->top);
            below = std::max(below, p.glyph->rows - p.glyph->top);
        }
        run.height = run.baseline + below;
        run.coverage.assign(static_cast<std::size_t>(run.width) * static_cast<std::size_t>(run.height), 0);
        for (const Placed& p : line.glyphs) {
            const Glyph& g = *p.glyph;
            const int x0 = p.x + g.left - line.left;
            const int y0 = run.baseline - g.top;
            for (int row = 0; row < g.rows; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    const int x = x0 + col;
                    const int y = y0 + row;
                    if (x < 0 || x >= run.width || y < 0 || y >= run.height) {
                        continue;
                    }
                    // Glyphs that overlap keep the bits of both, as SDL2_ttf
                    // combines them.
                    run.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(run.width) +
                                 static_cast<std::size_t>(x)] |=
                        g.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width) +
                                   static_cast<std::size_t>(col)];
                }
            }
        }
        return run;
    }

  private:
    struct Placed {
        int x = 0; // the pen's whole pixel
        const Glyph* glyph = nullptr;
    };
    struct Layout {
        int width = 0;
        int left = 0; // leftmost ink, 0 or less
        std::vector<Placed> glyphs;
    };

    // The pen moves by each glyph's advance and the kerning with the next;
    // the line spans from the pen's start (or ink left of it) to the pen's
    // end (or ink right of it), each glyph placed at the pen's whole pixel.
    Layout layout(const std::string& utf8) {
        Layout line;
        std::vector<int> ids;
        for (int point : code_points(utf8)) {
            ids.push_back(glyph_id(point));
        }
        ids = sfnt::apply_ligatures(font_->bytes, font_->ligatures, std::move(ids));
        long long pen = 0;
        int right = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Glyph& g = glyph(ids[i]);
            const int x = floor_26_6(pen);
            line.glyphs.push_back({x, &g});
            line.left = std::min(line.left, x + g.left);
            right = std::max(right, x + g.left + g.width);
            pen += g.advance;
            if (i + 1 < ids.size()) {
                pen += kerning(ids[i], ids[i + 1]);
            }
        }
        right = std::max(right, floor_26_6(pen));
        line.width = right - line.left;
        return line;
    }

    int glyph_id(int point) const {
        return font_->outlines_ready ? stbtt_FindGlyphIndex(&font_->info, point) : 0;
    }

    // Kerning in 26.6 pixels, scaled as HarfBuzz scales the font's units.
    long long kerning(int first, int second) const {
        if (!font_->outlines_ready || font_->design.units_per_em <= 0) {
            return 0;
        }
        const long long units = stbtt_GetGlyphKernAdvance(&font_->info, first, second);
        if (units == 0) {
            return 0;
        }
        const long long upem = font_->design.units_per_em;
        const long long scale = (x_scale_ * upem + (1 << 15)) >> 16;
        const long long mult = (scale << 16) / upem;
        const long long scaled = units * mult + 32768;
        return scaled >= 0 ? scaled >> 16 : -((-scaled + 65535) >> 16);
    }

    const Glyph& glyph(int id) {
        if (auto it = glyphs_.find(id); it != glyphs_.end()) {
            return it->second;
        }
        Glyph g;
        std::optional<sfnt::BitmapGlyph> bitmap;
        if (strike_ >= 0) {
            bitmap = sfnt::strike_glyph(font_->bytes, strike_, id);
        }
        if (bitmap) {
            g.left = bitmap->left;
            g.top = bitmap->top;
            g.width = bitmap->width;
            g.rows = bitmap->rows;
            g.advance = 64LL * bitmap->advance;
            g.coverage = std::move(bitmap->coverage);
        } else if (font_->outlines_ready && font_->design.scalable) {
            int advance = 0;
            int bearing = 0;
            stbtt_GetGlyphHMetrics(&font_->info, id, &advance, &bearing);
            // Hinting leaves advances in whole pixels.
            g.advance = (mul_fix(advance, x_scale_) + 32) & ~63LL;
            const float scale = static_cast<float>(em_) / static_cast<float>(font_->design.units_per_em);
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            stbtt_GetGlyphBitmapBox(&font_->info, id, scale, scale, &x0, &y0, &x1, &y1);
            g.left = x0;
            g.top = -y0;
            g.width = std::max(0, x1 - x0);
            g.rows = std::max(0, y1 - y0);
            g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows), 0);
            if (!g.coverage.empty()) {
                stbtt_MakeGlyphBitmap(&font_->info, g.coverage.data(), g.width, g.rows, g.width, scale, scale,
                                      id);
            }
        }
        return glyphs_.emplace(id, std::move(g)).first->second;
    }

    std::shared_ptr<const FontData> font_;
    int em_;
    int strike_;
    long long x_scale_ = 0;
    TextMetrics metrics_;
    std::map<int, Glyph> glyphs_;
};

std::optional<sfnt::Bytes> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return sfnt::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PortableFontFaces : public FontFaces {
  public:
    bool family_installed(const std::string& family) override {
        const FamilyFiles* files = files_of(family);
        return files != nullptr && load(files->files[0]) != nullptr;
    }

    std::unique_ptr<OpenFace> open(const std::string& family, int height, bool bold, bool italic) override {
        const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
        const FamilyFiles* files = files_of(family);
        std::shared_ptr<const FontData> font = files != nullptr ? load(files->files[style]) : nullptr;
        if (font == nullptr) {
            files = files_of(default_family);
            font = load(files->files[style]);
        }
        if (font == nullptr || font->design.units_per_em <= 0) {
            return nullptr;
        }
        const FontDesign& design = font->design;
        if (!design.scalable) {
            if (design.strikes.empty()) {
                return nullptr;
            }
            const int strike = strike_for_height(design, height);
            return std::make_unique<PortableFace>(font, design.strikes[static_cast<std::size_t>(strike)],
                                                  strike);
        }
        // A scalable face uses the bitmaps of a strike of its very size.
        const int em = em_for_height(design, height);
        const auto found = std::find(design.strikes.begin(), design.strikes.end(), em);
        const int strike =
            found == design.strikes.end() ? -1 : static_cast<int>(found - design.strikes.begin());
        return std::make_unique<PortableFace>(font, em, strike);
    }

    void shut_down() override { fonts_.clear(); }

  private:
    std::shared_ptr<const FontData> load(const std::string& name) {
        if (auto it = fonts_.find(name); it != fonts_.end()) {
            return it->second;
        }
        std::shared_ptr<FontData> font;
        for (const std::string& folder : folders()) {
            if (auto bytes = read_file(folder + "/" + name)) {
                font = std::make_shared<FontData>();
                font->bytes = std::move(*bytes);
                break;
            }
        }
        if (font != nullptr) {
            font->design = sfnt::read_design(font->bytes);
            font->ligatures = sfnt::ligature_lookups(font->bytes);
            font->outlines_ready =
                font->bytes.size() >= 12 && stbtt_InitFont(&font->info, font->bytes.data(), 0) != 0;
        }
        fonts_[name] = font;
        return font;
    }

    std::map<std::string, std::shared_ptr<const FontData>> fonts_;
};

} // namespace

FontFaces& portable_font_faces() {
    // Never destroyed: the text code's own end calls shut_down().
    static auto* faces = new PortableFontFaces;
    return *faces;
}

void set_portable_font_folders(std::vector<std::string> list) {
    folders() = std::move(list);
    // Files already read stay with the faces open; others come from the new
    // folders.
    portable_font_faces().shut_down();
}

std::vector<std::string> portable_font_file_names() {
    std::vector<std::string> names;
    for (const FamilyFiles& f : family_files) {
        for (const char* name : f.files) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.emplace_back(name);
            }
        }
    }
    return names;
}

const std::vector<std::string>& portable_font_folders() {
    return folders();
}

} // namespace win32_layer
