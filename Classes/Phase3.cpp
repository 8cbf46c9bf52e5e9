#include "Classes/Phase3.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/CustomActions.h"
#include "Classes/GlobalValues.h"
#include "Classes/LessonKit.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

// ---------------------------------------------------------------------------
// The kitchen as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    3,
    "Phase3",
    "level screen.mp3",
    LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100,
    /*squeeze*/ false,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Other button.mp3",
};

const Vec2 kMenuButtonPoint{50, 715};

// What a tap on an object does. Pulsing objects say which sound they make.
enum class Reaction { None, Pulse, Oven, GasKnob, TapHandle };

struct KitchenObject {
    Vec2 position;
    int order;
    Reaction reaction;
    const char* sound;
    float lockSeconds;
};

// Objects 1 to 19 ("view3_object%d.png"); row 0 is unused so rows are numbers.
const KitchenObject kObjects[20] = {
    {},
    {{58, 474}, 0, Reaction::Pulse, "fruit plate tap.mp3", 0.65f},
    {{309, 654}, 0, Reaction::None, nullptr, 0},
    {{490, 506}, 0, Reaction::Pulse, "Object tap.mp3", 0.65f},
    {{522, 706}, 0, Reaction::Pulse, "alarm tap.mp3", 0.65f},
    {{583, 713}, 0, Reaction::Pulse, "Object tap.mp3", 0.65f},
    {{767, 729}, 0, Reaction::Pulse, "water bottle tap.mp3", 0.65f},
    {{815, 711}, 0, Reaction::Pulse, "Object tap.mp3", 0.65f},
    {{686, 549}, 0, Reaction::Oven, nullptr, 1.0f},
    {{735, 476}, 0, Reaction::None, nullptr, 0},
    {{858, 566}, 0, Reaction::None, nullptr, 0},
    {{817, 538}, 0, Reaction::Pulse, "Kitchen tool Tap.mp3", 0.78f},
    {{848, 528}, 0, Reaction::Pulse, "Kitchen tool Tap.mp3", 0.78f},
    {{889, 510}, 0, Reaction::Pulse, "Kitchen tool Tap.mp3", 0.78f},
    {{973, 396}, 0, Reaction::GasKnob, nullptr, 1.0f},
    {{970, 681}, 0, Reaction::None, nullptr, 0},
    {{483, 132}, 5, Reaction::Pulse, "Object tap.mp3", 0.65f},
    {{223, 121}, 5, Reaction::Pulse, "Object tap.mp3", 0.65f},
    {{459, 49}, 5, Reaction::Pulse, "Object tap.mp3", 0.65f},
    {{350, 508}, 0, Reaction::TapHandle, nullptr, 0.5f},
};
constexpr int kObjectCount = 19;
constexpr int kOven = 8;
constexpr int kGasKnob = 14;
constexpr int kTapHandle = 19;
// The order the object tests run in; the oven and the knob have tests of their own.
const int kObjectTestOrder[] = {1, kTapHandle, 3, 4, 5, 6, 7, 11, 12, 13, 16, 17, 18};

// Cabinets 1 to 9: the inner picture and the door at one point. A door whose
// partner stands open does not open (the two doors would cross).
struct Cabinet {
    Vec2 position;
    int partner;  // 0: none
};
const Cabinet kCabinets[10] = {
    {},
    {{1032, 185}, 0},
    {{921, 236}, 3},
    {{839, 283}, 2},
    {{764, 331}, 5},
    {{687, 347}, 4},
    {{571, 330}, 0},
    {{260, 295}, 0},
    {{127, 275}, 0},
    {{6, 260}, 0},
};
constexpr int kCabinetCount = 9;
constexpr float kDoorLockSeconds = 0.5f;
constexpr int kOpenDoorOrder = 2, kClosedDoorOrder = 1;

// The girl at the table.
const SkeletonAt kGirl = {"View_3_Girl3", {586, 11}, 3, 0.75f};

// Pulse of a tapped object: absolute scales, as every pulse of the game.
constexpr float kObjectPulsePeak = 1.2f, kObjectPulseHalf = 0.2f;

// Endless frame animations, 0.1 s a picture.
constexpr float kFrameSeconds = 0.1f;
const std::vector<std::string> kTapWaterFrames = {"phase3_water-1.png", "phase3_water-2.png"};
const std::vector<std::string> kGasFlameFrames = {"commGas_1.png", "commGas_2.png", "commGas_3.png"};
constexpr unsigned kPracticallyForever = 0xffffffffu;

