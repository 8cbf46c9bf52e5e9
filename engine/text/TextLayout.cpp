/*
 * Decodes the text, splits it into paragraphs at line breaks, wraps each one greedily and stores
 * the measured lines. Rasterising draws those stored lines with the font and size of the last
 * layout call, so layout must run first and the font must still exist. Measuring and drawing share
 * the same advance and kerning helpers, which keeps the aligned positions in step with the widths.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"

namespace engine {

namespace {
// Without a font: about what a sans face at this size measures.
constexpr float kEstimatedAdvance = 0.55f;
constexpr float kEstimatedLineHeight = 1.15f;
constexpr float kEstimatedAscender = 0.9f;
}  // namespace

float TextLayout::advance(char32_t c) const { return font_ ? font_->advance(c, size_) : size_ * kEstimatedAdvance; }

float TextLayout::kerning(char32_t a, char32_t b) const { return font_ ? font_->kerning(a, b, size_) : 0; }

float TextLayout::measure(const std::u32string& s, size_t from, size_t to) const {
    while (to > from && s[to - 1] == U' ') --to;  // trailing spaces take no room
    float w = 0;
    // The first character of a range has no left neighbour on its line, so no kerning is added for
    // it.
    for (size_t i = from; i < to; ++i) w += advance(s[i]) + (i > from ? kerning(s[i - 1], s[i]) : 0);
    return w;
}

void TextLayout::layout(Font* font, const std::string& utf8, float fontSize, float wrapWidth) {
    font_ = font;
    size_ = fontSize;
    lines_.clear();
    lineHeight_ = font ? font->lineHeight(fontSize) : fontSize * kEstimatedLineHeight;
    ascender_ = font ? font->ascender(fontSize) : fontSize * kEstimatedAscender;
    std::u32string all = decodeUtf8(utf8);
    // Empty text has no lines and so no height, while a lone line break gives two empty lines.
    if (all.empty()) return;

    std::vector<std::u32string> paragraphs(1);
    // Carriage returns are dropped, so "\r\n" counts as one break and a lone "\r" as none.
    for (char32_t c : all) {
        if (c == U'\n')
            paragraphs.emplace_back();
        else if (c != U'\r')
            paragraphs.back().push_back(c);
    }
    auto addLine = [&](const std::u32string& p, size_t from, size_t to) {
        TextLine line;
        line.text = p.substr(from, to - from);
        while (!line.text.empty() && line.text.back() == U' ') line.text.pop_back();
        // Measured anew after trimming, because the running width in the wrap loop may include
        // spaces and characters that did not stay on this line.
        line.width = measure(line.text, 0, line.text.size());
        lines_.push_back(std::move(line));
    };
    for (const std::u32string& p : paragraphs) {
        if (wrapWidth <= 0 || p.empty()) {
            addLine(p, 0, p.size());
            continue;
        }
        size_t start = 0;
        // Each round takes one line. With every advance 10, no kerning and a width of 35, "ab cd"
        // stops at "c", where the width would be 40; the line ends at the space as "ab", and the
        // next starts at "c".
        while (start < p.size()) {
            size_t end = start;
            size_t lastSpace = std::u32string::npos;
            float w = 0;
            for (; end < p.size(); ++end) {
                float add = advance(p[end]) + (end > start ? kerning(p[end - 1], p[end]) : 0);
                // A space may hang past the edge, since it is trimmed if the line ends there. The
                // end > start test below accepts the first character at any width, so each round
                // moves forward. The small tolerance keeps rounding errors from wrapping text that
                // just fits.
                if (p[end] == U' ') {
                    lastSpace = end;
                } else if (w + add > wrapWidth + 1e-3f && end > start) {
                    break;
                }
                w += add;
            }
            // NOLINTNEXTLINE(bugprone-branch-clone): a paragraph's last line and a cut word are separate cases
            if (end == p.size()) {
                addLine(p, start, end);
                start = end;
            } else if (lastSpace != std::u32string::npos && lastSpace > start) {
                // Characters scanned after this space are measured again on the next line. A space
                // at start itself does not count as a break, since it would give an empty line and
                // no progress.
                addLine(p, start, lastSpace);
                start = lastSpace;
            } else {
                addLine(p, start, end);  // one word wider than the box: cut it
                start = end;
            }
            while (start < p.size() && p[start] == U' ') ++start;
        }
    }
}

float TextLayout::widestLine() const {
    float w = 0;
    for (const auto& l : lines_) w = std::max(w, l.width);
    return w;
}

void TextLayout::rasterise(int width, int height, TextHAlignment h, TextVAlignment v,
                           std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4, 0);
    // Transparent pixels are white as well, so only alpha varies and filtering at glyph edges
    // mixes in no black.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    if (!font_ || width <= 0 || height <= 0) return;
    float top = 0;
    // Negative when the text is taller than the box: for 60 in 40 it is -20, so centring starts at
    // -10 and cuts both ends, while bottom alignment cuts the top.
    float slack = height - textHeight();
    if (v == TextVAlignment::CENTER)
        top = slack / 2;
    else if (v == TextVAlignment::BOTTOM)
        top = slack;
    GlyphBitmap glyph;
    for (size_t n = 0; n < lines_.size(); ++n) {
        const TextLine& line = lines_[n];
        float pen = 0;
        if (h == TextHAlignment::CENTER)
            pen = (width - line.width) / 2;
        else if (h == TextHAlignment::RIGHT)
            pen = width - line.width;
        // Computed from the whole sum for each line, so rounding does not build up down the text.
        int baseline = static_cast<int>(std::lround(top + ascender_ + lineHeight_ * n));
        for (size_t i = 0; i < line.text.size(); ++i) {
            if (i > 0) pen += kerning(line.text[i - 1], line.text[i]);
            if (font_->render(line.text[i], size_, glyph)) {
                // The pen stays fractional and only the glyph's place is rounded, so errors do not
                // add up along the line.
                int x0 = static_cast<int>(std::lround(pen)) + glyph.left;
                int y0 = baseline - glyph.top;
                for (int y = 0; y < glyph.height; ++y) {
                    int py = y0 + y;
                    if (py < 0 || py >= height) continue;
                    for (int x = 0; x < glyph.width; ++x) {
                        int px = x0 + x;
                        if (px < 0 || px >= width) continue;
                        uint8_t& a = rgba[(static_cast<size_t>(py) * width + px) * 4 + 3];
                        // Glyph boxes can overlap; keeping the larger coverage stops one glyph's
                        // empty corner from erasing its neighbour.
                        a = std::max(a, glyph.coverage[static_cast<size_t>(y) * glyph.width + x]);
                    }
                }
            }
            // The pen moves even if the glyph failed to render, which keeps the rest of the line
            // in place.
            pen += advance(line.text[i]);
        }
    }
}

}  // namespace engine
