// Ways into and out of the sharp-knife lesson, and a child tapping at random.

#include "tests/game/phase3_support.h"

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/Phase2.h"
#include "Classes/UILayer.h"

namespace phase3test {
namespace {

TEST_F(SharpKnife, BackKeyWaitsForTheFirstSecondThenLeavesForTheMap) {
    until(0.9);
    game.back();
    game.wait(0.05);
    EXPECT_FALSE(transitionTo("LevelScreen", from));

    until(1.1);
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has(" transition 1 LevelScreen", m));
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_FALSE(game.has("music.stop", m)) << "the music plays on";

    m = game.mark();
    game.back();
    EXPECT_FALSE(transitionTo("LevelScreen", m)) << "a second press does nothing";
    game.wait(1.2);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

// The Back key acts the same with a pop-up open; nothing pending cheers over the map.
TEST_F(SharpKnife, BackKeyDuringTheFirstAidLeavesAndCancelsThePendingSteps) {
    const double t = cutAt(1.2);
    until(t + 3.0);
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has(" transition 1 LevelScreen", m));
    game.wait(3.0);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    EXPECT_FALSE(heard("pop up Window open.mp3", m));
    EXPECT_FALSE(heard("cry.mp3", m));
}

TEST_F(SharpKnife, MenuButtonLeavesForTheMapFromAnyState) {
    const double t = tapPlusAfterFirstAid();
    until(t + 1.0);  // the rule pop-up is open and being written
    size_t m = game.mark();
    const double down = tap(at::menuButton);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    game.wait(0.5);
    EXPECT_NEAR(transitionTime("LevelScreen", m), down + 0.4, 0.02);
    size_t after = game.mark();
    game.back();
    EXPECT_FALSE(transitionTo("LevelScreen", after)) << "the Back key does nothing after the menu tap";
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    EXPECT_FALSE(heard("cheer.mp3", m)) << "the pending burst does not follow to the map";
}

TEST_F(SharpKnife, MenuButtonTapReachesNothingOfTheKitchen) {
    const double down = tap(at::menuButton);
    game.wait(0.5);
    EXPECT_NEAR(transitionTime("LevelScreen", from), down + 0.4, 0.02);
    EXPECT_FALSE(heard("Door open.mp3", from));
}

TEST_F(SharpKnife, LessonTwosNextButtonOpensLessonThree) {
    engine::director()->replaceScene(Phase2::createScene());
    game.frames(1);
    auto* two = game.screenAs<Phase2>();
    ASSERT_NE(two, nullptr);
    two->HUD->setNext(engine::Vec2(918, 88), 0);
    game.wait(0.1);
    size_t m = game.mark();
    game.tap(918, 88);
    game.wait(1.5);
    EXPECT_TRUE(transitionTo("Phase3", m));
    EXPECT_EQ(game.screenName(), "Phase3");
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_TRUE(game.has("host AnalyticsBridge.sendScreen \"Harrowmere : Phase3\"", m) ||
                game.has("Harrowmere : Phase3", m));
}

// The whole road: the title's play button, the map, the second place on it.
TEST(SharpKnifeRoad, OpensFromItsPlaceOnTheLevelMap) {
    harrowmere::GameRunner game;
    game.wait(1.1 + 4.2);  // the splash, then the title's opening
    game.tap(761, 87);     // play
    game.wait(2.2);
    ASSERT_EQ(game.screenName(), "LevelScreen");
    auto* map = game.screenAs<LevelScreen>();
    const engine::Vec2 spot = map->Spots[1][0]->getParent()->convertToWorldSpace(map->Spots[1][0]->getPosition());
    const size_t m = game.mark();
    game.tap(spot.x, spot.y);
    game.wait(1.0 + 0.7);
    EXPECT_EQ(game.screenName(), "Phase3");
    EXPECT_EQ(WhichLevel, 3);
    EXPECT_TRUE(game.has("transition 0.6", m));
    auto* lesson = game.screenAs<Phase3>();
    ASSERT_NE(lesson, nullptr);
    game.wait(0.5);
    const size_t t = game.mark();
    game.tap(58, 474);  // the fruit plate answers: the lesson takes touches
    EXPECT_TRUE(game.has("sound.play \"fruit plate tap.mp3\"", t));
}

// A child tapping and dragging anywhere, for a good while: nothing breaks,
// and whatever happened the lesson is still itself.
TEST_F(SharpKnife, RandomTapsAndDragsDoNotBreakTheLesson) {
    // Keep the finger off the menu and next buttons, so the lesson stays.
    const std::vector<engine::Rect> keepOff{{0, 650, 100, 118}, {800, 0, 224, 200}};
    gametest::tapRandomly(game, 3, 2000, keepOff, [&](int i) {
        if (i % 10 == 1) game.wait(0.2);
        if (i == 101) tap(at::knife);
        if (i == 401 && lesson->FatherHand && lesson->FatherHand->getOpacity() == 255) dragHandTo({300, 440});
    });
    EXPECT_EQ(game.screenName(), "Phase3");
    EXPECT_TRUE(lesson->PopupOpen);
}

}  // namespace
}  // namespace phase3test
