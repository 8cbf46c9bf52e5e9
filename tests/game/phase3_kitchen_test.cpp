// The sharp-knife kitchen as a child explores it: the scene-wide tap lock,
// the cabinet doors and their partners, the oven, the sink tap, the burner,
// the objects that never react, the girl's idle clip and the caution mark.

#include "tests/game/phase3_support.h"

#include "Classes/UILayer.h"

namespace phase3test {
namespace {

TEST_F(SharpKnife, StartsQuietWithTheMenuMovedAndTheGirlIdling) {
    // The music starts from its beginning, and right after it every effect is cut.
    const auto& lines = game.traceLines();
    // The search starts at the trace mark taken before the lesson was opened, so music from an
    // earlier screen is passed over. A failed search ends at lines.size(), which the assertion
    // below catches before the neighbouring lines are read.
    size_t music = from;
    while (music < lines.size() && lines[music].find("music.play \"level screen.mp3\" loop=1") == std::string::npos)
        ++music;
    ASSERT_LT(music, lines.size());
    EXPECT_NE(lines[music - 1].find("music.stop"), std::string::npos);
    EXPECT_NE(lines[music + 1].find("sound.stopAll"), std::string::npos);
    EXPECT_EQ(lesson->HUD->MenuButton->getPosition(), engine::Vec2(50, 715));
    EXPECT_NEAR(lesson->Girl->getScaleX(), 0.6f, 1e-6);
    EXPECT_NEAR(lesson->Girl->getScaleY(), 0.75f, 1e-6);
    EXPECT_EQ(clipOn(lesson->Girl), "Idle");
    EXPECT_EQ(lesson->Girl->findSlot("Apple")->color.a, 0);
    EXPECT_EQ(lesson->Girl->findSlot("Table")->color.a, 0);
    EXPECT_FALSE(lesson->TapWater->isVisible());
    EXPECT_FALSE(lesson->GasFlame1->isVisible());
    // The tap lock is an action running on Background, so no running actions there means the
    // lesson takes taps.
    EXPECT_TRUE(lockFree());
}

// Each reaction takes the lock for its own time: a second tap inside it
// does nothing, one just after it reacts again.
struct LockCase {
    const char* name;
    engine::Vec2 point;
    const char* firstHeard;   // a trace needle for the first reaction
    // Differs from firstHeard where a second tap switches the thing back: the oven, the sink tap
    // and the cabinet.
    const char* secondHeard;  // and for the reaction after the lock
    // Counted from the finger going down. With 0.65 the test taps at 0.60, which must be lost, and
    // at 0.68, which must be answered.
    double lockSeconds;
};

// The rows share one lesson. Each thing is answered twice, so the ones that switch on and off are
// back as they began before the next row.
const LockCase kLockCases[] = {
    {"fruit plate", at::fruitPlate, "\"fruit plate tap.mp3\"", "\"fruit plate tap.mp3\"", 0.65},
    {"alarm clock", {522, 706}, "\"alarm tap.mp3\"", "\"alarm tap.mp3\"", 0.65},
    {"water bottle", {767, 729}, "\"water bottle tap.mp3\"", "\"water bottle tap.mp3\"", 0.65},
    {"object 17", {223, 121}, "\"Object tap.mp3\"", "\"Object tap.mp3\"", 0.65},
    {"kitchen tool 12", {848, 528}, "\"Kitchen tool Tap.mp3\"", "\"Kitchen tool Tap.mp3\"", 0.78},
    {"oven", at::oven, "\"Oven sound.mp3\"", "\"Oven on-off.mp3\"", 1.0},
    {"gas knob", at::gasKnob, "\"Object tap.mp3\"", "\"Object tap.mp3\"", 1.0},
    {"sink tap", at::tapHandle, "\"water pour in Tap.mp3\"", "sound.stop", 0.5},
    {"cabinet 7", at::cabinet[7], "\"Door open.mp3\"", "\"Door close.mp3\"", 0.5},
};

TEST_F(SharpKnife, TheTapLockHoldsForEachReactionsTime) {
    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE(c.name);
        // 1.1 s outlasts the longest lock in the table, 1.0 s, which the last tap of the row
        // before may have just taken.
        until(now() + 1.1);  // every earlier lock is over
        size_t m = game.mark();
        const double t = tap(c.point);
        EXPECT_TRUE(game.has(c.firstHeard, m));
        EXPECT_FALSE(lockFree());

        until(t + c.lockSeconds - 0.05);
        m = game.mark();
        tap(c.point);
        // A different object is tried too, because the lock covers the whole scene and not just
        // the thing that took it.
        tap(at::object3);  // whatever it hits
        EXPECT_FALSE(anySound(m)) << "inside the lock";
        // The sink tap answers its second tap with a stop and no new sound, so anySound alone
        // would miss a lock that let it through.
        EXPECT_FALSE(game.has("sound.stop", m));

        until(t + c.lockSeconds + 0.03);
        m = game.mark();
        tap(c.point);
        EXPECT_TRUE(game.has(c.secondHeard, m)) << "after the lock";
    }
}

TEST_F(SharpKnife, EveryCabinetDoorOpensAndClosesAboveItsInnerPicture) {
    // Numbers start at 1; at::cabinet[0] is an empty placeholder. Each door is shut again before
    // the next is tried, so an open partner never blocks cabinet 3 or 5.
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("cabinet " + std::to_string(n));
        engine::Sprite* door = lesson->DoorPictures[n];
        EXPECT_EQ(picture(lesson->InnerPictures[n]), "inner" + std::to_string(n) + ".png");
        EXPECT_EQ(door->getPosition(), at::cabinet[n]);
        size_t m = game.mark();
        tap(at::cabinet[n]);
        EXPECT_TRUE(heard("Door open.mp3", m));
        EXPECT_EQ(picture(door), "open" + std::to_string(n) + ".png");
        EXPECT_EQ(door->getLocalZOrder(), 2);
        EXPECT_TRUE(lesson->DoorOpen[n]);
        game.wait(0.55);
        m = game.mark();
        tap(at::cabinet[n]);
        EXPECT_TRUE(heard("Door close.mp3", m));
        EXPECT_EQ(picture(door), "close" + std::to_string(n) + ".png");
        EXPECT_EQ(door->getLocalZOrder(), 1);
        EXPECT_FALSE(lesson->DoorOpen[n]);
        game.wait(0.55);
    }
}

