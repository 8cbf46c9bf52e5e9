/*
 * Builds the scrolling map and turns touches on it into a scroll, a leaf burst, a way home or a
 * lesson. init() puts sky, clouds, birds and home button on the screen layer and everything that
 * scrolls on MapLayer, so a touch is converted twice: touchPoint for the fixed things, mapPoint
 * for the map. A gesture's start is stored on touch-down, measured while it moves and judged on
 * release. A tap on a place stores the lesson in WhichLevel, switches input off, and Navigation
 * reads the number a second later. The home button's opacity holds the map back until Shoadd has
 * run.
 */
#include "Classes/LevelScreen.h"

#include <string>

#include "Classes/GlobalValues.h"
#include "Classes/LessonKit.h"
#include "Classes/LessonLayer.h"
#include "Classes/MainScreen.h"
#include "Classes/MyEffect.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "extensions/TransitionRoundFade.h"
#include "platform/demoClass.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- data tables

const float kCloudHeights[3] = {680, 550, 630};
// The fixed part of each cloud's pause, in seconds. init() adds a random part scaled by 0.3, once
// per cloud, and the pause then comes back before each crossing of that cloud.
const double kCloudWaits[3] = {0.3, 0.6, 1.0};

// Trees 0 to 24; trees 25 to 29 stay at the map's origin.
const Vec2 kTreePositions[25] = {
    {151, -40},  {68, 45},    {151, 115},  {608, 60},  {435, 286},  {589, 386},  {846, 611},  {1123, 527}, {1569, 481},
    {1591, 327}, {1717, 364}, {1715, 202}, {1708, 26}, {231, 84},   {299, 41},   {299, 41},   {380, 2},    {668, 2},
    {416, 529},  {972, 2},    {1171, 172}, {972, -62}, {1211, 150}, {1299, 266}, {1534, -50},
};

// Spots and their props, in the order they are made; the first row of each
// spot is its picture, the one that takes the tap.
struct SpotRow {
    // Index into Spots and Badges, not the lesson number: spot k opens lesson k + 2.
    int spot;
    const char* file;
    Vec2 position;
    float scale;  // 0: left as made
};
// Rows of different spots may be mixed, as spots 5 and 4 are here, because CreatePlayArea counts
// each spot's pictures separately. Each spot from 0 to 9 needs at least one row: the release of a
// touch tests Spots[k][0] without a null check.
const SpotRow kSpots[] = {
    {0, "Level0_house.png", {278, 480}, 0},      {1, "Level1_house.png", {647, 343}, 0},
    {1, "Level1table.png", {499, 235}, 0},       {1, "HUD_ambulance-shadow.png", {392, 185}, 0},
    {1, "HUD_ambulance.png", {378, 215}, 0},     {2, "Level2_bath.png", {848, 115}, 0},
    {2, "General-Shadow.png", {500, 210}, 0.5f}, {3, "Level3_house.png", {1094, 321}, 0},
    {5, "Level5_tree.png", {696, 658}, 0},       {5, "Level5_Untitled-1.png", {798, 593}, 0},
    {4, "Level4_chatri7.png", {882, 537}, 0},    {6, "Level6_playground.png", {1251, 555}, 0},
    {7, "Level7_house.png", {1463, 465}, 0},     {7, "Level7_car.png", {1371, 373}, 0},
    {8, "Level8_Pol_house.png", {1587, 252}, 0}, {8, "Level8_Pol_car.png", {1532, 102}, 0},
    {8, "Level8_Pol_3.png", {1648, 111}, 0},     {8, "Level8_Pol_1.png", {1625, 75}, 0},
    {9, "Level9_bod_house.png", {1096, 161}, 0}, {9, "Level8_Pol_2.png", {1581, 150}, 0},
    {9, "Level8_Pol_1.png", {1504, 135}, 0},
};

// Indexed by spot. Entry 0 carries the picture Level_No_1.png and opens lesson 2, so picture
// number, index and lesson number are three different counts.
const Vec2 kBadgePositions[10] = {{302, 308}, {510, 331},  {798, 178},  {952, 311},  {842, 435},
                                  {754, 611}, {1217, 614}, {1387, 455}, {1498, 210}, {1195, 145}};

