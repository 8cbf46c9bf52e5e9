// Decoding picture files into upright RGBA rows.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "engine/sdl/SdlPictureDecoder.h"

using engine::sdl::SdlPictureDecoder;
using sdltest::near;

namespace {

// Rows are packed with no padding, four bytes to a pixel in R, G, B, A order: at width 16, pixel
// (12, 15) starts at byte (15 * 16 + 12) * 4 = 1008. Nothing is bounds-checked, so callers confirm
// the decoded size first.
engine::Color4B pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(SdlPictureDecoder, DecodesPngRowsTopFirst) {
    SdlPictureDecoder decoder;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(decoder.decode(sdltest::fixture("two_tone.png"), rgba, w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    ASSERT_EQ(rgba.size(), 16u * 16 * 4);
    // PNG is lossless, so the tolerance is 0. Red in row 0 and blue in row 15 would swap if the
    // rows came out bottom first.
    EXPECT_TRUE(near(pixel(rgba, w, 3, 0), 220, 30, 40, 0)) << pixel(rgba, w, 3, 0);
    EXPECT_TRUE(near(pixel(rgba, w, 12, 15), 30, 60, 220, 0)) << pixel(rgba, w, 12, 15);
    EXPECT_EQ(pixel(rgba, w, 0, 0).a, 255);
}

TEST(SdlPictureDecoder, DecodesJpeg) {
    // A JPEG of the same two tones, written here: no JPEG fixture needed.
    engine_test::TempFolder scratch;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, 32, 16}, bottom{0, 16, 32, 16};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 220, 30, 40, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 30, 60, 220, 255));
    const std::string path = scratch / "two_tone.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    SdlPictureDecoder decoder;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(decoder.decode(path, rgba, w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    // JPEG is lossy, hence the tolerance of 12, and rows 4 and 28 are sampled well away from the
    // colour change at row 16.
    EXPECT_TRUE(near(pixel(rgba, w, 16, 4), 220, 30, 40, 12)) << pixel(rgba, w, 16, 4);
    EXPECT_TRUE(near(pixel(rgba, w, 16, 28), 30, 60, 220, 12)) << pixel(rgba, w, 16, 28);
}

TEST(SdlPictureDecoder, MissingOrBrokenFilesFail) {
    engine_test::TempFolder scratch;
    const std::string broken = scratch / "broken.png";
    if (FILE* f = std::fopen(broken.c_str(), "wb")) {
        // The PNG signature is genuine but no valid chunk follows, so a check of the leading bytes
        // alone would accept this file.
        std::fputs("\x89PNG\r\n\x1a\n not really", f);
        std::fclose(f);
    }
    SdlPictureDecoder decoder;
    for (const std::string& path : {sdltest::fixture("no_such_picture.png"), broken}) {
        // The outputs start out filled, so the checks below pass only if a failed decode clears
        // them.
        std::vector<uint8_t> rgba{1, 2, 3};
        int w = 7, h = 7;
        EXPECT_FALSE(decoder.decode(path, rgba, w, h)) << path;
        EXPECT_TRUE(rgba.empty());
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
}

// A 68-byte file whose header claims 60000 by 60000: refused before the
// loader allocates the 14 GB it asks for.
TEST(SdlPictureDecoder, RefusesAHeaderLargerThanThePictureLimit) {
    SdlPictureDecoder decoder;
    std::vector<uint8_t> rgba;
    int w = 7, h = 7;
    EXPECT_FALSE(decoder.decode(std::string(HARROWMERE_TEST_FIXTURES) + "/pictures/huge-header.png", rgba, w, h));
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    // The same decoder and outputs are used again: a refusal must not spoil the next decode, and a
    // success here shows that the fixture folder can be read.
    ASSERT_TRUE(decoder.decode(std::string(HARROWMERE_TEST_FIXTURES) + "/pictures/tiny-palette.png", rgba, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
}