// The caution mark grows over the knife at 9.5 s and bobs from the start.
const Vec2 kCautionMarkPoint{434, 237};
constexpr float kCautionMarkLow = 220;
constexpr float kCautionMarkDelay = 9.5f;

// The cut and the first aid.
const Vec2 kDangerMarkPoint{85, 584};
constexpr float kCutLockSeconds = 2.5f;
constexpr float kCutAfter = 0.5f;
constexpr float kFirstAidAfter = 3.5f;
constexpr float kFirstAidShowsAfter = 1.0f;  // counted from the pop-up's build
constexpr float kStopSoundsAfter = kFirstAidShowsAfter;
const Vec2 kGirlHandPoint{224, 376};
const Vec2 kFatherHandStart{898, 239};
// The point on the girl's hand the father's hand must cover, and where it then rests.
const Vec2 kHandTarget{291, 440};
const Vec2 kHandRest{595, 335};
const Vec2 kBloodTop{401, 472}, kBloodBottom{401, 128};
const Vec2 kPlusPoint{919, 674};

// The rule.
constexpr float kRuleAfter = 0.1f;
const Vec2 kNextButtonPoint{881, 120};
constexpr int kNextAfterSeconds = 2;
constexpr float kBurstAfter = 2.0f;

std::string numbered(const char* pattern, int number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

}  // namespace

const LessonFrame& Phase3::frame() const { return kFrame; }

// The kitchen starts quiet: whatever effect still sounds is cut.
void Phase3::afterMusicStarted() { engine::audio().stopAllEffects(); }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase3::buildScene() {
    // The lesson is not squeezed, so the menu button keeps the top-left corner to itself.
    HUD->MenuButton->setPosition(designPoint(kMenuButtonPoint));
    buildKitchen();
    schedule(engine::selector(&Phase3::IdleAnimation), 4.0f);
}

void Phase3::buildKitchen() {
    // Behind the window: the view, a flower, two drifting clouds.
    WindowView = addPlainPicture(this, "windowback.png", designPoint(316, 666), 0);
    Flower = addPlainPicture(this, "flower.png", designPoint(308, 665), 0);
    Cloud1 = addPlainPicture(this, "View8_cloud.png", designPoint(265, 721), 0);
    Cloud1->setScale(0.5f);
    Cloud1->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(10, designPoint(543, 721)), engine::MoveTo::create(0.01, designPoint(122, 721)))));
    Cloud2 = addPlainPicture(this, "View8_cloud.png", designPoint(320, 674), 0);
    Cloud2->setScale(0.5f);
    Cloud2->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(20, designPoint(100, 674)), engine::MoveTo::create(0.01, designPoint(573, 674)))));

    Background = createSprite(this, "Phase3_background.png", designCentre());

    TapWater = addPlainPicture(this, "phase3_water-1.png", designPoint(386, 493), 0);
    TapWater->setVisible(false);
    wateranimation();

    for (int n = 1; n <= kObjectCount; ++n)
        Objects[n] = addPlainPicture(this, numbered("view3_object%d.png", n), designPoint(kObjects[n].position),
                                     kObjects[n].order);
    // The tap handle is never seen: its half-size box is the tap's live area.
    Objects[kTapHandle]->setScale(0.5f);
    Objects[kTapHandle]->setVisible(false);

    for (int n = 1; n <= kCabinetCount; ++n) {
        InnerPictures[n] = addPlainPicture(this, numbered("inner%d.png", n), designPoint(kCabinets[n].position), 0);
        DoorPictures[n] = addPlainPicture(this, numbered("close%d.png", n), designPoint(kCabinets[n].position), 0);
    }

    Girl = addSkeleton(this, kGirl, 0, "Idle");
    Girl->setScaleX(BtnScaleY * kGirl.scale);  // narrowed like the HUD's buttons
    // Her own apple shows only while she cuts; the table is the kitchen's.
    HideSlot(Girl, "Apple");
    HideSlot(Girl, "Table");

    Table = addPlainPicture(this, "Phase3_table.png", designPoint(388, 96), 4);
    Apple = addPlainPicture(this, "view3_apple.png", designPoint(544, 142), 5);
    Knife1 = addPlainPicture(this, "view3_knif-1.png", designPoint(391, 134), 5);
    Knife2 = addPlainPicture(this, "view3_knif-2.png", designPoint(455, 159), 5);

    DangerMark = addPlainPicture(this, "Common_danger-mark.png", designPoint(kDangerMarkPoint), 0);
    DangerMark->setScale(0);
    PopupFrame = addPlainPicture(this, "View_3PopupFrame.png", designCentre(), 6);
    PopupFrame->setOpacity(0);
    // Placed only when it shows; until then it lies hidden at the origin.
    PlusButton = addPlainPicture(this, "Common_plus-button.png", Vec2(0, 0), 7);
    PlusButton->setScaleX(BtnScaleY);
    PlusButton->setVisible(false);

    // The flames share the pop-ups' order and come before them, so a lit
    // burner stays under the first aid and the rule.
    GasFlame1 = createSprite(this, "commGas_1.png", designPoint(936, 437), 5);
    GasFlame2 = createSprite(this, "commGas_1.png", designPoint(1001, 412), 5);
    for (engine::Sprite* flame : {GasFlame1, GasFlame2}) {
        flame->setVisible(false);
        flame->runAction(engine::Repeat::create(
            engine::Animate::create(engine::Animation::create(kGasFlameFrames, 0.1f)), kPracticallyForever));
    }

    FirstAidPopup = addClosedPopup(this, 5);
    RulePopup = addClosedPopup(this, 5);

    CautionMark = addPlainPicture(this, "Common_caution-mark.png", designPoint(kCautionMarkPoint), 10);
    CautionMark->setScale(0);
    CautionMark->runAction(after(kCautionMarkDelay, engine::ScaleTo::create(0.1, 1)));
    CautionMark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.2, designPoint(kCautionMarkPoint.x, kCautionMarkLow)),
                                 engine::MoveTo::create(0.2, designPoint(kCautionMarkPoint)),
                                 engine::MoveTo::create(0.2, designPoint(kCautionMarkPoint.x, kCautionMarkLow)))));
}

