#include "Classes/Phase6.h"

#include <vector>

#include "Classes/CustomActions.h"
#include "Classes/GlobalValues.h"
#include "Classes/LessonKit.h"
#include "Classes/MyEffect.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

// ---------------------------------------------------------------------------
// The pool as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    6,
    "Phase6",
    "Oakhollow_Level Screen 5, 6.mp3",
    LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 1000,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Other Button.mp3",
};

constexpr int kTrack = 1;
const char* const kAmbience = "Swimming Pool Ambience.mp3";

// What a tap on an object does.
enum class Reaction { UmbrellaA, UmbrellaB, SimpleJelly, BouncingJelly, Rock, None };

struct PoolObject {
    Vec2 at;
    int order;
    Reaction reaction;
    const char* sound;  // null: silent
};

// Objects 1 to 16 ("P6_Obj_%d.png"); row 0 stands for no object. The second
// picture of each umbrella pair starts hidden.
const PoolObject kObjects[17] = {
    {},
    {{28, 456}, 1, Reaction::UmbrellaA, "Umbrella Tap.mp3"},
    {{28, 456}, 1, Reaction::UmbrellaA, "Umbrella Tap.mp3"},
    {{350, 345}, 0, Reaction::SimpleJelly, "Object tap.mp3"},
    {{612, 497}, 2, Reaction::SimpleJelly, "Object tap.mp3"},
    {{108, 294}, 1, Reaction::SimpleJelly, "Object tap.mp3"},
    {{912, 497}, 0, Reaction::SimpleJelly, "Object tap.mp3"},
    {{955, 273}, 0, Reaction::BouncingJelly, "Tap for castle, star, shall.mp3"},
    {{273, 246}, 1, Reaction::SimpleJelly, "Object tap.mp3"},
    {{830, 398}, 0, Reaction::SimpleJelly, "Tap for castle, star, shall.mp3"},
    {{528, 552}, 1, Reaction::UmbrellaB, "Umbrella Tap.mp3"},
    {{528, 552}, 1, Reaction::UmbrellaB, "Umbrella Tap.mp3"},
    {{208, 474}, 1, Reaction::SimpleJelly, "Object tap.mp3"},
    {{974, 229}, 0, Reaction::BouncingJelly, "Tap for castle, star, shall.mp3"},
    {{312, 556}, 0, Reaction::None, nullptr},
    {{963, 466}, 0, Reaction::Rock, "Object tap.mp3"},
    {{311, 444}, 0, Reaction::SimpleJelly, "Tap for mat.mp3"},
};
constexpr int kFirstObject = 1, kLastObject = 16;
constexpr int kRockingObject = 15;
constexpr float kJellySeconds = 0.2f;

// The umbrellas: either picture flips the pair; the flag says it is open.
struct UmbrellaPair {
    bool Phase6::*open;
    int closedPicture;  // shown while closed
    int openPicture;    // shown while open
};
const UmbrellaPair kUmbrellas[2] = {
    {&Phase6::UmbrellaAOpen, 1, 2},
    {&Phase6::UmbrellaBOpen, 10, 11},
};
constexpr float kUmbrellaLockSeconds = 1.0f;

// The rocking object: a few degrees each way, then a rest before the next tap.
const float kRockTurns[4] = {-5, 5, 5, -5};
constexpr float kRockStepSeconds = 0.5f, kRockRestSeconds = 1.0f;

// Fixed tap areas in layer coordinates (not scaled by the design factors).
const engine::Rect kGirlArea(300, 295, 60, 250);
const engine::Rect kDangerArea(233, 30, 80, 80);

constexpr float kGirlBusySeconds = 2.0f;
constexpr float kParentBusySeconds = 4.0f;
constexpr float kSunBusySeconds = 1.0f;

// The parents answer a tap alike: a think bubble, a line, a clip and back to idle.
struct ParentTap {
    engine::SkeletonAnimation* Phase6::*skeleton;
    int bubble;
    const char* sound;
    const char* idle;
};
enum { kFatherTap = 0, kMotherTap = 1 };
const ParentTap kParents[2] = {
    {&Phase6::Father, 2, "Male tap.mp3", "Idle_EB_1"},
    {&Phase6::Mother, 1, "Female tap.mp3", "Back_Idle"},
};

