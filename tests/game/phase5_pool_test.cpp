// The pool as a child explores it: the start, the things that react and how
// long they stay busy, the umbrella, the dips, the idle clips, the way out.

#include "tests/game/phase5_support.h"

namespace phase5test {
namespace {

TEST_F(Pool, MusicAmbienceAndTheRuleAtOneSecond) {
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 5, 6.mp3\" loop=1", from));
    const unsigned ambience = idOf("Swimming Pool Ambience5.mp3", from);
    ASSERT_NE(ambience, 0u);
    EXPECT_TRUE(game.has(played("Swimming Pool Ambience5.mp3") + " id=" + std::to_string(ambience) + " loop=1", from));
    EXPECT_EQ(lesson->AmbienceId, ambience) << "the loop's id is kept to stop it later";

    const std::string rule = "kids should follow the sign board when they go for swiming.mp3";
    until(0.95);
    EXPECT_FALSE(game.has(played(rule), from));
    until(1.1);
    EXPECT_NEAR(when(played(rule), from), 1.0, 0.02);
    EXPECT_FALSE(stopped(ambience, from)) << "the ambience plays on under the rule";

    // Drawn narrowed, with the full-screen pictures widened to cover the window.
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    for (engine::Sprite* wide : {lesson->Background, item(0), item(15)}) EXPECT_FLOAT_EQ(wide->getScaleX(), 1.26f);
    EXPECT_TRUE(item(5)->isFlippedX());
    EXPECT_EQ(item(9)->getParent(), item(7)) << "the ripple inside the water ball";
    EXPECT_EQ(item(9)->getScale(), 0);
}

// Each thing of the pool: its sound on a tap, and how long it stays busy
// (a second tap then does nothing) before it reacts again.
TEST_F(Pool, PoolThingsReactAndStayBusy) {
    const struct {
        const char* name;
        engine::Vec2 point;
        int index;
        const char* sound;
        double busySeconds;
    } kThings[] = {
        {"basket", at::basket, 1, "basket tap.mp3", 2.59},
        {"ball", at::ball, 2, "ball 1.mp3", 1.68},
        {"sign board", at::board, 3, "Object tap.mp3", 0.25},
        {"chair", at::chair, 4, "Object tap.mp3", 0.25},
        {"flipped chair", at::flippedChair, 5, "Object tap.mp3", 0.25},
        {"water ball", at::waterBall, 7, "ball water tap.mp3", 2.3},
        {"swim ring", at::swimRing, 8, "ring tap.mp3", 1.25},
    };
    for (const auto& t : kThings) {
        SCOPED_TRACE(t.name);
        size_t m = game.mark();
        tap(t.point);
        const double first = tapped();
        EXPECT_NEAR(when(played(t.sound), m), first, 0.005);
        EXPECT_FALSE(game.has("Tap button.mp3", m));

        game.wait(t.busySeconds - 0.1);
        size_t busy = game.mark();
        tap(t.point);
        EXPECT_FALSE(game.has("sound.play", busy)) << "still busy";

        until(first + t.busySeconds + 0.05);
        size_t again = game.mark();
        tap(t.point);
        EXPECT_TRUE(game.has(played(t.sound), again)) << "ready again";
        game.wait(3.0);
        EXPECT_NEAR(item(t.index)->getScaleY(), 1, 1e-4);
    }
    EXPECT_EQ(item(7)->getPositionX(), 802) << "the water ball comes home";
    EXPECT_NEAR(item(7)->getPositionY(), 272 - 2.5, 2.5) << "and bobs on";
}

// The bounces and splashes are timed sounds of the lesson layer, each cut to its step.
TEST_F(Pool, BallAndWaterBallSoundsFollowTheirBounces) {
    const struct {
        engine::Vec2 point;
        const char* first;
        struct {
            const char* file;
            double at, lasts;
        } later[2];
    } kBounces[] = {
        {at::ball, "ball 1.mp3", {{"ball 2.mp3", 0.84, 0.42}, {"ball 3.mp3", 1.68, 0.42}}},
        {at::waterBall, "ball water tap.mp3", {{"ball water tap.mp3", 0.5, 1.0}, {"ball water tap.mp3", 1.5, 0.65}}},
    };
    until(1.2);  // past the rule line
    for (const auto& b : kBounces) {
        SCOPED_TRACE(b.first);
        size_t m = game.mark();
        tap(b.point);
        const double t = tapped();
        game.wait(2.5);
        const auto plays = game.grep("sound.play \"", m);
        ASSERT_EQ(plays.size(), 3u);
        EXPECT_NE(plays[0].find(b.first), std::string::npos);
        EXPECT_NEAR(secondsOf(plays[0]), t, 0.005);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(plays[i + 1]);
            EXPECT_NE(plays[i + 1].find(b.later[i].file), std::string::npos);
            EXPECT_NEAR(secondsOf(plays[i + 1]), t + b.later[i].at, 0.02);
            const std::string stop = "sound.stop id=" + std::to_string(idOn(plays[i + 1]));
            EXPECT_NEAR(when(stop, m), t + b.later[i].at + b.later[i].lasts, 0.02) << "cut to its step";
        }
    }
}