void Phase3::wateranimation() { runEndlessFrames(TapWater, kTapWaterFrames, kFrameSeconds); }

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

// One reaction at a time: the first test that fires takes the lock, which
// blocks the tests after it and every tap until its delay ends.
bool Phase3::tapLockFree() const { return runsNoAction(Background); }
void Phase3::takeTapLock(float seconds) { Background->runAction(engine::DelayTime::create(seconds)); }

void Phase3::lessonTouchBegan() {
    // The burner stays live under the pop-ups.
    tryGasKnob();
    if (PopupOpen) {
        if (!tryFatherHand()) tryPlus();
        return;
    }
    if (!tapLockFree()) return;
    if (tryOven() || tryKnife() || tryCabinets()) return;
    tryObjects();
}

void Phase3::lessonTouchMoved() {
    if (!DraggingHand) return;
    FatherHand->setPosition(touchPoint);
    if (hits(FatherHand, designPoint(kHandTarget))) layFatherHandOnGirl();
}

// A hand let go short of the girl stays where it is and can be taken again.
void Phase3::lessonTouchEnded() { DraggingHand = false; }

void Phase3::tryGasKnob() {
    if (!hits(Objects[kGasKnob], touchPoint) || !tapLockFree()) return;
    takeTapLock(kObjects[kGasKnob].lockSeconds);
    playEffect("Object tap.mp3");
    const bool lighting = !GasFlame1->isVisible();
    GasFlame1->setVisible(lighting);
    GasFlame2->setVisible(lighting);
}

bool Phase3::tryOven() {
    engine::Sprite* oven = Objects[kOven];
    if (!hits(oven, touchPoint)) return false;
    takeTapLock(kObjects[kOven].lockSeconds);
    playEffect("Oven on-off.mp3");
    if (OvenOn) {
        stopSound(OvenSoundId);
        OvenOn = false;
        oven->setTexture("view3_object8.png");
    } else {
        OvenSoundId = playEffect("Oven sound.mp3");
        OvenOn = true;
        oven->setTexture("closed-owen.png");
    }
    return true;
}

// The knife answers only while it lies on the table: once the girl has taken
// it up, its empty place is nothing to tap.
bool Phase3::tryKnife() {
    if (!hits(Knife2, touchPoint) || !Knife2->isVisible()) return false;
    CautionMark->setVisible(false);

    const float b = BtnScaleY;
    DangerMark->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1), engine::ScaleTo::create(0.2, b, 1.0f),
                                 engine::ScaleTo::create(0.2, 1.1f * b, 1.1f), engine::ScaleTo::create(0.2, b, 1.0f),
                                 engine::ScaleTo::create(0.2, 1.1f * b, 1.1f), engine::ScaleTo::create(0.2, b, 1.0f)));

    takeTapLock(kCutLockSeconds);
    scheduleOnce(engine::selector(&Phase3::GirlCutApple), kCutAfter);
    scheduleOnce(engine::selector(&Phase3::Firstpopupcreate), kFirstAidAfter);
    return true;
}