// Skeletons of the pool: file name, position, order, scale, looping idle clip.
struct Figure {
    engine::SkeletonAnimation* Phase6::*member;
    SkeletonAt place;
    const char* idle;
};
const Figure kFamily[] = {
    {&Phase6::Boy, {"boy main", {133, 188}, 1, 0.53f}, "Idle_EB"},
    {&Phase6::Girl, {"P6_character1", {317, 262}, 0, 1.0f}, "Idle_EB"},
    {&Phase6::Father, {"dad_view6", {821, 249}, 0, 0.73f}, "Idle_EB_1"},
    {&Phase6::Mother, {"mom character", {661, 260}, 2, 0.18f}, "Back_Idle"},
};
const Figure kCloseUp[] = {
    {&Phase6::FatherCloseUp, {"dad side face", {661, 244}, 3, 1.0f}, "Idle"},
    {&Phase6::MotherCloseUp, {"mom character2", {287, 198}, 3, 0.53f}, "Animation"},
};

const Vec2 kCharacterShadows[4] = {{}, {817, 279}, {662, 277}, {330, 285}};
constexpr float kGirlShadowScale = 0.6f;
const Vec2 kThinkBubbles[3] = {{}, {535, 622}, {954, 631}};
constexpr int kBubbleOrder = 10;

const std::vector<std::string> kPoolWaterFrames = {"P6_waterAnimation_1.png", "P6_waterAnimation_2.png",
                                                   "P6_waterAnimation_3.png"};
const std::vector<std::string> kRescueWaterFrames = {"PopupWaterAni_1.png", "PopupWaterAni_2.png",
                                                     "PopupWaterAni_3.png"};
constexpr float kWaterFrameSeconds = 0.7f;
constexpr float kSunScale = 1.9f;
constexpr float kSunTurnSeconds = 4.0f;
constexpr int kRippleOpacity = 170;
constexpr float kRippleStretch = 1.1f, kRippleSeconds = 1.0f;

// The danger road.
const Vec2 kCautionMarkPoint = {229, 108};
constexpr float kCautionMarkDelay = 5.0f;
constexpr float kCautionJumpHeight = 25;
const Vec2 kDangerMarkPoint = {184, 700};
constexpr float kSadReactionAfter = 0.7f;
constexpr float kJumpLockSeconds = 1.0f;
constexpr float kCloseUpAfter = 1.8f;
constexpr float kPhoneAfter = 3.0f;

// The rescue: where the family stands in the rescue picture.
struct RescuePlace {
    engine::SkeletonAnimation* Phase6::*member;
    const char* clip;
    Vec2 at;
    int order;
    float scaleX, scaleY;  // 0: unchanged
};
const RescuePlace kRescuePlaces[] = {
    {&Phase6::Boy, "Idle2_EB", {440, 102}, 5, 0, 0},
    {&Phase6::Father, "Idle_EB_2", {773, -70}, 5, 0.9f, 0.9f},
    {&Phase6::Girl, "Idle2_EB", {410, 110}, 6, 0, 0},
    {&Phase6::Mother, "Front_Idle_Happy_EB", {230, -50}, 5, -0.2f, 0.2f},  // mirrored
};
constexpr int kRescueWaterOpacity = 150;
const Vec2 kNextButtonPoint = {915, 94};
constexpr float kBurstAfter = 1.0f;
const char* const kPraise[4] = {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"};

float meanDesignFactor() { return (POSX + POSY) / 2; }

// The menu button leaves the lesson's own steps pending while its iris runs;
// neither the close-up nor the phone may start once the child has left.
// Inside a lesson only leaving sets isShare.
bool leavingTheLesson() { return isShare; }

// A think bubble grows out of its bottom, stays two seconds and shrinks away.
void popBubble(engine::Node* bubble) {
    bubble->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1.0f)),
                                               engine::DelayTime::create(2.0),
                                               engine::EaseBackIn::create(engine::ScaleTo::create(0.2, 0.0f))));
}

}  // namespace

const LessonFrame& Phase6::frame() const { return kFrame; }

// The music comes back to full volume when the music switch is on.
void Phase6::afterMusicStarted() {
    if (music == 1) engine::audio().setBackgroundMusicVolume(1.0f);
}

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase6::buildScene() {
    buildPool();
    buildObjects();
    Sun = createSprite(this, "P6_sun.png", designPoint(507, 706), 0);
    Sun->setScale(kSunScale);
    Sun->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSunTurnSeconds, 360)));
    buildCautionMark();
    CreatePlayArea();
    buildCloseUpAndRescue();
}

