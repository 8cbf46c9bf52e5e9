// The view scale under an advertisement banner: the number the shell sends,
// the squeeze of the running scene, and the scale carried across scene changes.
#include <climits>

#include "Classes/GlobalValues.h"
#include "extensions/TransitionRoundFade.h"
#include "extensions/ViewScaleSceneHook.h"
#include "platform/NativeMethods.h"
#include "shell_fixture.h"

using harrowmere::GameRunner;
using shelltest::near;

namespace {

// One message from the shell, with the pause that precedes it; the pause decides whether an
// earlier squeeze has settled or is still under way.
struct Call {
    const char* text;   // null: the shell passed no string
    double waitBefore;  // seconds after the previous call
};

// One row of the table: the calls to make and the state expected from them. When rightAfter and
// settled differ, the test also expects a gradual change between them.
struct Case {
    const char* name;
    std::vector<Call> calls;
    float pixels;        // ScalePixels afterwards
    float rightAfter;    // the scene's vertical scale just after the last call
    float settled;       // 0.5 s later
    size_t ratioStores;  // "store Scale_Ratio" lines written by the calls
};

class ViewScale : public shelltest::Stage {};

}  // namespace

TEST_F(ViewScale, TheShellsNumberSqueezesTheSceneAboutItsTop) {
    // A number too large for a long is read as LONG_MAX. At that size a float cannot hold the
    // added one, so the sum is done in float here as well.
    const float huge = static_cast<float>(LONG_MAX) + 1.0f;
    // The shell's number plus one gives ScalePixels, and a hundredth of that is the scale: 89
    // gives 90 and 0.9, while unreadable or negative text counts as 0 and gives 1 and 0.01.
    // Repeating 89 once settled changes and stores nothing, but repeating it after 0.2 s, or
    // sending another number, puts the scene back to 1.0 and squeezes from there.
    const Case cases[] = {
        {"89 on a screen", {{"89", 0}}, 90, 1.0f, 0.9f, 1},
        {"89 again once settled", {{"89", 0}, {"89", 0.6}}, 90, 0.9f, 0.9f, 1},
        {"89 again while squeezing", {{"89", 0}, {"89", 0.2}}, 90, 1.0f, 0.9f, 2},
        {"99 after 89", {{"89", 0}, {"99", 0.6}}, 100, 1.0f, 1.0f, 2},
        {"79 after 89", {{"89", 0}, {"79", 0.6}}, 80, 1.0f, 0.8f, 2},
        {"no number", {{"abc", 0}}, 1, 1.0f, 0.01f, 1},
        {"no string", {{nullptr, 0}}, 1, 1.0f, 0.01f, 1},
        {"empty string", {{"", 0}}, 1, 1.0f, 0.01f, 1},
        {"negative", {{"-50", 0}}, 1, 1.0f, 0.01f, 1},
        {"blanks, sign and trailing text", {{"  +42px", 0}}, 43, 1.0f, 0.43f, 1},
        {"beyond a long", {{"99999999999999999999999", 0}}, huge, 1.0f, huge / 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = game.scene();
        // All rows share one game, so a squeeze left running, the global ScalePixels and the
        // stored ratio are reset first. The mark is taken after that, which keeps the reset out of
        // the counted lines.
        scene->stopAllActions();
        scene->setScaleY(1.0f);
        ScalePixels = 100;
        game.setting("Scale_Ratio", "float", "1");
        size_t from = game.mark();
        for (const Call& call : c.calls) {
            game.wait(call.waitBefore);
            game.native("ScaleMyView", call.text);
        }
        EXPECT_FLOAT_EQ(ScalePixels, c.pixels);
        EXPECT_FLOAT_EQ(scene->getScaleY(), c.rightAfter);
        // The anchor at the top middle keeps the upper edge in place, so the room is freed at the
        // bottom.
        EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
        // Halfway through, the scale must lie strictly between its two ends, which rules out a
        // jump. With equal ends no such value exists, so that row only waits the same half second.
        if (c.rightAfter != c.settled) {
            game.wait(0.25);
            float halfway = scene->getScaleY();
            EXPECT_LT(std::min(c.rightAfter, c.settled), halfway);
            EXPECT_GT(std::max(c.rightAfter, c.settled), halfway);
            game.wait(0.25);
        } else {
            game.wait(0.5);
        }
        EXPECT_FLOAT_EQ(scene->getScaleY(), c.settled);
        EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
        EXPECT_EQ(game.grep("store Scale_Ratio", from).size(), c.ratioStores);
        EXPECT_FLOAT_EQ(game.settings().getFloatForKey("Scale_Ratio"), c.pixels / 100);
        EXPECT_TRUE(game.has("View Scale", from));
        EXPECT_TRUE(game.has("Scale : ", from));
    }
}

TEST_F(ViewScale, TheLogNamesTheNumberAndTheTarget) {
    size_t from = game.mark();
    game.native("ScaleMyView", "89");
    std::vector<std::string> logs = game.grep("log ", from);
    // Two lines in a fixed order: first the computed ratio, then the text as the shell sent it.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("log - \"Scale : 0.900000\""), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("log - \"89 View Scale\""), std::string::npos) << logs[1];
}

TEST(ViewScaleReading, TheNumberIsReadAsTheCLibraryReadsIt) {
    EXPECT_EQ(native::readViewScaleNumber(nullptr), 0);
    EXPECT_EQ(native::readViewScaleNumber(""), 0);
    EXPECT_EQ(native::readViewScaleNumber("abc"), 0);
    EXPECT_EQ(native::readViewScaleNumber(" \t89"), 89);
    EXPECT_EQ(native::readViewScaleNumber("89.7"), 89);
    EXPECT_EQ(native::readViewScaleNumber("-1"), 0);
    EXPECT_EQ(native::readViewScaleNumber("99999999999999999999999"), LONG_MAX);
    EXPECT_EQ(native::readViewScaleNumber("-99999999999999999999999"), 0);
}

TEST(ViewScaleWithoutScene, TheShellIsToldWhenNoSceneRuns) {
    harrowmere::RunnerOptions options;
    // Without a launch there is no scene to squeeze. ScalePixels still becomes 90 and the number
    // is logged, but no ratio is stored and the shell gets one taskbarRemoveCallback.
    options.launch = false;
    GameRunner game(options);
    game.native("ScaleMyView", "89");
    EXPECT_FLOAT_EQ(ScalePixels, 90);
    EXPECT_EQ(game.hostCalls("taskbarRemoveCallback").size(), 1u);
    EXPECT_FALSE(game.has("store "));
    EXPECT_TRUE(game.has("log - \"89 View Scale\""));
}

TEST(ViewScaleAcrossScenes, TheTitleScreenTakesTheScaleFromItsFirstFrame) {
    GameRunner game;
    game.wait(0.9);
    game.native("ScaleMyView", "89");  // still squeezing when the splash goes
    // Only 0.1 s of the half-second squeeze has passed when the title arrives. The new scene
    // starts at the final 0.9 with no action running, rather than finishing the old scene's
    // animation.
    game.wait(0.1 + 1e-9);
    ASSERT_EQ(game.screenName(), "MainScreen");
    EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 0.9f);
    EXPECT_EQ(game.scene()->getNumberOfRunningActions(), 0u);
}

