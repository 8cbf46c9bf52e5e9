// The road-crossing lesson after the caution mark: the accident, the phone,
// the look-left-and-right demonstration, the next button and the ways out.

#include <random>

#include "Classes/UILayer.h"
#include "engine/director/Director.h"
#include "tests/game/phase11_support.h"

namespace phase11test {
namespace {

// Shadows under the pop-up boy, wherever they hang in the pop-up.
size_t shadowsUnder(const harrowmere::GameRunner& game, engine::Node* node) {
    return game.findPictures("General-Shadow.png", node).size();
}

TEST_F(RoadCrossing, AccidentTimelineFromTheCautionTapToThePhone) {
    until(10.05);
    const size_t mark = game.mark();
    const double t0 = tapCautionMark();
    UILayer* hud = lesson->HUD;

    // Next frame: both children play once more, the girl then idles.
    game.frames(1);
    EXPECT_EQ(clipOn(lesson->Boy), "Playing");
    EXPECT_FALSE(loops(lesson->Boy));
    EXPECT_EQ(clipOn(lesson->Girl), "Playing");
    EXPECT_FALSE(loops(lesson->Girl));
    EXPECT_EQ(queuedOn(lesson->Girl), "Idle_EB");
    const double playing = when(played("Boy_Playing.mp3"), mark);
    EXPECT_NEAR(playing, t0 + kFrame, kFrame + kTraceClock);

    // Up to 4 s the road stays empty and no danger shows.
    until(t0 + 3.95);
    EXPECT_NEAR(stoppedAt(idOf("Boy_Playing.mp3", mark), mark), playing + 1.46, 2 * kFrame);
    EXPECT_FALSE(lesson->Ball->isVisible());
    EXPECT_FALSE(hud->DangerMark->getPosition() == Vec2(204, 690));
    EXPECT_EQ(lesson->Bicycle->getPosition(), Vec2(-893, 199));

    // 4 s: the danger mark, the ball, the boy idles and then sets off.
    until(t0 + 4.0 + 2 * kFrame);
    const double roadCross = t0 + 4.0 + kFrame;  // StarAction ran a frame after the tap
    EXPECT_EQ(hud->DangerMark->getPosition(), Vec2(204, 690));
    EXPECT_TRUE(lesson->Ball->isVisible());
    EXPECT_EQ(clipOn(lesson->Boy), "Idle_EB");
    EXPECT_EQ(queuedOn(lesson->Boy), "Walk_EB");
    EXPECT_EQ(lesson->Boy->getPosition(), Vec2(528, 437));

    // 1.3 s later both set off; the walk clip takes over as the idle clip ends.
    until(roadCross + 1.3 + 1.5);
    EXPECT_EQ(clipOn(lesson->Boy), "Walk_EB");
    EXPECT_GT(lesson->Bicycle->getPositionX(), -893);
    EXPECT_GT(lesson->Boy->getPositionX(), 528);
    const std::vector<double> steps = playsAt("Boy_Walk.mp3", mark);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], roadCross + 1.3, 2 * kFrame);
    EXPECT_NEAR(steps[1], roadCross + 2.2, 2 * kFrame);
    EXPECT_NEAR(when(played("Bycle_Drive.mp3"), mark), roadCross + 2.0, 2 * kFrame);
    EXPECT_FALSE(heard("Bycle_Fall.mp3", mark));

