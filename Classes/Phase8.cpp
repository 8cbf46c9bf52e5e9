#include "Classes/Phase8.h"

#include <cstdio>
#include <string>
#include <vector>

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
// The playground as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    8,
    "Phase8",
    "Oakhollow_Level Screen 8.mp3",
    LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Other Button.mp3",
};

// Every clip of the lesson plays on this track.
constexpr int kTrack = 0;

// The two swaying trees: 5 degrees one way and back, for ever.
struct Sway {
    Vec2 at;
    float seconds;  // each way
};
const char* const kTreePicture = "View8_tree.png";
const Sway kTrees[2] = {{{145, 190}, 10}, {{913, 219}, 15}};
constexpr float kSwayDegrees = 5;

const PictureAt kGround = {"View8_ground.png", {513, 381}};

// The clouds drift out to the right, jump to the left and drift home.
struct Cloud {
    Vec2 start;
    float outSeconds;
    float backSeconds;
};
const char* const kCloudPicture = "View8_cloud.png";
const Cloud kClouds[3] = {{{102, 603}, 30, 10}, {{418, 679}, 20, 20}, {{757, 694}, 10, 30}};

const PictureAt kRide = {"View8_ride.png", {526, 441}};

const SkeletonAt kGirl = {"Cross_Girlview8", {775, 106}, 0, 0.5f};
const SkeletonAt kBoy = {"boy_View8", {246, 195}, 0, 0.5f};
const SkeletonAt kPuppy = {"puppy", {929, 120}, 1, 0.3f};
const char* const kShadow = "General-Shadow.png";
const Vec2 kShadowUnderFeet = {2, 16};
const Vec2 kPuppyShadowAt = {928, 133};

const PictureAt kDangerArea = {"close1.png", {408, 585}};

// The caution mark grows at 9.5 s and bobs from the start.
const PictureAt kCautionMark = {"Common_caution-mark.png", {379, 685}};
constexpr float kCautionMarkAfter = 9.5f;
const Vec2 kCautionMarkLow = {379, 665};
constexpr float kBobSeconds = 0.15f;

const PictureAt kDangerMark = {"Common_danger-mark.png", {85, 584}};
const Vec2 kBubblesAt = {327, 510};
const Vec2 kBubblesRiseTo = {345, 654};
const Vec2 kFlashAt = {337, 492};

// The playground's taps: each locks every playground tap for its time.
constexpr float kPuppyLock = 2.06f, kTreeLock = 1.0f, kGirlLock = 2.06f, kDangerLock = 3.0f;
// Leaves fall only from the big tree's upper right.
constexpr float kLeavesAboveY = 433, kLeavesRightOfX = 797;

// The fall, counted from the danger tap.
constexpr float kFallAfter = 0.2f;
constexpr float kFirstAidAfter = 0.5f;
constexpr float kPopupOpensAfter = 1.0f;  // counted from the pop-up's build

// The first-aid pop-up.
const Vec2 kHome1 = {535, 485};
const Vec2 kHome2 = {596, 476};
const Vec2 kToolWaits = {1200, 352};  // outside the window, at scale 0
constexpr float kToolCalledInScale = 0.8f;
const PictureAt kToolPanel = {"panel.png", {647, 417}};
const SkeletonAt kFirstAidBoy = {"boy_View8", {330, 191}, 2, 0.6f};
const Vec2 kDropStart = {15, 230};  // on tool 1
const Vec2 kTool2CapAt = {25, 120}, kTool3CapAt = {32, 115};
const Vec2 kTool2DropAt = {360, 540}, kTool3DropAt = {350, 509};
const Vec2 kPlusAt = {890, 665};

// The sliding hand, from the tools to the wound, again and again.
const Vec2 kHandFrom = {552, 400}, kHandTo = {315, 450};
constexpr float kHandMoveSeconds = 1.0f;

