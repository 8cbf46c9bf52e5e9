// The splash second: one picture, no input, then the title screen.
#include "Classes/SplashScreen.h"
#include "shell_fixture.h"

using harrowmere::GameRunner;

// Launches a fresh game in each test, moves its clock forward, and judges the splash by the
// running screen and the lines added to the trace.
TEST(Splash, ShowsItsPictureOverTheWindowForOneSecond) {
    GameRunner game;
    EXPECT_EQ(game.screenName(), "SplashScreen");
    ASSERT_NE(game.screenAs<SplashScreen>(), nullptr);
    engine::Sprite* picture = game.findPicture("Splash.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(512, 384));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 1.0f);
    EXPECT_EQ(picture->getContentSize(), engine::Size(1024, 768));
    // Position (512, 384) is the centre, so a 1024 by 768 picture at scale 1 starts at 512 - 512 =
    // 0 and 384 - 384 = 0.
    engine::Rect box = picture->getBoundingBox();
    EXPECT_EQ(box.origin, engine::Vec2(0, 0));
    EXPECT_EQ(box.size, engine::Size(1024, 768));

    // Frame 59 still belongs to the splash and frame 60 brings the title, which pins the change to
    // exactly one second.
    game.wait(59 * shelltest::kFrame);
    EXPECT_EQ(game.screenName(), "SplashScreen");
    game.frames(1);
    EXPECT_EQ(game.screenName(), "MainScreen");
    EXPECT_NEAR(game.timeOf("scene MainScreen"), 1.0, 1e-9);
}

TEST(Splash, OnlyHidesTheCrossPromotionButton) {
    GameRunner game;
    game.wait(59 * shelltest::kFrame);
    std::vector<std::string> fromSplash;
    bool after = false;
    for (const std::string& line : game.traceLines()) {
        // The flag is set before the push, so the splash's own scene line is the single line
        // expected below; hideMore must therefore come before it.
        if (line.find("scene SplashScreen") != std::string::npos) after = true;
        if (after) fromSplash.push_back(line);
    }
    EXPECT_EQ(game.grep("host AppActivity.hideMore").size(), 1u);
    EXPECT_FALSE(game.has("sendScreen"));
    EXPECT_FALSE(game.has("sound."));
    EXPECT_FALSE(game.has("music."));
    // After the splash shows, nothing else happens during its second.
    ASSERT_FALSE(fromSplash.empty());
    EXPECT_EQ(fromSplash.size(), 1u) << fromSplash.back();
}

TEST(Splash, TapsAndTheBackKeyDuringTheSecondDoNothing) {
    GameRunner game;
    game.wait(0.2);
    size_t from = game.mark();
    game.tap(512, 384);
    game.tap(10, 10);
    game.drag(100, 100, 900, 700, 0.3);
    game.back();
    game.wait(0.3);
    EXPECT_EQ(game.mark(), from) << game.traceLines().back();
    EXPECT_EQ(game.screenName(), "SplashScreen");
    // The remainder comes from the clock, and the extra 1e-9 keeps rounding from ending the wait a
    // frame early.
    game.wait(1.0 - game.clock() + 1e-9);
    EXPECT_EQ(game.screenName(), "MainScreen");
    EXPECT_NEAR(game.timeOf("scene MainScreen"), 1.0, 1e-9);
}
