// The gas-stove kitchen as a child explores it: every tappable thing, the
// things that never react, the drags, the idle clips and the way out.

#include "tests/game/phase2_support.h"

#include "Classes/HintAnimation.h"
#include "Classes/UILayer.h"

namespace phase2test {
namespace {

// Two-state things: a tap opens (or switches on), the next closes again.
struct Toggle {
    const char* name;
    engine::Vec2 point;
    int row;       // the sprite whose picture shows the state
    int stateRow;  // the sprite whose opacity holds it
    const char* openPicture;
    const char* closedPicture;
    const char* openSound;
    const char* closeSound;
};

const Toggle kToggles[] = {
    {"drawer 1", {313, 258}, 1, 1, "Phase2_Drawer11.png", "Phase2_Drawer1.png", "Drawer open.mp3", "Drawer open.mp3"},
    {"drawer 2", {316, 204}, 2, 2, "Phase2_Drawer21.png", "Phase2_Drawer2.png", "Drawer open.mp3", "Drawer open.mp3"},
    {"drawer 3", {320, 146}, 3, 3, "Phase2_Drawer31.png", "Phase2_Drawer3.png", "Drawer open.mp3", "Drawer open.mp3"},
    {"oven", {91, 385}, 8, 8, "Phase2_OwenClose.png", "Phase2_OwenOpen.png", "Oven on-off.mp3", "Oven on-off.mp3"},
    {"lower cupboard 2",
     {179, 156},
     23,
     18,
     "Phase2_BDoorOpen2.png",
     "Phase2_BDoorClose2.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"lower cupboard 4",
     {776, 194},
     25,
     20,
     "Phase2_BDoorOpen4.png",
     "Phase2_BDoorClose4.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"lower cupboard 5",
     {857, 142},
     26,
     21,
     "Phase2_BDoorOpen5.png",
     "Phase2_BDoorClose5.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"upper cupboard 2",
     {195, 726},
     33,
     27,
     "Phase2_UDoorOpen2.png",
     "Phase2_UDoorClose2.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"upper cupboard 3",
     {577, 758},
     34,
     28,
     "Phase2_UDoorOpen3.png",
     "Phase2_UDoorClose3.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"upper cupboard 4",
     {610, 760},
     35,
     29,
     "Phase2_UDoorOpen4.png",
     "Phase2_UDoorClose4.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"upper cupboard 5",
     {784, 729},
     36,
     30,
     "Phase2_UDoorOpen5.png",
     "Phase2_UDoorClose5.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"upper cupboard 6",
     {878, 693},
     37,
     31,
     "Phase2_UDoorOpen6.png",
     "Phase2_UDoorClose6.png",
     "Door open.mp3",
     "Door close.mp3"},
    {"sink tap body", {834, 490}, 39, 39, "Phase2_open.png", "Phase2_close.png", "Tap button.mp3", "Tap button.mp3"},
    {"sink tap handle", {845, 438}, 39, 39, "Phase2_open.png", "Phase2_close.png", "Tap button.mp3", "Tap button.mp3"},
};

TEST_F(GasStove, TwoStateThingsOpenAndClose) {
    for (const Toggle& c : kToggles) {
        SCOPED_TRACE(c.name);
        size_t m = game.mark();
        tap(c.point);
        EXPECT_TRUE(game.has(played(c.openSound), m));
        EXPECT_EQ(picture(item(c.row)), c.openPicture);
        EXPECT_EQ(item(c.stateRow)->getOpacity(), 254);
        m = game.mark();
        tap(c.point);
        EXPECT_TRUE(game.has(played(c.closeSound), m));
        EXPECT_EQ(picture(item(c.row)), c.closedPicture);
        EXPECT_EQ(item(c.stateRow)->getOpacity(), 255);
    }
}

// Only a cupboard's door lies over its inner picture, and the sink's tap body
// over its handle (both answer alike); no other thing that reacts covers
// another's place, and no drawer's rectangle reaches over one.
TEST_F(GasStove, NothingHidesAnotherThingsTap) {
    const std::vector<int> reacting = {6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 18, 20, 21, 27, 28, 29, 30, 31, 38, 39};
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    };
    for (size_t i = 0; i < reacting.size(); ++i) {
        const engine::Rect box = item(reacting[i])->getBoundingBox();
        for (size_t j = i + 1; j < reacting.size(); ++j) {
            if (reacting[i] == 38 && reacting[j] == 39) continue;
            EXPECT_FALSE(overlap(box, item(reacting[j])->getBoundingBox())) << reacting[i] << " over " << reacting[j];
        }
        for (int drawer : {1, 2, 3}) {
            const engine::Vec2 at = item(drawer)->getPosition();
            EXPECT_FALSE(overlap(engine::Rect(at.x - 40, at.y - 20, 80, 40), box)) << "drawer " << drawer;
        }
    }
}

TEST_F(GasStove, OvenAndSinkLoopsRunWhileOn) {
    tap(at::oven);
    const unsigned oven = idOf("Oven sound.mp3", from);
    EXPECT_TRUE(game.has(played("Oven sound.mp3") + " id=" + std::to_string(oven) + " loop=1", from));
    tap(at::oven);
    EXPECT_TRUE(stopped(oven, from));

    // The tap body and the handle share one state: on by one, off by the other.
    tap(at::sinkTapBody);
    EXPECT_TRUE(item(40)->isVisible());
    const unsigned water = idOf("water pour in sink.mp3", from);
    EXPECT_TRUE(game.has(played("water pour in sink.mp3") + " id=" + std::to_string(water) + " loop=1", from));
    tap(at::sinkHandle);
    EXPECT_TRUE(stopped(water, from));
    EXPECT_FALSE(item(40)->isVisible());
}

TEST_F(GasStove, ThingsThatNeverReact) {
    const struct {
        const char* name;
        engine::Vec2 point;
    } kQuiet[] = {
        {"lower cupboard 1", {43, 113}},
        {"lower cupboard 3", {585, 272}},
        {"lower cupboard 6", {1050, 70}},
        {"upper cupboard 1", {20, 650}},
        {"upper cupboard 7", {1045, 650}},
        {"chimney", {383, 650}},
        {"fry pan", {300, 440}},
        {"flame", {377, 401}},
        {"spoon rail", {750, 631}},
        {"door 2 outside its inner picture", {177, 244}},
        {"drawer picture outside its rectangle", {357, 186}},
    };
    for (const auto& q : kQuiet) {
        SCOPED_TRACE(q.name);
        size_t m = game.mark();
        tap(q.point);
        EXPECT_FALSE(game.has("sound.play", m));
    }
    for (int door : {22, 24, 41, 32, 42}) EXPECT_EQ(picture(item(door)).find("Open"), std::string::npos);
}

TEST_F(GasStove, PlateAndGiraffeJellyOncePerBounce) {
    const struct {
        engine::Vec2 point;
        int row;
        const char* sound;
    } kJellies[] = {{at::plate, 9, "plate tap.mp3"}, {at::giraffe, 16, "giraffe tap.mp3"}};
    for (const auto& j : kJellies) {
        SCOPED_TRACE(j.sound);
        size_t m = game.mark();
        tap(j.point);
        EXPECT_EQ(game.grep(played(j.sound), m).size(), 1u);
        EXPECT_GT(item(j.row)->getNumberOfRunningActions(), 0u);
        tap(j.point);  // still bouncing
        EXPECT_EQ(game.grep(played(j.sound), m).size(), 1u);
        game.wait(2.0);
        EXPECT_EQ(item(j.row)->getNumberOfRunningActions(), 0u);
        EXPECT_NEAR(item(j.row)->getScaleX(), 1, 1e-4);
        tap(j.point);
        EXPECT_EQ(game.grep(played(j.sound), m).size(), 2u);
    }
}

TEST_F(GasStove, SpoonsSwingTogetherGatedOnSpoonOne) {
    size_t m = game.mark();
    tap(at::spoon1);
    EXPECT_EQ(game.grep(played("Kitchen tool Tap.mp3"), m).size(), 1u);
    for (int spoon : {13, 14, 15}) EXPECT_GT(item(spoon)->getNumberOfRunningActions(), 0u) << spoon;

    game.wait(2.7);  // spoon 2 hangs still from 2.5 s, spoon 1 swings until 3.0 s
    EXPECT_EQ(item(14)->getNumberOfRunningActions(), 0u);
    tap({682, 560});
    tap(at::spoon3);
    EXPECT_EQ(game.grep(played("Kitchen tool Tap.mp3"), m).size(), 1u) << "spoon 1 still swings";

    game.wait(0.4);
    for (int spoon : {13, 14, 15}) EXPECT_NEAR(item(spoon)->getRotation(), 0, 1e-3) << "back to hanging straight";
    tap(at::spoon3);
    EXPECT_EQ(game.grep(played("Kitchen tool Tap.mp3"), m).size(), 2u);
    game.wait(0.95);  // spoon 3's chain: spoon 1 waits 0.9 s, then turns -10 in 0.4 s
    EXPECT_LT(item(13)->getRotation(), -0.5f);
}

// Drags: pick up with the row's sound, ride 70 above the finger, fly home.
TEST_F(GasStove, DragsReturnHomeWithTheirSoundAndLock) {
    const struct {
        int row;
        engine::Vec2 point;
        const char* pickUp;
    } kDrags[] = {{6, {1005, 322}, "Tap button.mp3"},
                  {7, at::glass, "glass tap.mp3"},
                  {10, {727, 460}, "plate tap.mp3"},
                  {11, at::salt, "salt tap.mp3"}};
    for (const auto& d : kDrags) {
        SCOPED_TRACE(d.pickUp);
        const engine::Vec2 home = item(d.row)->getPosition();
        size_t m = game.mark();
        game.down(d.point.x, d.point.y);
        EXPECT_TRUE(game.has(played(d.pickUp), m));
        EXPECT_EQ(item(d.row)->getLocalZOrder(), 20);
        game.frames(1);
        game.move(500, 300);
        EXPECT_EQ(item(d.row)->getPosition(), engine::Vec2(500, 370));
        EXPECT_FALSE(lesson->HUD->MenuButton->isVisible());
        if (d.row == 11) {
            EXPECT_EQ(picture(item(11)), "Phase2_salt1.png");
        }
        game.frames(1);
        game.up(500, 300);
        EXPECT_TRUE(lesson->HUD->MenuButton->isVisible());
        game.frames(1);  // the flight home starts with its sound
        EXPECT_TRUE(game.has(played("Tool Entry & Exit.mp3"), m));
        EXPECT_TRUE(game.has("input off", m));
        game.wait(0.32);
        EXPECT_EQ(item(d.row)->getPosition(), home);
        EXPECT_EQ(item(d.row)->getLocalZOrder(), 1);
        game.wait(0.1);
        EXPECT_EQ(picture(item(d.row)), lesson->ItemNames[d.row]);
    }
}

TEST_F(GasStove, DragThatDoesNotMoveStillReturnsAndLocks) {
    game.down(at::glass.x, at::glass.y);
    game.frames(1);
    size_t m = game.mark();
    game.up(at::glass.x, at::glass.y);
    const double dropped = now();
    game.frames(1);
    EXPECT_NEAR(when("input off", m), dropped, 0.002);
    EXPECT_NEAR(when(played("Tool Entry & Exit.mp3"), m), dropped + 1.0 / 60, 0.002);

    game.wait(0.2);
    size_t locked = game.mark();
    tap(at::giraffe);
    EXPECT_FALSE(game.has(played("giraffe tap.mp3"), locked)) << "input rests while the glass flies home";

    game.wait(0.2);
    EXPECT_NEAR(when("input on", m), dropped + 0.35, 0.02);
    EXPECT_TRUE(stopped(idOf("Tool Entry & Exit.mp3", m), m)) << "the flight's sound lasts the flight";
    EXPECT_EQ(item(7)->getPosition(), engine::Vec2(651, 440));
    EXPECT_EQ(item(7)->getLocalZOrder(), 1);
    tap(at::giraffe);
    EXPECT_TRUE(game.has(played("giraffe tap.mp3"), locked));
}

// Each skeleton queues one idle clip whenever its track runs dry; the third
// value in ten picks the rare clip, and the dad splits his rare turn again.
TEST_F(GasStove, IdleClipsOfAllFourSkeletons) {
    // Values 2, 5 and 8 (mod 10) give the rare clip; the dad's second draw 4 is even.
    game.dictateRandom({2, 7, 5, 4, 8});
    game.frames(1);
    EXPECT_EQ(clipOn(lesson->KitchenBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->KitchenBoy), "Idle_EB");
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->FirstAidBoy), "Idle");
    EXPECT_EQ(clipOn(lesson->Dad), "Idle");
    EXPECT_EQ(queuedOn(lesson->Dad), "Idle_2");
    EXPECT_EQ(clipOn(lesson->RuleBoy), "Idle_3");
    EXPECT_EQ(queuedOn(lesson->RuleBoy), "Idle_3_EB");

    // All four first clips end together at 2 s and the next draws follow the
    // same order: common, common, the dad's rare turn with an odd draw, common.
    until(1.9);
    game.dictateRandom({1, 1, 5, 3, 1});
    until(2.2);
    EXPECT_EQ(clipOn(lesson->KitchenBoy), "Idle_EB");
    EXPECT_EQ(queuedOn(lesson->KitchenBoy), "Idle");
    EXPECT_EQ(clipOn(lesson->FirstAidBoy), "Idle");
    EXPECT_EQ(queuedOn(lesson->FirstAidBoy), "Idle");
    EXPECT_EQ(clipOn(lesson->Dad), "Idle_2");
    EXPECT_EQ(queuedOn(lesson->Dad), "Idle_EB");
    EXPECT_EQ(clipOn(lesson->RuleBoy), "Idle_3_EB");
    EXPECT_EQ(queuedOn(lesson->RuleBoy), "Idle_3");
}