// Where each tool meets the wound, in the order the drag tests them.
struct WoundTest {
    int tool;
    Vec2 wound;
    void (Phase8::*step)();
};
const WoundTest kWoundTests[] = {
    {1, {320, 514}, &Phase8::applyWater},
    {2, {328, 475}, &Phase8::applyFoam},
    {3, {328, 475}, &Phase8::applyAntiseptic},
    {4, {334, 478}, &Phase8::applyTissue},
};
const Vec2 kStepBurstAt = {354, 510};

// The finger leads: tool 1 hangs from its top-left corner, whose left edge
// stops at 300; the others ride above the finger.
constexpr float kTool1LeftOfFinger = 150, kTool1LeftStop = 300, kTool1StopBelowX = 400;
constexpr float kToolAboveFinger = 110, kTissueAboveFinger = 120;

// Steps 2 and 3 share a shape: the bottle tips over the wound, drips twice
// and goes home.
struct BottleStep {
    int tool;
    float tip;       // degrees
    Vec2 dropStart;  // where its drop starts again for the second drip
};
const BottleStep kFoamStep = {2, -20, kTool2DropAt};
const BottleStep kAntisepticStep = {3, -60, kTool3DropAt};
const Vec2 kBottleOverWound = {394, 503};
const Vec2 kDripTo = {340, 474};
constexpr float kBottleStepSeconds = 2.7f;

// The closing pop-up.
const Vec2 kClosingBoyAt = {220, 250};
const Vec2 kClosingShadowAt = {731, 150};
const Vec2 kNextButtonAt = {881, 120};
constexpr int kNextAfter = 2;
constexpr float kBurstAfter = 2.0f;
constexpr float kChecksEvery = 4.0f;
constexpr int kPlusPulseTag = 0x5808;

engine::ParticleSystemQuad* createParticles(engine::Node* parent, const char* file, int z) {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(file);
    parent->addChild(system, z);
    return system;
}

engine::Sequence* goHomeAndShrink(const Vec2& home) {
    return engine::Sequence::create(engine::MoveTo::create(0.2, home), engine::ScaleTo::create(0.2, 0));
}

// A drop runs from the bottle's mouth to the wound twice.
engine::Sequence* dripTwice(const Vec2& secondStart) {
    return engine::Sequence::create(engine::DelayTime::create(0.2), engine::ScaleTo::create(0.2, 1.0f),
                                    engine::MoveTo::create(0.5, kDripTo), engine::ScaleTo::create(0.2, 0),
                                    engine::MoveTo::create(0.01, secondStart), engine::ScaleTo::create(0.2, 1.0f),
                                    engine::MoveTo::create(0.5, kDripTo), engine::ScaleTo::create(0.2, 0));
}

// A flash shows twice, briefly.
engine::Sequence* flashTwice(float firstWait, float secondWait, float grow) {
    auto once = [grow](float wait) {
        return engine::Sequence::create(engine::DelayTime::create(wait), engine::ScaleTo::create(grow, 1.0f),
                                        engine::DelayTime::create(0.1), engine::ScaleTo::create(0.01, 0));
    };
    return engine::Sequence::create(once(firstWait), once(secondWait));
}

// The water running from tool 1, for ever; the second drop runs a little behind.
engine::RepeatForever* waterDropLoop(float lag) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (lag > 0) steps.push_back(engine::DelayTime::create(lag));
    for (engine::FiniteTimeAction* step : std::vector<engine::FiniteTimeAction*>{
             engine::MoveTo::create(0.5, Vec2(15, 200)), engine::ScaleTo::create(0.1, 0),
             engine::MoveTo::create(0.01, kDropStart), engine::ScaleTo::create(0.01, 0.5f),
             engine::MoveTo::create(0.2, Vec2(10, 200)), engine::ScaleTo::create(0.1, 0)})
        steps.push_back(step);
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

}  // namespace

