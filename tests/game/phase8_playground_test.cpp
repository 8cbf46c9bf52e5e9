// The playground-slide lesson's playground: reached from the level map, its
// start-up, the caution mark, the exploration taps and their locks, the Back
// key and the menu button.

#include "tests/game/phase8_support.h"

#include <functional>

#include "Classes/LevelScreen.h"
#include "Classes/Phase3.h"
#include "Classes/Toolkit.h"
#include "engine/particles/ParticleSystemQuad.h"

namespace phase8test {
namespace {

using engine::Vec2;

// The map's spot 6 opens lesson 8, a second after the tap.
TEST(PlaygroundFromTheMap, SpotSevenOpensTheLessonWithItsTrack) {
    // This test runs the game by itself instead of using the Playground fixture, because it has to
    // begin on the map and not in the lesson.
    harrowmere::GameRunner game;
    game.wait(1.5);
    WhichLevel = 8;  // the map starts scrolled to its right end
    engine::director()->replaceScene(LevelScreen::createScene());
    game.frames(1);
    // Input is switched on by hand, since the map was put up directly by the test and the tap
    // below must be accepted.
    game.runtime().dispatcher.setEnabled(true);
    game.wait(1.1);
    auto* map = game.screenAs<LevelScreen>();
    ASSERT_NE(map, nullptr);

    // A point on spot 6 (badge 7) that no higher spot claims, in view.
    const engine::Rect box = map->Spots[6][0]->getBoundingBox();
    // A negative x stands for not found yet; both loops go on while it holds and end at the first
    // point that fits.
    Vec2 point(-1, -1);
    for (int i = 1; i < 10 && point.x < 0; ++i)
        for (int j = 1; j < 10 && point.x < 0; ++j) {
            // Tries a grid of 9 by 9 inner points in tenths of the box. A box 200 wide gives x
            // offsets 20, 40 and so on up to 180, so its edges are left out.
            const Vec2 p(box.getMinX() + box.size.width * i / 10, box.getMinY() + box.size.height * j / 10);
            bool higher = false;
            // Spots 7 to 9 and their badges can overlap spot 6, and a tap on a shared point could
            // open another lesson.
            for (int k = 7; k < 10; ++k) higher |= hits(map->Spots[k][0], p) || hits(map->Badges[k], p);
            const Vec2 w = map->MapLayer->convertToWorldSpace(p);
            // The map scrolls, so the candidate is turned into window coordinates and must lie at
            // least 2 inside a window 1024 wide and 768 high.
            if (!higher && w.x > 2 && w.x < 1022 && w.y > 2 && w.y < 766) point = p;
        }
    ASSERT_GE(point.x, 0);
    const size_t mark = game.mark();
    const Vec2 w = map->MapLayer->convertToWorldSpace(point);
    game.tap(w.x, w.y);
    EXPECT_EQ(WhichLevel, 8);
    // Covers the 1 s delay after the tap and the 0.6 s transition, with 0.2 s to spare.
    game.wait(1.8);
    ASSERT_EQ(game.screenName(), "Phase8");
    EXPECT_TRUE(game.has(" transition 0.6", mark));
    EXPECT_TRUE(game.has("host AnalyticsBridge.sendScreen \"Harrowmere : Phase8\"", mark));
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 8.mp3\" loop=1", mark));
    EXPECT_EQ(WhichLevel, 8);
}

// The danger area is drawn from the kitchen's cabinet-1 door: one picture
// file, so one size in both lessons, and the kitchen's door keeps its shape
// when it opens.
TEST(PlaygroundDangerArea, SharesTheKitchenDoorPictureAtOneSize) {
    harrowmere::GameRunner game;
    game.wait(1.5);
    engine::director()->replaceScene(Phase3::createScene());
    game.frames(1);
    game.runtime().dispatcher.setEnabled(true);
    auto* kitchen = game.screenAs<Phase3>();
    ASSERT_NE(kitchen, nullptr);
    // Taken before the tap, as the closed door's size is the measure for both the open door and
    // the lesson's danger area.
    const engine::Size closed = kitchen->DoorPictures[1]->getContentSize();
    const Vec2 door = kitchen->convertToWorldSpace(kitchen->DoorPictures[1]->getPosition());
    game.tap(door.x, door.y);
    // If the tap missed the door, the size comparison would pass without testing anything, so the
    // test stops here.
    ASSERT_TRUE(kitchen->DoorOpen[1]);
    EXPECT_EQ(kitchen->DoorPictures[1]->getContentSize(), closed) << "the door keeps its shape as it opens";

    engine::director()->replaceScene(Phase8::createScene());
    game.frames(1);
    auto* lesson = game.screenAs<Phase8>();
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->DangerArea->getContentSize(), closed);
}