    // 4.3 s after the road step: the accident, where both arrive.
    until(roadCross + 4.3 - 2 * kFrame);
    EXPECT_FALSE(heard("Bycle_Fall.mp3", mark));
    until(roadCross + 4.3 + kFrame);
    const double accident = when(played("Bycle_Fall.mp3"), mark);
    EXPECT_NEAR(accident, roadCross + 4.3, kFrame + kTraceClock);
    for (const char* sound : {"Girl_Sad.mp3", "Cat_Shock.mp3"})
        EXPECT_NEAR(when(played(sound), mark), accident, kTraceClock) << sound;
    EXPECT_EQ(lesson->Boy->getPosition(), Vec2(693, 254));
    // The bicycle ends where the accident places it, not at the end of its ride.
    EXPECT_EQ(lesson->Bicycle->getPosition(), Vec2(493, 160));
    EXPECT_EQ(lesson->Bicycle->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(clipOn(lesson->Boy), "Fall");
    EXPECT_EQ(clipOn(lesson->Bicycle), "Fall");
    EXPECT_EQ(clipOn(lesson->Girl), "Sad");
    EXPECT_FALSE(lesson->BoyShadow->isVisible());
    EXPECT_TRUE(lesson->GirlShadow->isVisible());
    EXPECT_NE(hud->DangerMark->getPosition(), Vec2(204, 690));
    EXPECT_GT(lesson->WhiteFlash->getOpacity(), 200);
    until(roadCross + 4.3 + 0.35);
    EXPECT_EQ(lesson->WhiteFlash->getOpacity(), 0);
    EXPECT_EQ(lesson->Bicycle->getPosition(), Vec2(493, 160));

    // 2 s after the accident the phone opens with no tap.
    until(roadCross + 6.3 - 2 * kFrame);
    EXPECT_FALSE(hud->PhoneOpen);
    until(roadCross + 6.3 + kFrame);
    EXPECT_TRUE(hud->PhoneOpen);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), mark), accident + 2.0, kFrame + kTraceClock);

    // The scene then stays as it is while the child dials.
    until(roadCross + 20);
    EXPECT_EQ(lesson->Bicycle->getPosition(), Vec2(493, 160));
    EXPECT_EQ(lesson->Boy->getPosition(), Vec2(693, 254));
    EXPECT_EQ(clipOn(lesson->Boy), "Fall");
    EXPECT_EQ(lesson->callPopupCalls, 0);
    EXPECT_FALSE(lesson->PopupLayer->isVisible());
}

// The lesson opens the phone; closing it calls the lesson back once, and
// only then does the pop-up show.
TEST_F(RoadCrossing, PhoneOpenedByTheLessonCallsBackCallPopup) {
    const double t0 = tapCautionMark();
    until(t0 + 10.4);
    ASSERT_TRUE(lesson->HUD->PhoneOpen);
    // Dialling alone does not call back.
    UILayer* hud = lesson->HUD;
    dialTheNumber();
    game.wait(0.5);
    EXPECT_EQ(lesson->callPopupCalls, 0);
    EXPECT_FALSE(lesson->PopupLayer->isVisible());
    // Nothing is said when the ambulance shows in this lesson.
    EXPECT_FALSE(game.has(played("call the ambulance.mp3"), from));

    const size_t mark = game.mark();
    tapNode(hud->PlusButton);  // the phone closes on the frame after the tap
    game.frames(1);
    EXPECT_EQ(lesson->callPopupCalls, 1);
    EXPECT_TRUE(lesson->PopupLayer->isVisible());
    EXPECT_FALSE(hud->PhoneOpen);
    EXPECT_TRUE(game.has("sound.stop id=" + std::to_string(idOf("Running_( 16 time reapet ).mp3", from)), mark));

    // Only once, whatever is tapped next.
    game.wait(0.6);
    tapNode(hud->PlusButton);
    game.wait(1);
    EXPECT_EQ(lesson->callPopupCalls, 1);
}