const LessonFrame& Phase8::frame() const { return kFrame; }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase8::buildScene() {
    buildPlayground();
    schedule(engine::selector(&Phase8::Tretmentcompleted), kChecksEvery);
    widenFullScreenPicture(Background);
    widenFullScreenPicture(Ground);
}

void Phase8::buildPlayground() {
    Background = createSprite(this, "View8_background.png", designCentre());

    engine::Sprite** trees[2] = {&Tree1, &Tree2};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* tree = *trees[i] = createSprite(this, kTreePicture, designPoint(kTrees[i].at));
        tree->setAnchorPoint(Vec2(0.5f, 0));
        const float s = kTrees[i].seconds;
        tree->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(s, kSwayDegrees), engine::RotateBy::create(s, -kSwayDegrees))));
    }

    Ground = addPicture(this, kGround);

    for (int i = 0; i < 3; ++i) {
        const Cloud& c = kClouds[i];
        const Vec2 start = designPoint(c.start);
        Clouds[i] = createSprite(this, kCloudPicture, start);
        Clouds[i]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(c.outSeconds, Vec2((1200 + 3 * I5_Width) * POSX, start.y)),
                                     engine::MoveTo::create(0.01, Vec2((-3 * I5_Width - 200) * POSX, start.y)),
                                     engine::MoveTo::create(c.backSeconds, start))));
    }

    BigTree = createSprite(this, "View8_Big_tree.png", nearRightEdge({904, 491}));
    Ride = addPicture(this, kRide);
    Light = createSprite(this, "View8_light.png", nearRightEdge({948, 395}));

    Girl = addSkeleton(this, kGirl);
    Girl->setAnimation(kTrack, "Idle_EB", true);
    GirlShadow = createSprite(Girl, kShadow, kShadowUnderFeet, -1);

    Boy = addSkeleton(this, kBoy);
    Boy->setAnimation(kTrack, "Idle_EB", true);
    HideSlot(Boy, "Injury");
    HideSlot(Boy, "tree3");

    // Never drawn: only its box matters.
    DangerArea = addPicture(this, kDangerArea);
    DangerArea->setVisible(false);

    const Vec2 markHigh = designPoint(kCautionMark.at), markLow = designPoint(kCautionMarkLow);
    CautionMark = addPicture(this, kCautionMark);
    CautionMark->setScale(0);
    CautionMark->runAction(after(kCautionMarkAfter, engine::ScaleTo::create(0.1, 1.0f)));
    CautionMark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kBobSeconds, markLow), engine::MoveTo::create(kBobSeconds, markHigh),
        engine::MoveTo::create(kBobSeconds, markLow))));

    Puppy = addSkeleton(this, kPuppy);
    Puppy->setAnimation(kTrack, "Idle_EB", true);
    PuppyShadow = createSprite(this, kShadow, designPoint(kPuppyShadowAt));
    PuppyShadow->setScale(0.5f);

    DangerMark = createSprite(this, kDangerMark.picture, designPoint(kDangerMark.at));
    DangerMark->setScale(0);

    // Filled and opened by the fall.
    FirstAidPopup = addClosedPopup(this, 2);

    LeafBurst = createParticles(this, "LeafPieces.plist", 0);
    LeafBurst->setScale(0.3f);
    LeafBurst->stopSystem();
    BubbleBurst = createParticles(this, "bathBubbles.plist", 100);
    BubbleBurst->setPosition(designPoint(kBubblesAt));
    BubbleBurst->stopSystem();
    BubbleBurst->setScale(0.3f);

    WaterFlash = createSprite(this, "water-animation.png", designPoint(kFlashAt), 3);
    WaterFlash->setScale(0);
    AntisepticFlash = createSprite(this, "detol-animation.png", designPoint(kFlashAt), 3);
    AntisepticFlash->setScale(0);

    SkyParticles = createParticles(this, "SkyParticle2.plist", 0);
    SkyParticles->setPosition(designCentre());
}