struct CharacterRow {
    const char* skeleton;
    Vec2 position;
    float scaleX, scaleY;
    const char* clip;
    bool shadow;
    Vec2 shadowOffset;
    float shadowScale;
};
// A negative scaleX mirrors the figure, as in the first row. The offset and scale of the shadow
// are read only where the shadow flag is true.
const CharacterRow kCharacters[16] = {
    {"Boy_Fire_View_2", {459, 406}, -0.15f, 0.15f, "Idle_EB", true, {0, 0}, 1.0f},
    {"Cross_Girl", {546, 228}, 0.35f, 0.35f, "Idle_EB", true, {0, 22}, 0.5f},
    {"P4_Boy", {886, 60}, 0.2f, 0.2f, "Idle_EB", true, {0, 10}, 1.0f},
    {"Boy_View5", {1231, 347}, 0.15f, 0.15f, "Idle_EB", false, {}, 0},
    {"Boy_2_Sitting", {1224, 309}, 0.08f, 0.08f, "Idle_EB", false, {}, 0},
    {"character1", {1200, 347}, 0.15f, 0.15f, "Swimming", false, {}, 0},
    {"boy main", {892, 509}, 0.1f, 0.1f, "Idle2_EB", true, {0, 10}, 1.5f},
    {"P6_character1", {928, 524}, 0.2f, 0.2f, "Idle2_EB", true, {0, 10}, 0.7f},
    {"dad_view6", {1052, 521}, 0.15f, 0.15f, "Idle_EB_1", true, {0, 25}, 1.0f},
    {"mom character", {1008, 532}, 0.036f, 0.036f, "Front_Idle_Happy_EB", true, {0, 25}, 4.0f},
    {"boy", {553, 563}, 0.15f, 0.15f, "Idle2_EB", true, {0, 10}, 1.0f},
    {"puppy", {1311, 531}, 0.08f, 0.08f, "Idle_EB", true, {0, 10}, 1.0f},
    {"Cross_Girl", {1357, 550}, 0.2f, 0.2f, "Idle_EB", true, {0, 10}, 0.7f},
    {"Cross_Girl", {1586, 69}, 0.3f, 0.3f, "Idle_EB", true, {0, 10}, 0.7f},
    {"Cross_Girl", {1285, 80}, 0.3f, 0.3f, "Playing", true, {0, 10}, 0.7f},
    {"Cross_boy", {1219, 70}, 0.3f, 0.3f, "Playing_Loop", true, {0, 10}, 0.7f},
};

constexpr int kTreeTaps = 25;         // trees 25 to 29 and the left-edge tree take no taps
constexpr float kDragThreshold = 10;  // a finger must move more than this to scroll
// Length in seconds of the empty delay run on MapPicture after a leaf burst; while it runs, no
// tree answers.
constexpr float kTreeDebounce = 0.5f;
constexpr float kIrisSeconds = 0.6f;

}  // namespace

// ---------------------------------------------------------------- factories

Scene* LevelScreen::createScene() { return engine::createSceneWithLayer<LevelScreen>(); }

LevelScreen* LevelScreen::create() { return createZeroFilled<LevelScreen>(); }

// MapLayer's x runs between these two ends, and the right end is the smaller number because the
// layer moves left to show what lies to the right. With an edge shift of 50 the range is -677 to
// -50.
float LevelScreen::leftEndX() { return -edgeShift(); }
float LevelScreen::rightEndX() { return edgeShift() - 727; }

