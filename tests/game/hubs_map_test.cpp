// The level map as a child meets it: reached from the title, its first-second
// gate, its starting scroll, dragging, tree taps, spot taps that open a lesson
// through the iris, and the home button and Back key back to the title.

#include <functional>

#include "Classes/Toolkit.h"
#include "engine/runtime/Runtime.h"
#include "tests/game/hubs_support.h"

using engine::Vec2;

namespace hubstest {
namespace {

constexpr double kFrame = engine::kFrameSeconds;

using MapTest = HubsTest;

// A point of the map layer (the scrolling landscape) on the window.
Vec2 mapOnWindow(LevelScreen* screen, const Vec2& mapPoint) { return HubsTest::onWindow(screen->MapLayer, mapPoint); }
// And a point of the map screen's own layer (squeezed to 0.8 about its centre).
Vec2 layerOnWindow(LevelScreen* screen, const Vec2& layerPoint) { return HubsTest::onWindow(screen, layerPoint); }

bool onATree(LevelScreen* screen, const Vec2& mapPoint) {
    for (int i = 0; i < 25; ++i)
        if (hits(screen->Trees[i], mapPoint)) return true;
    return false;
}

// Whether a map point opens spot k: on its picture or badge, and on no
// higher-numbered spot (those are searched first).
bool opensOnly(LevelScreen* screen, int k, const Vec2& p) {
    for (int higher = k + 1; higher < 10; ++higher)
        if (hits(screen->Spots[higher][0], p) || hits(screen->Badges[higher], p)) return false;
    return hits(screen->Spots[k][0], p) || hits(screen->Badges[k], p);
}

// A point of `box` (map coordinates) that is on no tree and passes `wanted`,
// in view on the window; the box's centre first.
bool findTapPoint(LevelScreen* screen, const engine::Rect& box, const std::function<bool(const Vec2&)>& wanted,
                  Vec2& found) {
    std::vector<Vec2> candidates{Vec2(box.getMidX(), box.getMidY())};
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j)
            candidates.push_back(
                Vec2(box.getMinX() + box.size.width * i / 10, box.getMinY() + box.size.height * j / 10));
    for (const Vec2& p : candidates) {
        const Vec2 window = mapOnWindow(screen, p);
        if (!onATree(screen, p) && wanted(p) && window.x > 2 && window.x < 1022 && window.y > 2 && window.y < 766) {
            found = p;
            return true;
        }
    }
    return false;
}

TEST_F(MapTest, PlayLeadsToTheMapWhichWaitsOneSecond) {
    launchToReadyTitle();
    MainScreen* title = this->title();
    const double tapped = clock();
    tapAt(centreOnWindow(title->PlayButton));
    EXPECT_TRUE(isShare);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(seen("sound.stopAll", tapped));
    EXPECT_TRUE(seen("host AppActivity.hideMore", tapped));
    EXPECT_TRUE(seen(playOf("Tool Complate Particle.mp3"), tapped));

    // 0.5 s later the iris starts; the title runs on under it until it ends.
    waitUntil(tapped + 0.5 + kFrame);
    EXPECT_NEAR(transitionTime("LevelScreen", tapped), tapped + 0.5, kFrame + 1e-6);
    built = transitionTime("LevelScreen", tapped);
    ASSERT_NE(map(), nullptr);
    EXPECT_FALSE(isShare) << "the map clears the latch when built";
    const float cloudX = title->Clouds[0]->getPositionX();
    wait(0.2);
    EXPECT_NE(title->Clouds[0]->getPositionX(), cloudX) << "the outgoing title still runs";
    waitUntil(built + 0.6 + 2 * kFrame);
    EXPECT_EQ(game->screenName(), "LevelScreen");
    EXPECT_TRUE(inputOn());

    // In its first second the map takes no touch: no scroll, no spot, no log line.
    LevelScreen* screen = map();
    EXPECT_EQ(screen->HomeButton->getOpacity(), 254);
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), -132);
    double from = clock();
    tapAt(mapOnWindow(screen, screen->Spots[0][0]->getPosition()));
    game->drag(600, 400, 300, 400, 0.2);
    game->back();
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), -132);
    EXPECT_FALSE(seen("log - \"Vec2(", from));
    EXPECT_FALSE(seen("sound.stopAll", from));

    // At 1.0 s: the map's music, the cross-promotion button, the advertisement, ready.
    waitUntil(built + 1.0 + kFrame);
    EXPECT_NEAR(firstTime("music.play \"level screen.mp3\" loop=1", built), built + 1.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime("host AppActivity.showMore", built), built + 1.0, kFrame + 1e-6);
    EXPECT_NEAR(firstTime("host EngineActivity.showInterstitialAd", built), built + 1.0, kFrame + 1e-6);
    EXPECT_EQ(screen->HomeButton->getOpacity(), 255);
    from = clock();
    tapAt(Vec2(950, 740));  // the sky over the landscape
    EXPECT_TRUE(seen("log - \"Vec2(", from)) << "ready: a tap on nothing writes the log line";
}

