// Drawing frames offscreen, with no display: what a screenshot shows.

#include <gtest/gtest.h>

#include <cmath>

#include "SdlTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlPlaceholderPainter.h"
#include "engine/sdl/SdlRenderer.h"

using engine::Color4B;
using engine::sdl::SdlPlaceholderPainter;
using engine::sdl::SdlRenderer;
using sdltest::near;

namespace {

const engine::Color4B kRed{220, 30, 40, 255}, kBlue{30, 60, 220, 255};

class OffscreenRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // must work where there is no display at all
        engine::setPictureDecoder(&decoder);
        renderer = SdlRenderer::createOffscreen();
        ASSERT_TRUE(renderer);
        engine::setOffscreenRenderer(renderer.get());
        runtime.files.addSearchPath(sdltest::fixtureFolder());
        runtime.textures.catalogue().set("Missing_Box.png", engine::Size(200, 100));
    }
    void TearDown() override {
        engine::setOffscreenRenderer(nullptr);
        engine::setPictureDecoder(nullptr);
    }

    // A scene with the two-tone picture blown up to 64 by 64 around (200, 600)
    // and a 200 by 100 placeholder around (700, 300).
    engine::Scene* buildScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* picture = engine::Sprite::create("two_tone.png");
        picture->setPosition(200, 600);
        picture->setScale(4);
        scene->addChild(picture);
        engine::Sprite* box = engine::Sprite::create("Missing_Box.png");
        box->setPosition(700, 300);
        scene->addChild(box);
        return scene;
    }

    sdltest::Picture draw(engine::Node* root, int width, int height) {
        engine::DrawList list;
        engine::buildDrawList(root, list);
        sdltest::Picture out;
        out.width = width;
        out.height = height;
        engine::offscreenRenderer()->renderToPixels(list, width, height, out.rgba);
        return out;
    }

    engine::sdl::SdlPictureDecoder decoder;
    std::unique_ptr<SdlRenderer> renderer;
    engine::Runtime runtime;
};

struct TargetCase {
    int width, height;
};

class OffscreenFrameSizes : public OffscreenRenderer, public ::testing::WithParamInterface<TargetCase> {};

}  // namespace

// The design space is stretched per axis over whatever size is asked for,
// with design y up and picture rows top first.
TEST_P(OffscreenFrameSizes, SavedFrameHasTheSizeAndThePictureWhereItBelongs) {
    const TargetCase target = GetParam();
    const engine::RefPtr<engine::Scene> scene(buildScene());
    sdltest::Picture frame = draw(scene.get(), target.width, target.height);
    ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(target.width) * target.height * 4);

    engine_test::TempFolder scratch;
    const std::string path = scratch / "frame.png";
    ASSERT_TRUE(engine::savePng(path, frame.width, frame.height, frame.rgba));
    EXPECT_EQ(sdltest::pngColorType(path), 2) << "the PNG must carry no alpha channel";
    sdltest::Picture saved = sdltest::loadPicture(path);
    EXPECT_EQ(saved.width, target.width);
    EXPECT_EQ(saved.height, target.height);

    auto toPixel = [&](float x, float y) {
        return std::pair<int, int>(static_cast<int>(x * target.width / 1024),
                                   static_cast<int>((768 - y) * target.height / 768));
    };
    auto [tx, ty] = toPixel(200, 616);  // upper half of the picture: red
    auto [bx, by] = toPixel(200, 584);  // lower half: blue
    auto [ox, oy] = toPixel(300, 700);  // outside everything: background
    EXPECT_TRUE(near(saved.at(tx, ty), kRed.r, kRed.g, kRed.b)) << saved.at(tx, ty);
    EXPECT_TRUE(near(saved.at(bx, by), kBlue.r, kBlue.g, kBlue.b)) << saved.at(bx, by);
    EXPECT_TRUE(near(saved.at(ox, oy), 0, 0, 0)) << saved.at(ox, oy);
    auto [px, py] = toPixel(620, 330);  // inside the placeholder, away from its label
    const engine::Color3B fill = SdlPlaceholderPainter::fillColor("Missing_Box.png");
    EXPECT_TRUE(near(saved.at(px, py), fill.r, fill.g, fill.b, 6)) << saved.at(px, py);
}

INSTANTIATE_TEST_SUITE_P(Targets, OffscreenFrameSizes,
                         ::testing::Values(TargetCase{1024, 768}, TargetCase{512, 384}, TargetCase{800, 300}),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param.width) + "x" + std::to_string(testCase.param.height);
                         });

