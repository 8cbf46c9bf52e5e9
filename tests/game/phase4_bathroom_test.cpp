// The slippery-bathroom lesson's start and its exploration: the curtain and
// its zones, the tap, the wobbling objects, the shower behind the curtain.

#include "tests/game/phase4_support.h"

#include "Classes/GlobalValues.h"

namespace phase4test {
namespace {

// The layers first, then the music and the singing, all while the lesson is
// built; the rule 1 s later, once.
TEST_F(Bathroom, StartsWithTheLayersThenMusicAndSingingAndSpeaksTheRuleAtOneSecond) {
    const auto& lines = game.traceLines();
    // A miss returns lines.size(), and a search begun there misses too. So the single assertion on
    // hudNotice also covers the two searches it is chained from.
    auto indexOf = [&](const std::string& needle, size_t after) {
        for (size_t i = after; i < lines.size(); ++i)
            if (lines[i].find(needle) != std::string::npos) return i;
        return lines.size();
    };
    const size_t analytics = indexOf("host AnalyticsBridge.sendScreen \"Harrowmere : Phase4\"", from);
    const size_t lessonNotice = indexOf("host AppActivity.hideMore", analytics);
    // Both notices have the same text; the + 1 steps past the lesson's own so that the second one
    // is found.
    const size_t hudNotice = indexOf("host AppActivity.hideMore", lessonNotice + 1);  // the HUD is built
    const size_t musicStop = indexOf("music.stop", from);
    const size_t music = indexOf("music.play \"level screen.mp3\" loop=1", from);
    const size_t singing = indexOf(played("Boy singing in bathroom.mp3") + " id=", from);
    ASSERT_LT(hudNotice, lines.size());
    EXPECT_LT(analytics, lessonNotice);
    EXPECT_LT(hudNotice, musicStop) << "the music waits for the layers";
    EXPECT_LT(musicStop, music);
    EXPECT_LT(music, singing);
    EXPECT_NE(lines[singing].find("loop=0"), std::string::npos);
    EXPECT_LT(when("music.play", from), 0.001);
    EXPECT_EQ(WhichLevel, 4);

    const std::string rule = "kids should walk carefuly in slippery areas.mp3";
    until(0.98);
    EXPECT_FALSE(heard(rule, from));
    until(1.1);
    EXPECT_NEAR(when(played(rule), from), 1.0, 0.02);
    // By 6 s a timer repeating at 1 s would have spoken the rule several times, so a count of one
    // shows that it is spoken once.
    until(6);
    EXPECT_EQ(count(played(rule), from), 1u);
    EXPECT_EQ(count(played("Boy singing in bathroom.mp3"), from), 1u);
}

TEST_F(Bathroom, IsSqueezedWithItsFullScreenPicturesWidened) {
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(lesson->getScaleY(), 1.0f);
    // 0.8 x 1.26 = 1.008, so these pictures still cover the full width, with a little over, after
    // the lesson is squeezed.
    for (engine::Sprite* picture : {lesson->Background, lesson->PopupBackdrop, lesson->PopupFrame})
        EXPECT_FLOAT_EQ(picture->getScaleX(), 1.26f) << picture->getPictureName();
    // The left-wall objects stand 3 I5_Width further left, the tap's water 3.06.
    EXPECT_EQ(lesson->Objects[1]->getPosition(), engine::Vec2(74 - 132, 207));
    // One I5_Width is 44 here: 3 of them make the 132 taken off above, and 3.06 make 134.64, which
    // puts the water at about x 102.36.
    EXPECT_NEAR(lesson->TapWater->getPositionX(), 237 - 3.06 * 44, 1e-3);
    // The squeeze works about the middle, x 512. Object 4 lies at 24 - 132 = -108, which is 620
    // left of it; 620 x 0.8 = 496, so it shows at window x 16 and is still on the screen.
    EXPECT_NEAR(onWindow(lesson->Objects[4]->getPosition()).x, 512 + (24 - 132 - 512) * 0.8, 1e-3);
}

// The mended fault: objects and zones numbered from 1 have their last number.
TEST_F(Bathroom, ObjectsAndZonesAreHeldUnderTheirOwnNumbers) {
    for (int k = 1; k <= Phase4::kObjectCount; ++k) {
        ASSERT_NE(lesson->Objects[k], nullptr) << k;
        EXPECT_EQ(picture(lesson->Objects[k]), "P4_Obj_" + std::to_string(k) + ".png");
    }
    EXPECT_EQ(lesson->Objects[11]->getPosition(), engine::Vec2(219 - 132, 467));
    EXPECT_EQ(lesson->Objects[11]->getLocalZOrder(), 0);
    EXPECT_EQ(lesson->Objects[10]->getLocalZOrder(), 1);
    for (int z = 1; z <= Phase4::kTouchZoneCount; ++z) {
        ASSERT_NE(lesson->TouchZones[z], nullptr) << z;
        EXPECT_EQ(picture(lesson->TouchZones[z]), "P4_CurTainDummy" + std::to_string(z) + ".png");
        EXPECT_EQ(lesson->TouchZones[z]->getOpacity(), 10);
    }
    EXPECT_EQ(lesson->TouchZones[2]->getPosition(), engine::Vec2(887, 461));
}

// The curtain's gate: what a touch on the curtain and its zones does, with the
// curtain closed or open.
TEST_F(Bathroom, CurtainOpensOnlyWhenClosedAndItsZonesAlwaysClose) {
    struct Row {
        const char* name;
        bool openFirst;
        engine::Vec2 point;
        // Both may be false, as on the open curtain, but no row has both true. A zone plays the
        // closing sound and takes the lock even when the curtain is already closed.
        bool opens, closes;
        // Independent of the curtain's answer: on zone 1 over object 6 one touch both closes the
        // curtain and wobbles the object.
        bool object6Wobbles;
    };
    const Row rows[] = {
        {"closed, on the curtain", false, at::curtain, true, false, false},
        {"closed, on the curtain over object 6", false, at::curtainOnObject6, true, false, false},
        {"closed, on zone 1", false, at::zone1, false, true, false},
        {"closed, on zone 2", false, at::zone2, false, true, false},
        {"closed, on zone 1 over object 6", false, at::zone1OnObject6, false, true, true},
        {"open, on zone 1", true, at::zone1, false, true, false},
        {"open, on zone 2", true, at::zone2, false, true, false},
        {"open, on the open curtain", true, at::curtain, false, false, false},
        {"open, on object 6 through the open curtain", true, at::curtainOnObject6, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new lesson, so no curtain state, lock or wobble carries over.
        openLesson();
        until(1.5);
        if (row.openFirst) openCurtain();
        const size_t m = game.mark();
        game.frames(1);
        const double t = now();
        tap(row.point);
        EXPECT_EQ(heard("curtain Open.mp3", m), row.opens);
        EXPECT_EQ(heard("Shower.mp3", m), row.opens);
        EXPECT_EQ(heard("curtain Close.mp3", m), row.closes);
        EXPECT_EQ(heard("Object tap.mp3", m), row.object6Wobbles);
        EXPECT_EQ(lesson->Objects[6]->getNumberOfRunningActions() > 0, row.object6Wobbles);
        // Open after the tap if the tap opened it, or if it was open and the tap did not close it.
        // For the row on the open curtain: false or (true and not false), so still open, with
        // opacity 254 and the second picture.
        const bool openNow = row.opens || (row.openFirst && !row.closes);
        EXPECT_EQ(lesson->Curtain->getOpacity(), openNow ? 254 : 255);
        EXPECT_EQ(picture(lesson->Curtain), openNow ? "P4_curtain_2.png" : "P4_curtain_1.png");
        if (row.opens || row.closes) {
            EXPECT_FALSE(inputOn()) << "all input rests for 1 s";
            until(t + 0.98);
            EXPECT_FALSE(inputOn());
            until(t + 1.05);
        }
        EXPECT_TRUE(inputOn());
    }
}

TEST_F(Bathroom, OpeningStartsTheShowerAndTheBubblesASecondLater) {
    until(1.5);
    EXPECT_FALSE(lesson->ShowerParticles->isActive()) << "nothing falls until the curtain opens";
    tap(at::curtain);
    // One frame, 1/60 s, is taken off for the time the tap itself used, so the waits below count
    // from about the moment of the touch.
    const double t = now() - 1.0 / 60;
    EXPECT_TRUE(game.has(played("Shower.mp3") + " id=" + std::to_string(lesson->ShowerLoopId) + " loop=1", from));
    EXPECT_TRUE(lesson->ShowerParticles->isActive());
    until(t + 0.95);
    EXPECT_FALSE(lesson->Bubbles[1]->isVisible());
    until(t + 1.05);
    EXPECT_TRUE(lesson->Bubbles[1]->isVisible());
    EXPECT_TRUE(lesson->Bubbles[2]->isVisible());
    // A second tap on the curtain in the lock is lost; after it the curtain is open.
    size_t m = game.mark();
    tap(at::curtain);
    EXPECT_FALSE(heard("curtain Open.mp3", m));
}

// Behind the closed curtain the shower goes on; opening again restarts it and
// leaves exactly one loop.
TEST_F(Bathroom, ShowerRunsOnBehindTheClosedCurtainAndReopensAsOneLoop) {
    until(1.5);
    openCurtain();
    // Reopening puts a new id in ShowerLoopId, so the old one has to be kept here to check that
    // its loop was stopped.
    const unsigned first = lesson->ShowerLoopId;
    until(3.0);
    tap(at::zone2);
    game.wait(1.5);
    EXPECT_FALSE(stopped(first, from));
    EXPECT_TRUE(lesson->ShowerParticles->isActive());
    EXPECT_TRUE(lesson->Bubbles[1]->isVisible());
    EXPECT_TRUE(lesson->Bubbles[2]->isVisible());

    size_t m = game.mark();
    openCurtain();
    EXPECT_TRUE(stopped(first, m));
    EXPECT_EQ(count(played("Shower.mp3"), m), 1u);
    EXPECT_NE(lesson->ShowerLoopId, first);
    EXPECT_FALSE(stopped(lesson->ShowerLoopId, m));
    EXPECT_EQ(count(played("Shower.mp3"), from), 2u);
    // Two loops started and one stop leave one playing. The needle also matches sound.stopAll, so
    // nothing was silenced that way either.
    EXPECT_EQ(count("sound.stop", from), 1u);
}

// Each bubble rises for ever, shown or not: to (650, 123) in j s, up to the
// shower head in 1.5 j s, then back to the boy's feet.
TEST_F(Bathroom, BubblesRiseOnTheirOwnClocks) {
    engine::Sprite* one = lesson->Bubbles[1];
    engine::Sprite* two = lesson->Bubbles[2];
    EXPECT_EQ(one->getScale(), 0);
    until(0.1 + 1.0);
    EXPECT_NEAR(one->getPositionX(), 650, 0.5);
    EXPECT_NEAR(one->getPositionY(), 123, 0.5);
    EXPECT_FLOAT_EQ(one->getScale(), 1.0f);
    until(0.1 + 2.0);
    EXPECT_NEAR(two->getPositionX(), 650, 0.5);
    // This is 0.02 s before the top. At an even speed the rise of 565 in 1.5 s is about 7.5 in
    // that time, which the tolerance of 10 allows.
    until(0.1 + 1.0 + 1.5 - 0.02);
    EXPECT_NEAR(one->getPositionY(), 688, 10);
    until(0.1 + 1.0 + 1.5 + 0.03);
    EXPECT_NEAR(one->getPositionY(), 154, 15) << "back at the boy's feet";
}

TEST_F(Bathroom, TapTurnsTheWaterOnAndOffWithAHalfSecondLock) {
    until(1.5);
    engine::Sprite* tapObject = lesson->Objects[2];
    size_t m = game.mark();
    tap(at::tap);
    const double t = now() - 1.0 / 60;
    EXPECT_TRUE(heard("Tap button.mp3", m));
    EXPECT_TRUE(game.has(played("water pour in Tap.mp3") + " id=" + std::to_string(lesson->TapLoopId) + " loop=1", m));
    EXPECT_EQ(picture(tapObject), "P4_Obj_12.png");
    EXPECT_TRUE(lesson->TapRunning);
    EXPECT_TRUE(lesson->TapWater->isVisible());
    EXPECT_FALSE(inputOn());

    until(t + 0.4);
    // The needle below is just "sound.", so it catches a stop as well as a play: the lost tap must
    // neither start a second loop nor end the first.
    size_t lost = game.mark();
    tap(at::tap);
    EXPECT_FALSE(game.has("sound.", lost)) << "a second tap inside 0.5 s is lost";
    EXPECT_TRUE(lesson->TapRunning);

    until(t + 0.55);
    EXPECT_TRUE(inputOn());
    const unsigned water = lesson->TapLoopId;
    size_t off = game.mark();
    tap(at::tap);
    EXPECT_TRUE(stopped(water, off));
    EXPECT_EQ(picture(tapObject), "P4_Obj_2.png");
    EXPECT_FALSE(lesson->TapRunning);
    EXPECT_FALSE(lesson->TapWater->isVisible());
}

// The wobbling objects, with the curtain open so the shelf behind it is free.
// Each jelly shows by the object's scale 0.3 s after the tap.
TEST_F(Bathroom, ObjectsWobbleWithTheirSoundsAndIgnoreTapsUntilDone) {
    enum Jelly { Simple, Bouncing, Shaking };
    struct Row {
        int object;
        const char* sound;
        Jelly jelly;
        // The object looks at the low two bits: 7 gives 3 and 5 gives 1. For object 6, 0 and 3
        // both mean Bouncing, 1 Shaking and 2 Simple.
        int draw;  // dictated for the random jellies; -1 for the fixed ones
        double busyFor;
    };
    const Row rows[] = {
        {3, "Object tap.mp3", Simple, -1, 1.0},        {4, "green bottle tap.mp3", Bouncing, -1, 1.2},
        {5, "blue bottle tap.mp3", Bouncing, -1, 1.2}, {6, "Object tap.mp3", Bouncing, 0, 1.2},
        {6, "Object tap.mp3", Shaking, 1, 1.2},        {6, "Object tap.mp3", Simple, 2, 1.0},
        {6, "Object tap.mp3", Bouncing, 7, 1.2},  // only the low two bits count
        {7, "pot plate tap.mp3", Simple, -1, 1.0},     {8, "Object tap.mp3", Shaking, 5, 1.2},
        {8, "Object tap.mp3", Simple, 2, 1.0},         {9, "blue bottle tap.mp3", Bouncing, -1, 1.2},
    };
    auto dictate = [this](int draw) {
        if (draw >= 0) game.dictateRandom({static_cast<uint32_t>(draw)});
    };
    // Indexed by Jelly, so the order must be that of the enum: Simple 1.2, Bouncing 0.95, Shaking
    // 1.1.
    const float scaleYAt03[] = {1.2f, 0.95f, 1.1f};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "object " << row.object << " draw " << row.draw);
        openLesson();
        until(1.5);
        openCurtain();
        engine::Sprite* object = lesson->Objects[row.object];
        // Dictated right before the tap, so that the object's own choice is the draw that takes
        // it.
        dictate(row.draw);
        size_t m = game.mark();
        tap(object->getPosition());
        const double t = now() - 1.0 / 60;
        EXPECT_EQ(count("sound.play", m), 1u);
        EXPECT_TRUE(heard(row.sound, m));
        until(t + 0.3);
        EXPECT_NEAR(object->getScaleY(), scaleYAt03[row.jelly], 0.02);

        size_t busy = game.mark();
        // Here the lock belongs to the object: while its own actions run it ignores taps, and no
        // scene-wide lock is involved.
        tap(object->getPosition());
        EXPECT_FALSE(game.has("sound.play", busy)) << "still wobbling";
        until(t + row.busyFor + 0.05);
        EXPECT_EQ(object->getNumberOfRunningActions(), 0u);
        EXPECT_NEAR(object->getScaleX(), 1.0f, 1e-4);
        size_t again = game.mark();
        dictate(row.draw);
        tap(object->getPosition());
        EXPECT_TRUE(heard(row.sound, again)) << "ready once the wobble ends";
    }
}

TEST_F(Bathroom, OverlappingObjectsAnswerByNumberAndTheSilentOnesNever) {
    until(1.5);
    size_t m = game.mark();
    tap(at::objects4And5);
    EXPECT_TRUE(heard("green bottle tap.mp3", m));
    EXPECT_FALSE(heard("blue bottle tap.mp3", m));
    EXPECT_EQ(lesson->Objects[5]->getNumberOfRunningActions(), 0u);
    // With 4 still wobbling, the next idle object under the finger answers.
    game.wait(0.2);
    // Object 4 wobbles for 1.2 s, so 0.2 s later it is still busy and the tap passes on to object
    // 5.
    size_t busy = game.mark();
    tap(at::objects4And5);
    EXPECT_TRUE(heard("blue bottle tap.mp3", busy));

    game.wait(1.5);
    size_t silent = game.mark();
    for (engine::Vec2 p : {engine::Vec2(-58, 207), engine::Vec2(110, 445), engine::Vec2(95, 478)}) tap(p);
    EXPECT_FALSE(game.has("sound.play", silent)) << "objects 1, 10 and 11 never react";
    for (int k : {1, 10, 11}) EXPECT_EQ(lesson->Objects[k]->getNumberOfRunningActions(), 0u) << k;
}

TEST_F(Bathroom, CautionMarkShowsAtFiveSecondsButTheBoyFallsOnlyUnderTheShower) {
    engine::Sprite* mark = lesson->Hint->CautionMark;
    until(4.95);
    // Before its time the mark is parked far off the screen instead of being hidden, so the check
    // is on its x.
    EXPECT_GT(mark->getPositionX(), 5000);
    until(5.05);
    EXPECT_NEAR(mark->getPositionX(), 418, 0.01);
    float highest = 0;
    // Forty frames, about 0.67 s, take in the top of the bob: from 215 up 15 to 230.
    for (int i = 0; i < 40; ++i) {
        game.frames(1);
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_NEAR(highest, 230, 0.5) << "bobs 15 upward";

    size_t m = game.mark();
    // The puddle and the mark are both tapped, so neither way in may start the fall while the
    // shower is off.
    tap(at::puddle);
    tap(at::cautionMark);
    EXPECT_FALSE(heard("Boy_Fall4.mp3", m)) << "the curtain is closed: no shower, no fall";
    EXPECT_EQ(lesson->Puddle->getOpacity(), 255);
    EXPECT_TRUE(lesson->StandingBoy->isVisible());
}

}  // namespace
}  // namespace phase4test