TEST_F(Pool, UmbrellaClosesAndOpensWithAShortLock) {
    engine::Sprite* umbrella = item(6);
    size_t m = game.mark();
    game.down(onWindow(at::umbrella).x, onWindow(at::umbrella).y);
    const double t = now();
    EXPECT_TRUE(game.has(played("Umbrella Tap.mp3"), m));
    EXPECT_TRUE(game.has("input off", m));
    EXPECT_EQ(umbrella->getOpacity(), 254);
    EXPECT_EQ(picture(umbrella), "Phase5_UmbrellClose.png");
    game.frames(1);
    game.up(onWindow(at::umbrella).x, onWindow(at::umbrella).y);

    until(t + 0.3);
    tap(at::umbrella);
    EXPECT_EQ(count("Umbrella Tap.mp3", m), 1u) << "a second tap within 0.48 s is lost";
    until(t + 0.55);
    EXPECT_NEAR(when("input on", m), t + 0.48, 0.02);

    tap(at::umbrella);
    EXPECT_EQ(count("Umbrella Tap.mp3", m), 2u);
    EXPECT_EQ(umbrella->getOpacity(), 255);
    EXPECT_EQ(picture(umbrella), "Phase5_UmbrellOpen.png");
}

// A busy picture keeps the tap even where another lies under it.
TEST_F(Pool, BusyPictureTakesTheTapFromTheOneBelow) {
    const engine::Vec2 chairUnderCanopy{720, 530};  // the flipped chair, under the open umbrella
    ASSERT_TRUE(item(5)->getBoundingBox().containsPoint(chairUnderCanopy));
    ASSERT_TRUE(item(6)->getBoundingBox().containsPoint(chairUnderCanopy));
    size_t m = game.mark();
    tap(chairUnderCanopy);
    EXPECT_EQ(count("Object tap.mp3", m), 1u);
    tap(chairUnderCanopy);
    EXPECT_FALSE(game.has(played("Umbrella Tap.mp3"), m)) << "the jelly holds the tap";
    EXPECT_EQ(count("Object tap.mp3", m), 1u);
    EXPECT_EQ(picture(item(6)), "Phase5_UmbrellOpen.png");
}

TEST_F(Pool, SwimmersDipUnderAndComeUp) {
    const struct {
        const char* name;
        engine::Vec2 point;
        engine::SkeletonAnimation* Phase5::*who;
    } kSwimmers[] = {{"boy in the water", at::waterBoy, &Phase5::WaterBoy}, {"swimmer", at::swimmer, &Phase5::Swimmer}};
    for (const auto& s : kSwimmers) {
        SCOPED_TRACE(s.name);
        engine::SkeletonAnimation* swimmer = lesson->*s.who;
        const engine::Vec2 home = swimmer->getPosition();
        size_t m = game.mark();
        tap(s.point);
        EXPECT_TRUE(game.has(played("Tap button.mp3"), m));
        EXPECT_EQ(swimmer->getOpacity(), 254);
        game.wait(0.45);
        EXPECT_LT(swimmer->getPositionY(), home.y - 40) << "under the water";
        size_t busy = game.mark();
        tap(s.point);
        EXPECT_FALSE(game.has("sound.play", busy));
        game.wait(0.6);
        EXPECT_EQ(swimmer->getPosition(), home);
        EXPECT_EQ(swimmer->getOpacity(), 255);
        tap(s.point);
        EXPECT_EQ(count("Tap button.mp3", m), 2u);
        game.wait(1.1);
    }
}