struct ScrollCase {
    int whichLevel;
    float x;
};

TEST_F(MapTest, StartingScrollFollowsTheLesson) {
    launchToTitle();
    const ScrollCase cases[] = {{2, -132}, {4, -132}, {5, -412}, {7, -412}, {8, -595}, {11, -595}};
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.whichLevel);
        WhichLevel = c.whichLevel;
        openMap(false);
        EXPECT_FLOAT_EQ(map()->MapLayer->getPositionX(), c.x);
        EXPECT_FLOAT_EQ(map()->MapLayer->getPositionY(), 0);
    }
}

// The landscape and the sky fill the window wherever the map is scrolled.
TEST_F(MapTest, LandscapeFillsTheWindowAtBothEnds) {
    launchToTitle();
    for (int level : {2, 11}) {
        SCOPED_TRACE(level);
        WhichLevel = level;
        openMap(false);
        LevelScreen* screen = map();
        for (engine::Node* picture :
             {static_cast<engine::Node*>(screen->MapPicture), static_cast<engine::Node*>(screen->Sky)}) {
            const engine::Rect box = picture->getBoundingBox();
            const Vec2 left = onWindow(picture->getParent(), Vec2(box.getMinX(), box.getMidY()));
            const Vec2 right = onWindow(picture->getParent(), Vec2(box.getMaxX(), box.getMidY()));
            EXPECT_LE(left.x, 0);
            EXPECT_GE(right.x, 1024);
        }
    }
}

TEST_F(MapTest, DragFollowsTheFingerPastTenUnitsAndStopsAtTheEnds) {
    launchToTitle();
    openMap();
    LevelScreen* screen = map();
    ASSERT_FLOAT_EQ(screen->MapLayer->getPositionX(), -132);
    // Layer points 500 and beyond; the layer is squeezed, so 10 layer units are 8 on the window.
    const Vec2 start = layerOnWindow(screen, Vec2(600, 300));
    game->down(start.x, start.y);
    const Vec2 tenLeft = layerOnWindow(screen, Vec2(590, 300));
    game->move(tenLeft.x, tenLeft.y);
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), -132) << "exactly 10 units: no scroll";
    const Vec2 further = layerOnWindow(screen, Vec2(589.5f, 300));
    game->move(further.x, further.y);
    EXPECT_NEAR(screen->MapLayer->getPositionX(), -142.5, 1e-3) << "the map follows with the grab offset";
    const Vec2 farLeft = layerOnWindow(screen, Vec2(-900, 300));
    game->move(farLeft.x, farLeft.y);
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), -595);
    double from = clock();
    game->up(farLeft.x, farLeft.y);
    EXPECT_TRUE(seen("log - \"Vec2(", from)) << "a drag writes the log line";
    EXPECT_FALSE(seen("sound.stopAll", from));

    game->drag(100, 300, 1000, 300, 0.5);
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), -132);

    // A gesture that ends exactly 10 units from its start is a drag, not a spot tap.
    const Vec2 spot = screen->Spots[0][0]->getPosition();
    const Vec2 spotOnWindow = mapOnWindow(screen, spot);
    const Vec2 tenAway = layerOnWindow(screen, screen->convertToNodeSpace(spotOnWindow) + Vec2(10, 0));
    from = clock();
    game->down(spotOnWindow.x, spotOnWindow.y);
    game->up(tenAway.x, tenAway.y);
    EXPECT_TRUE(seen("log - \"Vec2(", from));
    EXPECT_FALSE(seen("sound.stopAll", from));
    EXPECT_EQ(WhichLevel, 2);
}

