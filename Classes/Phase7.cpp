#include "Classes/Phase7.h"

#include <algorithm>

#include "Classes/GlobalValues.h"
#include "Classes/LessonKit.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

// ---------------------------------------------------------------------------
// The park as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    7,
    "Phase7",
    "level screen.mp3",
    LessonFrame::MusicStep::AfterWhichLevel,
    /*hudOrder*/ 100,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Tap button.mp3",
};

constexpr int kTrack = 1;  // every clip of the lesson
const Vec2 kCentre(512, 384);

// Each cloud keeps its own delay and speed, drawn once, on every pass.
struct Cloud {
    Vec2 start;
    float delayBase;  // plus 0.3 r s
};
const Cloud kClouds[3] = {{{1200, 680}, 0.3f}, {{1200, 550}, 0.6f}, {{1200, 630}, 1.0f}};
constexpr float kCloudEndX = -100, kCloudStartX = 1200;
constexpr double kCloudDelaySpread = 0.3, kCloudSeconds = 20, kCloudSecondsSpread = 10;

const PictureAt kBushes[3] = {
    {"Ph7_tree_1.png", {796, 314}},
    {"Ph7_tree_1.png", {675, 349}, 0, 0.7f},
    {"Ph7_tree_1.png", {296, 323}, 0, 0.6f},
};
const Vec2 kBottomCentre(0.5f, 0);
constexpr float kSwayDegrees = 1, kBushSwaySeconds = 2, kBigTreeSwaySeconds = 5;

const Vec2 kSkyParticlesAt(512, 814);
const SkeletonAt kSun = {"Sun", {328, 595}, 0, 1.0f};
const Vec2 kBigTreeAt(750, 10);
const SkeletonAt kSquirrel = {"squarrle", {686, 461}, 0, 0.2f};  // a point of the big tree's picture
const Vec2 kStoneAt(457, 309);
const Vec2 kSquirrelTapAreaAt(941, 472);

// The boy walks in from outside the window on the left.
const SkeletonAt kBoy = {"boy", {-540, 179}, 0, 0.55f};
const Vec2 kBoyStands(240, 179);
constexpr float kBoyWalkSeconds = 5.0f;
const Vec2 kShadowUnderBoy(2, 20);
const char* const kPackedSlots[] = {"Cap", "Bottle", "Tube", "Lquid"};

// Butterflies keep clear of the edges by multiples of I5_Width.
struct Butterfly {
    double x, widths, y;
    bool tinted;
    engine::Color3B tint;
};
const Butterfly kButterflies[3] = {
    {93, -2.5, 85, false, {255, 255, 255}},
    {165, -2.1, 44, true, {0, 255, 0}},
    {803, 1.8, 41, true, {255, 0, 255}},
};
constexpr float kButterflyScale = 0.3f;

const Vec2 kCautionMarkAt(325, 654);
constexpr float kCautionJumpHeight = 50;

// Idle clips: a random value picks one of three sequences; the first clip
// replaces what plays and the other two queue behind it.
struct IdleSequences {
    engine::SkeletonAnimation* Phase7::*character;
    const char* clips[3][3];
};
const IdleSequences kIdleClips[] = {
    {&Phase7::Squirrel, {{"Up", "Idle", "Idle_EB"}, {"Idle_EB", "Idle", "Idle_EB"}, {"Right", "Idle", "Idle_EB"}}},
    {&Phase7::Boy,
     {{"Idle2_EB", "Idle2", "Idle2_EB"}, {"Idle2_EB", "Idle2", "Idle_EB"}, {"Idle2_EB", "Idle2", "Idle2_EB"}}},
};

// The park's reactions and how long each keeps the park busy.
constexpr float kParkLockSeconds = 2.0f, kLeavesLockSeconds = 0.5f;
constexpr float kClimb = 70, kClimbSeconds = 1;
constexpr int kClimbClips = 3;
constexpr float kFlutter = 70, kFlutterSeconds = 1;

// Trees shed leaves only from their leafy parts.
struct LeafyTree {
    engine::Sprite* Phase7::*tree;
    float above;    // the tap lies above this y
    float rightOf;  // and right of this x
    float leafScale;
};
const LeafyTree kLeafyTrees[] = {
    {&Phase7::SmallTree, 390, -1e9f, 0.2f},
    {&Phase7::BigTree, 610, 400, 0.4f},
};