// Every character with nothing queued gets one idle clip; a third of the draws
// give the rare clip, and the swimmer's rare turn is split by a second draw.
TEST_F(Pool, IdleClipsWithDictatedDraws) {
    // The rule pop-up's boy (still at 255) draws nothing; then in table order:
    // swimmer 2 (rare) and 4 (even: Swimming), boy in the water 5 (rare),
    // seated boy 1, standing boy 8 (rare), guard 1 0.
    game.dictateRandom({2, 4, 5, 1, 8, 0});
    game.frames(1);
    EXPECT_EQ(queuedOn(lesson->Swimmer), "Swimming");
    EXPECT_EQ(queuedOn(lesson->WaterBoy), "Idle_EB");
    EXPECT_EQ(queuedOn(lesson->SeatedBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->StandingBoy), "Idle_EB");
    EXPECT_EQ(queuedOn(lesson->Guard1), "Idle");
    EXPECT_EQ(clipOn(lesson->RuleBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->RuleBoy), "") << "he idles only once the rule pop-up has had him at 254";
    EXPECT_EQ(clipOn(lesson->Swimmer), "Idle_EB");

    // The 2 s first clips end together and draw in the same order; the
    // swimmer's 2.5 s first clip ends later, when the rare draw 5 meets an odd 7.
    until(1.9);
    game.dictateRandom({1, 1, 1, 1, 5, 7});
    until(2.6);
    EXPECT_EQ(clipOn(lesson->WaterBoy), "Idle_EB");
    EXPECT_EQ(queuedOn(lesson->WaterBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->SeatedBoy), "Idle");
    EXPECT_EQ(clipOn(lesson->StandingBoy), "Idle_EB");
    EXPECT_EQ(queuedOn(lesson->StandingBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->Guard1), "Idle");
    EXPECT_EQ(clipOn(lesson->Swimmer), "Swimming");
    EXPECT_EQ(queuedOn(lesson->Swimmer), "Idle_EB");
}

TEST_F(Pool, SkeletonsHoldEveryClipTheLessonPlays) {
    gametest::expectEveryClip({
        {lesson->StandingBoy, {"Idle", "Idle_EB", "Jump"}},
        {lesson->RuleBoy, {"Idle", "Jump_2", "Idle_2", "Idle_2_EB"}},
        {lesson->Swimmer, {"Idle", "Idle_EB", "Swimming"}},
        {lesson->WaterBoy, {"Idle", "Idle_EB"}},
        {lesson->SeatedBoy, {"Idle", "Idle_EB", "ANi_1"}},
        {lesson->PopupBoy, {"Idle"}},
        {lesson->Guard1, {"Idle", "Idle_EB"}},
        {lesson->Guard2, {"Idle", "Idle2"}},
    });
    // The rule boy's jump and the clip behind it last until the idle rule takes him at 4 s.
    EXPECT_GE(lesson->RuleBoy->findAnimation("Jump_2")->duration + lesson->RuleBoy->findAnimation("Idle_2")->duration,
              4.0f);
    // Guard 2's clips went to the debug log as the help pop-up was built.
    EXPECT_TRUE(game.has("Idle2,2.0", from));
}

TEST_F(Pool, BackKeyWorksFromOneSecond) {
    game.back();
    game.wait(0.1);
    EXPECT_FALSE(game.has("transition", from)) << "no Back key in the first second";
    until(1.1);
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", m)) << "the ambience goes with every other effect";
    EXPECT_TRUE(game.has("transition 1 LevelScreen", m));
    EXPECT_FALSE(game.has("music.stop", m));
}

TEST_F(Pool, MenuButtonLeavesForTheMap) {
    until(1.2);
    size_t m = game.mark();
    game.tap(onWindow(lesson->HUD->MenuButton->getPosition()).x, onWindow(lesson->HUD->MenuButton->getPosition()).y);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    game.wait(0.5);
    EXPECT_TRUE(transitionTo("LevelScreen", m));
}

// 2000 seeded taps and drags anywhere, through the jump and both pop-ups.
TEST_F(Pool, RandomTappingDoesNotBreakIt) {
    // Anywhere on the window but the HUD's menu and next buttons (the next
    // button shows about x = 837 on the squeezed window).
    const std::vector<engine::Rect> keepOff{{0, 650, 110, 118}, {770, 0, 254, 160}};
    gametest::tapRandomly(game, 20240605, 2000, keepOff, [&](int i) {
        if (i == 300) {
            until(5.5);
            tap(at::cautionMark);
        }
        if (i == 900) tap(at::guard2);
        if (i == 1200) tap(at::plus);
    });
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "Phase5");
    EXPECT_EQ(lesson->StandingBoy->getOpacity(), 254);
}

}  // namespace
}  // namespace phase5test