// The first-aid pop-up's pictures, made when the boy has fallen.
void Phase8::buildFirstAidContent() {
    ToolHome1 = designPoint(kHome1);
    ToolHome2 = designPoint(kHome2);

    FirstAidBackdrop = createSprite(FirstAidPopup, "Complete_PopupBg.png", designCentre());
    FirstAidPicture = createSprite(FirstAidPopup, "view8_popup.png", designCentre());
    ToolPanel = addPicture(FirstAidPopup, kToolPanel);

    // His wound (the "Injury" slot) shows; the slide and the tree do not.
    FirstAidBoy = addSkeleton(FirstAidPopup, kFirstAidBoy);
    FirstAidBoy->setAnimation(kTrack, "Sad", true);
    HideSlot(FirstAidBoy, "slide2");
    HideSlot(FirstAidBoy, "tree3");
    FirstAidBoyShadow = createSprite(FirstAidBoy, kShadow, kShadowUnderFeet, -1);

    // Tools wait outside the window at scale 0, where they have no box: each
    // is called in by the step before it, which keeps their order.
    for (int tool = 1; tool <= 4; ++tool) {
        char picture[16];
        std::snprintf(picture, sizeof picture, "Tool%d.png", tool);
        Tools[tool] = createSprite(FirstAidPopup, picture, designPoint(kToolWaits), 3);
        Tools[tool]->setScale(0);
        WaterDrops[tool] = createSprite(Tools[1], "water-drop.png", kDropStart, -1);
        WaterDrops[tool]->setScale(0);
        WaterDrops[tool]->setVisible(false);
    }
    Tools[1]->setPosition(ToolHome1);
    Tools[1]->setScale(1.0f);
    Tools[1]->setAnchorPoint(Vec2(0, 1));

    Tool2Cap = createSprite(Tools[2], "Tool1_opnner.png", kTool2CapAt, 3);
    Tool3Cap = createSprite(Tools[3], "Tool2_opnner.png", kTool3CapAt, 3);
    Tool2Drop = createSprite(this, "Tool1_drop.png", designPoint(kTool2DropAt), 3);
    Tool2Drop->setScale(0);
    Tool3Drop = createSprite(this, "Tool2_drop.png", designPoint(kTool3DropAt), 3);
    Tool3Drop->setScale(0);
    Tissue = createSprite(this, "tissu_1.png", Tools[4]->getPosition(), 3);

    PlusButton = createSprite(FirstAidPopup, "Common_plus-button.png", Vec2(0, 0), 6);
    PlusButton->setVisible(false);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase8::lessonTouchBegan() {
    // The first-aid tests run only while the pop-up is fully open.
    if (FirstAidPopup->getScale() == 1.0f) {
        tryPlusTap();
        if (pickUpTools()) return;
    }
    if (FirstAidOpened) return;
    // The puppy's test runs on its own; its lock stops the others.
    TapAnimation();
    if (tryBigTreeTap() || tryGirlTap()) return;
    tryDangerTap();
}

void Phase8::lessonTouchMoved() {
    if (SelectedTool == 0) return;
    followFinger();
    for (const WoundTest& test : kWoundTests) {
        if (test.tool == 2 && Tool2Used != 0) continue;
        if (!hits(carried(test.tool), designPoint(test.wound))) continue;
        SelectedTool = 0;  // the drag ends here
        (this->*test.step)();
        return;
    }
}

void Phase8::lessonTouchEnded() {
    if (SelectedTool != 0) letGo();
}

bool Phase8::playgroundIdle() const { return runsNoAction(Background); }

void Phase8::lockPlayground(float seconds) { Background->runAction(engine::DelayTime::create(seconds)); }

// --- the playground ---

void Phase8::TapAnimation() {
    if (!hits(Puppy, touchPoint) || !playgroundIdle()) return;
    lockPlayground(kPuppyLock);
    playOnceThenLoop(Puppy, kTrack, "Tap", "Idle_EB");
    runAction(SoundAction::create("Dog_Tap NEW.mp3", 2.06f, 0));
}

bool Phase8::tryBigTreeTap() {
    if (!hits(BigTree, touchPoint) || touchPoint.y <= kLeavesAboveY * POSY || touchPoint.x <= kLeavesRightOfX * POSX ||
        !playgroundIdle())
        return false;
    lockPlayground(kTreeLock);
    LeafBurst->setPosition(touchPoint);
    LeafBurst->resetSystem();
    runAction(SoundAction::create("leaves tap.mp3", 2.11f, 0));
    return true;
}

bool Phase8::tryGirlTap() {
    if (!hits(Girl, touchPoint) || !playgroundIdle()) return false;
    lockPlayground(kGirlLock);
    playOnceThenLoop(Girl, kTrack, "Tap", "Idle_EB");
    runAction(SoundAction::create("Girl_Tap.mp3", 2.06f, 0));
    return true;
}

// --- the first-aid pop-up ---

// Hidden, the button lies unplaced at the pop-up's origin, by the window's
// corner; it answers only once the fourth step has shown it.
void Phase8::tryPlusTap() {
    if (!PlusButton->isVisible() || !hits(PlusButton, touchPoint) || !isReady(PlusButton) || !playgroundIdle()) return;
    PlusButton->setOpacity(kBusy);
    scheduleOnce(engine::selector(&Phase8::SecondPopupopen), 0.1f);
}

bool Phase8::pickUpTools() {
    for (int tool = 1; tool <= 4; ++tool) {
        if (!hits(Tools[tool], touchPoint)) continue;
        if (tool == 4 && !isReady(Tools[4])) return true;  // the tissue has been used
        // A tool still sliding in is taken from its slide: left running, the
        // slide would pull it from the finger. Let go short, it goes home.
        Tools[tool]->stopAllActions();
        pickUp(tool);
    }
    return false;
}

void Phase8::pickUp(int tool) {
    TapSound();
    Hint->HideHint();
    HUD->HideUI();
    if (tool == 2 && Tool2Used == 0) {
        if (LinesSpoken == 1) {
            LinesSpoken = 2;
            runAction(SoundAction::create("Whenever you are wounded use the first aid kit.mp3", 3.1f, 0));
        }
    } else {
        Tool3Cap->setOpacity(0);
    }
    SelectedTool = tool;
    Tools[tool]->setLocalZOrder(5);

    if (SelectedTool == 1) {
        if (LinesSpoken == 0) {
            LinesSpoken = 1;
            runAction(SoundAction::create("Yous hould always wash your wounds with water.mp3", 3.0f, 0));
        }
        Tools[1]->setTexture("Tool1Use.png");
        for (int drop = 1; drop <= 4; ++drop) WaterDrops[drop]->setScale(0.5f);
    } else if (SelectedTool == 4 && isReady(Tools[4])) {
        Tissue->setVisible(true);
    }
}

engine::Sprite* Phase8::carried(int tool) const { return tool == 4 ? Tissue : Tools[tool]; }

void Phase8::followFinger() {
    const Vec2& p = touchPoint;
    switch (SelectedTool) {
        case 1: {
            const float left = p.x >= kTool1StopBelowX * POSX ? p.x - kTool1LeftOfFinger * POSX : kTool1LeftStop * POSX;
            Tools[1]->setPosition(left, p.y + kToolAboveFinger * POSY);
            break;
        }
        case 4:
            Tissue->setPosition(p.x, p.y + kTissueAboveFinger * POSY);
            break;
        default:
            Tools[SelectedTool]->setPosition(p.x, p.y + kToolAboveFinger * POSY);
            break;
    }
}

// Let go short of the wound: the tool flies home and the hand shows the way again.
void Phase8::letGo() {
    engine::Sprite* tool = Tools[SelectedTool];
    HUD->ShowUI();
    lockInputFor(0.2f);
    runAction(SoundAction::create("Tool Exit.mp3", 0.16f, 0));
    tool->runAction(after(0.2, ZorderLocal::create(2)));
    showHandAfter(0.5f);
    if (SelectedTool == 1) {
        WaterDrops[1]->setVisible(false);
        WaterDrops[2]->setVisible(false);
        tool->setTexture("Tool1.png");
        tool->runAction(engine::MoveTo::create(0.2, ToolHome1));
    } else {
        if (SelectedTool == 4) Tissue->runAction(engine::MoveTo::create(0.2, ToolHome2));
        if (SelectedTool == 3) Tool3Cap->runAction(after(0.2, engine::FadeTo::create(0.01, 255)));
        tool->runAction(engine::MoveTo::create(0.2, ToolHome2));
    }
    SelectedTool = 0;
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

void Phase8::showHandAfter(float delay) {
    Hint->OneWayHintAnimation(delay, kHandFrom.x * POSX, kHandFrom.y * POSY, kHandTo.x * POSX, kHandTo.y * POSY, -1,
                              kHandMoveSeconds);
}

// The next tool grows at its waiting place and slides in to home 2.
void Phase8::callInTool(int tool, float wait) {
    playSoundAfter(this, wait, "Tool Entry.mp3", 0.52f);
    Tools[tool]->setScale(kToolCalledInScale);
    Tools[tool]->runAction(after(wait, engine::MoveTo::create(0.5, ToolHome2)));
}

// The danger: the mark pulses, the boy falls at 0.2 s, the pop-up is built at 0.5 s.
void Phase8::tryDangerTap() {
    if (!hits(DangerArea, touchPoint) || !playgroundIdle()) return;
    CautionMark->setVisible(false);
    lockPlayground(kDangerLock);
    DangerMark->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1), engine::ScaleTo::create(0.2, 1.0f), engine::ScaleTo::create(0.2, 1.1f),
        engine::ScaleTo::create(0.2, 1.0f), engine::ScaleTo::create(0.2, 1.1f), engine::ScaleTo::create(0.2, 1.0f)));
    scheduleOnce(engine::selector(&Phase8::BoyFallDown), kFallAfter);
    scheduleOnce(engine::selector(&Phase8::TretmentLayerCreate), kFirstAidAfter);
}