// ---------------------------------------------------------------- the build

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Harrowmere : LevelScreen");
    // The Back key is ignored while isShare is set, and the main screen leaves it set when it
    // opens the map. Without this line Back would do nothing here.
    isShare = false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::QIRPromotion_HideMoreButton();
    // The title's music plays on until the map's own starts a second from now.
    audio().stopAllEffects();

    Sky = Sprite::create("Level_sky-bg.png");
    Sky->setPosition(-150, 384);
    Sky->setScale(POSX, POSY);
    addChild(Sky, 0);
    Sky->setAnchorPoint(Vec2(0, 0.5f));

    for (int i = 0; i < 3; ++i) {
        const float y = kCloudHeights[i];
        Clouds[i] = Sprite::create("View8_cloud.png");
        Clouds[i]->setScale(POSX, POSY);
        addChild(Clouds[i], 0);
        Clouds[i]->setPosition(1200, y);
        // Both times are drawn once, when the action is built, so a cloud repeats the same round.
        // With a random value of 0.5 in both places, cloud 0 waits 0.45 s and crosses in 25 s; it
        // is hidden while it is placed back at x = 1200.
        const double wait = kCloudWaits[i] + 0.3 * static_cast<double>(randomFraction());
        const float seconds = 20 + 10 * randomFraction();
        Clouds[i]->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(wait), MoveTo::create(seconds, Vec2(-100, y)),
                                                   Hide::create(), Place::create(Vec2(1200, y)), Show::create())));
    }

    auto* sky = ParticleSystemQuad::create("SkyParticle2.plist");
    sky->setPosition(512, 384);
    sky->setScale(POSX, POSY);
    addChild(sky, 0);

    for (int i = 0; i < 3; ++i) {
        // The random values go into named variables first because C++ does not fix the order in
        // which call arguments are evaluated.
        const float r1 = randomFraction();
        const float r2 = randomFraction();
        Birds[i] = createSprite(this, "Comm_Bird_1.png", Vec2(1200 + 600 * r1, 700 - 300 * r2), 20);
        const float r3 = randomFraction();
        const float r4 = randomFraction();
        flyBirdAcross(Birds[i], 1 + 3.3 * static_cast<double>(r3), 15 + 10 * r4);
    }

    // CreatePlayArea makes MapLayer and must run before CreateAnim, which adds the characters to
    // it.
    CreatePlayArea();
    CreateAnim();

    HomeButton = createSprite(this, "Btn_home.png", Vec2(60 - edgeShift(), 710), 11);
    HomeButton->setOpacity(kBusy);  // not ready for touches yet

    // Three one-second steps start here; of these, Shoadd is the one that makes the map take
    // touches. The looping ambience below has to start after stopAllEffects() above, or it would
    // be cut off at once.
    scheduleOnce(selector(&LevelScreen::Start_Vocal), 1);
    scheduleOnce(selector(&LevelScreen::Shoadd), 1);
    playEffect("Morning ambiance.mp3", true);
    playEffect("Boy_Playing.mp3", true);
    scheduleOnce(selector(&LevelScreen::EnabledKeyBack), 1);

    listenToTouches(this);

    // Open where the last lesson lies.
    float startX = leftEndX();
    // WhichLevel still holds the last lesson chosen. Lesson 6 is spot 4 at x = 882: with no edge
    // shift the layer starts at -280 and the spot appears at 602. From lesson 8 on the map opens
    // at its right end, and below 5 at its left.
    if (WhichLevel >= 8)
        startX = rightEndX();
    else if (WhichLevel >= 5)
        startX = leftEndX() - 280;
    MapLayer->setPosition(startX, 0);

    if (isIphone5) setScaleX(0.8f);
    return true;
}

// Builds what scrolls: landscape, trees, spot pictures with their props, and badges. All of them
// are children of MapLayer, so moving that one layer scrolls them together and their positions
// stay in map coordinates.
void LevelScreen::CreatePlayArea() {
    MapLayer = Layer::create();
    MapLayer->setPosition(0, 0);
    addChild(MapLayer, 0);

    MapPicture = Sprite::create("Level_bg.png");
    MapPicture->setPosition(0, 384);
    MapPicture->setScale(POSX, POSY);
    MapLayer->addChild(MapPicture);
    MapPicture->setAnchorPoint(Vec2(0, 0.5f));

    for (int i = 0; i < 30; ++i) {
        Sprite* tree = createSprite(MapLayer, "Level_tree.png", Vec2(0, 0));
        tree->setAnchorPoint(Vec2(0.5f, 0));
        tree->setScale(i <= 12 ? 0.7f : 0.5f);
        // The sway turns to absolute angles on either side of upright, so it cannot drift however
        // long it repeats. The anchor at the bottom centre keeps the foot of the tree in place,
        // and the random angle and first side keep the trees from moving alike.
        const float angle = 4 + 2 * randomFraction();
        const bool rightFirst = (random32() & 1) != 0;
        const float first = rightFirst ? angle : -angle;
        tree->runAction(
            RepeatForever::create(Sequence::create(RotateTo::create(3, first), RotateTo::create(3, -first))));
        Trees[i] = tree;
    }
    for (int i = 0; i < 25; ++i) Trees[i]->setPosition(kTreePositions[i]);

    // The left-edge tree stands still; it takes tree 25's place among the members.
    Sprite* edgeTree = createSprite(MapLayer, "Level5_tree.png", Vec2(22, 189));
    edgeTree->setAnchorPoint(Vec2(0.5f, 0));
    Trees[25] = edgeTree;

    // Next free column for each spot. A spot has five columns; a sixth row would still be drawn on
    // the map but not kept in Spots. The fullest spots, 1 and 8, use four.
    int filled[10] = {};
    for (const SpotRow& row : kSpots) {
        Sprite* picture = createSprite(MapLayer, row.file, row.position);
        if (row.scale != 0) picture->setScale(row.scale);
        if (filled[row.spot] < 5) Spots[row.spot][filled[row.spot]++] = picture;
    }

    for (int k = 0; k < 10; ++k) {
        Sprite* badge = createSprite(MapLayer, format("Level_No_%d.png", k + 1), Vec2(0, 0));
        badge->setAnchorPoint(Vec2(0.5f, 0));
        // Each badge gets its own two durations, so the ten slowly fall out of step. Only the
        // height changes, and the anchor at the bottom keeps the badge standing on its spot.
        const double down = 0.5 + 0.1 * static_cast<double>(randomFraction());
        const double up = 0.5 + 0.1 * static_cast<double>(randomFraction());
        badge->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(down, 1.0f, 0.95f),
                                                                EaseSineOut::create(ScaleTo::create(up, 1.0f, 1.0f)))));
        Badges[k] = badge;
    }
    for (int k = 0; k < 10; ++k) Badges[k]->setPosition(kBadgePositions[k]);
}

