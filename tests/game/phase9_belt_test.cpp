// The seat-belt lesson after the caution mark: the cat, the brake, the phone,
// the belt, the praise and the way out.

#include <random>

#include "Classes/UILayer.h"
#include "engine/director/Director.h"
#include "tests/game/phase9_support.h"

namespace phase9test {
namespace {

TEST_F(SeatBelt, CautionMarkTakesNoTapBeforeHalfASecond) {
    until(0.3);
    EXPECT_FALSE(cautionMarkShown());
    tapLesson(at::cautionMark);
    EXPECT_FALSE(heard("Tap button.mp3", from));
    EXPECT_EQ(lesson->Car->getOpacity(), 255);
    until(0.55);
    EXPECT_TRUE(cautionMarkShown());
}

TEST_F(SeatBelt, DangerTapSendsTheCatAndBrakesTheCarThenOpensThePhone) {
    until(2);
    const size_t mark = game.mark();
    const unsigned driveLoop = lesson->DriveLoopId;
    const double t0 = tapDanger();
    UILayer* hud = lesson->HUD;

    // At once: the tap, the danger mark, the brake.
    EXPECT_NEAR(when(played("Tap button.mp3"), mark), t0, kTraceClock);
    EXPECT_NEAR(stoppedAt(driveLoop, mark), t0, kTraceClock);
    EXPECT_NEAR(when(played("Car_Break.mp3"), mark), t0, kTraceClock);
    EXPECT_EQ(hud->DangerMark->getPosition(), Vec2(131, 608));
    EXPECT_FALSE(cautionMarkShown());
    EXPECT_EQ(lesson->Car->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->Car), "Break");
    EXPECT_EQ(lesson->Cat->getPosition(), Vec2(512, 35));
    EXPECT_EQ(clipOn(lesson->Cat), "Run_Demo");
    EXPECT_EQ(lesson->Cat->getOpacity(), 0);

    // The scenery stops where it is; the clouds drift on.
    const std::string roadFrame = lesson->Road->getPictureName();
    const Vec2 leftAt = lesson->LeftTree->getPosition(), rightAt = lesson->RightTree->getPosition();
    const float leftScale = lesson->LeftTree->getScaleX();
    const Vec2 cloudAt = lesson->Clouds[1]->getPosition();

    until(t0 + 0.2 + 2 * kFrame);
    EXPECT_EQ(lesson->Cat->getOpacity(), 255);

    // The children scream from 0.5 s for 2.1 s.
    until(t0 + 2.7);
    const double scream = when(played("Kids Screaming.mp3"), mark);
    EXPECT_NEAR(scream, t0 + 0.5, 2 * kFrame);
    EXPECT_NEAR(stoppedAt(idOf("Kids Screaming.mp3", mark), mark), scream + 2.1, 2 * kFrame);
    EXPECT_EQ(lesson->Road->getPictureName(), roadFrame);
    EXPECT_EQ(lesson->LeftTree->getPosition(), leftAt);
    EXPECT_EQ(lesson->RightTree->getPosition(), rightAt);
    EXPECT_EQ(lesson->LeftTree->getScaleX(), leftScale);
    EXPECT_NE(lesson->Clouds[1]->getPosition(), cloudAt);
    // No drive clip is queued again.
    EXPECT_EQ(clipOn(lesson->Car), "Break");
    EXPECT_EQ(queuedOn(lesson->Car), "");

    // 3 s: the phone opens and the danger mark is parked (still pulsing).
    until(t0 + 2.95);
    EXPECT_FALSE(hud->PhoneOpen);
    until(t0 + 3.05);
    EXPECT_TRUE(hud->PhoneOpen);
    EXPECT_NEAR(when(played("pop up Window open.mp3"), mark), t0 + 3.0, 2 * kFrame);
    EXPECT_NE(hud->DangerMark->getPosition(), Vec2(131, 608));
    EXPECT_NE(hud->DangerMark->getActionByTag(UILayer::kPulseTag), nullptr);