// The danger and the pop-ups.
const Vec2 kDangerMarkAt(175, 669);
constexpr float kPopupAfter = 2.0f;
constexpr int kPopupOrder = 10;
const SkeletonAt kSeatedBoy = {"Boy_Sitting", {676, 175}, 0, 0.6f};  // mirrored once made
const Vec2 kSeatedShadowAt(41, 74);
const Vec2 kPlusAt(921, 680);
const SkeletonAt kBagBoy = {"boy", {521, 188}, 0, 0.6f};
// The hand slides from the bottle towards the seated boy.
const Vec2 kHintFrom(349, 385), kHintTo(725, 324);
constexpr float kHintSlideSeconds = 1.5f;
const Vec2 kNextButtonAt(916, 96);

// Dragging: the item rides above the finger, which is kept inside the pop-up.
constexpr float kDragLift = 60;
constexpr float kDragMinX = 160, kDragMaxX = 870, kDragMinY = 110, kDragMaxY = 560;
constexpr float kReturnSeconds = 0.3f;

// What each item is, where it lives and what packing it does.
struct Item {
    int state;
    engine::Sprite* Phase7::*sprite;
    Vec2 home;
    const char* shownSlots[2];  // on the bag boy
    const char* hiddenSlot;
    const char* praise;
};
const Item kWater = {Phase7::kWaterBottle, &Phase7::WaterBottle, {328, 476}, {}, nullptr, "good job.mp3"};
// In the order a touch tests them.
const Item kBagItems[] = {
    {Phase7::kBagBottle, &Phase7::BagBottle, {322, 257}, {"Bottle", nullptr}, "Bag_part", "great.mp3"},
    {Phase7::kCap, &Phase7::Cap, {257, 579}, {"Cap", nullptr}, nullptr, "excellent.mp3"},
    {Phase7::kLotion, &Phase7::Lotion, {732, 511}, {"Tube", "Lquid"}, nullptr, "welldone.mp3"},
};
constexpr int kBagItemCount = 3;

const Item* itemFor(int state) {
    if (state == kWater.state) return &kWater;
    for (const Item& item : kBagItems)
        if (item.state == state) return &item;
    return nullptr;
}

// The clouds' fractions sit in expressions with double constants, so they are
// divided in double precision.
double cloudFraction() { return static_cast<double>(static_cast<float>(engine::random32())) / 4294967295.0; }

// Turns to 1 degree and back to -1, for ever.
void sway(engine::Node* node, float secondsEachWay) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(secondsEachWay, kSwayDegrees),
                                 engine::RotateTo::create(secondsEachWay, -kSwayDegrees))));
}

void hidePackedSlots(engine::SkeletonAnimation* boy) {
    for (const char* slot : kPackedSlots) HideSlot(boy, slot);
}

}  // namespace

const LessonFrame& Phase7::frame() const { return kFrame; }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase7::buildScene() {
    buildPark();
    CreatePopup();

    schedule(engine::selector(&Phase7::PlayAnim), 0);
    scheduleOnce(engine::selector(&Phase7::BoyEntry), 1.0f);
    scheduleOnce(engine::selector(&Phase7::ShowWarnning), 15.0f);
    // Its id is not kept: it runs until all effects are stopped.
    playEffect("Morning ambiance.mp3", true);

    widenFullScreenPicture(BgDown);
    widenFullScreenPicture(BgUp);
}