void LevelScreen::CreateAnim() {
    for (int i = 0; i < 16; ++i) {
        const CharacterRow& row = kCharacters[i];
        SkeletonAnimation* character = loadSkeleton(row.skeleton);
        character->setPosition(row.position);
        MapLayer->addChild(character, 0);
        character->setScale(row.scaleX, row.scaleY);
        character->setAnimation(1, row.clip, true);
        Characters[i] = character;
        // Characters without a shadow leave a null entry in CharacterShadows, so code that walks
        // the array must test for it.
        if (row.shadow)
            CharacterShadows[i] =
                addShadow(character, "General-Shadow.png", row.shadowOffset, row.shadowScale, row.shadowScale);
    }
}

// ---------------------------------------------------------------- touches

bool LevelScreen::isWaiting() const { return HomeButton->getOpacity() == kBusy; }

// Takes a point in MapLayer's coordinates, the space the badges are placed in.
bool LevelScreen::onABadge(const Vec2& mapPoint) const {
    for (Sprite* badge : Badges)
        if (hits(badge, mapPoint)) return true;
    return false;
}

// Records the start of the gesture, then looks for the home button, a badge and a tree in that
// order. Spots and badges are not opened here but on release, when it is known whether the finger
// scrolled.
bool LevelScreen::onTouchesBegan(Touch* touch, Event* event) {
    const Vec2 location = touch->getLocation();
    const Vec2 mapPoint = MapLayer->convertToNodeSpace(location);
    touchPoint = convertToNodeSpace(location);
    // Every gesture is measured from where it began, even one that starts on
    // a tree or before the map is ready: a stale start from an earlier drag
    // could turn a tree tap into a spot tap or snap the map to an end.
    DragStart = touchPoint;
    // Distance from the layer's origin to the finger, cut to a whole number. A finger at 600 with
    // the map at -100 gives 700; when the finger reaches 560, the map is set to 560 - 700 = -140.
    GrabOffset = static_cast<int32_t>(touchPoint.x - MapLayer->getPositionX());
    TreeGesture = false;
    if (isWaiting()) return true;

    // The button is a child of this layer and does not scroll, so it is tested with touchPoint and
    // not with mapPoint.
    if (hits(HomeButton, touchPoint)) {
        // Keeps the Back key from starting a second change of scene in the 0.4 s before Callhome.
        isShare = true;
        demoClass::QIRPromotion_HideMoreButton();
        Touch_Disable();
        Tap_Sound();
        MyEffect::ShakingJelly(HomeButton, 0.1f, 0.1f);
        scheduleOnce(selector(&LevelScreen::Callhome), 0.4f);
        return true;
    }

    // The number badges draw over the trees: a touch on one is aimed at its
    // place, not at a tree behind it (badge 10 stands on two trees).
    if (onABadge(mapPoint)) return true;
    for (int i = 0; i < kTreeTaps; ++i) {
        // A running action on MapPicture means a burst came less than half a second ago. A touch
        // on a tree then makes no leaves and leaves TreeGesture false, so its release is judged
        // like any other tap.
        if (!hits(Trees[i], mapPoint) || MapPicture->getNumberOfRunningActions() != 0) continue;
        playEffect("leaves tap.mp3");
        auto* leaves = ParticleSystemQuad::create("LeafPieces.plist");
        leaves->setScale(0.2f);
        // The leaves hang on the screen layer at the finger, so they stay there if the map
        // scrolls.
        addChild(leaves, 0);
        leaves->setPosition(touchPoint);
        leaves->resetSystem();
        MapPicture->runAction(DelayTime::create(kTreeDebounce));
        TreeGesture = true;
        return true;
    }
    return true;
}