TEST_F(ViewScale, AnIrisTransitionIsSqueezedOnceAndHandsTheScaleOn) {
    game.native("ScaleMyView", "89");
    game.wait(0.6);
    engine::Scene* outgoing = game.scene();
    engine::Scene* incoming = engine::Scene::create();
    incoming->addChild(engine::Layer::create(), 0);
    auto* transition = TransitionRoundFade::create(0.6f, incoming);
    engine::director()->replaceScene(transition);
    EXPECT_FLOAT_EQ(transition->getScaleY(), 0.9f);
    // The transition draws both scenes inside itself, so a child that kept its own 0.9 would
    // appear at 0.9 * 0.9 = 0.81. The incoming scene gets 0.9 only when it runs alone.
    EXPECT_FLOAT_EQ(outgoing->getScaleY(), 1.0f);  // drawn under the transition's squeeze only
    game.frames(1);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 1.0f);
    game.wait(0.7);
    ASSERT_EQ(game.scene(), incoming);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 0.9f);
}

TEST_F(ViewScale, TouchesOnASqueezedSceneReachTheSameSpot) {
    game.native("ScaleMyView", "89");
    game.wait(0.6);
    // A point at (512, 384) of the screen now shows lower down, towards the kept top edge.
    engine::Vec2 shown = stage->convertToWorldSpace(engine::Vec2(512, 384));
    EXPECT_TRUE(near(shown.x, 512));
    // The point lies 384 below the top edge; that distance shrinks to 345.6, so y becomes 768 -
    // 345.6 = 422.4 while x stays. Converting back must undo this, or a tap would miss what is
    // drawn under it.
    EXPECT_TRUE(near(shown.y, 768 - 384 * 0.9f));
    engine::Vec2 back = stage->convertToNodeSpace(shown);
    EXPECT_TRUE(near(back.x, 512));
    EXPECT_TRUE(near(back.y, 384));
}

TEST_F(ViewScale, PushAndPopFollowTheShellsBannerKeysOnly) {
    engine::Scene* previous = game.scene();
    engine::Scene* next = engine::Scene::create();
    // A scale that none of the settings below supply, so it shows whether the call touched the
    // scene at all.
    previous->setScaleY(0.7f);
    viewScaleAfterPushOrPop(previous, next);  // "AdView" not stored: nothing
    EXPECT_FLOAT_EQ(previous->getScaleY(), 0.7f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);

    game.setting("AdView", "bool", "true");
    game.setting("AdScaleRatio", "float", "0.85");
    // With AdView set but no isAdLoaded, both scenes go to full height and the stored 0.85 is not
    // used yet.
    viewScaleAfterPushOrPop(previous, next);  // no "isAdLoaded" yet
    EXPECT_FLOAT_EQ(previous->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);

    game.setting("isAdLoaded", "bool", "true");
    viewScaleAfterPushOrPop(previous, next);
    // The settings build up from call to call, so the order matters: only with all three stored
    // does the next scene take 0.85.
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.85f);
}