void Phase7::buildPark() {
    BgDown = createSprite(this, "Ph7_bg-down.png", designPoint(kCentre));

    auto* sky = engine::ParticleSystemQuad::create("SkyParticle2.plist");
    sky->setPosition(designPoint(kSkyParticlesAt));
    sky->setScale(POSX, POSY);
    addChild(sky, 0);

    Sun = addSkeleton(this, kSun, kTrack, "Ideal");

    for (int i = 0; i < 3; ++i) {
        const Cloud& cloud = kClouds[i];
        Clouds[i] = createSprite(this, "View8_cloud.png", designPoint(cloud.start));
        const double r = cloudFraction();
        const double rr = cloudFraction();
        const float height = cloud.start.y;
        Clouds[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(cloud.delayBase + kCloudDelaySpread * r),
            engine::MoveTo::create(kCloudSeconds + kCloudSecondsSpread * rr, Vec2(kCloudEndX, height)),
            engine::Hide::create(), engine::Place::create(Vec2(kCloudStartX, height)), engine::Show::create())));
    }

    for (int i = 0; i < 3; ++i) {
        Bushes[i] = addPicture(this, kBushes[i]);
        Bushes[i]->setAnchorPoint(kBottomCentre);
        sway(Bushes[i], kBushSwaySeconds);
    }

    BgUp = createSprite(this, "Ph7_bg-up.png", designPoint(kCentre));

    SmallTree = createSprite(this, "Ph7_tree-1.png", designPoint(64 - 3 * I5_Width, 258));
    SmallTree->setAnchorPoint(kBottomCentre);
    sway(SmallTree, kBushSwaySeconds);

    BigTree = createSprite(this, "Ph7_tree.png", designPoint(kBigTreeAt));
    BigTree->setAnchorPoint(kBottomCentre);
    sway(BigTree, kBigTreeSwaySeconds);

    Squirrel = addSkeletonInside(BigTree, kSquirrel);
    Squirrel->setAnimation(kTrack, "Idle_EB", false);

    Stone = createSprite(this, "Ph7_stone.png", designPoint(kStoneAt));

    // Busy (254) while he walks in.
    Boy = addSkeleton(this, kBoy, kTrack, "Walk2_EB");
    Boy->setOpacity(kBusy);
    hidePackedSlots(Boy);
    BoyShadow = addShadow(Boy, "General-Shadow.png", kShadowUnderBoy, 1.0f, 1.0f);

    // Never shown: its box is where the squirrel takes taps.
    SquirrelTapArea = createSprite(this, "Ph11_ball.png", designPoint(kSquirrelTapAreaAt));
    SquirrelTapArea->setVisible(false);

    for (int i = 0; i < 3; ++i) {
        const Butterfly& b = kButterflies[i];
        const double x = b.x + b.widths * I5_Width;
        const SkeletonAt place = {"butter fly", {static_cast<float>(x), static_cast<float>(b.y)}, 0, kButterflyScale};
        Butterflies[i] = addSkeleton(this, place, kTrack, "Fly");
        if (b.tinted) Butterflies[i]->setColor(b.tint);
    }

    Leaves = engine::ParticleSystemQuad::create("LeafPieces.plist");
    Leaves->setPosition(Vec2(0, 0));
    Leaves->setScale(0.2f);
    addChild(Leaves, 0);

    CautionMark = createSprite(this, "Common_caution-mark.png", designPoint(kCautionMarkAt));
    CautionMark->setVisible(false);
    CautionMark->runAction(engine::RepeatForever::create(
        engine::EaseSineOut::create(engine::JumpBy::create(1, Vec2(0, 0), kCautionJumpHeight, 1))));
}