// A missing picture shows as a pale box with a darker border and its name.
TEST_F(OffscreenRenderer, PlaceholderIsAPaleBoxWithBorderAndLabel) {
    const engine::RefPtr<engine::Scene> scene(buildScene());
    sdltest::Picture frame = draw(scene.get(), 1024, 768);

    // The box covers design x 600..800, y 250..350: pixel rows 418..518.
    const engine::Color3B fill = SdlPlaceholderPainter::fillColor("Missing_Box.png");
    const engine::Color3B border = SdlPlaceholderPainter::borderColor("Missing_Box.png");
    EXPECT_GE(std::min({fill.r, fill.g, fill.b}), 170) << "the fill is pale";
    EXPECT_LT(border.r + border.g + border.b, fill.r + fill.g + fill.b - 150) << "the border is darker";
    EXPECT_TRUE(near(frame.at(600, 468), border.r, border.g, border.b, 6)) << frame.at(600, 468);
    EXPECT_TRUE(near(frame.at(700, 419), border.r, border.g, border.b, 6)) << frame.at(700, 419);
    EXPECT_TRUE(near(frame.at(604, 422), fill.r, fill.g, fill.b, 6)) << frame.at(604, 422);

    ASSERT_TRUE(SdlPlaceholderPainter().hasFont()) << "Liberation Sans (fonts-liberation) is needed for labels";
    int dark = 0;
    for (int y = 440; y < 498; ++y)
        for (int x = 610; x < 790; ++x) {
            const Color4B c = frame.at(x, y);
            if (c.r + c.g + c.b < 3 * 110) ++dark;
        }
    EXPECT_GT(dark, 40) << "the label's letters are drawn inside the box";
}

// Names without spaces still wrap inside a narrow box, so no letter lands
// outside it.
TEST_F(OffscreenRenderer, LongLabelStaysInsideANarrowBox) {
    SdlPlaceholderPainter painter;
    SDL_Surface* box = painter.paint("Common_Indication_Hand_Long_Name.png", 60, 80);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->w, 60);
    EXPECT_EQ(box->h, 80);
    int dark = 0;
    for (int y = 2; y < 78; ++y)
        for (int x = 2; x < 58; ++x) {
            const uint8_t* p = static_cast<uint8_t*>(box->pixels) + y * box->pitch + x * 4;
            if (p[0] + p[1] + p[2] < 3 * 110) ++dark;
        }
    SDL_FreeSurface(box);
    EXPECT_GT(dark, 20);
}

// Colour and opacity tint the picture; translucent quads blend over what is
// below them; texture v runs downwards.
TEST_F(OffscreenRenderer, TintBlendAndTextureOrientation) {
    engine::RefPtr<engine::Texture> picture(
        engine::Texture::createFromFile("two_tone.png", sdltest::fixture("two_tone.png"), engine::Size(16, 16)));
    auto quad = [](engine::Texture* t, float x0, float y0, float x1, float y1, Color4B color, bool flipV = false) {
        engine::Quad q;
        q.texture = t;
        q.corners[0] = {x0, y0};
        q.corners[1] = {x1, y0};
        q.corners[2] = {x1, y1};
        q.corners[3] = {x0, y1};
        const float vb = flipV ? 0.0f : 1.0f, vt = flipV ? 1.0f : 0.0f;
        q.uv[0] = {0, vb};
        q.uv[1] = {1, vb};
        q.uv[2] = {1, vt};
        q.uv[3] = {0, vt};
        q.color = color;
        return q;
    };
    engine::DrawList list;
    list.add(quad(nullptr, 0, 0, 200, 200, {255, 255, 255, 255}));                // white ground
    list.add(quad(nullptr, 0, 0, 100, 200, {255, 0, 0, 128}));                    // half-transparent red over it
    list.add(quad(picture.get(), 300, 0, 400, 200, {128, 255, 255, 255}));        // tinted picture
    list.add(quad(picture.get(), 500, 0, 600, 200, {255, 255, 255, 255}, true));  // upside down
    list.add(quad(picture.get(), 700, 0, 800, 200, {255, 255, 255, 0}));          // fully transparent
    engine::Quad turned = quad(picture.get(), 850, 50, 950, 150, {255, 255, 255, 255});
    // Turned a quarter clockwise: the picture's top (red) faces right.
    turned.uv[0] = {1, 1};
    turned.uv[1] = {1, 0};
    turned.uv[2] = {0, 0};
    turned.uv[3] = {0, 1};
    list.add(turned);
    sdltest::Picture frame;
    frame.width = 1024;
    frame.height = 768;
    renderer->renderToPixels(list, 1024, 768, frame.rgba);

    EXPECT_TRUE(near(frame.at(50, 700), 255, 127, 127)) << frame.at(50, 700);
    EXPECT_TRUE(near(frame.at(150, 700), 255, 255, 255)) << frame.at(150, 700);
    EXPECT_TRUE(near(frame.at(350, 620), 110, 30, 40)) << frame.at(350, 620);  // upper half, tinted red
    EXPECT_TRUE(near(frame.at(550, 620), kBlue.r, kBlue.g, kBlue.b)) << frame.at(550, 620);
    EXPECT_TRUE(near(frame.at(550, 740), kRed.r, kRed.g, kRed.b)) << frame.at(550, 740);
    EXPECT_EQ(frame.at(750, 700).a, 0) << "a quad of opacity 0 draws nothing";
    EXPECT_TRUE(near(frame.at(925, 668), kRed.r, kRed.g, kRed.b)) << frame.at(925, 668);
    EXPECT_TRUE(near(frame.at(875, 668), kBlue.r, kBlue.g, kBlue.b)) << frame.at(875, 668);
}

