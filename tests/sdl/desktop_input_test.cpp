// The mouse as the single finger, Escape and Backspace as Back, focus as
// pause and resume: SDL events made by hand, fed to the mapper.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/sdl/SdlInputMapper.h"

using engine::sdl::SdlInputMapper;

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// A running scene whose layer writes down every touch and key it hears.
class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { note("ended", t); };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { note("cancelled", t); };
        runtime.dispatcher.addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](int code, engine::Event*) { heard.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code, engine::Event*) { heard.push_back("released " + std::to_string(code)); };
        runtime.dispatcher.addEventListenerWithSceneGraphPriority(keys, layer);
        runtime.director.runWithScene(scene);
        runtime.stepFrame();
        hooks.onPause = [this] { heard.push_back("pause"); };
        hooks.onResume = [this] { heard.push_back("resume"); };
    }
    void note(const char* what, engine::Touch* t) {
        const engine::Vec2 p = t->getLocation();
        heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }

    engine::Runtime runtime;
    engine::sdl::DesktopHooks hooks;
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

}  // namespace

// A window twice the design size: view pixels are halved, and y flips.
TEST_F(DesktopInput, MouseIsTheFingerInAStretchedWindow) {
    SdlInputMapper input(runtime.dispatcher, hooks);
    input.setViewSize(2048, 1536);
    input.handle(mouseMotion(100, 100));  // hovering is not touching
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1024, 1536 - 200));
    input.handle(mouseMotion(1100, 1536 - 300));
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1100, 1236, SDL_BUTTON_RIGHT));  // other buttons are not fingers
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 1200, 1536 - 400));
    input.handle(mouseMotion(10, 10));
    EXPECT_EQ(heard, (Lines{"began 512,100", "moved 550,150", "ended 600,200"}));
}

TEST_F(DesktopInput, ResizingTheWindowChangesTheConversion) {
    SdlInputMapper input(runtime.dispatcher, hooks);
    input.setViewSize(1024, 768);
    input.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 512, 768));  // squeezed sideways
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 256, 384));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 256, 384));
    EXPECT_EQ(heard, (Lines{"began 512,384", "ended 512,384"}));
}

TEST_F(DesktopInput, EscapeAndBackspaceAreTheBackKey) {
    SdlInputMapper input(runtime.dispatcher, hooks);
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true));  // held: no second press
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    input.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    input.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
    input.handle(key(SDL_KEYDOWN, SDLK_a));
    input.handle(key(SDL_KEYUP, SDLK_a));
    EXPECT_EQ(heard, (Lines{"pressed 6", "released 6", "pressed 6", "released 6"}));
}

// Focus loss and minimising both mean "in the background": one pause, and
// one resume on the way back, and a drag in progress is cancelled.
TEST_F(DesktopInput, FocusAndMinimisingPauseAndResumeOnce) {
    SdlInputMapper input(runtime.dispatcher, hooks);
    input.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));  // a fresh window: nothing to resume
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 512, 384));
    input.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    input.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(input.isPaused());
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 512, 384));  // the finger was given up
    input.handle(window(SDL_WINDOWEVENT_RESTORED));
    input.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input.isPaused());
    EXPECT_EQ(heard, (Lines{"began 512,384", "cancelled 512,384", "pause", "resume"}));
}

TEST_F(DesktopInput, ClosingTheWindowEndsTheLoop) {
    SdlInputMapper input(runtime.dispatcher, hooks);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(input.handle(mouseMotion(1, 1)));
    EXPECT_FALSE(input.handle(quit));
}

// Any window shows the 4:3 picture whole and unstretched, with bars at the
// sides or at top and bottom; the mouse goes through the same fit, so the
// window's centre is the design's centre and the picture's corners are its corners.
TEST_F(DesktopInput, PictureKeepsItsShapeAndTheMouseFollowsTheFit) {
    struct Case {
        int width, height;
        SDL_Rect fit;
    };
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}},   {640, 600, {0, 60, 640, 480}},  {1200, 500, {266, 0, 667, 500}},
        {2048, 1536, {0, 0, 2048, 1536}}, {800, 800, {0, 100, 800, 600}}, {1920, 1080, {240, 0, 1440, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const SDL_Rect fit = engine::sdl::fitDesign(c.width, c.height);
        EXPECT_EQ(fit.x, c.fit.x);
        EXPECT_EQ(fit.y, c.fit.y);
        EXPECT_EQ(fit.w, c.fit.w);
        EXPECT_EQ(fit.h, c.fit.h);

        heard.clear();
        SdlInputMapper input(runtime.dispatcher, hooks);
        input.setViewSize(c.width, c.height);
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, c.width / 2, c.height / 2));
        input.handle(mouseMotion(fit.x + 1, fit.y + fit.h - 1));                 // the picture's bottom-left corner
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, fit.x + fit.w - 1, fit.y));  // its top-right corner
        ASSERT_EQ(heard.size(), 3u);
        auto at = [&](size_t i) {
            int x = 0, y = 0;
            std::sscanf(heard[i].c_str(), "%*s %d,%d", &x, &y);
            return std::pair<int, int>(x, y);
        };
        EXPECT_NEAR(at(0).first, 512, 2);
        EXPECT_NEAR(at(0).second, 384, 2);
        EXPECT_NEAR(at(1).first, 0, 2);
        EXPECT_NEAR(at(1).second, 0, 2);
        EXPECT_NEAR(at(2).first, 1023, 2);
        EXPECT_NEAR(at(2).second, 767, 2);
    }
}

TEST_F(DesktopInput, F11AndAltEnterToggleFullScreen) {
    SdlInputMapper input(runtime.dispatcher, hooks);
    int toggles = 0;
    input.onToggleFullscreen = [&toggles] { ++toggles; };
    SDL_Event f11 = key(SDL_KEYDOWN, SDLK_F11);
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    input.handle(f11);
    input.handle(key(SDL_KEYDOWN, SDLK_F11, true));  // held: once
    input.handle(altEnter);
    input.handle(key(SDL_KEYDOWN, SDLK_RETURN));  // Enter alone does nothing
    EXPECT_EQ(toggles, 2);
    EXPECT_TRUE(heard.empty());
}