void Phase8::BoyFallDown(float) {
    if (!queueRunsDry(Boy, kTrack)) return;
    runAction(SoundAction::create("view8Boy_Fall.mp3", 1.64f, 0));
    runAction(SoundAction::create("Girl_Animation_1.mp3", 1.9f, 0));
    Boy->setAnimation(kTrack, "Fall", false);  // he stays in its last pose
    Girl->setAnimation(kTrack, "Animation_1", true);
}

// From here on the playground takes no taps; the pop-up opens a second later.
void Phase8::TretmentLayerCreate(float) {
    FirstAidOpened = true;
    DangerMark->setVisible(false);
    playSoundAfter(this, kPopupOpensAfter, "Boy_Sad.mp3", 1.41f);
    playSoundAfter(this, kPopupOpensAfter, "pop up Window open.mp3", 0.39f);
    Boy->runAction(after(kPopupOpensAfter, engine::FadeTo::create(0.5, 0)));
    FirstAidPopup->runAction(after(kPopupOpensAfter, engine::ScaleTo::create(0.5, 1.0f)));
    showHandAfter(1.5f);
    buildFirstAidContent();
}

// Step 1: water runs from tool 1 onto the wound; tool 2 is called in.
void Phase8::applyWater() {
    WaterDrops[1]->runAction(waterDropLoop(0));
    WaterDrops[2]->runAction(waterDropLoop(0.2f));
    WaterFlash->runAction(flashTwice(0.15f, 0.2f, 0.2f));
    WaterDrops[1]->setVisible(true);
    WaterDrops[2]->setVisible(true);
    Tools[1]->setPosition(designPoint(330, 544));

    Particles->ResetParticle(false, designPoint(kStepBurstAt), 1.5f);
    lockInputFor(1.5f);
    StepsDone = 1;

    playSoundAfter(this, 1.0f, "Tool Exit.mp3", 0.16f);
    Tools[1]->runAction(after(1.0, goHomeAndShrink(ToolHome1)));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1), SoundAction::create("water drop.mp3", 0.47f, 0),
                                       engine::DelayTime::create(0.1),
                                       SoundAction::create("water drop.mp3", 0.47f, 0)));
    for (int drop = 1; drop <= 2; ++drop) WaterDrops[drop]->runAction(after(1.0, engine::FadeTo::create(0.1, 0)));

    callInTool(2, 1.5f);
    showHandAfter(2.0f);
    HUD->ShowUI();
}