bool Phase3::tryCabinets() {
    for (int n = 1; n <= kCabinetCount; ++n) {
        engine::Sprite* door = DoorPictures[n];
        if (!hits(door, touchPoint)) continue;
        takeTapLock(kDoorLockSeconds);
        if (DoorOpen[n]) {
            playEffect("Door close.mp3");
            door->setLocalZOrder(kClosedDoorOrder);
            DoorOpen[n] = false;
            door->setTexture(numbered("close%d.png", n));
        } else if (!DoorOpen[kCabinets[n].partner]) {
            playEffect("Door open.mp3");
            door->setLocalZOrder(kOpenDoorOrder);
            DoorOpen[n] = true;
            door->setTexture(numbered("open%d.png", n));
        }
        return true;
    }
    return false;
}

bool Phase3::tryObjects() {
    for (int n : kObjectTestOrder) {
        engine::Sprite* object = Objects[n];
        const KitchenObject& row = kObjects[n];
        if (!hits(object, touchPoint)) continue;
        takeTapLock(row.lockSeconds);
        if (row.reaction == Reaction::TapHandle) {
            toggleTapHandle();
        } else {
            object->runAction(engine::Sequence::create(engine::ScaleTo::create(kObjectPulseHalf, kObjectPulsePeak),
                                                       engine::ScaleTo::create(kObjectPulseHalf, 1.0f)));
            playEffect(row.sound);
        }
        return true;
    }
    return false;
}

// The handle's opacity is the tap's state: 255 off, 254 running.
void Phase3::toggleTapHandle() {
    engine::Sprite* handle = Objects[kTapHandle];
    if (isReady(handle)) {
        TapWater->setVisible(true);
        handle->setOpacity(kBusy);
        WaterLoopId = playEffect("water pour in Tap.mp3", true);
    } else {
        TapWater->setVisible(false);
        handle->setOpacity(kReady);
        stopSound(WaterLoopId);
    }
}

// While the first aid is open: the father's hand is picked up until it has
// been laid on the girl's hand, wherever it was let go.
bool Phase3::tryFatherHand() {
    if (!hits(FatherHand, touchPoint) || !isReady(FatherHand)) return false;
    DraggingHand = true;
    TapSound();
    Hint->HideHint();
    return true;
}

// The plus answers once it shows; hidden, it lies at the origin and a tap in
// that corner must not skip the first aid.
bool Phase3::tryPlus() {
    if (!hits(PlusButton, touchPoint) || !PlusButton->isVisible() || !isReady(PlusButton)) return false;
    PlusButton->setOpacity(kBusy);
    scheduleOnce(engine::selector(&Phase3::Secondpopupcreate), kRuleAfter);
    return true;
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

// Every 4 s: once her clip runs with nothing behind it, the girl plays her
// rarer clip and goes back to idling.
void Phase3::IdleAnimation(float) {
    if (!queueRunsDry(Girl, 0)) return;
    playOnceThenLoop(Girl, 0, "Idle_EB", "Idle");
}

// 0.5 s after the knife tap: she takes up the knife and cuts her hand.
void Phase3::GirlCutApple(float) {
    unschedule(engine::selector(&Phase3::IdleAnimation));
    Girl->clearTracks();
    Apple->setVisible(false);
    Knife2->setVisible(false);
    ShowSlot(Girl, "Apple");
    Girl->setAnimation(0, "Knif_Step_1", false);
    Girl->addAnimation(0, "Knif_Step_2", false, 0);
    playSoundAfter(this, 0, "Girl_Knif_Step_1.mp3", 2.4f);
    playSoundAfter(this, 2.4f, "Girl_Knif_Step_2.mp3", 1.75f);
}

// 3.5 s after the knife tap: the first-aid pop-up grows from 4.5 s and the
// girl cries from 5 s. Until the pop-up starts to grow the kitchen answers as
// before; from then on only the pop-up and the burner do, so nothing in the
// pop-up takes a touch before it can be seen.
void Phase3::Firstpopupcreate(float) {
    scheduleOnce(engine::selector(&Phase3::StopsoundEffect), kStopSoundsAfter);
    PopupFrame->runAction(after(1.5f, engine::FadeTo::create(0.01, 255)));
    playSoundAfter(this, 1.0f, "pop up Window open.mp3", 0.39f);
    playSoundAfter(this, 1.5f, "cry.mp3", 1.38f);
    // Actions run before timers in a frame: the kitchen closes before the
    // sounds stop in that same frame, so no hum or water started in it runs on.
    FirstAidPopup->runAction(engine::Sequence::create(engine::DelayTime::create(kFirstAidShowsAfter),
                                                      engine::CallFunc::create([this] { PopupOpen = true; }),
                                                      engine::ScaleTo::create(0.5, 1)));
    makeFirstAidContent();
    Hint->OneWayHintAnimation(1.5f, 707, 394, 320, 433, -1, 1.0f);
}

void Phase3::makeFirstAidContent() {
    FirstAidPicture = addPlainPicture(FirstAidPopup, "view_3popup.png", designCentre(), 0);
    GirlHand = addPlainPicture(FirstAidPopup, "View_3girl-hand.png", designPoint(kGirlHandPoint), 0);
    FatherHand = addPlainPicture(FirstAidPopup, "view_3father-hand.png", designPoint(kFatherHandStart), 0);
    BloodDrop = addPlainPicture(FirstAidPopup, "view_3blode.png", designPoint(kBloodTop), 0);
    BloodDrop->setScale(0);
    BloodDrop->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2, 1), engine::MoveTo::create(0.5, designPoint(kBloodBottom)),
        engine::ScaleTo::create(0.2, 0), engine::MoveTo::create(0.01, designPoint(kBloodTop)))));
}

