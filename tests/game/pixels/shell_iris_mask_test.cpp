// The iris transition's mask, as the desktop face's decoder reads it.
#include "engine/sdl/SdlPictureDecoder.h"
#include "extensions/TransitionRoundFade.h"
#include "tests/game/shell_fixture.h"

TEST(IrisMask, AtSeventeenTheHoleUncoversTheWindowAndAtOneItCoversIt) {
    harrowmere::GameRunner game;
    std::string path = engine::files().fullPathForFilename(TransitionRoundFade::kMaskPicture);
    ASSERT_FALSE(path.empty());
    engine::sdl::SdlPictureDecoder decoder;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(decoder.decode(path, rgba, width, height));
    // At scale 1 the picture covers the whole window, centred on it.
    EXPECT_GE(width, 1024);
    EXPECT_GE(height, 768);
    auto alpha = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; };
    const int cx = width / 2, cy = height / 2;
    EXPECT_EQ(alpha(0, 0), 255);
    EXPECT_EQ(alpha(cx - 512, cy), 255);
    EXPECT_EQ(alpha(cx, cy), 0);
    // The window's corner is 640 units from its centre: at scale 17 that is
    // 640 / 17 < 38 pixels of the picture, which must still be open.
    for (int d = 0; d <= 38; ++d) {
        EXPECT_EQ(alpha(cx + d, cy), 0) << d;
        EXPECT_EQ(alpha(cx, cy - d), 0) << d;
        EXPECT_EQ(alpha(cx - d * 4 / 5, cy + d * 3 / 5), 0) << d;
    }
}
