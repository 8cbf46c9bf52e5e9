/*
 * Opens FreeType faces through one cache keyed by path and answers metric, advance, kerning and
 * bitmap requests for a given pixel size. A face holds one current size and one glyph slot shared
 * by every caller, so a request first sets its size and then reads the result at once, before
 * another call can replace it. Pointers from the cache stay owned by it. The UTF-8 decoder at the
 * end uses none of this state.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <memory>

namespace engine {

namespace {

// The library and every face opened from it, freed together at exit.
struct FontCache {
    FT_Library library = nullptr;
    std::map<std::string, std::unique_ptr<Font>> fonts;
    FontCache() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FontCache() {
        // Faces go before the library: FT_Done_FreeType would destroy those still open, and ~Font
        // would then release them a second time.
        fonts.clear();
        if (library) FT_Done_FreeType(library);
    }
};

FontCache& cache() {
    static FontCache instance;
    return instance;
}

FT_Face face(void* f) { return static_cast<FT_Face>(f); }

}  // namespace

Font* Font::open(const std::string& path) {
    FontCache& c = cache();
    auto it = c.fonts.find(path);
    if (it != c.fonts.end()) return it->second.get();
    if (!c.library || path.empty()) return nullptr;
    FT_Face f = nullptr;
    // A failed open is not cached, so a later call with the same path tries the file again.
    if (FT_New_Face(c.library, path.c_str(), 0, &f) != 0) return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    font->face_ = f;
    Font* raw = font.get();
    c.fonts.emplace(path, std::move(font));
    return raw;
}

Font::~Font() {
    if (face_) FT_Done_Face(face(face_));
}

bool Font::setSize(float size) {
    if (size == size_) return true;
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800. On
    // failure size_ keeps the last size that worked.
    if (FT_Set_Char_Size(face(face_), 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72) != 0) return false;
    size_ = size;
    return true;
}

float Font::ascender(float size) {
    // If the face refuses the size, the size itself stands in here and in lineHeight, so lines
    // still have an extent.
    if (!setSize(size)) return size;
    return face(face_)->size->metrics.ascender / 64.0f;
}

float Font::descender(float size) {
    if (!setSize(size)) return 0;
    return face(face_)->size->metrics.descender / 64.0f;
}

float Font::lineHeight(float size) {
    if (!setSize(size)) return size;
    return face(face_)->size->metrics.height / 64.0f;
}

float Font::advance(uint32_t codepoint, float size) {
    if (!setSize(size)) return 0;
    // A code point the font does not map loads glyph 0, so it still has a width. The linear
    // advance read below is in 1/65536 pixel, unlike the 1/64 of the metrics.
    if (FT_Load_Char(face(face_), codepoint, FT_LOAD_DEFAULT) != 0) return 0;
    // The unhinted advance, so widths scale evenly with the size.
    return face(face_)->glyph->linearHoriAdvance / 65536.0f;
}

float Font::kerning(uint32_t left, uint32_t right, float size) {
    FT_Face f = face(face_);
    if (!FT_HAS_KERNING(f) || !setSize(size)) return 0;
    FT_Vector k{0, 0};
    FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT, &k);
    return k.x / 64.0f;
}

bool Font::render(uint32_t codepoint, float size, GlyphBitmap& out) {
    // Cleared first, so a failed render leaves an empty bitmap, not the previous glyph. A space
    // normally succeeds with a bitmap of no pixels.
    out = GlyphBitmap();
    if (!setSize(size)) return false;
    FT_Face f = face(face_);
    if (FT_Load_Char(f, codepoint, FT_LOAD_RENDER) != 0) return false;
    const FT_Bitmap& bm = f->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    // Rows are copied one by one because pitch, the byte distance between source rows, need not
    // equal the width.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
    return true;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a sequence.
        int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        bool ok = extra > 0 && i + extra < text.size();
        // The mask keeps the lead byte's payload bits. E2 82 AC has extra 2 and mask 0x0f, so cp
        // runs 0x2, 0x82, 0x20AC.
        uint32_t cp = ok ? (c & (0x3f >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Only one byte is skipped, so a good character after a broken lead survives: C3 41 gives
        // U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
