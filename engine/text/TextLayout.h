#pragma once
// Lays text out in lines: wraps at a width (between words, inside a word
// only when it alone is too wide), honours line breaks, measures each line,
// and rasterises the result into RGBA pixels. Without a font, sizes are
// estimated from the font size so layouts still have a plausible extent.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLine {
    std::u32string text;
    float width = 0;
};

class TextLayout {
public:
    // `font` may be null (estimated sizes). `wrapWidth` 0 means no wrapping.
    void layout(Font* font, const std::string& utf8, float fontSize, float wrapWidth);

    const std::vector<TextLine>& lines() const { return lines_; }
    float widestLine() const;
    float lineHeight() const { return lineHeight_; }
    float textHeight() const { return lineHeight_ * lines_.size(); }

    // White text with coverage in alpha, into a box of the given pixel size.
    void rasterise(int width, int height, TextHAlignment h, TextVAlignment v, std::vector<uint8_t>& rgba) const;

private:
    float advance(char32_t c) const;
    float kerning(char32_t a, char32_t b) const;
    float measure(const std::u32string& s, size_t from, size_t to) const;

    Font* font_ = nullptr;
    float size_ = 0;
    float lineHeight_ = 0;
    float ascender_ = 0;
    std::vector<TextLine> lines_;
};

}  // namespace engine
