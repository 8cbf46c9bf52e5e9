// Pictures scaled far past the target's edges (the iris mask, backgrounds
// blown up to cover the window): each pixel still shows the texel it should,
// and drawing one never allocates in proportion to the picture's scale.

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cmath>

#include "SdlTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/QuadClip.h"
#include "engine/sdl/SdlRenderer.h"

using engine::Color4B;
using engine::sdl::SdlRenderer;

namespace {

// The largest single allocation SDL asks for while a probe is on.
std::atomic<size_t> largestAllocation{0};
SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;

void* countingMalloc(size_t n) {
    if (n > largestAllocation) largestAllocation = n;
    return realMalloc(n);
}
void* countingCalloc(size_t count, size_t n) {
    if (count * n > largestAllocation) largestAllocation = count * n;
    return realCalloc(count, n);
}
void* countingRealloc(void* p, size_t n) {
    if (n > largestAllocation) largestAllocation = n;
    return realRealloc(p, n);
}

class AllocationProbe {
public:
    AllocationProbe() {
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        SDL_SetMemoryFunctions(countingMalloc, countingCalloc, countingRealloc, realFree);
        largestAllocation = 0;
    }
    ~AllocationProbe() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }
    size_t largest() const { return largestAllocation; }
};

constexpr int kCols = 8, kRows = 6;

// Texel (x, y) of the test picture: a colour no other texel has.
Color4B texel(int x, int y) {
    return {static_cast<uint8_t>(20 + x * 30), static_cast<uint8_t>(20 + y * 40),
            static_cast<uint8_t>(200 - x * 10 - y * 10), 255};
}