TEST_F(Playground, BuildsThePlaygroundSqueezed) {
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    // The lesson is squeezed to 0.8 across, and 0.8 times 1.26 is about 1.008, so the background
    // and the ground still fill the full width. The big tree stays at 1.0 and is drawn narrower.
    EXPECT_FLOAT_EQ(lesson->Background->getScaleX(), 1.26f);
    EXPECT_FLOAT_EQ(lesson->Ground->getScaleX(), 1.26f);
    EXPECT_FLOAT_EQ(lesson->BigTree->getScaleX(), 1.0f);
    EXPECT_EQ(lesson->BigTree->getPosition(), Vec2(1036, 491)) << "three squeeze widths right";
    EXPECT_EQ(lesson->Light->getPosition(), Vec2(1080, 395));
    EXPECT_FALSE(lesson->DangerArea->isVisible());
    EXPECT_EQ(lesson->FirstAidPopup->getScale(), 0);
    EXPECT_EQ(lesson->DangerMark->getScale(), 0);
    EXPECT_EQ(clipOn(lesson->Boy), "Idle_EB");
    EXPECT_EQ(slotAlpha(lesson->Boy, "Injury"), 0);
    EXPECT_EQ(slotAlpha(lesson->Boy, "tree3"), 0);
    // Before the fall the boy shows the slide and no wound; the boy in the first-aid pop-up has
    // these two slots the other way round.
    EXPECT_EQ(slotAlpha(lesson->Boy, "slide2"), 1);
    EXPECT_EQ(clipOn(lesson->Girl), "Idle_EB");
    EXPECT_EQ(clipOn(lesson->Puppy), "Idle_EB");
    EXPECT_EQ(lesson->Puppy->getLocalZOrder(), 1);
    EXPECT_FALSE(lesson->LeafBurst->isActive());
    EXPECT_FALSE(lesson->BubbleBurst->isActive());
    EXPECT_TRUE(lesson->SkyParticles->isActive());

    // The trees sway and the clouds drift for the whole lesson.
    until(5.0);
    EXPECT_NEAR(lesson->Tree1->getRotation(), 2.5f, 0.05f);
    EXPECT_NEAR(lesson->Tree2->getRotation(), 5.0f / 3, 0.05f);
    // Halfway along its road from 757 to 1332 the cloud is at 1044.5 after 5 s, so the whole drift
    // takes 10 s. The check at 10.05 s comes just after it has been sent back to the left.
    EXPECT_NEAR(lesson->Clouds[2]->getPositionX(), 757 + (1332 - 757) * 0.5f, 1.0f);
    until(10.05);
    EXPECT_LT(lesson->Clouds[2]->getPositionX(), -300) << "cloud 3 has jumped to the left";
}

TEST_F(Playground, CautionMarkGrowsAtNineAndAHalfSecondsAndBobs) {
    engine::Sprite* mark = lesson->CautionMark;
    until(9.45);
    EXPECT_EQ(mark->getScale(), 0);
    // Both start outside the mark's range, so the first frame replaces them. Collecting the
    // extremes over 30 frames finds the ends of the bob without knowing when they are reached.
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        lowest = std::min(lowest, mark->getPositionY());
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_EQ(mark->getScale(), 1);
    EXPECT_NEAR(lowest, 665, 0.5);
    EXPECT_NEAR(highest, 685, 0.5);
    EXPECT_EQ(mark->getPositionX(), 379);
}

// Each exploration tap, as a table: what it plays, for how long, and what reacts.
struct ExplorationCase {
    const char* name;
    Vec2 point;
    const char* sound;  // null: nothing reacts
    double seconds;     // the sound is cut after this
    // Holds the figure's name, girl or puppy; the animation played is Tap in both cases.
    const char* clip;   // the skeleton that plays "Tap", or null
};

class Exploration : public Playground, public ::testing::WithParamInterface<ExplorationCase> {};