// Steps 2 and 3: the bottle tips over the wound and drips twice while the boy
// winces, then goes home; the next tool comes in as this one leaves.
static void tipBottle(Phase8* lesson, const BottleStep& step, engine::Sprite* drop) {
    engine::Sprite* bottle = lesson->Tools[step.tool];
    bottle->setPosition(designPoint(kBottleOverWound));
    bottle->runAction(engine::Sequence::create(engine::RotateBy::create(0.5, step.tip), engine::DelayTime::create(1.8),
                                               goHomeAndShrink(lesson->ToolHome2)));
    bottle->runAction(after(2.3, engine::RotateBy::create(0.01, -step.tip)));
    playSoundAfter(lesson, 0.25, "Boy_Pain.mp3", 2.35f);
    lesson->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.25), SoundAction::create("water drop.mp3", 0.47f, 0),
                                 engine::DelayTime::create(0.25), SoundAction::create("water drop.mp3", 0.47f, 0)));
    drop->runAction(dripTwice(designPoint(step.dropStart)));
}

// Step 2: the foaming bottle; tool 3 is called in.
void Phase8::applyFoam() {
    Particles->ResetParticle(false, designPoint(kStepBurstAt), kBottleStepSeconds);
    lockInputFor(kBottleStepSeconds);
    Tool2Used = 1;
    playSoundAfter(this, 2.0f, "Tool Exit.mp3", 0.16f);
    tipBottle(this, kFoamStep, Tool2Drop);
    StepsDone = 2;

    BubbleBurst->setPosition(designPoint(kBubblesAt));
    BubbleBurst->resetSystem();
    BubbleBurst->runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                                    engine::MoveTo::create(0.5, designPoint(kBubblesRiseTo)),
                                                    engine::ScaleTo::create(0.1, 0)));
    Tool3Cap->setOpacity(255);
    showHandAfter(3.0f);
    HUD->ShowUI();
    callInTool(3, kBottleStepSeconds);
}

