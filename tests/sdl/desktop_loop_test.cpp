// The desktop loop, run for a few frames on SDL's dummy video driver (a
// window in memory), so it needs no display.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/sdl/DesktopApp.h"

namespace {

class DummyVideo : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST_F(DummyVideo, RunsFramesAfterTheLaunchHookAndPutsEverythingBack) {
    engine::Runtime runtime;
    int launches = 0;
    engine::sdl::DesktopHooks hooks;
    hooks.onLaunch = [&] {
        ++launches;
        // While the loop runs, pictures decode and screenshots render.
        EXPECT_NE(engine::pictureDecoder(), nullptr);
        EXPECT_NE(engine::offscreenRenderer(), nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::Sprite::create("Loop_Box.png"));
        runtime.director.runWithScene(scene);
    };
    engine::sdl::DesktopOptions options;
    options.vsync = false;
    options.maxFrames = 5;
    options.width = 320;
    options.height = 240;
    const int result = engine::sdl::runDesktop(runtime, hooks, options);
    if (result == 1) GTEST_SKIP() << "SDL's dummy video driver is not available";

    EXPECT_EQ(result, 0);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(runtime.director.getFrameNumber(), 5u);
    // Five frames of measured length, each at most 0.1 s.
    EXPECT_GT(runtime.director.getClock(), 0.0);
    EXPECT_LE(runtime.director.getClock(), 0.5 + 1e-9);
    EXPECT_EQ(engine::pictureDecoder(), nullptr);
    EXPECT_EQ(engine::offscreenRenderer(), nullptr);
    runtime.audio.playEffect("after_the_loop.mp3");  // the real backend is gone; nothing breaks
}
