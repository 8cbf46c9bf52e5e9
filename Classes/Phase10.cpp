#include "Classes/Phase10.h"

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
// The street as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    10,
    "Phase10",
    "Oakhollow_Level Screen 9,10,11.mp3",
    LessonFrame::MusicStep::AfterWhichLevel,
    /*hudOrder*/ 100,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Other Button.mp3",
};

// Stacking orders on the lesson layer; equal orders draw in the order of adding.
constexpr int kBackgroundOrders[3] = {0, 1, 2};
constexpr int kGlowOrder = 1, kSkyOrder = 0, kCloudOrder = 0, kTruckOrder = 1, kDangerMarkOrder = 1;
constexpr int kCarOrder = 3, kCautionMarkOrder = 3;

const Vec2 kCentre{512, 384};

// The street lamps' lit heads, hidden until their lamp is switched on.
const PictureAt kGlows[2] = {{"10light.png", {909, 352}, kGlowOrder}, {"10light.png", {835, 218}, kGlowOrder, 0.5f}};

// Clouds drift right to left, cloud i waiting 3 i s, crossing in 10 i s and
// resting 5 i s before the next crossing.
const Vec2 kCloudStarts[3] = {{1300, 605}, {1300, 683}, {1300, 645}};
constexpr float kCloudTravel = 1500;

const Vec2 kTruckWaits{780, -25};
constexpr float kTruckScale = 0.5f;
const Vec2 kDangerMarkAt{201, 694};
const SkeletonAt kCar = {"car", {486, 51}, kCarOrder, 0.7f};  // standing in the street
const Vec2 kCautionMarkAt{753, 386};

// The hint hand slides down onto the road-side door, turned to point at it.
const Vec2 kHintFrom{410, 590}, kHintTo{410, 520};
constexpr int kHintRepeats = 10000000;
constexpr float kHandRotation = -145;

constexpr int kCarTrack = 1;
constexpr float kCarIdleEvery = 6.0f;
// Idle clip by the draw (arc4random() & 3) + 1: the second one drives off a little.
const char* const kIdleClips[4] = {"Drive_EB", "Drive2", "Drive_EB", "Drive_EB"};
const char* const kLightSlots[4] = {"L_Light", "R_Light", "L_Light2", "R_Light2"};

// Tap areas as (origin x, origin y, width, height). The door and the car lights
// are plain layer rectangles; the lamps' origins follow the design factors.
const engine::Rect kRoadSideDoor{425, 318, 85, 150};
const engine::Rect kCarLights[2] = {{306, 190, 30, 30}, {639, 190, 30, 30}};
constexpr float kCarLightsLock = 0.5f;

struct StreetLamp {
    Vec2 origin;  // design units, scaled by POSX and POSY
    float width, height;
    int Phase10::*on;
    int glow;
};
const StreetLamp kStreetLamps[2] = {
    {{990, 200}, 50, 200, &Phase10::Lamp1On, 0},
    {{865, 100}, 50, 150, &Phase10::Lamp2On, 1},
};
constexpr float kLampLock = 0.5f;

// --- the wrong door ---
constexpr float kDangerLock = 10.0f;
constexpr float kPopupAfter = 8.0f;
constexpr int kDangerBlinks = 9;
// The road-side door opens and the van brakes; beside it the brakes squeal
// and the children scream.
constexpr float kDoorSoundAfter = 2.0f, kDoorSoundSeconds = 1.67f;
constexpr float kBrakeAfterDoor = 1.0f, kBrakeSeconds = 1.62f;
constexpr float kSquealAfter = 3.5f, kSquealSeconds = 1.41f, kScreamSeconds = 2.01f;
// The truck comes up the road, then forward over the pavement's picture.
constexpr float kTruckStartsAfter = 3.0f;
const Vec2 kTruckUpTheRoad{771, 200}, kTruckInFront{918, 308};
constexpr int kTruckPassingOrder = 2;
constexpr float kTruckNearScale = 0.9f;