// 1 s later the oven's hum and the running tap fall silent; a running tap's
// water stays in the picture under the pop-up.
void Phase3::StopsoundEffect(float) {
    stopSound(OvenSoundId);
    stopSound(WaterLoopId);
}

// The father's hand covers the cut: it settles beside it, the blood stops
// and the plus shows.
void Phase3::layFatherHandOnGirl() {
    DraggingHand = false;
    playSoundAfter(this, 0, "Plus Sign Entry.mp3", 2.29f);
    FatherHand->setPosition(designPoint(kHandRest));
    FatherHand->setOpacity(kBusy);
    BloodDrop->setVisible(false);
    PlusButton->setPosition(designPoint(kPlusPoint));
    PlusButton->setVisible(true);
    const float b = BtnScaleY;
    runEndlessPulse(PlusButton, 1.1f * b, 1.1f, b, 1.0f, 0.2f);
}

// 0.1 s after the plus tap: the rule pop-up grows at 0.6 s, its strokes are
// written at 0.9 s and 1.9 s, the rule is spoken at 1.1 s, and the next
// button and the cheer come at 2.1 s.
void Phase3::Secondpopupcreate(float) {
    PopupOpen = true;
    PlusButton->stopAllActions();
    PlusButton->runAction(after(0.5f, engine::ScaleTo::create(0.2, 0)));
    playSoundAfter(this, 0.5f, "pop up Window open.mp3", 0.39f);
    RulePopup->runAction(after(0.5f, engine::ScaleTo::create(0.2, 1)));
    playSoundAfter(this, 1.0f, "kids should always be careful with sharp objects.mp3", 3.39f);
    makeRuleContent();

    Stroke1->runAction(after(0.8f, engine::ProgressTo::create(1.0, 100)));
    playSoundAfter(this, 0.8f, "Writing.mp3", 0.55f);
    Stroke2->runAction(after(1.8f, engine::ProgressTo::create(1.0, 100)));
    playSoundAfter(this, 1.8f, "Writing.mp3", 0.55f);

    closeLesson(kNextButtonPoint, kNextAfterSeconds, Vec2(0, 0), kBurstAfter);
}

// Stroke 1 grows out of the line's top-right corner both ways; stroke 2,
// mirrored, grows down from its top edge.
void Phase3::makeRuleContent() {
    RulePicture = addPlainPicture(RulePopup, "view3_secondpopup.png", designCentre(), 3);
    RuleItems = addPlainPicture(RulePopup, "view3_popup_item,.png", designCentre(), 3);

    struct StrokeShape {
        engine::ProgressTimer* Phase3::*member;
        Vec2 midpoint;
        Vec2 rate;
        float mirror;
    };
    const StrokeShape shapes[] = {
        {&Phase3::Stroke1, {1, 1}, {1, 1}, 1.0f},
        {&Phase3::Stroke2, {0, 1}, {0, 1}, -1.0f},
    };
    for (const StrokeShape& shape : shapes) {
        engine::ProgressTimer* stroke = engine::ProgressTimer::create(engine::Sprite::create("line.png"));
        stroke->setType(engine::ProgressTimer::Type::BAR);
        stroke->setMidpoint(shape.midpoint);
        stroke->setBarChangeRate(shape.rate);
        stroke->setPosition(designCentre());
        stroke->setScale(shape.mirror * POSX, POSY);
        stroke->setPercentage(0);
        RulePopup->addChild(stroke, 3);
        this->*shape.member = stroke;
    }
}