// Step 3: the antiseptic; its cap goes back on as it leaves; tool 4 is called in.
void Phase8::applyAntiseptic() {
    Particles->ResetParticle(false, designPoint(kStepBurstAt), kBottleStepSeconds);
    lockInputFor(kBottleStepSeconds);
    StepsDone = 3;
    playSoundAfter(this, 2.0f, "Tool Exit.mp3", 0.16f);
    tipBottle(this, kAntisepticStep, Tool3Drop);
    Tool3Cap->runAction(after(2.01, engine::FadeTo::create(0.01, 255)));
    AntisepticFlash->runAction(flashTwice(0.7f, 0.7f, 0.1f));
    HUD->ShowUI();
    showHandAfter(3.0f);
    callInTool(4, kBottleStepSeconds);
}

// Step 4: the tissue dabs the wound, the boy cheers up and the plus shows.
// No input lock here: the plus waits for its own tap.
void Phase8::applyTissue() {
    Tools[4]->setOpacity(kBusy);
    Particles->ResetParticle(false, designPoint(kStepBurstAt), 0);
    StepsDone = 4;
    Tissue->setPosition(designPoint(kWoundTests[3].wound));
    Tissue->runAction(after(0.9, engine::ScaleTo::create(0.5, 0)));

    FirstAidBoy->setAnimation(kTrack, "Happy", true);
    HideSlot(FirstAidBoy, "L_Eye_Lesh");
    HideSlot(FirstAidBoy, "R_Eye_Lesh");
    setSlotAlpha(FirstAidBoy, "Injury", 0.5f);  // the wound fades to half

    HUD->ShowUI();
    playSoundAfter(this, 1.8f, "Tool Exit.mp3", 0.16f);
    Tools[4]->runAction(after(1.8, goHomeAndShrink(ToolHome2)));

    PlusButton->setVisible(true);
    runAction(SoundAction::create("Plus Sign Entry.mp3", 2.29f, 0));
    PlusButton->setPosition(designPoint(kPlusAt));
    if (engine::Action* pulse = runEndlessPulse(PlusButton, 1.1f, 1.0f, 1.0f, 0.2f)) pulse->setTag(kPlusPulseTag);
}

