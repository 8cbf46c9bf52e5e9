#pragma once
// A font file opened with FreeType: metrics, advances and glyph coverage at
// any pixel size (one design unit is one pixel). Fonts are opened once per
// path and kept for the run.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;          // from the pen position to the bitmap's top-left (y up)
    std::vector<uint8_t> coverage;  // width * height, top row first
};

class Font {
public:
    // The font at `path`, or null when the file is missing or unreadable.
    static Font* open(const std::string& path);
    ~Font();

    const std::string& path() const { return path_; }
    float ascender(float size);
    float descender(float size);  // negative: below the baseline
    float lineHeight(float size);
    float advance(uint32_t codepoint, float size);
    float kerning(uint32_t left, uint32_t right, float size);
    bool render(uint32_t codepoint, float size, GlyphBitmap& out);

private:
    Font() = default;
    bool setSize(float size);
    std::string path_;
    void* face_ = nullptr;  // FT_Face, kept out of this header
    float size_ = -1;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
