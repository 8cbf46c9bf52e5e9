// The deep-pool lesson's scene and its exploration: what each tap on the
// family, the tube, the objects and the sun does, and how long each stays busy.

#include "tests/game/phase6_support.h"

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "engine/scene/Sprite.h"

namespace phase6test {
namespace {

using engine::Vec2;

// Apart from the last check, this reads the lesson just as the fixture left it, before any tap.
// The water picture comes last because until() moves the clock, and the checks above it describe
// the opening state.
TEST_F(DeepPool, OpensWithItsMusicAmbienceAndTheSqueezedPool) {
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 5, 6.mp3\" loop=1", from));
    EXPECT_TRUE(game.has("music.volume 1", from)) << "the music switch is on";
    EXPECT_TRUE(game.has("sendScreen \"Harrowmere : Phase6\"", from));
    // The id is read back from the trace line of the play itself, then used twice: it has to equal
    // the id the lesson keeps, and it has to stand on a play line with loop=1. A second, unlooped
    // play of the same file could not satisfy both.
    const unsigned ambience = idOf("Swimming Pool Ambience.mp3", from);
    EXPECT_EQ(ambience, lesson->AmbienceId);
    EXPECT_TRUE(game.has(played("Swimming Pool Ambience.mp3") + " id=" + std::to_string(ambience) + " loop=1", from));
    EXPECT_EQ(WhichLevel, 6);

    // The HUD stands above everything the lesson draws.
    EXPECT_EQ(lesson->HUD->getLocalZOrder(), 1000);
    EXPECT_EQ(lesson->Particles->getLocalZOrder(), 100);
    EXPECT_EQ(lesson->Hint->getLocalZOrder(), 100);
    // The layer squeezes its width to 0.8, so a full-screen picture widened to 1.26 ends up at 0.8
    // * 1.26 = 1.008 of its own width, just enough to leave no gap at the sides.
    EXPECT_FLOAT_EQ(lesson->getScaleX(), 0.8f);
    for (engine::Sprite* wide : {lesson->Background, lesson->Sky, lesson->PoolWater})
        EXPECT_FLOAT_EQ(wide->getScaleX(), 1.26f) << wide->getPictureName();
    EXPECT_FLOAT_EQ(lesson->Sun->getScaleX(), 1.9f);

    // The girl's ring, the second umbrella pictures, the bubbles, the close-up
    // and the rescue wait out of sight.
    EXPECT_EQ(lesson->Girl->findSlot("Tube")->color.a, 0.0f);
    EXPECT_FALSE(lesson->Objects[2]->isVisible());
    EXPECT_FALSE(lesson->Objects[11]->isVisible());
    EXPECT_TRUE(lesson->Objects[1]->isVisible());
    // The bubbles wait at scale 0 and not behind the visible flag, so the parents' test further
    // down follows them through getScale().
    EXPECT_EQ(lesson->ThinkBubbles[1]->getScale(), 0);
    EXPECT_EQ(lesson->ThinkBubbles[2]->getScale(), 0);
    // The braced list mixes skeletons and sprites. A range-for needs one element type for such a
    // list, hence the casts to the common base.
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(lesson->FatherCloseUp), static_cast<engine::Node*>(lesson->MotherCloseUp),
          static_cast<engine::Node*>(lesson->DimBackdrop), static_cast<engine::Node*>(lesson->RescueFrame),
          static_cast<engine::Node*>(lesson->RescuePicture), static_cast<engine::Node*>(lesson->RescueWater)})
        EXPECT_FALSE(hidden->isVisible());
    // 170 of 255 is two thirds opaque, so what lies under the two water pictures still shows
    // through.
    EXPECT_EQ(lesson->RescueWater->getOpacity(), 170);
    EXPECT_EQ(lesson->PoolRipple->getOpacity(), 170);
    // The parents' clips here are the ones they must return to after a tap; the parents' test
    // names the same two as the queued clip.
    EXPECT_EQ(clipOn(lesson->Boy), "Idle_EB");
    EXPECT_EQ(clipOn(lesson->Father), "Idle_EB_1");
    EXPECT_EQ(clipOn(lesson->Mother), "Back_Idle");
    EXPECT_EQ(clipOn(lesson->FatherCloseUp), "Idle");
    EXPECT_EQ(clipOn(lesson->MotherCloseUp), "Animation");
    EXPECT_TRUE(game.has("log - \"Tap,", from)) << "the girl's clips are listed in the log";

    // The pool water runs through its three pictures, 0.7 s each.
    until(0.75);
    // The first picture holds until 0.7 s and the second until 1.4 s, so at 0.75 s the second one
    // has only just come up.
    EXPECT_EQ(lesson->PoolWater->getPictureName(), "P6_waterAnimation_2.png");
}