// A door whose partner stands open stays shut, silently, and still takes the lock.
TEST_F(SharpKnife, CabinetPartnersKeepEachOtherShut) {
    const struct { int door, partner; } kPartners[] = {{2, 3}, {3, 2}, {4, 5}, {5, 4}};
    for (const auto& c : kPartners) {
        SCOPED_TRACE("cabinet " + std::to_string(c.door) + " with " + std::to_string(c.partner) + " open");
        tap(at::cabinet[c.partner]);
        ASSERT_TRUE(lesson->DoorOpen[c.partner]);
        game.wait(0.55);

        size_t m = game.mark();
        const double t = tap(at::cabinet[c.door]);
        EXPECT_FALSE(anySound(m));
        EXPECT_FALSE(lesson->DoorOpen[c.door]);
        EXPECT_EQ(picture(lesson->DoorPictures[c.door]), "close" + std::to_string(c.door) + ".png");
        until(t + 0.45);
        // Object 3 has nothing to do with the doors, so its silence at 0.45 s and its answer at
        // 0.55 s show that the refused tap held the usual 0.5 s lock.
        tap(at::object3);
        EXPECT_FALSE(anySound(m)) << "the lock is taken all the same";
        until(t + 0.55);
        tap(at::object3);
        EXPECT_TRUE(heard("Object tap.mp3", m));
        game.wait(0.7);

        // With the partner shut again the door opens.
        tap(at::cabinet[c.partner]);
        game.wait(0.55);
        m = game.mark();
        tap(at::cabinet[c.door]);
        EXPECT_TRUE(heard("Door open.mp3", m));
        game.wait(0.55);
        // Shut the door before the next row. Row two begins by tapping cabinet 2; if row one left
        // it open, that tap would close it and the assertion on DoorOpen would fail.
        tap(at::cabinet[c.door]);
        game.wait(0.55);
    }
}

TEST_F(SharpKnife, OvenPlaysItsSoundOnceAndSwitchingOffStopsIt) {
    tap(at::oven);
    EXPECT_TRUE(heard("Oven on-off.mp3", from));
    const unsigned hum = idOf("Oven sound.mp3", from);
    ASSERT_NE(hum, 0u);
    // loop=0 means the sound ends by itself, yet its id is kept in OvenSoundId so that switching
    // off can stop it early.
    EXPECT_TRUE(game.has(played("Oven sound.mp3") + " id=" + std::to_string(hum) + " loop=0", from));
    EXPECT_EQ(lesson->OvenSoundId, hum);
    EXPECT_TRUE(lesson->OvenOn);
    EXPECT_EQ(picture(lesson->Objects[8]), "closed-owen.png");

    game.wait(1.05);
    tap(at::oven);
    EXPECT_GE(stopTime(hum, from), 0);
    EXPECT_FALSE(lesson->OvenOn);
    EXPECT_EQ(picture(lesson->Objects[8]), "view3_object8.png");
}

TEST_F(SharpKnife, SinkTapRunsWaterUntilTappedAgain) {
    engine::Sprite* handle = lesson->Objects[19];
    EXPECT_FALSE(handle->isVisible()) << "the handle is never seen; its half-size box answers";
    // x 332 must answer and x 310, tried further down, must not, so the left edge of the touch box
    // lies between them.
    tap({330 + 2, 508});
    const unsigned water = idOf("water pour in Tap.mp3", from);
    ASSERT_NE(water, 0u);
    EXPECT_TRUE(game.has(played("water pour in Tap.mp3") + " id=" + std::to_string(water) + " loop=1", from));
    EXPECT_TRUE(lesson->TapWater->isVisible());
    // Opacity follows the tap's state, 254 while the water runs and 255 when it is off; the handle
    // is hidden, so the difference is not seen.
    EXPECT_EQ(handle->getOpacity(), 254);
    const std::string first = picture(lesson->TapWater);
    game.wait(0.1);
    EXPECT_NE(picture(lesson->TapWater), first) << "the water runs as a frame animation";

    // With the 0.1 s above this uses up the 0.5 s lock. Otherwise the miss at x 310 would be lost
    // to the lock and prove nothing about the box.
    game.wait(0.4);
    size_t m = game.mark();
    tap({310, 508});  // outside the half-size box
    EXPECT_FALSE(game.has("sound.stop", m));
    tap(at::tapHandle);
    EXPECT_GE(stopTime(water, m), 0);
    EXPECT_FALSE(lesson->TapWater->isVisible());
    EXPECT_EQ(handle->getOpacity(), 255);
}