TEST_F(MapTest, TreeTapBurstsLeavesAndNeverOpensASpot) {
    launchToTitle();
    openMap();
    LevelScreen* screen = map();
    // Tree 5 stands in front of the house of lesson 3.
    engine::Sprite* tree = screen->Trees[5];
    const engine::Rect treeBox = tree->getBoundingBox();
    const engine::Rect houseBox = screen->Spots[1][0]->getBoundingBox();
    // Just inside the tree's left edge, where it stands over the house.
    const Vec2 both(
        treeBox.getMinX() + 3,
        (std::max(treeBox.getMinY(), houseBox.getMinY()) + std::min(treeBox.getMaxY(), houseBox.getMaxY())) / 2);
    ASSERT_TRUE(treeBox.containsPoint(both) && houseBox.containsPoint(both));

    // An earlier gesture began just beside the tree and slid straight down:
    // its start is a stale one for the next touch.
    const Vec2 beside = mapOnWindow(screen, Vec2(treeBox.getMinX() - 3, both.y));
    ASSERT_FALSE(onATree(screen, screen->MapLayer->convertToNodeSpace(beside)));
    game->drag(beside.x, beside.y, beside.x, 20, 0.2);
    ASSERT_EQ(WhichLevel, 2);
    const float scrolled = screen->MapLayer->getPositionX();

    double from = clock();
    tapAt(mapOnWindow(screen, both));
    EXPECT_EQ(count(playOf("leaves tap.mp3"), from), 1u);
    EXPECT_FALSE(seen("sound.stopAll", from)) << "a tree tap opens no lesson";
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), scrolled) << "nor snaps the map";
    EXPECT_EQ(WhichLevel, 2);

    // Within the debounce the same tap is an ordinary tap and opens the house.
    from = clock();
    tapAt(mapOnWindow(screen, both));
    EXPECT_EQ(count(playOf("leaves tap.mp3"), from), 0u);
    EXPECT_EQ(WhichLevel, 3);
}

TEST_F(MapTest, TreeTapThenDragScrollsFromWhereItBegan) {
    launchToTitle();
    openMap();
    LevelScreen* screen = map();
    game->drag(900, 740, 850, 740, 0.2);  // stale start at the right
    const float before = screen->MapLayer->getPositionX();
    const Vec2 treeFoot = mapOnWindow(screen, screen->Trees[4]->getPosition() + Vec2(0, 40));
    game->down(treeFoot.x, treeFoot.y);
    ASSERT_TRUE(seen(playOf("leaves tap.mp3")));
    game->move(treeFoot.x - 4, treeFoot.y);
    EXPECT_FLOAT_EQ(screen->MapLayer->getPositionX(), before) << "5 units: no scroll";
    game->move(treeFoot.x - 40, treeFoot.y);
    EXPECT_NEAR(screen->MapLayer->getPositionX(), before - 50, 1.0) << "follows the finger, not a stale grab";
    game->up(treeFoot.x - 40, treeFoot.y);
}

// Every spot opens its lesson: WhichLevel, input off, the burst, and the iris a second later.
TEST_F(MapTest, SpotTapOpensItsLessonThroughTheIris) {
    launchToTitle();
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(testing::Message() << "spot " << k);
        WhichLevel = k < 6 || k == 9 ? 2 : 11;  // scrolled so that the spot is in view
        openMap();
        LevelScreen* screen = map();
        Vec2 point;
        ASSERT_TRUE(findTapPoint(
            screen, screen->Spots[k][0]->getBoundingBox(), [&](const Vec2& p) { return opensOnly(screen, k, p); },
            point));
        const double from = clock();
        tapAt(mapOnWindow(screen, point));
        EXPECT_EQ(WhichLevel, k + 2);
        EXPECT_FALSE(inputOn());
        EXPECT_TRUE(seen("sound.stopAll", from));
        EXPECT_TRUE(seen("host AppActivity.hideMore", from));
        EXPECT_TRUE(seen(playOf("Tool Complate Particle.mp3"), from));
        const std::string lesson = "Phase" + std::to_string(k + 2);
        waitUntil(from + 1.0 + 2 * kFrame);
        EXPECT_NEAR(transitionTime(lesson, from), from + 1.0, 2 * kFrame);
        waitUntil(from + 1.7);
        EXPECT_EQ(game->screenName(), lesson);
    }
}