void LevelScreen::onTouchesMoved(Touch* touch, Event* event) {
    const Vec2 location = touch->getLocation();
    touchPoint = convertToNodeSpace(location);
    if (isWaiting()) return;
    DragDistance = touchPoint.x - DragStart.x;
    // Below the threshold the map stands still, so a slightly shaky tap does not move it. Once
    // past it the map takes up the whole distance: a finger that began at 600 moves nothing at
    // 608, and at 615 the map has moved 15.
    if (DragDistance > kDragThreshold || DragDistance < -kDragThreshold) {
        MapLayer->setPositionX(touchPoint.x - GrabOffset);
        // Keeps the layer inside its scroll range; the right end is the lower limit of x and the
        // left end the upper one.
        if (MapLayer->getPositionX() < rightEndX()) MapLayer->setPositionX(rightEndX());
        if (MapLayer->getPositionX() >= leftEndX()) MapLayer->setPositionX(leftEndX());
    }
}

void LevelScreen::onTouchesEnded(Touch* touch, Event* event) {
    const Vec2 location = touch->getLocation();
    const Vec2 mapPoint = MapLayer->convertToNodeSpace(location);
    touchPoint = convertToNodeSpace(location);
    if (isWaiting()) return;
    TouchEnd = touchPoint;
    DragDistance = TouchEnd.x - DragStart.x;
    // A tap is a gesture whose sideways distance stays under 10 at its end and that started no
    // leaves. Vertical movement is not counted. A distance of exactly 10 neither scrolls nor taps.
    if (DragDistance < kDragThreshold && DragDistance > -kDragThreshold && !TreeGesture) {
        // Higher-numbered spots lie over lower ones: search from the top.
        for (int k = 9; k >= 0; --k) {
            if (!hits(Spots[k][0], mapPoint) && !hits(Badges[k], mapPoint)) continue;
            audio().stopAllEffects();
            demoClass::QIRPromotion_HideMoreButton();
            // Spot 0 gives lesson 2 and spot 9 gives lesson 11. Navigation reads the number after
            // the burst, so input goes off in the next line to keep a second tap from changing it.
            WhichLevel = k + 2;
            Touch_Disable();
            playEffect("Tool Complate Particle.mp3");
            auto* burst = ParticleSystemQuad::create("ToolCompleteParticle.plist");
            burst->setScale(POSX, POSY);
            // The burst is placed in map coordinates, since both it and the spot are children of
            // MapLayer.
            burst->setPosition(Spots[k][0]->getPosition());
            MapLayer->addChild(burst, 100);
            scheduleOnce(selector(&LevelScreen::Navigation), 1.0f);
            return;
        }
    }
    engine::log("", format("Vec2(POSX*%.0f,POSY*%.0f)", mapPoint.x, mapPoint.y));
}

void LevelScreen::onKeyReleased(int keyCode, Event* event) {
    if (isShare || keyCode != static_cast<int>(KeyCode::Back)) return;
    audio().stopAllEffects();
    demoClass::QIRPromotion_HideMoreButton();
    Touch_Disable();
    leaveFor(MainScreen::createScene());
}

// ---------------------------------------------------------------- steps in time

void LevelScreen::Start_Vocal(float dt) { playEffect(""); }

void LevelScreen::Shoadd(float dt) {
    // The track is started even when music is switched off, only at volume 0.
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("level screen.mp3", true);
    audio().setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    demoClass::QIRPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
    HomeButton->setOpacity(kReady);  // from now on the map takes touches
}

void LevelScreen::EnabledKeyBack(float dt) {
    // The listener is tied to this layer and added one second after the build, so Back has no
    // effect on the map before then.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Nothing in this class switches input on again; the iris transition that leaveFor starts does so
// when it ends.
void LevelScreen::Touch_Disable() { director()->getEventDispatcher()->setEnabled(false); }

void LevelScreen::Tap_Sound() { playEffect("Other button.mp3"); }

void LevelScreen::Callhome(float dt) {
    audio().stopAllEffects();
    leaveFor(MainScreen::createScene());
}

void LevelScreen::Navigation(float dt) {
    // createLessonSceneFor would answer an unknown number with lesson 2; this check keeps the map
    // on screen instead.
    if (WhichLevel < 2 || WhichLevel > 11) return;
    leaveFor(createLessonSceneFor(WhichLevel));
}

// The common way out for home, Back and the lessons, so that each of them closes with the same
// iris.
void LevelScreen::leaveFor(Scene* next) { director()->replaceScene(TransitionRoundFade::create(kIrisSeconds, next)); }