void Phase6::buildPool() {
    Sky = createSprite(this, "P6_background_sky.png", designPoint(512, 620), 0);
    AmbienceId = playEffect(kAmbience, true);
    Background = createSprite(this, "P6_background.png", designPoint(512, 271), 0);

    auto* sky = engine::ParticleSystemQuad::create("SkyParticle.plist");
    sky->setPosition(designPoint(512, 384 + 500));
    sky->setScale(POSX, POSY);
    addChild(sky, 0);

    PoolWater = createSprite(this, "P6_waterAnimation_1.png", designPoint(511, 102), 0);
    runEndlessFrames(PoolWater, kPoolWaterFrames, kWaterFrameSeconds);

    for (engine::Sprite* wide : {Background, Sky, PoolWater}) widenFullScreenPicture(wide);
}

void Phase6::buildObjects() {
    for (int number = kFirstObject; number <= kLastObject; ++number) {
        const PoolObject& object = kObjects[number];
        Objects[number] =
            createSprite(this, engine::format("P6_Obj_%d.png", number), designPoint(object.at), object.order);
    }
    for (const UmbrellaPair& pair : kUmbrellas) Objects[pair.openPicture]->setVisible(false);
    Objects[kRockingObject]->setAnchorPoint(Vec2(0.5f, 0));
}

// The mark bobs in place from the start but shows only after 5 s.
void Phase6::buildCautionMark() {
    CautionMark = createSprite(this, "Common_caution-mark.png", designPoint(kCautionMarkPoint), 3);
    CautionMark->setVisible(false);
    CautionMark->runAction(
        engine::RepeatForever::create(engine::JumpBy::create(1.0, Vec2(0, 0), kCautionJumpHeight, 1)));
    CautionMark->runAction(after(kCautionMarkDelay, engine::Show::create()));
}

void Phase6::CreatePlayArea() {
    for (int i = 1; i <= 3; ++i)
        CharacterShadows[i] = createSprite(this, "P6_char_shadow.png", designPoint(kCharacterShadows[i]), 0);
    CharacterShadows[3]->setScale(kGirlShadowScale);

    for (const Figure& figure : kFamily) this->*figure.member = addSkeleton(this, figure.place, kTrack, figure.idle);
    BoyStandShadow = addShadow(Boy, "Phase5_stand-characetr-shadow.png", Vec2(5, 20), 2.5f, 2.5f);
    HideSlot(Girl, "Tube");  // the ring waits by the pool until the rescue
    PrintAllAnimation(Girl);

    for (int i = 1; i <= 2; ++i) {
        ThinkBubbles[i] =
            createSprite(this, engine::format("P6_Think_popup_%d.png", i), designPoint(kThinkBubbles[i]), kBubbleOrder);
        ThinkBubbles[i]->setAnchorPoint(Vec2(0.5f, 0));
        ThinkBubbles[i]->setScale(0);
    }

    Tube = createSprite(this, "Phase6_Tube.png", designPoint(446, 248), 0);

    PoolRipple = createSprite(this, "P6_poppupWater1.png", designPoint(417, 95), 2);
    PoolRipple->setOpacity(kRippleOpacity);
    runEndlessPulse(PoolRipple, PoolRipple->getScaleX(), kRippleStretch, PoolRipple->getScaleX(), 1.0f, kRippleSeconds);
}

