#include "Classes/Phase9.h"

#include "Classes/CustomActions.h"
#include "Classes/GlobalValues.h"
#include "Classes/LessonKit.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

// ---------------------------------------------------------------------------
// The drive as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    9,
    "Phase9",
    "Oakhollow_Level Screen 9,10,11.mp3",
    LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ false,
    /*driveUpdate*/ true,
    /*tapSound*/ "Other Button.mp3",
};

const Vec2 kCentre(512, 384);
constexpr int kTrack = 1;  // every clip of the lesson

// Clouds 1 to 3 come in from the right one after the other and cross the sky.
struct Cloud {
    Vec2 start;
    float scale;  // set after the drift starts; 0 keeps the design scale
};
const Cloud kClouds[4] = {
    {},
    {{1300, 605}, 0.6f},
    {{1300, 683}, 0},
    {{1300, 450}, 0.3f},
};
constexpr float kCloudTravel = 1500, kCloudSeconds = 10;
constexpr float kCloudWaitBefore = 1.5f, kCloudWaitAfter = 0.5f;  // times the cloud's number

// The trees glide from beyond the window's edges towards the road's far end,
// shrinking, again and again; the left one is the right one mirrored.
struct Tree {
    int side;      // -1 left, +1 right
    Vec2 passEnd;  // the window centre moved by (-130, -200) or (+100, -200)
    bool flipped;
};
const Tree kTrees[2] = {
    {-1, {382, 184}, true},
    {+1, {612, 184}, false},
};
constexpr float kTreeReach = 820, kTreeY = 484;
constexpr float kTreeScale = 1.2f, kTreeFarScale = 0.4f;
constexpr float kTreePassSeconds = 1.0f;
constexpr float kTreePauseStep = 0.33f;  // the pause is 1, 2 or 3 of these, drawn each pass

const char* const kRoadFrames[] = {"Phase9_road1.png", "Phase9_road2.png"};
constexpr float kRoadFrameSeconds = 0.15f;

const SkeletonAt kCar = {"car9", {512, 125}, 5, 0.83f};
const Vec2 kCarShadowAt(-16, 0);
const SkeletonAt kCat = {"cat-Recovered", {-512, 35}, 6, 0.65f};  // parked off the window
const Vec2 kCatAt(512, 35);

// The caution mark bobs downward over the sky from 0.5 s on.
const Vec2 kCautionAt(512, 670);
constexpr float kCautionDelay = 0.5f;

// The car's four lamps, tapped in layer coordinates (not scaled by the design factors).
const engine::Rect kLightAreas[] = {
    {275, 275, 55, 50},
    {670, 275, 55, 50},
    {230, 290, 30, 40},
    {740, 290, 30, 40},
};
const char* const kLightSlots[] = {"L_Light", "R_Light", "L_Light2", "R_Light2"};
constexpr float kLightTapLock = 0.1f;

// The danger.
const Vec2 kDangerAt(131, 608);
constexpr float kCatShowsAfter = 0.2f;
constexpr float kScreamAfter = 0.5f, kScreamSeconds = 2.1f;
constexpr float kPhoneAfter = 3.0f;

// The seat-belt pop-up, as it is built (every picture through the sprite factory).
const MemberPicture<Phase9> kPopupPictures[] = {
    {&Phase9::PopupBackdrop, "Phase9_popupBG.png", kCentre, 50},
    {&Phase9::PopupPicture, "Phase9_popup.png", kCentre, 5},
    {&Phase9::BeltPart1, "Phase9_SeatBelt1.png", {735, 336}, 6},
    {&Phase9::BeltPart2, "Phase9_SeatBelt2.png", {376, 139}, 6},
    {&Phase9::BeltLine, "Common_Line.png", {724, 333}, 6},
};
constexpr int kPopupOrder = 50;
const Vec2 kBeltPart1Anchor(0.15f, 0.15f);
constexpr float kBeltLineTurn = 60;
const SkeletonAt kFrontCharacter = {"Quincel_Front", {530, -170}, 5, 1.0f};

// After the phone: the rule is heard, then the hand shows the belt's path.
const char* const kRule = "one should always fasten their seat belts while travelling in a car.mp3";
constexpr float kBeltArmsAfter = 4.35f;
constexpr float kHandFromX = 750, kHandFromY = 270, kHandToX = 474, kHandToY = 100, kHandMoveSeconds = 1.0f;
constexpr int kHandForEver = -1;

// The belt tap.
constexpr float kBuckleX = 473, kBuckleY = 174, kBuckleSeconds = 0.5f;
constexpr float kClickAfter = 0.4f, kClickSeconds = 1.0f;
constexpr float kLaughAfter = 0.5f, kLaughSeconds = 3.3f;
const char* const kPraise[4] = {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"};
const Vec2 kNextAt(918, 88);

}  // namespace