// Where a child aims: the centre of each place's picture and of its number
// badge, with the map at each of its three starting scrolls. Every centre in
// view opens its own lesson, whichever tree sways behind it.
TEST_F(MapTest, EveryPlaceAndBadgeCentreOpensItsLesson) {
    launchToTitle();
    struct Start {
        int whichLevel;
        float x;
    };
    const Start starts[] = {{2, -132}, {5, -412}, {8, -595}};
    bool opened[10][2] = {};
    int moment = 0;
    for (const Start& start : starts)
        for (int k = 0; k < 10; ++k)
            for (int badge = 0; badge < 2; ++badge) {
                WhichLevel = start.whichLevel;
                openMap(false);
                // Each tap at another moment of the trees' 6 s sway.
                waitUntil(built + 1.05 + 0.5 * (moment++ % 12));
                LevelScreen* screen = map();
                ASSERT_FLOAT_EQ(screen->MapLayer->getPositionX(), start.x);
                const Vec2 aim = centreOnWindow(badge ? static_cast<engine::Node*>(screen->Badges[k])
                                                      : static_cast<engine::Node*>(screen->Spots[k][0]));
                if (aim.x < 0 || aim.x > 1024) continue;  // scrolled out of view
                SCOPED_TRACE(testing::Message() << "map at x " << start.x << ", spot " << k
                                                << (badge ? ", badge " : ", picture ") << k + 1);
                const double from = clock();
                tapAt(aim);
                EXPECT_FALSE(seen(playOf("leaves tap.mp3"), from)) << "a tree took the tap";
                EXPECT_EQ(WhichLevel, k + 2);
                EXPECT_TRUE(seen(playOf("Tool Complate Particle.mp3"), from));
                opened[k][badge] = WhichLevel == k + 2;
            }
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(opened[k][0]) << "the picture of spot " << k << " opens from some starting scroll";
        EXPECT_TRUE(opened[k][1]) << "badge " << k + 1 << " opens from some starting scroll";
    }
}

TEST_F(MapTest, BadgeOpensItsSpotAndHigherSpotsWin) {
    launchToTitle();
    openMap();
    LevelScreen* screen = map();
    // Badge k + 1 belongs to spot k: badge 1, away from its house, opens lesson 2.
    Vec2 point;
    ASSERT_TRUE(findTapPoint(
        screen, screen->Badges[0]->getBoundingBox(),
        [&](const Vec2& p) { return opensOnly(screen, 0, p) && !hits(screen->Spots[0][0], p); }, point));
    tapAt(mapOnWindow(screen, point));
    EXPECT_EQ(WhichLevel, 2);
    EXPECT_TRUE(seen("sound.stopAll", built + 1));
    EXPECT_TRUE(seen(playOf("Tool Complate Particle.mp3"), built + 1));

    openMap();
    screen = map();
    // Where the houses of lessons 5 and 11 overlap, lesson 11 opens.
    const engine::Rect five = screen->Spots[3][0]->getBoundingBox();
    const engine::Rect eleven = screen->Spots[9][0]->getBoundingBox();
    const engine::Rect overlap(std::max(five.getMinX(), eleven.getMinX()), std::max(five.getMinY(), eleven.getMinY()),
                               std::min(five.getMaxX(), eleven.getMaxX()) - std::max(five.getMinX(), eleven.getMinX()),
                               std::min(five.getMaxY(), eleven.getMaxY()) - std::max(five.getMinY(), eleven.getMinY()));
    ASSERT_TRUE(findTapPoint(
        screen, overlap, [&](const Vec2& p) { return five.containsPoint(p) && eleven.containsPoint(p); }, point));
    tapAt(mapOnWindow(screen, point));
    EXPECT_EQ(WhichLevel, 11);
}

TEST_F(MapTest, HomeButtonLeadsBackToTheTitle) {
    launchToTitle();
    openMap();
    LevelScreen* screen = map();
    const double from = clock();
    tapAt(centreOnWindow(screen->HomeButton));
    EXPECT_TRUE(isShare);
    EXPECT_FALSE(inputOn());
    EXPECT_TRUE(seen(playOf("Other button.mp3"), from));
    EXPECT_TRUE(seen("host AppActivity.hideMore", from));
    game->back();
    EXPECT_FALSE(seen("transition", from)) << "the Back key waits for nothing while leaving";
    waitUntil(from + 0.4 + kFrame);
    EXPECT_NEAR(transitionTime("MainScreen", from), from + 0.4, kFrame + 1e-6);
    EXPECT_EQ(count("transition ", from), 1u) << "one way home: the Back key while leaving is ignored";
    waitUntil(from + 1.1);
    EXPECT_EQ(game->screenName(), "MainScreen");
}

TEST_F(MapTest, BackKeyLeadsBackToTheTitleAtOnce) {
    launchToTitle();
    openMap(false);
    double from = clock();
    game->back();
    EXPECT_FALSE(seen("sound.stopAll", from)) << "no Back-key listener in the first second";
    waitUntil(built + 1.05);
    from = clock();
    game->back();
    EXPECT_TRUE(seen("sound.stopAll", from));
    EXPECT_TRUE(seen("host AppActivity.hideMore", from));
    EXPECT_FALSE(seen(playOf("Other button.mp3"), from)) << "no sound, no jelly, no wait";
    game->frames(2);
    EXPECT_NEAR(transitionTime("MainScreen", from), from + kFrame, kFrame + 1e-6);
    waitUntil(from + 0.7);
    EXPECT_EQ(game->screenName(), "MainScreen");
}

}  // namespace
}  // namespace hubstest