    // The danger happens once.
    const size_t later = game.mark();
    tapLesson(at::cautionMark);
    EXPECT_FALSE(heard("Car_Break.mp3", later));
    EXPECT_FALSE(heard("Tap button.mp3", later));
}

TEST_F(SeatBelt, LightsKeepTheirStateOnceTheCarHasBraked) {
    tapLesson(at::lights[0]);
    ASSERT_FALSE(lesson->LightsOff);
    // The caution mark two frames after a lamp, inside the lamp's 0.1 s lock:
    // the car still stays braked for good.
    game.wait(0.6);
    tapLesson(at::lights[1]);
    ASSERT_TRUE(lesson->LightsOff);
    tapLesson(at::cautionMark);
    game.wait(0.5);
    EXPECT_EQ(lesson->Car->getOpacity(), 254);

    const size_t mark = game.mark();
    for (const Vec2& lamp : at::lights) {
        tapLesson(lamp);
        game.wait(0.2);
    }
    EXPECT_FALSE(game.has("sound.play \"light", mark));
    EXPECT_TRUE(lesson->LightsOff);
    EXPECT_EQ(slotAlpha("L_Light"), 0.0f);
}

TEST_F(SeatBelt, ClosingThePhoneOpensTheSeatBeltPopupAndArmsTheBeltLater) {
    const double t0 = tapDanger();
    until(t0 + 3.1);
    EXPECT_EQ(lesson->finalLayerCalls, 0);
    const size_t mark = game.mark();
    dialAndClose();
    EXPECT_EQ(lesson->finalLayerCalls, 1);
    const double closed = when(played(kRule), mark);
    ASSERT_GT(closed, 0);
    // The ambulance came with its siren, which the plus button stopped; in
    // this lesson nobody speaks when it shows.
    EXPECT_TRUE(heard("Plus Sign Entry.mp3", mark));
    const unsigned siren = idOf("Running_( 16 time reapet ).mp3", mark);
    ASSERT_NE(siren, 0u);
    EXPECT_TRUE(stopped(siren, mark));
    EXPECT_FALSE(heard("call the ambulance.mp3", mark));

    // Pop-up, its sound and the rule at once, with no opening animation.
    EXPECT_FLOAT_EQ(lesson->SeatBeltPopup->getScale(), 1.0f);
    EXPECT_FALSE(lesson->HUD->PhoneOpen);
    const auto popupSounds = game.grep(played("pop up Window open.mp3"), mark);
    ASSERT_EQ(popupSounds.size(), 1u);
    EXPECT_NEAR(std::strtod(popupSounds[0].c_str(), nullptr) - start, closed, kTraceClock);
    EXPECT_EQ(lesson->BeltPart2->getOpacity(), 255);

    // Not armed for 4.35 s: the belt takes no tap meanwhile.
    until(closed + 4.3);
    size_t before = game.mark();
    tapLesson(at::belt);
    EXPECT_FALSE(heard("Tap button.mp3", before));
    EXPECT_EQ(lesson->BeltLine->getOpacity(), 255);

    // Then armed, and the hand shows the belt's path.
    until(closed + 4.35 + 2 * kFrame);
    EXPECT_EQ(lesson->BeltPart2->getOpacity(), 254);
    engine::Sprite* hand = lesson->Hint->IndicationHand;
    EXPECT_EQ(hand->getOpacity(), 255);
    EXPECT_NEAR(hand->getPositionX(), 800, 10);
    EXPECT_NEAR(hand->getPositionY(), 270, 10);
    until(closed + 4.35 + 0.9);
    EXPECT_NEAR(hand->getPositionX(), 524, 40);
    EXPECT_NEAR(hand->getPositionY(), 100, 30);

    // Elsewhere in the pop-up nothing happens.
    before = game.mark();
    tapLesson(at::popupElsewhere);
    EXPECT_FALSE(heard("Tap button.mp3", before));
}

TEST_F(SeatBelt, BeltTakesNoTapWhileThePopupIsClosed) {
    // The belt line is tested in the closed pop-up too; only the unarmed belt keeps it quiet.
    until(1);
    tapLesson(at::belt);
    tapDanger();
    game.wait(1);
    tapLesson(at::belt);
    EXPECT_EQ(lesson->BeltLine->getOpacity(), 255);
    EXPECT_EQ(plays("Tap button.mp3", from), 1u);  // the caution mark's alone
}

// The fastened belt: the buckle slides, clicks, and half a second after the
// tap the praise, the completion burst and the next button come together.
TEST_F(SeatBelt, FasteningTheBeltEndsTheLessonWithPraiseAndTheBurst) {
    reachArmedBelt();
    const size_t mark = game.mark();
    const double t = now();
    tapLesson(at::belt);
    EXPECT_TRUE(heard("Tap button.mp3", mark));
    EXPECT_EQ(lesson->BeltLine->getOpacity(), 254);
    EXPECT_FALSE(lesson->Hint->IndicationHand->getPosition().x < 2000);  // hint hidden

    game.wait(0.5 - 2 * kFrame);
    game.dictateRandom({2, 2, 2});  // whoever draws in the next frames, the praise is "great.mp3"
    until(t + 0.55);
    EXPECT_NEAR(lesson->BeltPart1->getPositionX(), 490.6f, 1e-3);
    EXPECT_FLOAT_EQ(lesson->BeltPart1->getPositionY(), 174);

    const double click = when(played("Seat belt Close.mp3"), mark);
    EXPECT_NEAR(click, t + 0.4, 2 * kFrame);
    const double praise = when(played("great.mp3"), mark);
    EXPECT_NEAR(praise, t + 0.5, 2 * kFrame);
    EXPECT_NEAR(when(played("Boy_Laugh.mp3"), mark), praise, kTraceClock);
    // Cheering comes from the completion burst alone, with the praise word.
    EXPECT_EQ(plays("cheer.mp3", mark), 1u);
    EXPECT_NEAR(when(played("cheer.mp3"), mark), praise, 2 * kFrame);
    for (const char* other : {"excellent.mp3", "good job.mp3", "welldone.mp3"}) EXPECT_FALSE(heard(other, mark));

    UILayer* hud = lesson->HUD;
    EXPECT_TRUE(hud->NextButton->isVisible());
    EXPECT_EQ(hud->NextButton->getPosition(), Vec2(918 + 3 * 44, 88));

    // The child laughs, then idles again.
    EXPECT_EQ(lesson->FrontCharacter->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->FrontCharacter), "Laugh");
    EXPECT_EQ(queuedOn(lesson->FrontCharacter), "Idle");
    until(t + 1.45);
    EXPECT_NEAR(stoppedAt(idOf("Seat belt Close.mp3", mark), mark), click + 1.0, 2 * kFrame);
    until(t + 3.75);
    EXPECT_EQ(lesson->FrontCharacter->getOpacity(), 254);
    until(t + 3.85);
    EXPECT_EQ(lesson->FrontCharacter->getOpacity(), 255);