const LessonFrame& Phase9::frame() const { return kFrame; }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase9::buildScene() {
    LightsOff = true;
    // The phone is built collapsed with the lesson; the brake opens it.
    HUD->CreatePhone();
    buildDrive();
    Create_FinalLayer();

    for (engine::Node* picture : {static_cast<engine::Node*>(Background), static_cast<engine::Node*>(Road),
                                  static_cast<engine::Node*>(PopupPicture), static_cast<engine::Node*>(PopupBackdrop),
                                  static_cast<engine::Node*>(BeltPart1)})
        widenFullScreenPicture(picture);
}

void Phase9::buildDrive() {
    Background = createSprite(this, "Phase9_bg.png", kCentre);

    auto* sky = engine::ParticleSystemQuad::create("SkyParticle.plist");
    sky->setPosition(kCentre);
    sky->setScale(POSX, POSY);
    addChild(sky, 0);

    for (int n = 1; n <= 3; ++n) {
        Positions[n] = kClouds[n].start;
        Clouds[n] = createSprite(this, "Phase9_cloud.png", Positions[n]);
        const Vec2 across(Positions[n].x - kCloudTravel, Positions[n].y);
        Clouds[n]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(kCloudWaitBefore * n), engine::MoveTo::create(kCloudSeconds, across),
            engine::MoveTo::create(0, Positions[n]), engine::DelayTime::create(kCloudWaitAfter * n))));
    }
    for (int n = 1; n <= 3; ++n)
        if (kClouds[n].scale > 0) Clouds[n]->setScale(kClouds[n].scale);

    engine::Sprite** trees[2] = {&LeftTree, &RightTree};
    for (int i = 0; i < 2; ++i) {
        const Vec2 start(512 + kTrees[i].side * (kTreeReach + I5_Width), kTreeY);
        engine::Sprite* tree = createSprite(this, "Phase9_tree.png", start);
        // Mirrored by the flip, so the pass can scale it like the other one.
        tree->setFlippedX(kTrees[i].flipped);
        tree->setScale(kTreeScale);
        *trees[i] = tree;
    }

    Road = createSprite(this, kRoadFrames[0], kCentre, 5);
    RoadAnimation = engine::Animation::create({kRoadFrames[0], kRoadFrames[1]}, kRoadFrameSeconds);
    Road->runAction(engine::RepeatForever::create(engine::Animate::create(RoadAnimation)));

    Car = addSkeleton(this, kCar);
    Car->setAnimation(kTrack, "Drive", false);
    PrintAllAnimation(Car);
    setLights(false);
    DriveLoopId = playEffect("Car_Drive.mp3", true);
    CarShadow = addShadow(Car, "car-shadow.png", kCarShadowAt, 1.0f, 1.0f);

    Cat = addSkeleton(this, kCat);
    Cat->setOpacity(0);

    Hint->ShowArrowHint(kCautionAt, 0, kCautionDelay, 0);

    schedule(engine::selector(&Phase9::Random_Animation), 0);
    schedule(engine::selector(&Phase9::Car_RandomAnimation), 0);
}