// Every 4 s for the whole lesson: once healed, the boy cheers again.
void Phase8::Tretmentcompleted(float) {
    if (StepsDone != 4) return;
    playOnceThenLoop(FirstAidBoy, kTrack, "Happy_EB", "Happy");
}

// 0.1 s after the plus: the closing pop-up with cheering, the rule line, the
// next button and the lesson's burst.
void Phase8::SecondPopupopen(float) {
    playSoundAfter(this, 0.5f, "cheer.mp3", 4.61f);
    playSoundAfter(this, 4.66f, "Kids should play carefully.mp3", 1.88f);
    playSoundAfter(this, 0, "pop up Window open.mp3", 0.39f);

    PlusButton->stopActionByTag(kPlusPulseTag);
    PlusButton->runAction(after(0.5, engine::ScaleTo::create(0.2, 0)));
    FirstAidPopup->runAction(after(0.5, engine::ScaleTo::create(0.01, 0)));

    ClosingPopup = addClosedPopup(this, 2);
    ClosingPopup->runAction(engine::ScaleTo::create(0.5, 1.0f));

    ClosingBackdrop = createSprite(ClosingPopup, "Complete_PopupBg.png", designCentre());
    ClosingBackdrop->setScale(0);
    ClosingBackdrop->runAction(engine::ScaleTo::create(0.5, 1.0f));
    ClosingPicture = createSprite(ClosingPopup, "secondpopup.png", designCentre());
    ClosingBoy = addSkeleton(ClosingPopup, {"boy_View8", kClosingBoyAt, 5, 0.6f});
    HideSlot(ClosingBoy, "Injury");
    HideSlot(ClosingBoy, "slide2");
    ClosingBoy->setAnimation(kTrack, "Slide", false);
    HideSlot(ClosingBoy, "tree3");

    ClosingShadow = createSprite(this, kShadow, designPoint(kClosingShadowAt), 4);
    ClosingShadow->setScale(0.6f);

    schedule(engine::selector(&Phase8::characterhiianimation), kChecksEvery);
    closeLesson(designPoint(kNextButtonAt), kNextAfter, Vec2(0, 0), kBurstAfter);
}

// Every 4 s: when his clip has nothing behind it, the closing boy waves.
void Phase8::characterhiianimation(float) {
    if (!queueRunsDry(ClosingBoy, kTrack)) return;
    ClosingBoy->setAnimation(kTrack, "Idle_After_Hi", false);
    ClosingBoy->addAnimation(kTrack, "Hi", false, 0);
    ClosingBoy->addAnimation(kTrack, "Idle_After_Hi_EB", false, 0);
}