TEST_P(Exploration, TapReacts) {
    const ExplorationCase& c = GetParam();
    until(2.0);
    const size_t mark = game.mark();
    tap(c.point);
    const double t = now() - kFrame;
    if (!c.sound) {
        game.wait(0.2);
        EXPECT_FALSE(game.has("sound.play", mark));
        // A tap that reacts locks the playground through an action on the background, so a count
        // of 0 shows that this tap set no lock.
        EXPECT_EQ(lesson->Background->getNumberOfRunningActions(), 0u) << "no lock";
        EXPECT_FALSE(lesson->LeafBurst->isActive());
        // Leaves before the null sound could be handed to the searches below.
        return;
    }
    EXPECT_NEAR(when(played(c.sound), mark), t, 0.02);
    if (c.clip) {
        // The text is compared through std::string, because == on two char pointers would compare
        // addresses. Any clip other than girl is taken as the puppy.
        engine::SkeletonAnimation* who = std::string(c.clip) == "girl" ? lesson->Girl : lesson->Puppy;
        EXPECT_EQ(clipOn(who), "Tap");
        EXPECT_EQ(queuedOn(who), "Idle_EB");
    } else {
        EXPECT_TRUE(lesson->LeafBurst->isActive());
        // The leaves burst at the finger, not at a fixed place in the tree.
        EXPECT_EQ(lesson->LeafBurst->getPosition(), c.point);
    }
    until(t + c.seconds + 0.05);
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(idOf(c.sound, mark)), mark), t + c.seconds, 0.02);
}

// The treeOverGirl row expects the girl's sound where tree and girl overlap, so she comes before
// the tree. The two limit rows expect silence left of and below the part of the tree that takes
// taps. The row names become parts of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Taps, Exploration,
    ::testing::Values(ExplorationCase{"puppy", at::puppy, "Dog_Tap NEW.mp3", 2.06, "puppy"},
                      ExplorationCase{"bigTree", at::bigTreeTop, "leaves tap.mp3", 2.11, nullptr},
                      ExplorationCase{"girl", at::girl, "Girl_Tap.mp3", 2.06, "girl"},
                      ExplorationCase{"treeOverGirl", at::treeOverGirl, "Girl_Tap.mp3", 2.06, "girl"},
                      ExplorationCase{"treeLeftOfLimit", at::bigTreeLeft, nullptr, 0, nullptr},
                      ExplorationCase{"treeBelowLimit", at::bigTreeLow, nullptr, 0, nullptr},
                      ExplorationCase{"nothing", at::slideFoot, nullptr, 0, nullptr}),
    [](const ::testing::TestParamInfo<ExplorationCase>& testCase) { return std::string(testCase.param.name); });

// Each tap locks every playground tap for its own time.
struct LockCase {
    const char* name;
    Vec2 first;
    double lock;
};

class Locks : public Playground, public ::testing::WithParamInterface<LockCase> {};

TEST_P(Locks, OtherTapsWaitForTheLock) {
    const LockCase& c = GetParam();
    until(2.0);
    tap(c.first);
    const double t = now() - kFrame;
    until(t + c.lock - 0.1);
    const size_t inside = game.mark();
    // Tries the targets 0.1 s before the lock ends. The danger area is among them because a tap
    // that got through there would start the fall and hide the caution mark, which is checked
    // below.
    for (const Vec2& p : {at::dangerArea, at::puppy, at::bigTreeTop, at::girl}) tap(p);
    EXPECT_FALSE(game.has("sound.play \"Dog_Tap", inside));
    EXPECT_FALSE(game.has(played("leaves tap.mp3"), inside));
    EXPECT_FALSE(game.has(played("Girl_Tap.mp3"), inside));
    EXPECT_TRUE(lesson->CautionMark->isVisible()) << "no danger tap inside the lock";

    until(t + c.lock + 0.05);
    const size_t after = game.mark();
    // The girl is the probe for each row, including her own, so a lock kept for one kind of tap
    // alone would also be noticed.
    tap(at::girl);
    EXPECT_TRUE(game.has(played("Girl_Tap.mp3"), after)) << "free again after " << c.lock << " s";
}