// Window-sized pictures, upright at their own size and slightly turned, are
// drawn whole (SDL's own handling of the first reads past the picture).
TEST_F(OffscreenRenderer, WindowSizedPicturesDrawWhole) {
    std::vector<uint8_t> green(1024u * 768 * 4);
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i] = 10;
        green[i + 1] = 200;
        green[i + 2] = 30;
        green[i + 3] = 255;
    }
    engine::RefPtr<engine::Texture> big(engine::Texture::createFromPixels("Big.png", 1024, 768, green));
    engine::Affine turn;  // 2 degrees about the window centre
    const float a = 2 * engine::kPi / 180;
    turn.a = std::cos(a);
    turn.b = -std::sin(a);
    turn.c = std::sin(a);
    turn.d = std::cos(a);
    turn.tx = 512 - (turn.a * 512 + turn.c * 384);
    turn.ty = 384 - (turn.b * 512 + turn.d * 384);
    engine::DrawList list;
    list.addRect(big.get(), engine::Rect(0, 0, 1024, 768), engine::Affine(), Color4B(255, 255, 255, 255));
    sdltest::Picture upright;
    upright.width = 1024;
    upright.height = 768;
    renderer->renderToPixels(list, 1024, 768, upright.rgba);
    EXPECT_TRUE(near(upright.at(0, 0), 10, 200, 30)) << upright.at(0, 0);
    EXPECT_TRUE(near(upright.at(1023, 767), 10, 200, 30)) << upright.at(1023, 767);

    list.clear();
    list.addRect(big.get(), engine::Rect(0, 0, 1024, 768), turn, Color4B(255, 255, 255, 255));
    sdltest::Picture frame;
    frame.width = 1024;
    frame.height = 768;
    renderer->renderToPixels(list, 1024, 768, frame.rgba);
    for (auto [x, y] : {std::pair{512, 384}, {100, 100}, {900, 650}, {30, 700}, {1000, 60}})
        EXPECT_TRUE(near(frame.at(x, y), 10, 200, 30)) << x << "," << y << " " << frame.at(x, y);
    EXPECT_EQ(frame.at(2, 765).a, 0) << "the turned corner leaves the window's corner clear";
}

// Uploaded textures live with their picture and their renderer: whichever
// goes first, nothing is left dangling (the sanitizer build checks).
TEST_F(OffscreenRenderer, PicturesAndRenderersMayGoInEitherOrder) {
    engine::DrawList list;
    engine::RefPtr<engine::Texture> box(engine::Texture::createPlaceholder("Either_Order.png", engine::Size(32, 32)));
    list.addRect(box.get(), engine::Rect(0, 0, 32, 32), engine::Affine(), Color4B(255, 255, 255, 255));
    std::vector<uint8_t> pixels;

    std::unique_ptr<SdlRenderer> second = SdlRenderer::createOffscreen();
    renderer->renderToPixels(list, 64, 48, pixels);
    second->renderToPixels(list, 64, 48, pixels);
    EXPECT_EQ(renderer->uploadedTextureCount(), 1u);
    EXPECT_EQ(second->uploadedTextureCount(), 1u);

    second.reset();  // the renderer goes first; the picture stays drawable by the other
    renderer->renderToPixels(list, 64, 48, pixels);
    EXPECT_NE(pixels[(47 * 64 + 1) * 4 + 3], 0);

    list.clear();
    box.reset();
    engine::ReleasePool::instance().drain();  // the picture goes first
    EXPECT_EQ(renderer->uploadedTextureCount(), 0u);
}