TEST_F(RoadCrossing, CrossingDemonstrationAfterThePhone) {
    const double p = reachPopup();
    const size_t mark = game.mark();

    // 0.1 s: the rule, the boy looks around, the arrows blink in turn.
    until(p + 0.1 + kFrame);
    const double demo = when(played("Always look left and right before crossing the road.mp3"), from);
    EXPECT_NEAR(demo, p + 0.1, kFrame + kTraceClock);
    EXPECT_EQ(clipOn(lesson->PopupBoy), "Lookarround");
    EXPECT_EQ(queuedOn(lesson->PopupBoy), "Idle_EB");

    struct Blink {
        double at;
        bool right, left;
    };
    for (Blink b :
         {Blink{0.55, false, false}, Blink{0.65, true, false}, Blink{1.35, true, false}, Blink{1.45, false, false},
          Blink{1.55, false, true}, Blink{2.25, false, true}, Blink{2.35, false, false}}) {
        until(demo + b.at);
        EXPECT_EQ(lesson->RightArrow->isVisible(), b.right) << b.at;
        EXPECT_EQ(lesson->LeftArrow->isVisible(), b.left) << b.at;
    }

    // The bicycle passes from 0.1 s for 4 s; its bell 1 s in.
    EXPECT_NEAR(when(played("Bycle_Drive.mp3"), mark), demo + 1.0, 2 * kFrame);
    until(demo + 2.35);
    EXPECT_NEAR(lesson->PopupBicycle->getPositionX(), -893 + (1493 + 893) * 2.25 / 4, 15);
    EXPECT_FALSE(heard("cheer.mp3", mark));
    EXPECT_FALSE(lesson->HUD->NextButton->isVisible());

    // 4.0 s: the lesson is complete and the boy goes for the ball.
    until(demo + 4.0 + kFrame);
    // (The burst asked for with no delay cheers on the frame after.)
    const double done = demo + 4.0;
    EXPECT_NEAR(when(played("cheer.mp3"), mark), done, kFrame + kTraceClock);
    EXPECT_TRUE(lesson->HUD->NextButton->isVisible());
    EXPECT_EQ(lesson->HUD->NextButton->getPosition(), Vec2(1034, 101));
    EXPECT_EQ(clipOn(lesson->PopupBoy), "Walk");
    EXPECT_TRUE(loops(lesson->PopupBoy));
    until(done + 0.1 + kFrame);
    EXPECT_EQ(lesson->PopupBicycle->getPosition(), Vec2(1493, 200));
    until(done + 2.9);
    const std::vector<double> steps = playsAt("Boy_Walk.mp3", mark);
    ASSERT_EQ(steps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(steps[i], done + 0.9 * i, 2 * kFrame) << i;
    EXPECT_TRUE(lesson->PopupBall->isVisible());
    EXPECT_EQ(lesson->PopupBoy->describe(), "Cross_boy.json");

    // 3.0 s later: he takes the ball; the boy that walked is gone, shadow and
    // all (the new one may well sit where the old one was freed).
    until(done + 3.0 - 2 * kFrame);
    EXPECT_TRUE(lesson->PopupBall->isVisible());
    until(done + 3.0 + kFrame);
    EXPECT_FALSE(lesson->PopupBall->isVisible());
    engine::SkeletonAnimation* carrier = lesson->PopupBoy;
    ASSERT_EQ(carrier->describe(), "character finel.json");
    EXPECT_EQ(carrier->getParent(), lesson->PopupLayer);
    EXPECT_EQ(carrier->getPosition(), Vec2(635, 174));
    EXPECT_FLOAT_EQ(carrier->getScaleX(), 0.28f);
    EXPECT_FLOAT_EQ(carrier->getScaleY(), 0.35f);
    EXPECT_EQ(clipOn(carrier), "LookAround");
    EXPECT_EQ(queuedOn(carrier), "Walk");
    EXPECT_EQ(lesson->PopupBoyShadow->getParent(), carrier);
    EXPECT_EQ(lesson->PopupBoyShadow->getPosition(), Vec2(5, 10));
    EXPECT_FLOAT_EQ(lesson->PopupBoyShadow->getScale(), 1.0f);
    EXPECT_EQ(lesson->PopupBoyShadow->getLocalZOrder(), -1);
    EXPECT_EQ(game.findAll<engine::SkeletonAnimation>(lesson->PopupLayer).size(), 3u);
    EXPECT_EQ(shadowsUnder(game, lesson->PopupLayer), 2u);  // his and the girl's
    // Drawn after the cover.
    EXPECT_EQ(lesson->PopupLayer->getChildren().back(), carrier);

    // He waits 2 s, then carries it back in 3 s.
    until(done + 3.0 + 1.9);
    EXPECT_EQ(carrier->getPosition(), Vec2(635, 174));
    // He is home as he is put back (both at 8 s).
    until(done + 3.0 + 2.0 + 3.0 - 2 * kFrame);
    EXPECT_NEAR(carrier->getPositionX(), 526, 3);
    EXPECT_NEAR(carrier->getPositionY(), 432, 5);
    EXPECT_EQ(clipOn(carrier), "Walk");

    // 5.0 s after he took it: back in his place with the ball.
    until(done + 3.0 + 5.0 + 2 * kFrame);
    engine::SkeletonAnimation* home = lesson->PopupBoy;
    ASSERT_EQ(home->describe(), "Cross_boy.json");
    EXPECT_EQ(home->getPosition(), Vec2(526, 432));
    EXPECT_FLOAT_EQ(home->getScaleX(), 0.64f);
    EXPECT_FLOAT_EQ(home->getScaleY(), 0.8f);
    EXPECT_EQ(clipOn(home), "Idle_Ball_EB");
    EXPECT_TRUE(loops(home));
    EXPECT_EQ(lesson->PopupBoyShadow->getParent(), home);
    EXPECT_FLOAT_EQ(lesson->PopupBoyShadow->getScale(), 0.5f);
    EXPECT_EQ(game.findAll<engine::SkeletonAnimation>(lesson->PopupLayer).size(), 3u);
    EXPECT_EQ(shadowsUnder(game, lesson->PopupLayer), 2u);
    EXPECT_FALSE(lesson->PopupLeaf->isVisible());

    // And stays so.
    until(done + 30);
    EXPECT_EQ(lesson->PopupBoy, home);
    EXPECT_EQ(clipOn(home), "Idle_Ball_EB");
    EXPECT_EQ(plays("cheer.mp3", mark), 1u);
}

// The next button shows while the boy still fetches his ball; it leads back
// to the first lesson.
TEST_F(RoadCrossing, NextButtonLeadsBackToTheGasStoveLesson) {
    const double p = reachPopup();
    until(p + 4.3);
    ASSERT_TRUE(lesson->HUD->NextButton->isVisible());
    const size_t mark = game.mark();
    tapNode(lesson->HUD->NextButton);
    EXPECT_TRUE(isShare);
    EXPECT_TRUE(game.has("sound.stopAll", mark));
    game.wait(0.45);
    EXPECT_EQ(transitionsTo("Phase2", mark), 1u);
    EXPECT_NEAR(transitionSeconds(mark), 0.6, 1e-6);
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "Phase2");
    EXPECT_EQ(WhichLevel, 2);
}

