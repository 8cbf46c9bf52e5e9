// The whole road a child can take in one sitting: the splash, the title
// screen, the play button, the level map's first place, then every lesson's
// next button in turn, lesson 2 to lesson 11 and round to lesson 2 again,
// then the menu button back to the map and the Back key to the title.

#include <gtest/gtest.h>

#include <string>

#include "Classes/GlobalValues.h"
#include "Classes/LessonLayer.h"
#include "app/runner/GameRunner.h"

namespace {

TEST(Tour, FromTheSplashThroughEveryLessonInOrderAndHome) {
    harrowmere::GameRunner game;
    EXPECT_EQ(game.screenName(), "SplashScreen");
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "MainScreen");

    game.wait(4.3);     // the title's opening, with its input lock
    game.tap(761, 87);  // the play button, where the opening leaves it
    game.wait(1.6);
    ASSERT_EQ(game.screenName(), "LevelScreen");
    game.wait(1.1);      // the map's first second takes no spot
    game.tap(200, 400);  // the first place
    game.wait(1.7);

    for (int lesson : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(lesson);
        game.wait(1.2);
        ASSERT_EQ(game.screenName(), "Phase" + std::to_string(lesson));
        EXPECT_EQ(WhichLevel, lesson);
        auto* layer = game.screenAs<LessonLayer>();
        ASSERT_NE(layer, nullptr);
        // As the lesson's own ending would: the next button shows, and the child taps it.
        const engine::Vec2 at(512, 60);
        layer->HUD->setNext(at, 0);
        game.frames(2);
        const engine::Vec2 window = layer->HUD->convertToWorldSpace(at);
        game.tap(window.x, window.y);
        game.wait(1.1);  // 0.4 s, then a 0.6 s iris
    }

    game.wait(1.2);
    ASSERT_EQ(game.screenName(), "Phase2");
    auto* layer = game.screenAs<LessonLayer>();
    const engine::Vec2 menu = layer->HUD->convertToWorldSpace(layer->HUD->MenuButton->getPosition());
    game.tap(menu.x, menu.y);
    game.wait(1.1);
    ASSERT_EQ(game.screenName(), "LevelScreen");
    game.wait(1.1);
    game.back();
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

}  // namespace