// --- the pop-up ---
// The frame is drawn over the building, the road, the truck and the car.
const MemberPicture<Phase10> kPopupPictures[3] = {
    {&Phase10::PopupBuilding, "P10_Popup_Buliding.png", {512, 384}, 5},
    {&Phase10::PopupRoad, "P10_Popup_Road.png", {512, 380}, 6},
    {&Phase10::PopupBackground, "P10_PopUpBackground.png", {512, 384}, 15},
};
constexpr float kPlusX = 919, kPlusY = 678;  // x then moves by 2.5 I5_Width
constexpr int kPlusOrder = 16;
// The truck passes the close-up again and again, 4.5 s a pass.
const Vec2 kPassFrom{870, 19}, kPassMiddle{866, 310}, kPassTo{1150, 310};
constexpr int kPassBehindRoad = 5, kPassOverRoad = 8;
constexpr float kPassFarScale = 0.55f, kPassRest = 2.5f;
const Vec2 kCarInPopup{581, 142};
constexpr float kCarPopupScale = 0.65f;
constexpr int kCarPopupOrder = 10;

// --- the safe door ---
constexpr float kSafeDoorSoundAfter = 2.5f, kSafeDoorSoundSeconds = 0.91f;
constexpr float kGreetingAfterDoor = 1.0f, kGreetingSeconds = 1.41f;
constexpr float kCompleteAfter = 6.0f;
const Vec2 kNextButtonAt{918, 99};
const char* const kPraise[4] = {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"};

// "Show, shrink to `low`, grow back to 1, hide": the danger mark's blink and
// the plus button's pulse.
engine::Sequence* blinkOnce(float low, float shrinkSeconds, float growSeconds) {
    return engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(shrinkSeconds, low),
                                    engine::ScaleTo::create(growSeconds, 1.0f), engine::Hide::create());
}

// "After `wait`, play this clip for its seconds" steps of the lesson's sound lines.
void addTimedSound(std::vector<engine::FiniteTimeAction*>& steps, float wait, const char* file, float seconds,
                   int loop = 0) {
    if (wait > 0) steps.push_back(engine::DelayTime::create(wait));
    steps.push_back(SoundAction::create(file, seconds, loop));
}

}  // namespace

const LessonFrame& Phase10::frame() const { return kFrame; }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase10::buildScene() {
    playEffect("Outdoor Ambience.mp3", true);
    EngineId = playEffect("Car Idle.mp3", true);
    buildStreet();
    buildCar();

    CautionMark = createSprite(this, "Common_caution-mark.png", designPoint(kCautionMarkAt), kCautionMarkOrder);
    CautionMark->runAction(engine::RepeatForever::create(engine::JumpBy::create(1.0, Vec2(0, 0), 25, 1)));

    Hint->OneWayHintAnimation(1.0f, kHintFrom.x * POSX, kHintFrom.y * POSY, kHintTo.x * POSX, kHintTo.y * POSY,
                              kHintRepeats, 1.0f);
    Hint->IndicationHand->setRotation(kHandRotation);

    for (engine::Sprite* background : Backgrounds) widenFullScreenPicture(background);
}

void Phase10::buildStreet() {
    for (int i = 0; i < 3; ++i)
        Backgrounds[i] = createSprite(this, engine::format("P10_Background_%d.png", i + 1), designPoint(kCentre));
    for (int i = 1; i < 3; ++i) Backgrounds[i]->setLocalZOrder(kBackgroundOrders[i]);

    for (int i = 0; i < 2; ++i) {
        LampGlows[i] = addPicture(this, kGlows[i]);
        LampGlows[i]->setVisible(false);
    }

    engine::ParticleSystemQuad* sky = engine::ParticleSystemQuad::create("SkyParticle.plist");
    sky->setScale(POSX, POSY);
    sky->setPosition(designPoint(Vec2(512, 768)));
    addChild(sky, kSkyOrder);

    for (int i = 0; i < 3; ++i) {
        CloudStarts[i] = kCloudStarts[i];
        const float n = static_cast<float>(i + 1);
        const Vec2 start = CloudStarts[i];
        Clouds[i] = createSprite(this, "P10_cloud.png", start, kCloudOrder);
        Clouds[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(3 * n), engine::MoveTo::create(10 * n, Vec2(start.x - kCloudTravel, start.y)),
            engine::Place::create(start), engine::DelayTime::create(5 * n))));
    }

    Truck = createSprite(this, "P10_Truck.png", designPoint(kTruckWaits), kTruckOrder);
    Truck->setScale(kTruckScale);
    DangerMark = createSprite(this, "Common_danger-mark.png", designPoint(kDangerMarkAt), kDangerMarkOrder);
    DangerMark->setVisible(false);
}

