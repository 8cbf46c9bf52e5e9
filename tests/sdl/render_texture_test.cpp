// Drawing a subtree into an offscreen picture at once, and saving it.

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlRenderer.h"

using sdltest::near;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setPictureDecoder(&decoder);
        renderer = engine::sdl::SdlRenderer::createOffscreen();
        engine::setOffscreenRenderer(renderer.get());
        runtime.files.addSearchPath(sdltest::fixtureFolder());
    }
    void TearDown() override {
        engine::setOffscreenRenderer(nullptr);
        engine::setPictureDecoder(nullptr);
    }

    // A layer moved 10 to the right, holding the two-tone picture blown up to
    // 64 by 64 around (64, 160) of the layer: in the window it covers
    // x 42..106, y 128..192.
    engine::Layer* buildLayer() {
        engine::Layer* layer = engine::Layer::create();
        layer->setPosition(10, 0);
        engine::Sprite* picture = engine::Sprite::create("two_tone.png");
        picture->setPosition(64, 160);
        picture->setScale(4);
        layer->addChild(picture, 0, 7);
        return layer;
    }

    engine::sdl::SdlPictureDecoder decoder;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;
    engine::Runtime runtime;
};

}  // namespace

TEST_F(RenderTextureTest, CapturesTheSubtreeUprightOneUnitToAPixel) {
    engine::Layer* layer = buildLayer();
    engine::RenderTexture* rt = engine::RenderTexture::create(256, 192);
    ASSERT_TRUE(rt);
    rt->begin();
    rt->drawNode(layer->getChildByTag(7));  // the child alone, placed by its parent
    rt->end();

    const auto& px = rt->getPixels();
    ASSERT_EQ(px.size(), 256u * 192 * 4);
    auto at = [&](int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * 256 + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(at(74, 192 - 184), 220, 30, 40)) << at(74, 192 - 184);  // upper half: red
    EXPECT_TRUE(near(at(74, 192 - 136), 30, 60, 220)) << at(74, 192 - 136);  // lower half: blue
    EXPECT_EQ(at(20, 100).a, 0) << "outside the picture stays clear";
    EXPECT_EQ(at(110, 20).a, 0) << "the parent's offset is applied";

    engine_test::TempFolder scratch;
    const std::string path = scratch / "Image_Save.png";
    ASSERT_TRUE(rt->saveToFile(path));
    EXPECT_EQ(sdltest::pngColorType(path), 2);
    sdltest::Picture saved = sdltest::loadPicture(path);
    EXPECT_EQ(saved.width, 256);
    EXPECT_EQ(saved.height, 192);
    EXPECT_TRUE(near(saved.at(74, 8), 220, 30, 40)) << saved.at(74, 8);
    EXPECT_TRUE(near(saved.at(20, 100), 0, 0, 0)) << saved.at(20, 100);
}

// Hiding a node just before the capture keeps it out of the picture, and a
// second capture starts from a clear picture.
TEST_F(RenderTextureTest, CaptureSeesTheTreeAsItIsAtTheCall) {
    engine::Layer* layer = buildLayer();
    engine::RenderTexture* rt = engine::RenderTexture::create(1024, 768);
    rt->begin();
    rt->drawNode(layer);
    rt->end();
    EXPECT_NE(rt->getPixels()[(static_cast<size_t>(768 - 176) * 1024 + 74) * 4 + 3], 0);

    layer->getChildByTag(7)->setVisible(false);
    rt->begin();
    rt->drawNode(layer);
    rt->end();
    for (size_t i = 3; i < rt->getPixels().size(); i += 4) ASSERT_EQ(rt->getPixels()[i], 0) << "pixel " << i / 4;
}

// The captured picture can itself be shown by a sprite.
TEST_F(RenderTextureTest, CapturedPictureDrawsAsATexture) {
    engine::Layer* layer = buildLayer();
    engine::RenderTexture* rt = engine::RenderTexture::create(1024, 768);
    rt->begin();
    rt->drawNode(layer);
    rt->end();

    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* shot = engine::Sprite::createWithTexture(rt->getTexture());
    shot->setPosition(512, 384);
    scene->addChild(shot);
    engine::DrawList list;
    engine::buildDrawList(scene, list);
    std::vector<uint8_t> frame;
    renderer->renderToPixels(list, 1024, 768, frame);
    const uint8_t* p = &frame[(static_cast<size_t>(768 - 184) * 1024 + 74) * 4];
    EXPECT_TRUE(near(engine::Color4B(p[0], p[1], p[2], p[3]), 220, 30, 40));
}

// With no offscreen renderer (a plain headless run) the picture is clear
// black, and saving it still gives a picture of the right size.
TEST_F(RenderTextureTest, WithoutARendererThePictureIsBlack) {
    engine::setOffscreenRenderer(nullptr);
    engine::Layer* layer = buildLayer();
    engine::RenderTexture* rt = engine::RenderTexture::create(64, 32);
    rt->begin();
    rt->drawNode(layer);
    rt->end();
    ASSERT_EQ(rt->getPixels().size(), 64u * 32 * 4);
    for (uint8_t b : rt->getPixels()) ASSERT_EQ(b, 0);
    engine_test::TempFolder scratch;
    ASSERT_TRUE(rt->saveToFile(scratch / "shot.png"));
    EXPECT_EQ(sdltest::loadPicture(scratch / "shot.png").width, 64);
}

TEST_F(RenderTextureTest, RefusesAnEmptySize) {
    EXPECT_EQ(engine::RenderTexture::create(0, 768), nullptr);
    EXPECT_EQ(engine::RenderTexture::create(1024, -1), nullptr);
}