// Everything the danger road shows later is made now and kept hidden.
void Phase6::buildCloseUpAndRescue() {
    for (const Figure& figure : kCloseUp) {
        this->*figure.member = addSkeleton(this, figure.place, kTrack, figure.idle);
        (this->*figure.member)->setVisible(false);
    }
    FatherShadow = addShadow(FatherCloseUp, "father-shadow.png", Vec2(70, 30), 1.3f, 0.8f);
    MotherShadow = addShadow(MotherCloseUp, "mom-shadow.png", Vec2(30, 52), 1.9f, 2.0f);
    BoyShadow = addShadow(MotherCloseUp, "boy-shadow.png", Vec2(483, 55), 2.1f, 2.3f);

    DimBackdrop = createSprite(this, "Complete_PopupBg.png", designCentre(), 2);
    RescueFrame = createSprite(this, "p6_Cut_background.png", designCentre(), 11);
    RescuePicture = createSprite(this, "P6_poppup.png", designCentre(), 4);
    RescueWater = createSprite(this, "P6_poppupWater1.png", designPoint(522, 254), 10);
    RescueWater->setOpacity(kRippleOpacity);
    for (engine::Sprite* hidden : {DimBackdrop, RescueFrame, RescuePicture, RescueWater}) hidden->setVisible(false);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

// One chain of tests. A tube tap goes on past the girl and the father; the
// girl's rectangle ends the chain whether she reacts or not; the objects and
// the sun are both tried once nothing before them has ended the chain.
void Phase6::lessonTouchBegan() {
    if (!isReady(Background)) return;  // closed for good once the close-up opens
    if (!tryTube()) {
        if (tryGirl() || tryParent(kFatherTap)) return;
    }
    if (tryParent(kMotherTap) || tryDanger()) return;
    tryObjects();
    trySun();
}

void Phase6::lessonTouchMoved() {}
void Phase6::lessonTouchEnded() {}

bool Phase6::tryTube() {
    if (!hits(Tube, touchPoint) || !runsNoAction(Tube)) return false;
    MyEffect::BouncingJelly(Tube, 0.25f, 0);
    playEffect("ring tap.mp3");
    return true;
}

// Answers whether the tap fell in her rectangle (busy or not).
bool Phase6::tryGirl() {
    if (!kGirlArea.containsPoint(touchPoint)) return false;
    if (!isReady(Girl)) return true;
    markBusyFor(Girl, kGirlBusySeconds);
    Girl->clearTracks();
    playEffect("Girl6_Tap.mp3");
    playOnceThenLoop(Girl, kTrack, "Tap", "Idle_EB");
    return true;
}

bool Phase6::tryParent(int which) {
    const ParentTap& parent = kParents[which];
    engine::SkeletonAnimation* skeleton = this->*parent.skeleton;
    if (!hits(skeleton, touchPoint) || !isReady(skeleton)) return false;
    popBubble(ThinkBubbles[parent.bubble]);
    playEffect(parent.sound);
    fadeBackToReady(skeleton, kParentBusySeconds);
    playOnceThenLoop(skeleton, kTrack, "Tap", parent.idle);
    return true;
}

bool Phase6::tryDanger() {
    if (!kDangerArea.containsPoint(touchPoint) || !isReady(Boy)) return false;
    jumpIntoThePool();
    return true;
}

// The first object under the finger that is not busy answers and ends the
// search; hidden umbrella pictures count too.
void Phase6::tryObjects() {
    for (int number = kFirstObject; number <= kLastObject; ++number) {
        engine::Sprite* object = Objects[number];
        if (!hits(object, touchPoint) || !runsNoAction(object)) continue;
        reactToObject(number);
        return;
    }
}

void Phase6::reactToObject(int number) {
    const PoolObject& row = kObjects[number];
    engine::Sprite* object = Objects[number];
    if (row.sound) playEffect(row.sound);
    switch (row.reaction) {
        case Reaction::UmbrellaA:
        case Reaction::UmbrellaB:
            flipUmbrella(row.reaction == Reaction::UmbrellaA ? 0 : 1);
            break;
        case Reaction::SimpleJelly:
            MyEffect::SimpleJelly(object, kJellySeconds, kJellySeconds);
            break;
        case Reaction::BouncingJelly:
            MyEffect::BouncingJelly(object, kJellySeconds, kJellySeconds);
            break;
        case Reaction::Rock: {
            std::vector<engine::FiniteTimeAction*> steps;
            for (float turn : kRockTurns) steps.push_back(engine::RotateBy::create(kRockStepSeconds, turn));
            steps.push_back(engine::DelayTime::create(kRockRestSeconds));
            object->runAction(engine::Sequence::create(steps));
            break;
        }
        case Reaction::None:
            break;
    }
}

// Input rests a second after each flip, so a quick second tap is lost.
void Phase6::flipUmbrella(int pair) {
    const UmbrellaPair& umbrella = kUmbrellas[pair];
    lockInputFor(kUmbrellaLockSeconds);
    bool& open = this->*umbrella.open;
    open = !open;
    Objects[umbrella.closedPicture]->setVisible(!open);
    Objects[umbrella.openPicture]->setVisible(open);
}

void Phase6::trySun() {
    if (!hits(Sun, touchPoint) || !isReady(Sun)) return;
    TapSound();
    fadeBackToReady(Sun, kSunBusySeconds);
    const float mean = meanDesignFactor();
    Sun->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(0.3, 1.8f * mean)),
                                            engine::EaseBackIn::create(engine::ScaleTo::create(0.2, 1.9f * mean))));
}