engine::Texture* gridPicture() {
    std::vector<uint8_t> rgba(kCols * kRows * 4);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            const Color4B c = texel(x, y);
            uint8_t* p = &rgba[(y * kCols + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return engine::Texture::createFromPixels("Grid.png", kCols, kRows, rgba);
}

struct Placement {
    const char* name;
    float scale, x, y;  // the picture's centre in design units (y up)
    float degrees;      // turned about its centre
    bool flipX;
};

class ClippedDraw : public ::testing::TestWithParam<Placement> {
protected:
    engine::Runtime runtime;
};

}  // namespace

// Each placement reaches past the target on at least one side. The pixel in
// the middle of every texel that shows is compared with that texel.
TEST_P(ClippedDraw, EveryTexelLandsWhereTheWholePictureWouldPutIt) {
    const Placement p = GetParam();
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
    engine::RefPtr<engine::Texture> grid(gridPicture());
    const float a = p.degrees * engine::kPi / 180, cs = std::cos(a), sn = std::sin(a);
    // Picture texel space (x right, y down, centred) to design space.
    engine::Affine world;
    world.a = p.scale * cs;
    world.b = -p.scale * sn;
    world.c = p.scale * sn;
    world.d = p.scale * cs;
    world.tx = p.x - (world.a * kCols / 2 + world.c * kRows / 2);
    world.ty = p.y - (world.b * kCols / 2 + world.d * kRows / 2);
    engine::DrawList list;
    list.addRect(grid.get(), engine::Rect(0, 0, kCols, kRows), world, Color4B(255, 255, 255, 255), p.flipX);
    std::vector<uint8_t> pixels;
    renderer->renderToPixels(list, 1024, 768, pixels);  // uploads
    size_t largest = 0;
    {
        AllocationProbe probe;
        renderer->renderToPixels(list, 1024, 768, pixels);
        largest = probe.largest();
    }
    EXPECT_LT(largest, 1024u * 768 * 4 + 65536) << "a frame allocated more than a target's worth";

    // Linear filtering gives a texel's own colour at its centre, and a cut
    // copy keeps every texel's centre in place.
    sdltest::Picture frame{1024, 768, pixels};
    int checked = 0, offTexel = 0;
    for (int ty = 0; ty < kRows; ++ty)
        for (int tx = 0; tx < kCols; ++tx) {
            // Content y runs up: texel row 0 is the picture's top.
            const float cx = tx + 0.5f, cy = kRows - ty - 0.5f;
            const float dx = world.a * cx + world.c * cy + world.tx, dy = world.b * cx + world.d * cy + world.ty;
            const int px = static_cast<int>(dx), py = static_cast<int>(768 - dy);
            if (px < 0 || py < 0 || px >= 1024 || py >= 768) continue;
            const Color4B want = texel(p.flipX ? kCols - 1 - tx : tx, ty);
            if (p.degrees == 0) {
                EXPECT_TRUE(sdltest::near(frame.at(px, py), want.r, want.g, want.b, 4))
                    << "texel " << tx << "," << ty << " at pixel " << px << "," << py << ": " << frame.at(px, py)
                    << " wanted " << want;
            } else {
                // SDL's triangle filler samples a texel or so off, more on
                // long triangles; turned pictures are held to landing on the
                // texel or a neighbour nearly everywhere.
                bool matches = false;
                for (int ny = -1; ny <= 1; ++ny)
                    for (int nx = -1; nx <= 1; ++nx) {
                        const Color4B n = texel((p.flipX ? kCols - 1 - tx : tx) + nx, ty + ny);
                        matches = matches || sdltest::near(frame.at(px, py), n.r, n.g, n.b, 4);
                    }
                if (!matches) ++offTexel;
            }
            ++checked;
        }
    EXPECT_LE(offTexel * 10, checked) << offTexel << " of " << checked << " texels drawn far from their place";
    if (p.scale < 1000) {
        EXPECT_GT(checked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, ClippedDraw,
                         ::testing::Values(Placement{"IrisOpen", 2176, 512, 384, 0,
                                                     false},  // one texel covers more than the window
                                           Placement{"IrisHalfOpen", 600, 512, 384, 0, false},
                                           Placement{"PastLeftAndTop", 170, 200, 700, 0, false},
                                           Placement{"PastRightAndBottom", 133.3f, 900, 60, 0, false},
                                           Placement{"MirroredPastLeft", 170, 150, 384, 0, true},
                                           Placement{"TurnedInside", 50, 512, 384, 17, false},
                                           Placement{"TurnedPastEveryEdge", 150, 512, 384, 12, false},
                                           Placement{"TurnedAndMirroredPastLeft", 150, 100, 300, 33, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The pieces one axis of an upright copy is cut into: whole texels keep their
// place, a texel cut by the edge is stretched over what shows of it.
TEST(CopySpans, CutAtTheTargetsEdges) {
    struct Case {
        const char* name;
        int src0, srcLength;
        float dst0, dstLength;
        bool flipped;
        int limit;
        std::vector<engine::sdl::CopySpan> want;  // src, srcLength, dst, dstLength
    };
    const Case cases[] = {
        {"inside", 0, 10, 5, 100, false, 200, {{0, 10, 5, 100}}},
        {"outside", 0, 10, 300, 100, false, 200, {}},
        {"past both ends", 0, 10, -15, 100, false, 60, {{1, 1, 0, 5}, {2, 5, 5, 50}, {7, 1, 55, 5}}},
        {"on texel edges", 0, 10, -20, 100, false, 60, {{2, 6, 0, 60}}},
        {"one texel over all", 4, 8, -4000, 8000, false, 60, {{8, 1, 0, 60}}},
        {"mirrored past the left", 0, 10, -15, 100, true, 200, {{0, 8, 5, 80}, {8, 1, 0, 5}}},
    };
    for (const Case& c : cases) {
        engine::sdl::CopySpan got[3];
        const int n = engine::sdl::clipCopySpan(c.src0, c.srcLength, c.dst0, c.dstLength, c.flipped, c.limit, got);
        ASSERT_EQ(n, static_cast<int>(c.want.size())) << c.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(got[i].src, c.want[i].src) << c.name << " piece " << i;
            EXPECT_EQ(got[i].srcLength, c.want[i].srcLength) << c.name << " piece " << i;
            EXPECT_EQ(got[i].dst, c.want[i].dst) << c.name << " piece " << i;
            EXPECT_EQ(got[i].dstLength, c.want[i].dstLength) << c.name << " piece " << i;
        }
    }
}