// Where each thing of the pool stands and how it is stacked: a wrong order
// puts a toy over a parent or the ripple under the water.
TEST_F(DeepPool, ThePoolStandsInItsPlacesAndStackingOrders) {
    // One row of the layout table. The node is held as the base type so that sprites and skeletons
    // fit one list, and its place is measured in its parent's coordinates, not on the window.
    struct Placed {
        const char* name;
        const engine::Node* node;
        Vec2 at;
        int order;
    };
    const Phase6* l = lesson;
    // Both pictures of an umbrella share one place (1 and 2 at 28, 456; 10 and 11 at 528, 552), so
    // moving one means moving the other. Small places such as 5, 20 with order -1 belong to
    // shadows that hang under a skeleton, and are offsets from it.
    const std::vector<Placed> placed = {
        {"sky", l->Sky, {512, 620}, 0},
        {"background", l->Background, {512, 271}, 0},
        {"pool water", l->PoolWater, {511, 102}, 0},
        {"object 1", l->Objects[1], {28, 456}, 1},
        {"object 2", l->Objects[2], {28, 456}, 1},
        {"object 3", l->Objects[3], {350, 345}, 0},
        {"object 4", l->Objects[4], {612, 497}, 2},
        {"object 5", l->Objects[5], {108, 294}, 1},
        {"object 6", l->Objects[6], {912, 497}, 0},
        {"object 7", l->Objects[7], {955, 273}, 0},
        {"object 8", l->Objects[8], {273, 246}, 1},
        {"object 9", l->Objects[9], {830, 398}, 0},
        {"object 10", l->Objects[10], {528, 552}, 1},
        {"object 11", l->Objects[11], {528, 552}, 1},
        {"object 12", l->Objects[12], {208, 474}, 1},
        {"object 13", l->Objects[13], {974, 229}, 0},
        {"object 14", l->Objects[14], {312, 556}, 0},
        {"object 15", l->Objects[15], {963, 466}, 0},
        {"object 16", l->Objects[16], {311, 444}, 0},
        {"sun", l->Sun, {507, 706}, 0},
        {"caution mark", l->CautionMark, {229, 108}, 3},
        {"father's shadow", l->CharacterShadows[1], {817, 279}, 0},
        {"mother's shadow", l->CharacterShadows[2], {662, 277}, 0},
        {"girl's shadow", l->CharacterShadows[3], {330, 285}, 0},
        {"boy", l->Boy, {133, 188}, 1},
        {"boy's stand shadow", l->BoyStandShadow, {5, 20}, -1},
        {"girl", l->Girl, {317, 262}, 0},
        {"father", l->Father, {821, 249}, 0},
        {"mother", l->Mother, {661, 260}, 2},
        {"bubble 1", l->ThinkBubbles[1], {535, 622}, 10},
        {"bubble 2", l->ThinkBubbles[2], {954, 631}, 10},
        {"tube", l->Tube, {446, 248}, 0},
        {"pool ripple", l->PoolRipple, {417, 95}, 2},
        {"father close-up", l->FatherCloseUp, {661, 244}, 3},
        {"mother close-up", l->MotherCloseUp, {287, 198}, 3},
        {"father-shadow", l->FatherShadow, {70, 30}, -1},
        {"mom-shadow", l->MotherShadow, {30, 52}, -1},
        {"boy-shadow", l->BoyShadow, {483, 55}, -1},
        {"dim backdrop", l->DimBackdrop, {512, 384}, 2},
        {"rescue frame", l->RescueFrame, {512, 384}, 11},
        {"rescue picture", l->RescuePicture, {512, 384}, 4},
        {"rescue water", l->RescueWater, {522, 254}, 10},
    };
    for (const Placed& p : placed) {
        // A null node ends the test here, because the next two lines read through the pointer. A
        // wrong place or order only marks its row, and the remaining rows are still compared.
        ASSERT_NE(p.node, nullptr) << p.name;
        EXPECT_EQ(p.node->getPosition(), p.at) << p.name;
        EXPECT_EQ(p.node->getLocalZOrder(), p.order) << p.name;
    }
    // The shadows hang under their skeletons.
    EXPECT_EQ(l->BoyStandShadow->getParent(), l->Boy);
    // The offsets in the table mean something only under the right parent. The boy's close-up
    // shadow belongs to the mother's close-up skeleton, not to a skeleton of his own.
    EXPECT_EQ(l->FatherShadow->getParent(), l->FatherCloseUp);
    EXPECT_EQ(l->MotherShadow->getParent(), l->MotherCloseUp);
    EXPECT_EQ(l->BoyShadow->getParent(), l->MotherCloseUp);

    // Equal orders draw in the order they were added: the girl over her
    // shadow and object 3, the tube over the girl and the father.
    const std::vector<const engine::Node*> drawnInThisOrder = {l->Sky,        l->Background, l->PoolWater,
                                                               l->Objects[3], l->Sun,        l->CharacterShadows[3],
                                                               l->Girl,       l->Father,     l->Tube};
    // These nodes have local order 0 in the table, so arrival alone decides what covers what.
    // Neighbours are compared pairwise, which proves the whole chain; the number printed on a
    // failure is the index of the later node of the pair.
    for (size_t i = 1; i < drawnInThisOrder.size(); ++i)
        EXPECT_LT(drawnInThisOrder[i - 1]->getOrderOfArrival(), drawnInThisOrder[i]->getOrderOfArrival()) << i;
    // The same kind of chain for four nodes at order 2: object 4, the mother, the ripple, then the
    // dim backdrop. Adding the backdrop earlier would leave the ripple or the mother undimmed,
    // while the close-ups at order 3 stay above it.
    EXPECT_LT(l->Objects[4]->getOrderOfArrival(), l->Mother->getOrderOfArrival());
    EXPECT_LT(l->Mother->getOrderOfArrival(), l->PoolRipple->getOrderOfArrival());
    EXPECT_LT(l->PoolRipple->getOrderOfArrival(), l->DimBackdrop->getOrderOfArrival());

    // Scales beyond the design factors, and the anchors set at the bottom.
    EXPECT_FLOAT_EQ(l->Boy->getScaleX(), 0.53f);
    EXPECT_FLOAT_EQ(l->Girl->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(l->Father->getScaleX(), 0.73f);
    EXPECT_FLOAT_EQ(l->Mother->getScaleX(), 0.18f);
    EXPECT_FLOAT_EQ(l->FatherCloseUp->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(l->MotherCloseUp->getScaleX(), 0.53f);
    EXPECT_FLOAT_EQ(l->CharacterShadows[3]->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(l->BoyStandShadow->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(l->BoyStandShadow->getScaleY(), 2.5f);
    EXPECT_FLOAT_EQ(l->FatherShadow->getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(l->FatherShadow->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(l->MotherShadow->getScaleX(), 1.9f);
    EXPECT_FLOAT_EQ(l->MotherShadow->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(l->BoyShadow->getScaleX(), 2.1f);
    EXPECT_FLOAT_EQ(l->BoyShadow->getScaleY(), 2.3f);
    // Anchor 0.5, 0 is the middle of the bottom edge. A bubble therefore grows upward from its
    // foot, object 15 rocks about its base, and their places in the table are those of the foot,
    // not of the centre.
    for (const engine::Node* bottomAnchored :
         {static_cast<const engine::Node*>(l->ThinkBubbles[1]), static_cast<const engine::Node*>(l->ThinkBubbles[2]),
          static_cast<const engine::Node*>(l->Objects[15])})
        EXPECT_EQ(bottomAnchored->getAnchorPoint(), Vec2(0.5f, 0));
}

// With the music switched off on the title screen the lesson leaves the
// volume where the switch put it, so its track stays silent.
TEST_F(DeepPool, MusicSwitchedOffKeepsItsVolume) {
    // The fixture has already opened a lesson with the switch on, so the new setting needs a fresh
    // opening to show. The track must still be played; only the volume line has to be absent.
    music = 0;
    openLesson();
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 5, 6.mp3\" loop=1", from));
    EXPECT_FALSE(game.has("music.volume", from));
}

// The map's fifth spot (badge 5) opens this lesson a second after the tap.
TEST_F(DeepPool, OpensFromItsSpotOnTheLevelMap) {
    // The fixture's lesson has left this at 6, the very value expected after the tap, so without
    // the reset that check would pass even if the badge did nothing.
    WhichLevel = 2;  // the map starts scrolled to its left end
    engine::director()->replaceScene(LevelScreen::createScene());
    game.frames(1);
    LevelScreen* map = game.screenAs<LevelScreen>();
    ASSERT_NE(map, nullptr);
    game.wait(1.1);  // the map takes no tap in its first second
    // The array counts from 0, so badge 5 is index 4. The lesson number runs two ahead of the
    // index: index 4 opens lesson 6, as index 3 opens lesson 5 in the pool test.
    engine::Sprite* badge = map->Badges[4];
    // The badge's place is relative to its parent, which moves as the map scrolls, while game.tap
    // wants window coordinates. Converting through the parent keeps the tap right wherever the map
    // stands.
    const Vec2 w = badge->getParent()->convertToWorldSpace(badge->getPosition());
    const size_t m = game.mark();
    game.tap(w.x, w.y);
    EXPECT_EQ(WhichLevel, 6);
    // The level number changes with the tap itself, but the transition starts a second later. The
    // first wait gets past that start, and the second lets the transition run before the new
    // screen is asked for.
    game.wait(1.1);
    EXPECT_TRUE(transitionTo("Phase6", m));
    game.wait(1.0);
    // The fixture's own lesson pointer belongs to the scene the map replaced, so the checks go
    // through this new pointer and search the trace from the tap's mark.
    Phase6* opened = game.screenAs<Phase6>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(game.has("music.play \"Oakhollow_Level Screen 5, 6.mp3\" loop=1", m));
    EXPECT_TRUE(opened->CautionMark != nullptr && opened->Boy != nullptr);
}

TEST_F(DeepPool, CautionMarkShowsAfterFiveSecondsAndBobs) {
    engine::Sprite* mark = lesson->CautionMark;
    until(4.95);
    EXPECT_FALSE(mark->isVisible());
    until(5.05);
    EXPECT_TRUE(mark->isVisible());
    // The starting values lie outside the bob on purpose, so the first frame replaces both. Sixty
    // frames make one second, a full jump, so the lowest and highest points are met although
    // sampling starts partway through: 108 at rest and 108 + 25 = 133 at the top.
    float lowest = 1000, highest = 0;
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        lowest = std::min(lowest, mark->getPositionY());
        highest = std::max(highest, mark->getPositionY());
    }
    EXPECT_NEAR(lowest, 108, 0.5);
    EXPECT_NEAR(highest, 133, 0.5) << "one jump of 25 a second";
    EXPECT_FLOAT_EQ(mark->getPositionX(), 229);
}

// One fresh lesson per row; each point is tapped once, 1.2 s in.
struct ExploreCase {
    const char* name;
    Vec2 point;
    std::vector<std::string> heard;
};

TEST_F(DeepPool, EachThingAnswersItsTap) {
    const char* kObject = "Object tap.mp3";
    const char* kCastle = "Tap for castle, star, shall.mp3";
    const std::vector<ExploreCase> cases = {
        {"tube", at::tube, {"ring tap.mp3"}},
        {"girl", at::girl, {"Girl6_Tap.mp3"}},
        {"father", at::father, {"Male tap.mp3"}},
        {"mother", at::mother, {"Female tap.mp3"}},
        {"umbrella A", at::object1, {"Umbrella Tap.mp3"}},
        {"object 3", at::object3, {kObject}},
        {"object 4", at::object4, {kObject}},
        {"object 5", at::object5, {kObject}},
        {"object 6", at::object6, {kObject}},
        {"object 7", at::object7, {kCastle}},
        {"object 8", at::object8, {kObject}},
        {"object 9 beside the father", at::object9, {kCastle}},
        {"umbrella B", at::object10, {"Umbrella Tap.mp3"}},
        {"object 12", at::object12, {kObject}},
        {"object 13", at::object13, {kCastle}},
        {"object 14 is silent", at::object14, {}},
        {"object 15", at::object15, {kObject}},
        {"mat", at::mat, {"Tap for mat.mp3"}},
        {"sun", at::sun, {"Tap button.mp3"}},
        // Overlaps the order of the tests decides.
        {"an object and the sun both answer", at::umbrellaBUnderSun, {"Umbrella Tap.mp3", "Tap button.mp3"}},
        {"the tube goes on past the girl to object 3", at::tubeOverGirlAndObject3, {"ring tap.mp3", kObject}},
        {"the girl's rectangle ends the tap before object 3", at::girlOverObject3, {"Girl6_Tap.mp3"}},
        {"object 14 ends the search before the mat", at::object14OverMat, {}},
        {"the open water", at::nowhere, {}},
    };
    // A fresh lesson for each row keeps the busy time of one tap from changing the answer to the
    // next. The mark is taken after the wait, so sounds of the opening do not count.
    for (const ExploreCase& c : cases) {
        openLesson();
        until(1.2);
        const size_t m = game.mark();
        tap(c.point);
        game.frames(1);
        // Whole lists are compared, so a missing, extra or swapped sound fails the row. For the
        // tube over the girl, the ring sound must come first and object 3 second, with nothing
        // from the girl between them.
        EXPECT_EQ(sounds(m), c.heard) << c.name;
    }
}

TEST_F(DeepPool, ObjectsWobbleAndAreBusyWhileTheyDo) {
    struct Wobble {
        int object;
        Vec2 point;
        double busy;  // seconds the object runs its reaction
    };
    const Wobble wobbles[] = {
        {3, at::object3, 1.0},    // simple jelly: five 0.2 s steps
        {7, at::object7, 1.2},    // bouncing jelly: 0.2 s wait, then 1.0 s
        {15, at::object15, 3.0},  // rocking: four 0.5 s turns and a 1 s rest
    };
    // The clock is read once the tap has returned, slightly after the touch, so the probes keep
    // 0.1 s clear of the end. For object 7 they fall at 1.1 s, still busy, and at 1.3 s, ready.
    for (const Wobble& w : wobbles) {
        openLesson();
        until(1.2);
        tap(w.point);
        const double tapped = now();
        EXPECT_GT(lesson->Objects[w.object]->getNumberOfRunningActions(), 0u) << w.object;
        until(tapped + w.busy - 0.1);
        size_t m = game.mark();
        // A busy object passes the tap on to what lies beneath, so silence here also depends on
        // the point being clear of other things that answer. Keep that in mind when moving one of
        // these points.
        tap(w.point);
        EXPECT_TRUE(sounds(m).empty()) << "object " << w.object << " is still busy";
        until(tapped + w.busy + 0.1);
        // The wobble must end where it began, with no turn and at scale 1. Any remainder would add
        // up over repeated taps.
        EXPECT_EQ(lesson->Objects[w.object]->getNumberOfRunningActions(), 0u) << w.object;
        EXPECT_NEAR(lesson->Objects[w.object]->getRotation(), 0, 1e-3);
        EXPECT_NEAR(lesson->Objects[w.object]->getScaleX(), 1, 1e-3);
        m = game.mark();
        tap(w.point);
        EXPECT_EQ(sounds(m).size(), 1u) << "object " << w.object << " answers again";
    }
}

TEST_F(DeepPool, ABusyObjectLetsTheTapThroughToTheNextOne) {
    until(1.2);
    tap(at::object4OverUmbrellaB);
    // The search starts at the lesson's opening and so includes earlier sounds; only the last one
    // belongs to this tap.
    EXPECT_EQ(sounds(from).back(), "Object tap.mp3");
    EXPECT_FALSE(lesson->UmbrellaBOpen) << "object 4 comes first in the search";
    game.wait(0.3);
    size_t m = game.mark();
    tap(at::object4OverUmbrellaB);
    EXPECT_EQ(sounds(m), std::vector<std::string>{"Umbrella Tap.mp3"});
    EXPECT_TRUE(lesson->UmbrellaBOpen);
}

// Both pictures of a pair answer, the hidden one included, and each flip
// rests input for a second.
TEST_F(DeepPool, UmbrellaPairsFlipFromEitherPicture) {
    // The flag is a pointer to a member and the pictures are plain indexes, because each row opens
    // a new lesson and an address taken from the previous one would no longer hold.
    struct Pair {
        bool Phase6::*open;
        int closedPicture, openPicture;
        Vec2 closedPoint;  // over both pictures; the closed one is tested first
        Vec2 openOnly;     // over the open picture only
    };
    const Pair pairs[] = {
        {&Phase6::UmbrellaAOpen, 1, 2, at::object1, at::object2Only},
        {&Phase6::UmbrellaBOpen, 10, 11, at::object10, at::object11Only},
    };
    for (const Pair& p : pairs) {
        openLesson();
        until(1.2);
        engine::Sprite* closed = lesson->Objects[p.closedPicture];
        engine::Sprite* open = lesson->Objects[p.openPicture];

        // Closed: the hidden open picture still answers where it alone lies.
        size_t m = game.mark();
        // The flag starts false. This tap misses the closed picture, lands on the hidden open one,
        // and must turn the flag true and swap which picture is visible. Visibility therefore
        // plays no part in the hit test.
        tap(p.openOnly);
        EXPECT_EQ(sounds(m), std::vector<std::string>{"Umbrella Tap.mp3"}) << p.closedPicture;
        EXPECT_TRUE(lesson->*p.open);
        EXPECT_FALSE(closed->isVisible());
        EXPECT_TRUE(open->isVisible());
        EXPECT_FALSE(inputOn());

        // The second tap comes about 0.5 s into the one-second rest. The flag is checked as well
        // as the silence, since a flip without a sound would also be wrong. Another 0.55 s brings
        // the total past 1 s, when input is back.
        game.wait(0.5);
        m = game.mark();
        tap(p.closedPoint);
        EXPECT_TRUE(sounds(m).empty()) << "a quick second tap is lost";
        EXPECT_TRUE(lesson->*p.open);

        game.wait(0.55);
        EXPECT_TRUE(inputOn());
        // Open: the hidden closed picture answers first and flips it back.
        m = game.mark();
        tap(p.closedPoint);
        EXPECT_EQ(sounds(m), std::vector<std::string>{"Umbrella Tap.mp3"});
        EXPECT_FALSE(lesson->*p.open);
        EXPECT_TRUE(closed->isVisible());
        EXPECT_FALSE(open->isVisible());
    }
}

TEST_F(DeepPool, GirlAnswersInHerRectangleAndIsBusyForTwoSeconds) {
    until(1.2);
    tap(at::girlOverObject3);
    const double tapped = now();
    // Opacity 254 marks a character as busy and 255 as ready. The one step is invisible to a
    // child, but it means that code changing the opacity of a character also changes whether it
    // answers.
    EXPECT_EQ(lesson->Girl->getOpacity(), 254);
    EXPECT_EQ(clipOn(lesson->Girl), "Tap");
    EXPECT_EQ(queuedOn(lesson->Girl), "Idle_EB");
    // The clip queued behind the tap on track 1 has to loop, or she would stop moving once it had
    // played through.
    EXPECT_TRUE(lesson->Girl->getCurrent(1)->next->isLoop());
    EXPECT_EQ(lesson->Objects[3]->getNumberOfRunningActions(), 0u);

    // While she is busy her rectangle swallows the tap: object 3 beneath it,
    // the parents, the danger and the sun hear nothing.
    until(tapped + 1.9);
    size_t m = game.mark();
    tap(at::girlOverObject3);
    EXPECT_TRUE(sounds(m).empty());
    EXPECT_EQ(lesson->Objects[3]->getNumberOfRunningActions(), 0u);

    until(tapped + 2.05);
    EXPECT_EQ(lesson->Girl->getOpacity(), 255);
    m = game.mark();
    tap(at::girl);
    EXPECT_EQ(sounds(m), std::vector<std::string>{"Girl6_Tap.mp3"});
}

// The same point gives the ring and then object 3 while the tube is free, as the table of taps
// shows. With the tube busy the girl gets her turn, and because her rectangle ends the tap, object
// 3 no longer answers.
TEST_F(DeepPool, ABusyTubeLetsTheGirlHaveTheTap) {
    until(1.2);
    tap(at::tube);
    game.wait(0.3);
    size_t m = game.mark();
    tap(at::tubeOverGirlAndObject3);
    EXPECT_EQ(sounds(m), std::vector<std::string>{"Girl6_Tap.mp3"});
}

TEST_F(DeepPool, ParentsThinkAloudAndRestForFourSeconds) {
    struct Parent {
        engine::SkeletonAnimation* Phase6::*skeleton;
        int bubble;
        Vec2 point;
        const char* line;
        const char* idle;
    };
    // The bubble numbers run opposite to the order of the rows: the father thinks in bubble 2 and
    // the mother in bubble 1. The other parent's bubble is then 3 minus the number, 3 - 2 = 1 or 3
    // - 1 = 2.
    const Parent parents[] = {
        {&Phase6::Father, 2, at::father, "Male tap.mp3", "Idle_EB_1"},
        {&Phase6::Mother, 1, at::mother, "Female tap.mp3", "Back_Idle"},
    };
    for (const Parent& p : parents) {
        openLesson();
        until(1.2);
        engine::SkeletonAnimation* parent = lesson->*p.skeleton;
        engine::Sprite* bubble = lesson->ThinkBubbles[p.bubble];
        tap(p.point);
        const double tapped = now();
        EXPECT_EQ(parent->getOpacity(), 254) << p.line;
        EXPECT_EQ(clipOn(parent), "Tap");
        EXPECT_EQ(queuedOn(parent), p.idle);
        EXPECT_EQ(lesson->ThinkBubbles[3 - p.bubble]->getScale(), 0) << "only the parent's own bubble";

        // The bubble is full by 0.55 s, still full at 2.45 s and gone by 2.75 s, while the parent
        // stays busy until 4 s. For more than a second the parent looks finished but takes no tap,
        // so an empty bubble is no sign of being ready.
        until(tapped + 0.55);
        EXPECT_FLOAT_EQ(bubble->getScale(), 1);
        until(tapped + 2.45);
        EXPECT_FLOAT_EQ(bubble->getScale(), 1) << "held 2 s";
        until(tapped + 2.75);
        // The shrink may end a rounding error away from 0, so a small fixed tolerance is used in
        // place of the float comparison above.
        EXPECT_NEAR(bubble->getScale(), 0, 1e-6);

        until(tapped + 3.9);
        size_t m = game.mark();
        tap(p.point);
        EXPECT_TRUE(sounds(m).empty()) << p.line << " is still busy";
        until(tapped + 4.05);
        EXPECT_EQ(parent->getOpacity(), 255);
        m = game.mark();
        tap(p.point);
        EXPECT_EQ(sounds(m), std::vector<std::string>{p.line}) << "and the bubble pops again";
        game.wait(0.55);
        EXPECT_FLOAT_EQ(bubble->getScale(), 1);
    }
}

TEST_F(DeepPool, SunShrinksAndGrowsBackAndRestsASecond) {
    until(1.2);
    tap(at::sun);
    const double tapped = now();
    EXPECT_EQ(lesson->Sun->getOpacity(), 254);
    // The sun dips from 1.9 to about 1.8 and is back by 0.55 s, yet it rests until 1 s. The tap at
    // 0.95 s therefore meets a sun that is still but busy, and the one at 1.05 s is answered.
    until(tapped + 0.3);
    EXPECT_NEAR(lesson->Sun->getScaleX(), 1.8f, 0.02);
    until(tapped + 0.55);
    EXPECT_FLOAT_EQ(lesson->Sun->getScaleX(), 1.9f);
    until(tapped + 0.95);
    size_t m = game.mark();
    tap(at::sun);
    EXPECT_TRUE(sounds(m).empty());
    until(tapped + 1.05);
    m = game.mark();
    tap(at::sun);
    EXPECT_EQ(sounds(m), std::vector<std::string>{"Tap button.mp3"});
}

}  // namespace
}  // namespace phase6test
