// Pictures drawn scaled frame after frame are stretched once and kept: the
// kept stretch must give the very pixels the first frame's stretch gave, and
// must not outlive the picture or a size it is no longer drawn at.

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlRenderer.h"

using engine::Color4B;
using engine::sdl::SdlRenderer;

namespace {

// A small picture whose colour and alpha change texel by texel, so both the
// smoothing and the blending show in every pixel.
engine::Texture* gradientPicture() {
    constexpr int w = 9, h = 7;
    std::vector<uint8_t> rgba(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(y * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 28), p[1] = static_cast<uint8_t>(y * 36), p[2] = 180;
            p[3] = static_cast<uint8_t>(60 + (x + y) * 12);
        }
    return engine::Texture::createFromPixels("Gradient.png", w, h, rgba);
}

engine::Affine scaledBy(float sx, float sy, float x, float y) {
    engine::Affine m;
    m.a = sx, m.b = 0, m.c = 0, m.d = sy, m.tx = x, m.ty = y;
    return m;
}

struct Case {
    const char* name;
    float sx, sy, x, y;
    Color4B tint;
};

}  // namespace

TEST(ScaledCopies, AKeptStretchDrawsTheSamePixelsAsAFreshOne) {
    engine::Runtime runtime;
    engine::RefPtr<engine::Texture> picture(gradientPicture());
    engine::RefPtr<engine::Texture> back(engine::Texture::createFromPixels("Back.png", 1, 1, {40, 90, 30, 255}));
    const Case cases[] = {
        {"enlarged", 37.3f, 41.9f, 100, 50, Color4B(255, 255, 255, 255)},
        {"shrunk", 0.6f, 0.45f, 500, 400, Color4B(255, 255, 255, 255)},
        {"tinted and faded", 20.5f, 12.25f, 300, 200, Color4B(200, 120, 255, 140)},
        {"past the edge", 90, 70, 700, -100, Color4B(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
        engine::DrawList list;
        list.addRect(back.get(), engine::Rect(0, 0, 1, 1), scaledBy(1024, 768, 0, 0), Color4B(255, 255, 255, 255));
        list.addRect(picture.get(), engine::Rect(0, 0, 9, 7), scaledBy(c.sx, c.sy, c.x, c.y), c.tint);
        std::vector<uint8_t> fresh, kept;
        renderer->renderToPixels(list, 1024, 768, fresh);
        renderer->renderToPixels(list, 1024, 768, kept);  // the stretch is kept now
        EXPECT_GT(renderer->scaledCopyCount(), 0u);
        EXPECT_TRUE(fresh == kept) << "the kept stretch changed the picture";
        renderer->renderToPixels(list, 1024, 768, kept);  // and drawn from
        EXPECT_TRUE(fresh == kept) << "drawing from the kept stretch changed the picture";
    }
}

TEST(ScaledCopies, NothingIsKeptForAPictureThatGrowsOrIsGone) {
    engine::Runtime runtime;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
    std::vector<uint8_t> pixels;
    {
        engine::RefPtr<engine::Texture> picture(gradientPicture());
        for (int frame = 0; frame < 30; ++frame) {
            engine::DrawList list;
            list.addRect(picture.get(), engine::Rect(0, 0, 9, 7), scaledBy(10 + frame, 10 + frame, 0, 0),
                         Color4B(255, 255, 255, 255));
            renderer->renderToPixels(list, 1024, 768, pixels);
        }
        EXPECT_LE(renderer->scaledCopyCount(), 2u) << "stretches of sizes no longer drawn were kept";

        engine::DrawList still;
        still.addRect(picture.get(), engine::Rect(0, 0, 9, 7), scaledBy(12, 12, 0, 0), Color4B(255, 255, 255, 255));
        for (int frame = 0; frame < 3; ++frame) renderer->renderToPixels(still, 1024, 768, pixels);
        EXPECT_GE(renderer->scaledCopyCount(), 1u);
    }
    engine::ReleasePool::instance().drain();  // the picture is freed here
    EXPECT_EQ(renderer->scaledCopyCount(), 0u) << "a freed picture's stretch was kept";
}