void Phase10::buildCar() {
    Car = addSkeleton(this, kCar, kCarTrack, "Drive_EB");
    schedule(engine::selector(&Phase10::RandomCarAnimation), kCarIdleEvery);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase10::lessonTouchBegan() {
    // The HUD hears a touch first; once its menu or next button has started
    // leaving, a lamp under the next button must not toggle, nor schedule input
    // back on before the scene change. The lesson's own sound lines and its
    // completion step go too, so none of them plays over the iris and the map.
    if (isShare) {
        stopAllActions();
        return;
    }
    tryDangerTap();
    tryCarLights();
    tryStreetLamps();
    tryPlusButton();
}

// The car's x is its state: 486 in the street, 581 once the pop-up moved it.
bool Phase10::carStandsInTheStreet() const { return Car->getPositionX() == kCar.at.x * POSX; }

void Phase10::tryDangerTap() {
    if (!kRoadSideDoor.containsPoint(touchPoint) || !carStandsInTheStreet()) return;
    unschedule(engine::selector(&Phase10::RandomCarAnimation));
    TapSound();
    stopSound(EngineId);

    std::vector<engine::FiniteTimeAction*> doorAndBrake;
    addTimedSound(doorAndBrake, kDoorSoundAfter, "Car door open.mp3", kDoorSoundSeconds);
    addTimedSound(doorAndBrake, kBrakeAfterDoor, "Van Brake.mp3", kBrakeSeconds);
    runAction(engine::Sequence::create(doorAndBrake));

    CautionMark->setVisible(false);
    Hint->HideHint();
    engine::log("", "Touch");
    // Covers the time until the pop-up moves the car away from the door.
    lockInputFor(kDangerLock);
    RightDorOpen();
}

void Phase10::tryCarLights() {
    const bool onALight = kCarLights[0].containsPoint(touchPoint) || kCarLights[1].containsPoint(touchPoint);
    if (!onALight || !runsNoAction(Car) || !carStandsInTheStreet()) return;
    toggleCarLights();
}

void Phase10::toggleCarLights() {
    Car->runAction(engine::DelayTime::create(kCarLightsLock));
    CarLightsOn = !CarLightsOn;
    playEffect(CarLightsOn ? "light On.mp3" : "light off.mp3");
    for (const char* slot : kLightSlots) (CarLightsOn ? ShowSlot : HideSlot)(Car, slot);
}

void Phase10::tryStreetLamps() {
    for (const StreetLamp& lamp : kStreetLamps) {
        const engine::Rect area(lamp.origin.x * POSX, lamp.origin.y * POSY, lamp.width, lamp.height);
        if (!area.containsPoint(touchPoint)) continue;
        lockInputFor(kLampLock);
        int& on = this->*lamp.on;
        on = on ? 0 : 1;
        playEffect(on ? "light On.mp3" : "light off.mp3");
        LampGlows[lamp.glow]->setVisible(on != 0);
    }
}

void Phase10::tryPlusButton() {
    if (!PlusButton || !hits(PlusButton, touchPoint) || !PlusButton->isVisible()) return;
    TapSound();
    LeftDoorOpen();
    PlusButton->stopAllActions();
    PlusButton->setVisible(false);
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

// Every 6 s an idle car restarts its drive clip, one time in four "Drive2"
// first; a clip still waiting in the queue means the last choice is playing.
void Phase10::RandomCarAnimation(float) {
    if (!queueRunsDry(Car, kCarTrack)) return;
    const unsigned a = (engine::random32() & 3u) + 1;
    playOnceThenLoop(Car, kCarTrack, kIdleClips[a - 1], "Drive_EB");
}

// The wrong door: the mark blinks nine times (6.3 s), the truck comes up the
// road and then over the pavement, the brakes squeal and the children scream.
void Phase10::RightDorOpen() {
    DangerMark->runAction(engine::Repeat::create(blinkOnce(0.8f, 0.3f, 0.4f), kDangerBlinks));

    Truck->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTruckStartsAfter), engine::MoveTo::create(1.0, designPoint(kTruckUpTheRoad)),
        ZorderLocal::create(kTruckPassingOrder),
        engine::Spawn::create(engine::ScaleTo::create(1.0, kTruckNearScale),
                              engine::MoveTo::create(1.0, designPoint(kTruckInFront)))));

    std::vector<engine::FiniteTimeAction*> squealAndScreams;
    addTimedSound(squealAndScreams, kSquealAfter, "Car_Hii.mp3", kSquealSeconds);
    addTimedSound(squealAndScreams, 0, "Kids Screaming.mp3", kScreamSeconds);
    runAction(engine::Sequence::create(squealAndScreams));

    Car->setAnimation(kCarTrack, "Walk_R", false);
    Car->addAnimation(kCarTrack, "Open_Dor_R", false, 0);
    Car->addAnimation(kCarTrack, "Accident_View_1", false, 0);
    Car->addAnimation(kCarTrack, "Accident_View_2", true, 0);

    scheduleOnce(engine::selector(&Phase10::CreateSafePopup), kPopupAfter);
}