TEST_F(GasStove, SkeletonsHoldEveryClipTheLessonPlays) {
    gametest::expectEveryClip({
        {lesson->KitchenBoy, {"Idle", "Idle_EB", "Fire", "Cry"}},
        {lesson->FirstAidBoy, {"Idle", "Idle_EB"}},
        {lesson->Dad, {"Idle", "Idle_EB", "Idle_2"}},
        {lesson->RuleBoy, {"Idle_3", "Idle_3_EB"}},
    });
    // The fire clip lasts until the cry is heard, 2.27 s after the tap.
    EXPECT_NEAR(lesson->KitchenBoy->findAnimation("Fire")->duration, 2.27f, 1e-4);
}

TEST_F(GasStove, BackKeyWorksFromOneSecond) {
    game.back();
    game.wait(0.1);
    EXPECT_FALSE(game.has("transition", from)) << "no Back key in the first second";
    until(1.1);
    size_t m = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", m));
    EXPECT_TRUE(game.has("transition 1 LevelScreen", m));
}

TEST_F(GasStove, MenuButtonLeavesForTheMap) {
    size_t m = game.mark();
    const engine::Vec2 menu = lesson->HUD->MenuButton->getPosition();
    tap(menu);
    game.wait(0.5);
    EXPECT_TRUE(transitionTo("LevelScreen", m));
}

// 2000 seeded taps and drags anywhere, through the burn and both pop-ups.
TEST_F(GasStove, RandomTappingDoesNotBreakIt) {
    // Anywhere but the HUD's menu and next buttons.
    const std::vector<engine::Rect> keepOff{{0, 650, 120, 118}, {850, 0, 174, 160}};
    gametest::tapRandomly(game, 20240611, 2000, keepOff, [&](int i) {
        if (i == 300) tap(at::cautionMark);
        if (i == 900) tap(at::popupHandle);
    });
    game.wait(1.0);
    EXPECT_EQ(game.screenName(), "Phase2");
}

}  // namespace
}  // namespace phase2test