// ---------------------------------------------------------------------------
// The danger road, in the order it happens
// ---------------------------------------------------------------------------

// t = 0: the boy jumps; the family reacts at 0.7 s.
void Phase6::jumpIntoThePool() {
    BoyStandShadow->setVisible(false);
    CautionMark->stopAllActions();
    CautionMark->setVisible(false);
    TapSound();
    HUD->Show_Danger(designPoint(kDangerMarkPoint), 0);
    Boy->setOpacity(kBusy);  // for good: the jump happens once a visit
    Hint->HideHint();
    Boy->setAnimation(kTrack, "Jump", false);
    playEffect("Boy_Jump.mp3");
    runAfter(this, kSadReactionAfter, [this] { Sad_Reaction(); });
    lockInputFor(kJumpLockSeconds);
}

// t = 0.7 s: the rule, and the family turns worried.
void Phase6::Sad_Reaction() {
    playEffect("Kids should never jump into the deep pool.mp3");
    Girl->setAnimation(kTrack, "Sad", false);
    playEffect("Girl_Sad6.mp3");
    Mother->setAnimation(kTrack, "Front_Idle_EB", true);
    Father->setAnimation(kTrack, "Idle_To_Sad", true);
    playEffect("Dad_Idle_To_Sad.mp3");
    scheduleOnce(engine::selector(&Phase6::FirtPopup), kCloseUpAfter);
}

// t = 2.5 s: the close-up of the worried parents; the lesson's own taps end here.
void Phase6::FirtPopup(float) {
    if (leavingTheLesson()) return;
    Background->setOpacity(kBusy);
    DimBackdrop->setVisible(true);
    for (engine::Node* member : {Boy, Girl, Father, Mother}) member->setVisible(false);
    HUD->Hide_Danger();
    FatherCloseUp->setVisible(true);
    MotherCloseUp->setVisible(true);
    CloseUpPicture = createSprite(this, "P6_popup.png", designCentre(), 2);
    CloseUpWater = createSprite(this, "P6_water.png", designPoint(553, 195), 2);
    playEffect("Girl_Animation.mp3");
    runAfter(this, kPhoneAfter, [this] { Show_Phone(); });
}

// t = 5.5 s: the child dials on the HUD's phone; the parents wait under it.
void Phase6::Show_Phone() {
    if (leavingTheLesson()) return;
    stopSound(AmbienceId);
    HUD->CreatePhone();
    HUD->OpenPhone();
    DimBackdrop->setVisible(false);
    CloseUpPicture->setVisible(false);
}

// When the phone closes: the rescue, praise, the next button and the burst.
void Phase6::Open_FinalLayer() {
    playEffect(kAmbience);

    RescueWaterAnimation = createSprite(this, kRescueWaterFrames[0], designPoint(513, 261), 5);
    runEndlessFrames(RescueWaterAnimation, kRescueWaterFrames, kWaterFrameSeconds);

    FatherCloseUp->setVisible(false);
    MotherCloseUp->setVisible(false);
    for (engine::Node* member : {Boy, Girl, Father, Mother}) member->setVisible(true);

    for (engine::Sprite* shown : {RescueFrame, DimBackdrop, RescuePicture, RescueWater}) shown->setVisible(true);
    RescueWater->setOpacity(kRescueWaterOpacity);
    for (engine::Sprite* wide : {RescueFrame, DimBackdrop, RescuePicture, RescueWater, RescueWaterAnimation})
        widenFullScreenPicture(wide);

    for (const RescuePlace& place : kRescuePlaces) {
        engine::SkeletonAnimation* member = this->*place.member;
        member->setPosition(designPoint(place.at));
        member->setLocalZOrder(place.order);
        if (place.scaleX != 0) member->setScale(place.scaleX, place.scaleY);
        member->setAnimation(kTrack, place.clip, true);
    }
    ShowSlot(Girl, "Tube");  // she holds the swim ring out to her brother

    playEffect("Mom_Front_Idle_Happy.mp3");
    closeLesson(nearRightEdge(kNextButtonPoint), 0, designCentre(), kBurstAfter);
    playEffect("cheer.mp3");
    playEffect(kPraise[engine::random32() & 3u]);
}