    // Fastened once.
    const size_t again = game.mark();
    tapLesson(at::belt);
    game.wait(1);
    EXPECT_FALSE(heard("Tap button.mp3", again));
    EXPECT_FALSE(heard("Seat belt Close.mp3", again));
}

TEST_F(SeatBelt, EachPraiseWordComesFromTheLowTwoBits) {
    const char* const words[] = {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"};
    for (uint32_t value : {0u, 1u, 2u, 3u, 7u}) {
        SCOPED_TRACE(value);
        openLesson();
        reachArmedBelt();
        const size_t mark = game.mark();
        tapLesson(at::belt);
        game.wait(0.5 - 2 * kFrame);
        game.dictateRandom({value, value, value});
        game.wait(0.2);
        for (uint32_t w = 0; w < 4; ++w) EXPECT_EQ(heard(words[w], mark), w == (value & 3u)) << words[w];
    }
}

TEST_F(SeatBelt, NextButtonOpensTheCarDoorLesson) {
    reachArmedBelt();
    tapLesson(at::belt);
    game.wait(1);
    const size_t mark = game.mark();
    tapNode(lesson->HUD->NextButton);
    EXPECT_TRUE(isShare);
    EXPECT_TRUE(game.has("sound.stopAll", mark));
    game.wait(0.45);
    EXPECT_EQ(transitionsTo("Phase10", mark), 1u);
    EXPECT_NEAR(transitionSeconds(mark), 0.6, 1e-6);
    EXPECT_EQ(WhichLevel, 10);
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "Phase10");
}

