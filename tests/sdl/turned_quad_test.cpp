// Turned pictures, drawn by the software renderer through a scratch picture:
// each blends over what is under it exactly once, with its tint, and leaves
// nothing of an earlier turned picture around it.

#include <gtest/gtest.h>

#include <cmath>

#include "SdlTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlRenderer.h"

using engine::Color4B;
using engine::sdl::SdlRenderer;

namespace {

// A square of `side` design units centred on (x, y), turned by `degrees`.
engine::Affine turned(float side, float degrees, float x, float y) {
    const float a = degrees * engine::kPi / 180, cs = std::cos(a), sn = std::sin(a);
    engine::Affine m;
    m.a = side * cs, m.b = -side * sn, m.c = side * sn, m.d = side * cs;
    m.tx = x - (m.a + m.c) / 2, m.ty = y - (m.b + m.d) / 2;
    return m;
}

// One channel of `over` (alpha `a` of 255) blended onto `under`.
int blend(int over, int under, int a) { return (over * a + under * (255 - a)) / 255; }

struct Case {
    const char* name;
    float degrees;
    Color4B tint;
};

}  // namespace

TEST(TurnedQuads, EachBlendsOnceWithItsTintAndLeavesNoTrace) {
    engine::Runtime runtime;
    engine::RefPtr<engine::Texture> back(engine::Texture::createFromPixels("Back.png", 1, 1, {40, 90, 30, 255}));
    engine::RefPtr<engine::Texture> red(engine::Texture::createFromPixels("Red.png", 1, 1, {250, 20, 10, 200}));
    const Case cases[] = {
        {"a little turned", 30, Color4B(255, 255, 255, 255)},
        {"on its corner", 45, Color4B(255, 255, 255, 255)},
        {"tinted and faded", 120, Color4B(100, 255, 255, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
        engine::Affine full;
        full.a = 1024, full.b = 0, full.c = 0, full.d = 768, full.tx = 0, full.ty = 0;
        engine::DrawList list;
        list.addRect(back.get(), engine::Rect(0, 0, 1, 1), full, Color4B(255, 255, 255, 255));
        // A big, barely turned square fills nearly all of its bounds; the small
        // one after it must show none of it in the corners of its own bounds.
        list.addRect(red.get(), engine::Rect(0, 0, 1, 1), turned(300, 3, 300, 400), Color4B(255, 255, 255, 255));
        list.addRect(red.get(), engine::Rect(0, 0, 1, 1), turned(60, c.degrees, 800, 200), c.tint);
        std::vector<uint8_t> pixels;
        renderer->renderToPixels(list, 1024, 768, pixels);
        const sdltest::Picture frame{1024, 768, pixels};

        EXPECT_TRUE(sdltest::near(frame.at(300, 368), blend(250, 40, 200), blend(20, 90, 200), blend(10, 30, 200), 3))
            << "the big square's centre: " << frame.at(300, 368);
        const int a = 200 * c.tint.a / 255;
        EXPECT_TRUE(sdltest::near(frame.at(800, 568), blend(250 * c.tint.r / 255, 40, a),
                                  blend(20 * c.tint.g / 255, 90, a), blend(10 * c.tint.b / 255, 30, a), 3))
            << "the small square's centre: " << frame.at(800, 568);

        // Near the top left corner of the small square's bounds, outside it,
        // where the big square's scratch was covered.
        const float t = c.degrees * engine::kPi / 180;
        const float half = 30 * (std::fabs(std::cos(t)) + std::fabs(std::sin(t)));
        const float dx = 20 - half, dy = 2 - half;
        const float u = dx * std::cos(t) + dy * std::sin(t), v = -dx * std::sin(t) + dy * std::cos(t);
        ASSERT_TRUE(std::fabs(u) > 31 || std::fabs(v) > 31) << "the probe is inside the square";
        const int px = static_cast<int>(800 + dx), py = static_cast<int>(568 + dy);
        EXPECT_TRUE(sdltest::near(frame.at(px, py), 40, 90, 30, 0))
            << "in the small square's bounds: " << frame.at(px, py);
        EXPECT_TRUE(sdltest::near(frame.at(560, 400), 40, 90, 30, 0)) << "between the squares: " << frame.at(560, 400);
    }
}