// 8 s after the danger tap: the close-up of the car on the pavement side.
void Phase10::CreateSafePopup(float) {
    schedule(engine::selector(&Phase10::RandomCarAnimation), kCarIdleEvery);
    playEffect("Car Idle.mp3", true);
    playEffect("Passing Car.mp3", true);

    addPictures(this, this, kPopupPictures);

    PlusButton = createSprite(this, "Common_plus-button.png", Vec2((kPlusX + 2.5f * I5_Width) * POSX, kPlusY * POSY),
                              kPlusOrder);
    PlusButton->runAction(engine::RepeatForever::create(blinkOnce(0.8f, 0.5f, 0.4f)));

    Truck->setLocalZOrder(kPassBehindRoad);
    Truck->setPosition(designPoint(kPassFrom));
    Truck->setScale(kPassFarScale);
    Truck->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Show::create(), engine::MoveTo::create(1.0, designPoint(kPassMiddle)),
        ZorderLocal::create(kPassOverRoad),
        engine::Spawn::create(engine::ScaleTo::create(1.0, 1.0f), engine::MoveTo::create(1.0, designPoint(kPassTo))),
        engine::Hide::create(), engine::ScaleTo::create(0, kPassFarScale),
        engine::Place::create(designPoint(kPassFrom)), ZorderLocal::create(kPassBehindRoad),
        engine::DelayTime::create(kPassRest))));

    Car->clearTracks();
    Car->setAnimation(kCarTrack, "Drive_EB", true);
    Car->setPosition(designPoint(kCarInPopup));
    Car->setScale(kCarPopupScale);
    Car->setLocalZOrder(kCarPopupOrder);

    for (const MemberPicture<Phase10>& picture : kPopupPictures) widenFullScreenPicture(this->*picture.member);
}

// The safe door: the rule is spoken, the pavement-side door opens, and the
// child greets; 6 s later the lesson is done.
void Phase10::LeftDoorOpen() {
    unschedule(engine::selector(&Phase10::RandomCarAnimation));
    playEffect("always open the car door at the opposite side of the road.mp3");

    std::vector<engine::FiniteTimeAction*> doorAndGreeting;
    addTimedSound(doorAndGreeting, kSafeDoorSoundAfter, "Car_Open_Dor_L.mp3", kSafeDoorSoundSeconds, 1);
    addTimedSound(doorAndGreeting, kGreetingAfterDoor, "Car_Hii.mp3", kGreetingSeconds);
    runAction(engine::Sequence::create(doorAndGreeting));

    Car->setAnimation(kCarTrack, "Walk_L", false);
    Car->addAnimation(kCarTrack, "Open_Dor_L", false, 0);
    Car->addAnimation(kCarTrack, "Hii", true, 0);

    runAfter(this, kCompleteAfter, [this] { LeftDoorComplete(); });
}

void Phase10::LeftDoorComplete() {
    closeLesson(designPoint(kNextButtonAt), 0, designPoint(kCentre), 0);
    playEffect("cheer.mp3");
    playEffect(kPraise[engine::random32() & 3u]);
}