// The Back key: nothing in the first second; later, in any state, the map.
TEST_F(SeatBelt, BackKeyLeavesForTheLevelMapFromOneSecondOn) {
    until(0.9);
    game.back();
    game.wait(0.1);
    EXPECT_EQ(game.screenName(), "Phase9");
    EXPECT_FALSE(isShare);

    struct Moment {
        const char* what;
        double at;  // seconds after the danger tap; < 0: before it
    };
    for (Moment m : {Moment{"driving", -1}, Moment{"braking", 1.0}, Moment{"phone open", 3.5}}) {
        SCOPED_TRACE(m.what);
        openLesson();
        until(1.2);
        if (m.at >= 0) {
            const double t0 = tapDanger();
            until(t0 + m.at);
        }
        const size_t mark = game.mark();
        game.back();
        // (The new map clears isShare again as it is built; input stays off.)
        EXPECT_FALSE(game.runtime().dispatcher.isEnabled());
        EXPECT_TRUE(game.has("sound.stopAll", mark));
        game.frames(1);
        EXPECT_EQ(transitionsTo("LevelScreen", mark), 1u);
        EXPECT_NEAR(transitionSeconds(mark), 1.0, 1e-6);
        EXPECT_FALSE(game.has("music.stop", mark));
        // A second press during the iris does nothing.
        game.back();
        game.frames(1);
        EXPECT_EQ(game.grep(" transition ", mark).size(), 1u);
        game.wait(1.1);
        EXPECT_EQ(game.screenName(), "LevelScreen");
    }
}

TEST_F(SeatBelt, MenuButtonLeavesForTheLevelMapDuringTheLesson) {
    for (double dangerAt : {-1.0, 0.6}) {
        SCOPED_TRACE(dangerAt);
        openLesson();
        if (dangerAt > 0) {
            tapDanger();
            game.wait(3.5);  // the phone is open: the menu button still stands over it
            ASSERT_TRUE(lesson->HUD->PhoneOpen);
        } else {
            until(2);
        }
        const size_t mark = game.mark();
        tapNode(lesson->HUD->MenuButton);
        EXPECT_TRUE(heard("Tap button.mp3", mark));
        EXPECT_TRUE(game.has("sound.stopAll", mark));
        game.wait(0.45);
        EXPECT_EQ(transitionsTo("LevelScreen", mark), 1u);
        EXPECT_NEAR(transitionSeconds(mark), 0.6, 1e-6);
        game.wait(0.7);
        EXPECT_EQ(game.screenName(), "LevelScreen");
    }
}

// 2000 seeded taps and drags over every stage of the lesson; the menu button
// is left alone so the lesson stays open. Under the sanitizers this also
// proves the lesson's references stay good.
TEST_F(SeatBelt, RandomTapsAndDragsDoNotBreakTheLesson) {
    std::mt19937 pick(9);
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    const engine::Rect menu(0, 640, 130, 128);
    auto scatter = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (game.screenName() != "Phase9") return;
            Vec2 p(x(pick), y(pick));
            if (menu.containsPoint(p)) continue;
            switch (pick() % 4) {
                case 0: game.drag(p.x, p.y, x(pick), y(pick), 0.1); break;
                case 1: game.wait(0.05 * (pick() % 10)); [[fallthrough]];
                default: game.tap(p.x, p.y);
            }
        }
    };
    scatter(500);  // the drive (and very likely the danger)
    if (game.screenName() == "Phase9" && !lesson->HUD->PhoneOpen && lesson->Car->getOpacity() == 255) tapDanger();
    game.wait(3.2);
    scatter(500);  // the phone
    if (game.screenName() == "Phase9" && lesson->HUD->PhoneOpen) dialAndClose();
    scatter(500);  // the pop-up, arming and probably fastened
    scatter(500);
    game.wait(2);
    EXPECT_TRUE(game.screenName() == "Phase9" || game.screenName() == "Phase10" ||
                game.screenName() == "TransitionRoundFade")
        << game.screenName();
}

}  // namespace
}  // namespace phase9test