INSTANTIATE_TEST_SUITE_P(Taps, Locks,
                         ::testing::Values(LockCase{"puppy", at::puppy, 2.06}, LockCase{"bigTree", at::bigTreeTop, 1.0},
                                           LockCase{"girl", at::girl, 2.06}),
                         [](const ::testing::TestParamInfo<LockCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST_F(Playground, PuppyTapAlsoLocksWhatLiesUnderIt) {
    // The puppy stands in front of the big tree; its test runs first and locks the tree's.
    until(2.0);
    // Moves the puppy in front of the tree so that one tap hits both. A single sound then shows
    // that the puppy's lock came into force before the tree was tested.
    lesson->Puppy->setPosition(Vec2(1000, 480));
    const size_t mark = game.mark();
    tap(Vec2(1000, 560));
    EXPECT_TRUE(game.has(played("Dog_Tap NEW.mp3"), mark));
    EXPECT_FALSE(game.has(played("leaves tap.mp3"), mark));
}

TEST_F(Playground, SecondTreeTapAfterOneSecondBurstsAgainOverTheFirstSound) {
    until(2.0);
    tap(at::bigTreeTop);
    const double t = now() - kFrame;
    const unsigned first = idOf("leaves tap.mp3", from);
    // The tree's lock ends at 1.0 s but its sound at 2.11 s, so a tap now is accepted while the
    // first sound still plays.
    until(t + 1.05);
    const size_t mark = game.mark();
    tap(Vec2(1100, 650));
    EXPECT_TRUE(game.has(played("leaves tap.mp3"), mark));
    EXPECT_FALSE(game.has("sound.stop id=" + std::to_string(first), from)) << "the first still plays";
    EXPECT_EQ(lesson->LeafBurst->getPosition(), Vec2(1100, 650));
    until(t + 2.2);
    // The first sound keeps its own stopping time, found by its id, although the second tap has
    // started the same file again.
    EXPECT_NEAR(when("sound.stop id=" + std::to_string(first), from), t + 2.11, 0.02);
}

// The Back key leaves through a 1 s iris from 1 s on; before that it does nothing.
TEST_F(Playground, BackKeyWorksFromTheFirstSecond) {
    // Taken before the key works at 1 s; the later try at 1.1 s is just past that limit.
    until(0.8);
    size_t mark = game.mark();
    game.back();
    game.frames(2);
    EXPECT_EQ(game.screenName(), "Phase8");
    EXPECT_FALSE(game.has("transition", mark));

    until(1.1);
    // Gives the Back key something to silence, so that the sound stop and the untouched music can
    // be told apart.
    tap(at::girl);  // a sound to be stopped
    mark = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("sound.stopAll", mark));
    EXPECT_FALSE(game.has("music.stop", mark)) << "the music plays on";
    EXPECT_TRUE(game.has("transition 1 LevelScreen", mark));
    EXPECT_FALSE(inputOn());
    // The mark is set after the first transition was logged, so a hit behind it could come only
    // from the second press.
    const size_t second = game.mark();
    game.back();
    game.frames(1);
    EXPECT_FALSE(game.has("transition", second)) << "a second press does nothing";
    game.wait(1.1);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

TEST_F(Playground, BackKeyDuringTheFirstAidStillLeaves) {
    const double t = openFirstAid();
    // The finger stays down, so the key is pressed in the middle of a drag and must still leave
    // the lesson.
    down(kRoads[0].grab);  // tool 1 in the finger
    game.frames(1);
    const size_t mark = game.mark();
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.has("transition 1 LevelScreen", mark));
    game.wait(1.1);
    EXPECT_EQ(game.screenName(), "LevelScreen");
    (void)t;
}

TEST_F(Playground, MenuButtonLeavesForTheMap) {
    until(2.0);
    tap(at::girl);
    engine::Sprite* menu = lesson->HUD->MenuButton;
    const engine::Rect box = menu->getBoundingBox();
    // The box is in the coordinates of the button's parent, so its centre is converted through
    // that parent to get the window point that game.tap takes.
    const Vec2 w = menu->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    const size_t mark = game.mark();
    game.tap(w.x, w.y);
    EXPECT_TRUE(isShare);
    game.wait(0.5);
    EXPECT_TRUE(game.has("sound.stopAll", mark));
    EXPECT_TRUE(transitionTo("LevelScreen", mark));
    // Set after the button's own transition is in the log, so the search sees just what the Back
    // key adds while the screen is already changing.
    const size_t late = game.mark();
    game.back();
    EXPECT_FALSE(game.has("transition 1", late)) << "the Back key after the menu does nothing";
    game.wait(0.7);
    EXPECT_EQ(game.screenName(), "LevelScreen");
}

}  // namespace
}  // namespace phase8test