// The seat-belt pop-up, closed (scale 0) until the phone has been used.
void Phase9::Create_FinalLayer() {
    SeatBeltPopup = addClosedPopup(this, kPopupOrder);

    addPictures(this, SeatBeltPopup, kPopupPictures);
    BeltPart1->setAnchorPoint(kBeltPart1Anchor);
    BeltLine->setRotation(kBeltLineTurn);
    BeltLine->setVisible(false);

    FrontCharacter = addSkeleton(SeatBeltPopup, kFrontCharacter);
    FrontCharacter->setAnimation(kTrack, "Idle", false);
    PrintAllAnimation(FrontCharacter);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase9::lessonTouchBegan() {
    if (tapDanger()) return;
    if (tapLights()) return;
    tapBelt();
}

void Phase9::lessonTouchMoved() {
    if (DragTarget) DragTarget->setPosition(touchPoint);
}

void Phase9::lessonTouchEnded() {}

// The caution mark stands in the window only from 0.5 s until this tap.
bool Phase9::tapDanger() {
    if (!hits(Hint->CautionMark, touchPoint)) return false;
    TapSound();
    Hint->HideArrowHint();
    Cat_Action();
    Car_Action();
    return true;
}

bool Phase9::tapLights() {
    if (!isReady(Car)) return false;
    bool onALamp = false;
    for (const engine::Rect& area : kLightAreas) onALamp = onALamp || area.containsPoint(touchPoint);
    if (!onALamp) return false;

    markBusyFor(Car, kLightTapLock);
    playEffect(LightsOff ? "light On.mp3" : "light off.mp3");
    setLights(LightsOff);
    return true;
}

void Phase9::setLights(bool on) {
    LightsOff = !on;
    for (const char* slot : kLightSlots) on ? ShowSlot(Car, slot) : HideSlot(Car, slot);
}

// Armed only 4.35 s after the pop-up opens, and fastened once.
bool Phase9::tapBelt() {
    if (!hits(BeltLine, touchPoint) || !isReady(BeltLine) || BeltPart2->getOpacity() != kBusy) return false;
    Hint->HideHint();
    TapSound();
    BeltLine->setOpacity(kBusy);
    const float buckleX = static_cast<float>(kBuckleX * POSX + I5_Width / 2.5);
    BeltPart1->runAction(engine::MoveTo::create(kBuckleSeconds, Vec2(buckleX, kBuckleY)));
    playSoundAfter(this, kClickAfter, "Seat belt Close.mp3", kClickSeconds);
    scheduleOnce(engine::selector(&Phase9::Laugh_Animation), kLaughAfter);
    return true;
}

// ---------------------------------------------------------------------------
// Every frame while driving
// ---------------------------------------------------------------------------

// The passing trees: each starts its next pass as soon as the last has ended.
void Phase9::update(float dt) {
    if (isReady(LeftTree)) startTreePass(LeftTree, 0);
    if (isReady(RightTree)) startTreePass(RightTree, 1);
}

void Phase9::startTreePass(engine::Sprite* tree, int index) {
    const Tree& row = kTrees[index];
    const Vec2 start(512 + row.side * (kTreeReach + I5_Width), kTreeY);
    const float pause = kTreePauseStep * static_cast<float>(1 + engine::random32() % 3);
    tree->setOpacity(kBusy);
    tree->runAction(engine::Sequence::create(
        engine::Show::create(),
        engine::Spawn::create(engine::MoveTo::create(kTreePassSeconds, row.passEnd),
                              engine::ScaleTo::create(kTreePassSeconds, kTreeFarScale)),
        engine::Hide::create(),
        engine::Spawn::create(engine::MoveTo::create(0, start), engine::ScaleTo::create(0, kTreeScale)),
        engine::DelayTime::create(pause), engine::FadeIn::create(0)));
}

// "Drive" then "Drive_EB", queued afresh whenever the queue runs dry.
void Phase9::Car_RandomAnimation(float dt) {
    if (!Car || !queueRunsDry(Car, kTrack) || !isReady(Car)) return;
    Car->addAnimation(kTrack, "Drive", false, 0);
    Car->addAnimation(kTrack, "Drive_EB", false, 0);
}

// The child in the pop-up idles from the start, also while it is closed.
void Phase9::Random_Animation(float dt) {
    if (!FrontCharacter || !queueRunsDry(FrontCharacter, kTrack) || !isReady(FrontCharacter)) return;
    FrontCharacter->addAnimation(kTrack, drawIdleClip("Idle", "Idle_EB", nullptr), false, 0);
}

// Never scheduled in this lesson; kept with the frame's other start steps.
void Phase9::Start_Vocal(float dt) { VocalId = playEffect("Car_Drive9.mp3", true); }

// ---------------------------------------------------------------------------
// The danger: the cat, the brake, the phone
// ---------------------------------------------------------------------------

void Phase9::Cat_Action() {
    HUD->Show_Danger(kDangerAt, 0);
    Cat->setPosition(kCatAt);
    Cat->setAnimation(kTrack, "Run_Demo", false);
    Cat->runAction(after(kCatShowsAfter, engine::FadeIn::create(0)));
}

void Phase9::Car_Action() {
    unschedule(engine::selector(&Phase9::Car_RandomAnimation));
    Hint->HideArrowHint();
    Road->stopAllActions();
    // The trees stay wherever their pass has brought them.
    unscheduleUpdate();
    RightTree->stopAllActions();
    LeftTree->stopAllActions();
    // A light tap just before would otherwise give the car back 255 after its
    // 0.1 s lock; braked is for good.
    Car->stopAllActions();
    Car->setOpacity(kBusy);
    Car->clearTracks();
    Car->setAnimation(kTrack, "Break", false);
    stopSound(DriveLoopId);
    playEffect("Car_Break.mp3");
    playSoundAfter(this, kScreamAfter, "Kids Screaming.mp3", kScreamSeconds);
    scheduleOnce(engine::selector(&Phase9::Medical_Action), kPhoneAfter);
}

void Phase9::Medical_Action(float dt) {
    HUD->Hide_Danger();
    HUD->OpenPhone();
}

// ---------------------------------------------------------------------------
// After the phone: the seat belt
// ---------------------------------------------------------------------------

void Phase9::Open_FinalLayer() {
    playEffect("pop up Window open.mp3");
    playEffect(kRule);
    SeatBeltPopup->setScale(1.0f);
    Hint->OneWayHintAnimation(kBeltArmsAfter, kHandFromX, kHandFromY, kHandToX, kHandToY, kHandForEver,
                              kHandMoveSeconds);
    BeltPart2->runAction(after(kBeltArmsAfter, engine::FadeTo::create(0, kBusy)));
}

void Phase9::Laugh_Animation(float dt) {
    PlayAppriciation();
    View_Complete();
    markBusyFor(FrontCharacter, kLaughSeconds);
    FrontCharacter->clearTracks();
    playEffect("Boy_Laugh.mp3");
    FrontCharacter->setAnimation(kTrack, "Laugh", false);
    FrontCharacter->addAnimation(kTrack, "Idle", false, 0);
}

void Phase9::PlayAppriciation() { playEffect(kPraise[engine::random32() & 3u]); }

void Phase9::View_Complete() { closeLesson(nearRightEdge(kNextAt), 0, Vec2(0, 0), 0); }