TEST_F(SharpKnife, GasKnobLightsAndPutsOutBothFlames) {
    tap(at::gasKnob);
    EXPECT_TRUE(heard("Object tap.mp3", from));
    EXPECT_TRUE(lesson->GasFlame1->isVisible());
    EXPECT_TRUE(lesson->GasFlame2->isVisible());
    const std::string first = picture(lesson->GasFlame1);
    game.wait(0.12);
    EXPECT_NE(picture(lesson->GasFlame1), first) << "the flames flicker";
    game.wait(1.0);
    tap(at::gasKnob);
    EXPECT_FALSE(lesson->GasFlame1->isVisible());
    EXPECT_FALSE(lesson->GasFlame2->isVisible());
}

TEST_F(SharpKnife, PulsingObjectsGrowAndShrinkBack) {
    engine::Sprite* plate = lesson->Objects[1];
    const double t = tap(at::fruitPlate);
    until(t + 0.2);
    EXPECT_NEAR(plate->getScale(), 1.2f, 0.02);
    until(t + 0.45);
    EXPECT_EQ(plate->getScale(), 1.0f);
}

TEST_F(SharpKnife, ObjectsThatNeverReactTakeNoLock) {
    const struct {
        const char* name;
        engine::Vec2 point;
    } kQuiet[] = {{"object 2", {309, 654}},  {"object 9", {735, 470}},  {"object 10", {858, 570}},
                  {"object 15", {970, 681}}, {"the apple", {544, 142}}, {"knife 1", {380, 134}}};
    for (const auto& c : kQuiet) {
        SCOPED_TRACE(c.name);
        size_t m = game.mark();
        tap(c.point);
        EXPECT_FALSE(anySound(m));
        EXPECT_TRUE(lockFree());
        tap(at::fruitPlate);
        EXPECT_TRUE(heard("fruit plate tap.mp3", m)) << "the next tap reacts at once";
        game.wait(0.7);
    }
}

// Where two boxes meet, only the first test in the order fires.
TEST_F(SharpKnife, TheKnifeWinsOverTheObjectBesideIt) {
    // Both boxes must hold the point, or the test would pass without any overlap to decide.
    ASSERT_TRUE(lesson->Knife2->getBoundingBox().containsPoint({470, 148}));
    ASSERT_TRUE(lesson->Objects[16]->getBoundingBox().containsPoint({470, 148}));
    tap({470, 148});
    EXPECT_FALSE(heard("Object tap.mp3", from));
    // The mark counts as visible from the lesson's start, though at scale 0, so finding it hidden
    // is the sign that the knife reacted.
    EXPECT_FALSE(lesson->CautionMark->isVisible()) << "the knife took the tap";
}

TEST_F(SharpKnife, GirlPlaysHerRareClipEveryFourSeconds) {
    until(3.95);
    EXPECT_EQ(clipOn(lesson->Girl), "Idle");
    EXPECT_EQ(queuedOn(lesson->Girl), "");
    until(4.02);
    EXPECT_EQ(clipOn(lesson->Girl), "Idle_EB");
    // Idle is already queued behind the rare clip, which brings her back when the clip ends: 4 + 2
    // = 6 s, checked at 6.5.
    EXPECT_EQ(queuedOn(lesson->Girl), "Idle");
    until(6.5);
    EXPECT_EQ(clipOn(lesson->Girl), "Idle") << "back to idling once the 2 s clip ends";
    until(8.02);
    EXPECT_EQ(clipOn(lesson->Girl), "Idle_EB");
}

TEST_F(SharpKnife, CautionMarkGrowsOverTheKnifeAtNineAndAHalfSeconds) {
    engine::Sprite* mark = lesson->CautionMark;
    EXPECT_TRUE(mark->isVisible());
    until(9.45);
    EXPECT_EQ(mark->getScale(), 0);
    until(9.62);
    EXPECT_EQ(mark->getScale(), 1);
    EXPECT_EQ(mark->getPositionX(), 434);
    // The start values lie outside the mark's range, so the first frame replaces both. The 40
    // frames last about 0.67 s, long enough to meet both ends of the bob, 220 and 237.
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 40; ++i) {
        game.frames(1);
        lowest = std::min(lowest, mark->getPositionY());
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_NEAR(lowest, 220, 0.5);
    EXPECT_NEAR(highest, 237, 0.5);
}

}  // namespace
}  // namespace phase3test
