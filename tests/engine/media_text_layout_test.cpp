// Text layout with the free sans face: sizes, wrapping, alignment of the ink.

#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// EXPECT_NE reports a missing face but does not stop the test, so a null pointer is returned and
// handed on. A null font makes layout estimate widths, and later size checks may then fail for
// that reason alone.
Font* sans() {
    Font* f = Font::open("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    EXPECT_NE(f, nullptr);
    return f;
}

// Leftmost and rightmost columns with any ink.
std::pair<int, int> inkColumns(const std::vector<uint8_t>& rgba, int w, int h) {
    // These starting values make a picture without ink come back as {w, -1}, so a caller can tell
    // it apart by a negative second value.
    int lo = w, hi = -1;
    // Ink means a fourth byte above zero in a four-byte pixel. With w = 200, pixel x = 3, y = 1 is
    // read at (200 + 3) * 4 + 3 = 815.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

}  // namespace

TEST(MediaTextLayout, WidthGrowsWithTheTextAndLinesFollowBreaks) {
    TextLayout t;
    t.layout(sans(), "Hi", 20, 0);
    float shortWidth = t.widestLine();
    t.layout(sans(), "Hi there, friend", 20, 0);
    EXPECT_GT(t.widestLine(), shortWidth * 3);
    EXPECT_EQ(t.lines().size(), 1u);
    float oneLine = t.textHeight();
    EXPECT_GT(oneLine, 20);
    EXPECT_LT(oneLine, 30);

    // The empty line between the two adjacent breaks counts as a line with full height, which
    // gives four lines and not three.
    t.layout(sans(), "one\ntwo\n\nfour", 20, 0);
    EXPECT_EQ(t.lines().size(), 4u);
    EXPECT_FLOAT_EQ(t.textHeight(), oneLine * 4);

    t.layout(sans(), "Hi", 40, 0);
    EXPECT_NEAR(t.widestLine(), shortWidth * 2, 1.0);
    // Empty text has no lines and no height, unlike an empty line inside a text.
    t.layout(sans(), "", 20, 0);
    EXPECT_EQ(t.lines().size(), 0u);
    EXPECT_EQ(t.textHeight(), 0);
}

TEST(MediaTextLayout, WrapsBetweenWordsAtTheWidth) {
    const std::string text = "* Please get your emergency number verified by the local authority.";
    TextLayout t;
    t.layout(sans(), text, 17, 0);
    float unwrapped = t.widestLine();
    // If the text already fitted in 200, the wrapping checks below would prove nothing, so the
    // test stops here.
    ASSERT_GT(unwrapped, 200);
    t.layout(sans(), text, 17, 200);
    ASSERT_GE(t.lines().size(), 3u);
    std::u32string joined;
    for (const auto& line : t.lines()) {
        EXPECT_LE(line.width, 200.001f);
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), U' ');
        // Wrapping drops the space at which it breaks. Putting one space back between lines must
        // therefore rebuild the text exactly.
        if (!joined.empty()) joined += U' ';
        joined += line.text;
    }
    EXPECT_EQ(joined, decodeUtf8(text));  // nothing lost, breaks only at spaces

    // A word wider than the box is cut inside.
    t.layout(sans(), "Supercalifragilistic", 20, 50);
    EXPECT_GT(t.lines().size(), 1u);
    for (const auto& line : t.lines()) EXPECT_LE(line.width, 50.001f);
}

TEST(MediaTextLayout, WithoutAFontSizesAreEstimated) {
    TextLayout t;
    t.layout(nullptr, "abcd", 20, 0);
    EXPECT_FLOAT_EQ(t.widestLine(), 4 * 20 * 0.55f);
    EXPECT_EQ(t.lines().size(), 1u);
    // Nine characters are estimated at 9 * 20 * 0.55 = 99, too wide for 50, while each word of
    // four takes 44 and fits on its own line.
    t.layout(nullptr, "abcd efgh", 20, 50);
    EXPECT_EQ(t.lines().size(), 2u);
}

TEST(MediaTextLayout, RasterisedInkFollowsTheAlignment) {
    TextLayout t;
    t.layout(sans(), "Wide", 24, 0);
    const int w = 200, h = 60;
    std::vector<uint8_t> left, right, centre;
    t.rasterise(w, h, TextHAlignment::LEFT, TextVAlignment::TOP, left);
    t.rasterise(w, h, TextHAlignment::RIGHT, TextVAlignment::TOP, right);
    t.rasterise(w, h, TextHAlignment::CENTER, TextVAlignment::CENTER, centre);
    ASSERT_EQ(left.size(), static_cast<size_t>(w * h * 4));
    auto l = inkColumns(left, w, h), r = inkColumns(right, w, h), c = inkColumns(centre, w, h);
    ASSERT_GE(l.second, 0);
    EXPECT_LT(l.first, 5);
    EXPECT_GT(r.second, w - 5);
    EXPECT_NEAR((c.first + c.second) / 2.0, w / 2.0, 4);
    // Alignment may move the ink but not change its width, apart from one column of rounding.
    EXPECT_NEAR(r.second - r.first, l.second - l.first, 1);
}

TEST(MediaTextLayout, Utf8DecodingSurvivesBadBytes) {
    EXPECT_EQ(decodeUtf8("a\xc3\xa9z"), std::u32string(U"a\u00e9z"));
    // These two bytes begin a three-byte sequence that is cut short. Each becomes its own
    // replacement character, so the result has two.
    EXPECT_EQ(decodeUtf8("\xe2\x82"), std::u32string(U"\ufffd\ufffd"));
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is one
    // of them.
    EXPECT_EQ(decodeUtf8("\xff"
                         "b"),
              std::u32string(U"\ufffdb"));
}