// The Back key: nothing in the first second; later, at any moment of the
// lesson, the map, with every sound stopped (the siren too) but the music.
TEST_F(RoadCrossing, BackKeyLeavesForTheLevelMapFromOneSecondOn) {
    until(0.9);
    game.back();
    game.wait(0.1);
    EXPECT_EQ(game.screenName(), "Phase11");
    EXPECT_FALSE(isShare);

    struct Moment {
        const char* what;
        double at;           // seconds after the caution tap; < 0: before it
        bool dial;           // dial through to the ambulance first
        bool popup = false;  // close the phone first; `at` counts from the pop-up
    };
    // The road and the demonstration are left just before their next step
    // (the accident, the cheer) would fall due inside the iris.
    for (Moment m : {Moment{"playing", -1, false}, Moment{"on the road", 7.6, false}, Moment{"phone open", 11.0, false},
                     Moment{"ambulance running", 10.4, true}, Moment{"demonstration", 3.5, false, true}}) {
        SCOPED_TRACE(m.what);
        openLesson();
        until(1.2);
        if (m.popup) {
            const double p = reachPopup();
            until(p + m.at);
            ASSERT_TRUE(heard("Always look left and right before crossing the road.mp3", from));
        } else if (m.at >= 0) {
            const double t0 = tapCautionMark();
            until(t0 + m.at);
            if (m.dial) {
                dialTheNumber();
                game.wait(0.5);
                ASSERT_TRUE(lesson->HUD->PlusButton->isVisible());
            }
        }
        const size_t mark = expectBackKeyLeavesForTheMap();
        // No step of the lesson sounds over the map, even past the moments the
        // pending ones were due (the accident, the phone, the cheer).
        game.wait(5);
        for (const char* late : {"Bycle_Fall.mp3", "pop up Window open.mp3", "cheer.mp3"})
            EXPECT_FALSE(heard(late, mark)) << late;
    }
}

TEST_F(RoadCrossing, MenuButtonLeavesForTheLevelMapDuringTheLesson) {
    for (double cautionAt : {-1.0, 10.05}) {
        SCOPED_TRACE(cautionAt);
        openLesson();
        if (cautionAt > 0) {
            const double t0 = tapCautionMark();
            until(t0 + 11);  // the phone is open: the menu button still stands over it
            ASSERT_TRUE(lesson->HUD->PhoneOpen);
        } else {
            until(3);
        }
        expectMenuButtonLeavesForTheMap();
    }
}

// 2000 seeded taps and drags over every stage of the lesson; the menu button
// is left alone so the lesson stays open. Under the sanitizers this also
// proves the pop-up boy's replacements leave no dangling reference.
TEST_F(RoadCrossing, RandomTapsAndDragsDoNotBreakTheLesson) {
    std::mt19937 pick(11);
    const engine::Rect menu(0, 640, 130, 128);
    auto scatter = [&](int count) { gametest::scatterTaps(game, pick, count, "Phase11", menu); };
    scatter(500);  // the play and very likely the caution mark
    if (game.screenName() == "Phase11" && lesson->CautionMark->isVisible()) tapNode(lesson->CautionMark);
    game.wait(10.5);
    scatter(500);  // the phone
    if (game.screenName() == "Phase11" && lesson->HUD->PhoneOpen) dialAndClose();
    scatter(500);  // the demonstration and the ball
    game.wait(4);
    scatter(500);
    game.wait(13);
    EXPECT_TRUE(game.screenName() == "Phase11" || game.screenName() == "Phase2" ||
                game.screenName() == "TransitionRoundFade")
        << game.screenName();
}

}  // namespace
}  // namespace phase11test