void Phase7::CreatePopup() {
    WaterPopup = addHiddenPopup(this, kPopupOrder);

    WaterBackdrop = createSprite(WaterPopup, "Complete_PopupBg.png", designPoint(kCentre));
    WaterPicture = createSprite(WaterPopup, "Ph7_popup.png", designPoint(kCentre));
    SeatedBoy = addSkeleton(WaterPopup, kSeatedBoy, kTrack, "Idle_EB");
    SeatedBoy->setScaleX(-kSeatedBoy.scale);  // mirrored
    SeatedBoyShadow = addShadow(SeatedBoy, "General-Shadow.png", kSeatedShadowAt, 2.0f, 1.0f);
    PlusButton = createSprite(WaterPopup, "Common_plus-button.png", designPoint(kPlusAt));
    PlusButton->setVisible(false);
    runEndlessPulse(PlusButton, 1.2f, 1.0f, 1.0f, 0.3f);
    WaterBottle = createSprite(WaterPopup, "Ph7_bottle.png", designPoint(kWater.home));

    BagPopup = addHiddenPopup(this, kPopupOrder);

    BagBackdrop = createSprite(BagPopup, "Complete_PopupBg.png", designPoint(kCentre));
    BagPicture = createSprite(BagPopup, "Ph7_popup1.png", designPoint(kCentre));
    BagBoy = addSkeleton(BagPopup, kBagBoy, kTrack, "Idle_EB");
    hidePackedSlots(BagBoy);
    BagBoyShadow = addShadow(BagBoy, "General-Shadow.png", kShadowUnderBoy, 1.0f, 1.0f);
    BagBottle = createSprite(BagPopup, "Ph7_bottle.png", designPoint(kBagItems[0].home));
    Lotion = createSprite(BagPopup, "Ph7_cream.png", designPoint(kBagItems[2].home));
    Cap = createSprite(BagPopup, "Ph7_cap.png", designPoint(kBagItems[1].home));
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase7::lessonTouchBegan() {
    if (WaterPopup->isVisible())
        waterPopupTap();
    else if (BagPopup->isVisible())
        bagPopupTap();
    else
        parkTap();
}

void Phase7::lessonTouchMoved() {
    if (engine::Sprite* item = draggedItem()) {
        touchPoint.y = std::clamp(touchPoint.y, kDragMinY, kDragMaxY);
        touchPoint.x = std::clamp(touchPoint.x, kDragMinX, kDragMaxX);
        item->setPosition(touchPoint.x, touchPoint.y + kDragLift);
        if (DragState == kWaterBottle) {
            if (hits(SeatedBoy, item->getPosition()) && isReady(item)) deliverWater();
        } else if (hits(BagBoy, item->getPosition())) {
            deliverToBag(DragState);
        }
    }
    finishIfPacked();
}

void Phase7::lessonTouchEnded() {
    if (DragState != kNothing) letGo();
}

engine::Sprite* Phase7::draggedItem() const {
    const Item* item = itemFor(DragState);
    return item ? this->*item->sprite : nullptr;
}

// --- the park ---

bool Phase7::parkIsFree() const { return runsNoAction(BgDown); }

void Phase7::lockPark(float seconds) { BgDown->runAction(engine::DelayTime::create(seconds)); }

// The first test that holds takes the tap. The boy and the caution mark do
// not wait for the park to be free; everything else does.
void Phase7::parkTap() {
    if (hits(Boy, touchPoint)) return;
    if (hits(CautionMark, touchPoint) && CautionMark->isVisible()) {
        dangerTap();
        return;
    }
    if (!parkIsFree()) return;
    if (hits(Sun, touchPoint)) {
        tapSun();
        return;
    }
    if (hits(SquirrelTapArea, touchPoint)) {
        tapSquirrel();
        return;
    }
    for (const LeafyTree& leafy : kLeafyTrees) {
        if (hits(this->*leafy.tree, touchPoint) && touchPoint.y > leafy.above && touchPoint.x > leafy.rightOf) {
            shedLeaves(leafy.leafScale);
            return;
        }
    }
    for (engine::SkeletonAnimation* butterfly : Butterflies) {
        if (hits(butterfly, touchPoint)) {
            tapButterfly(butterfly);
            return;
        }
    }
}

void Phase7::tapSun() {
    playEffect("sun tap.mp3");
    lockPark(kParkLockSeconds);
    Sun->clearTracks();
    playOnceThenLoop(Sun, kTrack, "Lookaround", "Ideal");
}

// The squirrel runs up the trunk and back, busy for the idle rule until its
// fade back to 255 ends.
void Phase7::tapSquirrel() {
    Squirrel->runAction(engine::Sequence::create(engine::MoveBy::create(kClimbSeconds, Vec2(0, kClimb)),
                                                 engine::MoveBy::create(kClimbSeconds, Vec2(0, -kClimb))));
    playEffect("squarrle_Climb2.mp3");
    Squirrel->clearTracks();
    Squirrel->setAnimation(kTrack, "Climb_EB", false);
    for (int i = 1; i < kClimbClips; ++i) Squirrel->addAnimation(kTrack, "Climb_EB", false, 0);
    fadeBackToReady(Squirrel, kParkLockSeconds);
    lockPark(kParkLockSeconds);
}

// Every shower is a new system; they stay in the layer for the lesson's life.
void Phase7::shedLeaves(float scale) {
    playEffect("leaves tap.mp3");
    auto* leaves = engine::ParticleSystemQuad::create("LeafPieces.plist");
    leaves->setScale(scale);
    leaves->setPosition(touchPoint);
    addChild(leaves, 0);
    leaves->resetSystem();
    lockPark(kLeavesLockSeconds);
}

void Phase7::tapButterfly(engine::SkeletonAnimation* butterfly) {
    playEffect("Butterfly tap.mp3");
    butterfly->runAction(engine::Sequence::create(engine::MoveBy::create(kFlutterSeconds, Vec2(0, kFlutter)),
                                                  engine::ScaleTo::create(0, kButterflyScale, -kButterflyScale),
                                                  engine::MoveBy::create(kFlutterSeconds, Vec2(0, -kFlutter)),
                                                  engine::ScaleTo::create(0, kButterflyScale, kButterflyScale)));
    lockPark(kParkLockSeconds);
}

// --- the pop-ups ---

void Phase7::waterPopupTap() {
    // The plus answers only once it shows, after the drink: a tap where it
    // waits must not skip the drink and leave the hand sliding over the bag.
    if (hits(PlusButton, touchPoint) && PlusButton->isVisible()) {
        stopSound(EffectId);
        Tap_Sound();
        playEffect("always carry cap lotion and a water bottle.mp3");
        WaterPopup->setVisible(false);
        BagPopup->setVisible(true);
        return;
    }
    if (hits(WaterBottle, touchPoint) && DragState == kNothing && WaterBottle->isVisible()) {
        pickUp(kWaterBottle, WaterBottle);
        Hint->HideHint();
    }
}

void Phase7::bagPopupTap() {
    for (const Item& item : kBagItems) {
        engine::Sprite* sprite = this->*item.sprite;
        if (hits(sprite, touchPoint) && DragState == kNothing && sprite->isVisible()) {
            pickUp(item.state, sprite);
            sprite->setLocalZOrder(1);  // over the others from now on
            return;
        }
    }
}

// The menu button hides while something is held.
void Phase7::pickUp(int item, engine::Sprite* sprite) {
    HUD->HideUI();
    Tap_Sound();
    DragState = item;
    sprite->setPosition(touchPoint.x, touchPoint.y + kDragLift);
}

// The seated boy drinks until the plus is tapped.
void Phase7::deliverWater() {
    HUD->ShowUI();
    Hint->HideHint();
    PlusButton->setVisible(true);
    playEffect("Plus Sign Entry.mp3");
    WaterBottle->setVisible(false);
    WaterBottle->setOpacity(kBusy);
    SeatedBoy->setAnimation(kTrack, "Drink", true);
    DragState = kNothing;
    EffectId = playEffect("Boy_Drink ( 3 time reapet ).mp3", true);
    playEffect(kWater.praise);
}

void Phase7::deliverToBag(int state) {
    const Item* item = itemFor(state);
    HUD->ShowUI();
    playEffect("Object put in Bag.mp3");
    PackedCount += 1;
    (this->*item->sprite)->setVisible(false);
    for (const char* slot : item->shownSlots)
        if (slot) ShowSlot(BagBoy, slot);
    if (item->hiddenSlot) HideSlot(BagBoy, item->hiddenSlot);
    DragState = kNothing;
    playEffect(item->praise);
}

// With all three packed the boy walks on the spot with his bag.
void Phase7::finishIfPacked() {
    if (PackedCount < kBagItemCount) return;
    PackedCount = 0;
    BagBoy->setAnimation(kTrack, "Walk2_With_Bottle_EB", true);
    closeLesson(designPoint(kNextButtonAt), 0, Vec2(0, 0), 0);
}

// Let go short of the boy: the item flies home with input resting meanwhile,
// and the hand shows the way again for the water bottle.
void Phase7::letGo() {
    const Item* item = itemFor(DragState);
    HUD->ShowUI();
    (this->*item->sprite)->runAction(engine::MoveTo::create(kReturnSeconds, designPoint(item->home)));
    if (DragState == kWaterBottle)
        Hint->OneWayHintAnimation(kReturnSeconds, kHintFrom.x, kHintFrom.y, kHintTo.x, kHintTo.y, -1,
                                  kHintSlideSeconds);
    lockInputFor(kReturnSeconds);
    DragState = kNothing;
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

// Every frame: a character at 255 whose track has nothing queued starts a new
// sequence.
void Phase7::PlayAnim(float) {
    for (const IdleSequences& idle : kIdleClips) {
        engine::SkeletonAnimation* character = this->*idle.character;
        if (!queueRunsDry(character, kTrack) || !isReady(character)) continue;
        const char* const* clips = idle.clips[engine::random32() % 3];
        character->setAnimation(kTrack, clips[0], false);
        character->addAnimation(kTrack, clips[1], false, 0);
        character->addAnimation(kTrack, clips[2], false, 0);
    }
}

void Phase7::BoyEntry(float) {
    EffectId = playEffect("Boy_Walk2.mp3", true);
    Boy->runAction(engine::MoveTo::create(kBoyWalkSeconds, designPoint(kBoyStands)));
    scheduleOnce(engine::selector(&Phase7::StartBoyAnimation), kBoyWalkSeconds);
}

void Phase7::StartBoyAnimation(float) {
    stopSound(EffectId);
    Boy->clearTracks();
    Boy->setOpacity(kReady);  // over to the idle rule
}

void Phase7::ShowWarnning(float) { CautionMark->setVisible(true); }

// The boy grows tired in the heat; he stays busy for good, so the danger
// cannot come again and he takes no more idle clips.
void Phase7::dangerTap() {
    Tap_Sound();
    Boy->setOpacity(kBusy);
    CautionMark->setVisible(false);
    HUD->Show_Danger(designPoint(kDangerMarkAt), 0);
    Boy->clearTracks();
    Boy->setAnimation(kTrack, "Tierd", false);
    playEffect("Boy_Tierd.mp3");
    scheduleOnce(engine::selector(&Phase7::StartPopup), kPopupAfter);
}

void Phase7::StartPopup(float) {
    playEffect("give some water.mp3");
    HUD->Hide_Danger();
    WaterPopup->setVisible(true);
    Hint->OneWayHintAnimation(0, kHintFrom.x, kHintFrom.y, kHintTo.x, kHintTo.y, -1, kHintSlideSeconds);
}
