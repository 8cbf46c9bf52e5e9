#include "Classes/Phase4.h"

#include <string>
#include <vector>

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
// The bathroom as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    4,
    "Phase4",
    "level screen.mp3",
    LessonFrame::MusicStep::AfterLayers,
    /*hudOrder*/ 100,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Other Button.mp3",
};

// What a tap on an object does.
enum class Reaction { None, Tap, Simple, Bouncing, Random };

// A design position whose x stands some widths of I5_Width off (negative:
// left). I5_Width is set at launch, so it is read when the lesson is built;
// the product is taken in double precision.
struct Spot {
    double x;
    double widths;
    float y;
    Vec2 at() const { return Vec2(static_cast<float>(x + widths * I5_Width), y); }
};

struct ObjectRow {
    Spot position;
    int order;
    Reaction reaction;
    const char* sound;
};

// Row k is object k ("P4_Obj_k.png"); row 0 is unused. Objects by the left
// wall stand 3 I5_Width further left; the squeeze brings them back in view.
const ObjectRow kObjects[Phase4::kObjectCount + 1] = {
    {{0, 0, 0}, 0, Reaction::None, nullptr},
    {{74, -3, 207}, 0, Reaction::None, nullptr},
    {{197, -3, 443}, 2, Reaction::Tap, nullptr},
    {{367, -3, 534}, 0, Reaction::Simple, "Object tap.mp3"},
    {{24, -3, 348}, 0, Reaction::Bouncing, "green bottle tap.mp3"},
    {{62, -3, 355}, 0, Reaction::Bouncing, "blue bottle tap.mp3"},
    {{557, 0, 495}, 0, Reaction::Random, "Object tap.mp3"},
    {{1000, 0, 197}, 3, Reaction::Simple, "pot plate tap.mp3"},
    {{613, 0, 498}, 0, Reaction::Random, "Object tap.mp3"},
    {{664, 0, 527}, 0, Reaction::Bouncing, "blue bottle tap.mp3"},
    {{227, -3, 453}, 1, Reaction::None, nullptr},
    {{219, -3, 467}, 0, Reaction::None, nullptr},
};
// Only these answer taps, lower numbers first.
constexpr int kFirstTappable = 2, kLastTappable = 9;
constexpr int kTap = 2;
constexpr int kTapSpout = 10;
const char* const kTapOff = "P4_Obj_2.png";
const char* const kTapOn = "P4_Obj_12.png";
constexpr float kJellySeconds = 0.2f;

// A random jelly takes the low two bits of one draw.
enum class Jelly { Bouncing, Shaking, Simple };
const Jelly kRandomJellies[4] = {Jelly::Bouncing, Jelly::Shaking, Jelly::Simple, Jelly::Bouncing};

// Everything is made far away first, then placed.
const Vec2 kMadeAt{100000, 100000};
const Vec2 kWindowCentre{512, 384};

const Spot kTapWaterAt{237, -3.06, 424};
const std::vector<std::string> kTapWaterFrames = {"P4_Pnl_water_1.png", "P4_Pnl_water_2.png"};
constexpr float kFrameSeconds = 0.1f;

// Bubbles rise from the boy's feet to the shower head, for ever, shown or not.
const Vec2 kBubbleStart{688, 154};
const Vec2 kBubbleLow{650, 123};
const Vec2 kBubbleHigh{690, 688};
constexpr int kBubbleOrder = 2;

struct SkeletonRow {
    const char* name;
    float scale;
    Spot position;
    int order;
};
const SkeletonRow kStandingBoy = {"P4_Boy", 0.75f, {692, 0, 143}, 0};
const SkeletonRow kRuleBoy = {"P4_Boy", 0.6f, {667, 1, 189}, 2};
const SkeletonRow kFallingBoy = {"Boy_Fall", 0.75f, {512, 0, 139}, 0};
constexpr int kClipTrack = 1;

const Vec2 kShowerHeadAt{748, 698};
const Vec2 kShowerAt{704, 659};
const Vec2 kCurtainAt{700, 455};
const char* const kCurtainClosed = "P4_curtain_1.png";
const char* const kCurtainOpen = "P4_curtain_2.png";
const Vec2 kTouchZoneAt[Phase4::kTouchZoneCount + 1] = {{0, 0}, {517, 480}, {887, 461}};
constexpr int kFaint = 10;
const Vec2 kPuddleAt{424, 137};

const Vec2 kCautionMarkAt{418, 215};
constexpr float kCautionMarkDelay = 5.0f;
constexpr int kBobUpward = 1;

constexpr float kCurtainLock = 1.0f;
constexpr float kTapLock = 0.5f;
constexpr float kBubblesAfter = 1.0f;

// The fall and the ice-bag pop-up.
const Vec2 kDangerMarkAt{184, 680};
constexpr float kFirstPopupAfter = 2.5f;
constexpr float kDragAreaScale = 0.85f;
constexpr int kDragAreaOrder = -100;
const Spot kPlusAt{919, 2.5, 678};
constexpr int kPlusOrder = 16;
const Spot kShowerInFirstPopup{707, 1, 582};
const Spot kShowerInRulePopup{666, 1, 582};
constexpr int kShowerPopupOrder = 2;
constexpr int kPopupFrameOrder = 3;
const Vec2 kCloseUpAt{450, -350};
constexpr float kCloseUpScale = 1.5f;
constexpr int kCloseUpOrder = 2;
const Vec2 kIceBagHome{745, 315};
constexpr int kIceBagOrder = 2;
constexpr float kInstructionAfter = 1.5f;
constexpr float kPopupPictureWidth = 1.25f;

// The boy's head on the close-up: the ice bag has to touch it. Not scaled by
// the design factors.
const engine::Rect kInjury{538, 576, 10, 10};
const Vec2 kIceBagOnHead{567, 542};
constexpr float kPlacedLock = 1.0f;
constexpr int kDragged = 1, kNotDragged = 0;

// The hand slides from the ice bag to the boy's head, practically for ever.
struct Slide {
    float delay;
    Vec2 from, to;
    int times;
    float seconds;
};
const Slide kIceBagHint = {0.5f, {731, 376}, {563, 505}, 100000, 1.0f};

// The rule pop-up.
const Spot kNextAt{907, 2, 107};
const Spot kCarpetAt[Phase4::kCarpetCount + 1] = {{0, 0, 0}, {420, 0, 153}, {668, 1, 196}};
const Spot kArrowAt[Phase4::kArrowCount + 1] = {{0, 0, 0}, {421, 1, 235}, {631, 1, 261}};
constexpr float kArrowScale = 0.8f;
constexpr int kArrowOrder = 10;
constexpr int kShowerRuleOrder = 10;
constexpr float kHopHeight = 25, kHopSeconds = 0.5f, kArrowsFor = 2.0f;
constexpr int kHops = 4;
constexpr float kBurstAfter = 1.0f;
const char* const kPraise[4] = {"excellent.mp3", "good job.mp3", "great.mp3", "welldone.mp3"};

// The bathroom's rows stand at spots, worked out once the edge width is known.
SkeletonAt placed(const SkeletonRow& row) { return {row.name, row.position.at(), row.order, row.scale}; }

// The plus pulses unevenly: down in 0.5 s, back up in 0.4 s.
void runPlusPulse(engine::Node* plus) {
    plus->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5, 0.8f), engine::ScaleTo::create(0.4, 1.0f))));
}

}  // namespace

const LessonFrame& Phase4::frame() const { return kFrame; }

// The boy sings in the shower from the first moment.
void Phase4::afterMusicStarted() { playEffect("Boy singing in bathroom.mp3"); }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase4::buildScene() {
    buildBathroom();
    CreatePlayArea();
    widenFullScreenPicture(Background);
    widenFullScreenPicture(PopupBackdrop);
    widenFullScreenPicture(PopupFrame);
}

void Phase4::buildBathroom() {
    Background = engine::Sprite::create("P4_Background.png");
    Background->setPosition(kWindowCentre.x * POSX, kWindowCentre.y * POSY);
    Background->setScale(POSX, POSY);
    addChild(Background, 0);

    for (int k = 1; k <= kObjectCount; ++k)
        Objects[k] =
            createSprite(this, engine::format("P4_Obj_%d.png", k), kObjects[k].position.at(), kObjects[k].order);

    TapWater = createSprite(this, kTapWaterFrames[0], kTapWaterAt.at(), 1);
    TapWater->setVisible(false);
    runEndlessFrames(TapWater, kTapWaterFrames, kFrameSeconds);

    for (int j = 1; j <= kBubbleCount; ++j) {
        engine::Sprite* bubble = createSprite(this, engine::format("ImgBuble_%d.png", j), kBubbleStart, kBubbleOrder);
        bubble->setVisible(false);
        bubble->setScale(0);
        bubble->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1, 1.0f), engine::MoveTo::create(j, kBubbleLow),
                                     engine::MoveTo::create(1.5 * j, kBubbleHigh), engine::ScaleTo::create(0, 0.0f),
                                     engine::Place::create(kBubbleStart))));
        Bubbles[j] = bubble;
    }

    StandingBoy = addSkeleton(this, placed(kStandingBoy), kClipTrack, "Idle_EB");
    BoyShadow = createSprite(StandingBoy, "General-Shadow.png", Vec2(0, 0), -1);
    RuleBoy = addSkeleton(this, placed(kRuleBoy), kClipTrack, "Idle_EB");
    RuleBoy->setVisible(false);

    PopupBackdrop = createSprite(this, "Complete_PopupBg.png", kWindowCentre, 0);
    PopupBackdrop->setVisible(false);
    PopupFrame = createSprite(this, "P4_PopUpBackground.png", kWindowCentre, 0);
    PopupFrame->setVisible(false);
}

// The shower (still off), the caution mark over the puddle, the curtain with
// its two faint zones that close it, the puddle and the boy who will fall.
void Phase4::CreatePlayArea() {
    ShowerHead = createSprite(this, "P4_shower.png", kShowerHeadAt, 0);

    ShowerParticles = engine::ParticleSystemQuad::create("Shower.plist");
    ShowerParticles->setPosition(kShowerAt);
    ShowerParticles->setScale(POSX, POSY);
    addChild(ShowerParticles, 0);
    ShowerParticles->stopSystem();

    Hint->ShowArrowHint(kCautionMarkAt, 0, kCautionMarkDelay, kBobUpward);

    Curtain = createSprite(this, kCurtainClosed, kCurtainAt, 0);
    Curtain->setOpacity(kReady);
    for (int z = 1; z <= kTouchZoneCount; ++z) {
        TouchZones[z] = createSprite(this, engine::format("P4_CurTainDummy%d.png", z), kMadeAt, 0);
        TouchZones[z]->setOpacity(kFaint);
        TouchZones[z]->setPosition(kTouchZoneAt[z]);
    }

    Puddle = createSprite(this, "P4_Floor_water.png", kPuddleAt, 0);
    Puddle->setOpacity(kReady);

    FallingBoy = addSkeleton(this, placed(kFallingBoy), kClipTrack, "Idle_EB");
    FallingBoy->setVisible(false);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase4::lessonTouchBegan() {
    if (PopupOpen) {
        tryPickUpIceBag();
        tryPlusTap();
        return;
    }
    // The touch that opens the curtain does nothing else.
    if (tryOpenCurtain()) return;
    tryCloseCurtain();
    tryObjectTap();
    tryFall();
}

void Phase4::lessonTouchMoved() {
    if (!PopupOpen || IceBag->getTag() != kDragged) return;
    // The bag stays inside the pop-up: outside it, it waits where it was.
    if (hits(DragArea, touchPoint)) IceBag->setPosition(touchPoint);
    if (IceBag->getBoundingBox().intersectsRect(kInjury)) placeIceBag();
}

// Let go short of the head, the bag jumps home (after the touch's log line).
void Phase4::lessonTouchEndedAfterLog() {
    if (!PopupOpen || IceBag->getTag() != kDragged) return;
    playEffect("Tool Exit.mp3");
    IceBag->setTag(kNotDragged);
    IceBag->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0, kIceBagHome)));
}

bool Phase4::tryOpenCurtain() {
    if (!hits(Curtain, touchPoint) || !isReady(Curtain)) return false;
    openShower();
    return true;
}

// The zones close the curtain whatever its state.
void Phase4::tryCloseCurtain() {
    for (int z = 1; z <= kTouchZoneCount; ++z) {
        if (hits(TouchZones[z], touchPoint)) {
            closeCurtain();
            return;
        }
    }
}

void Phase4::tryObjectTap() {
    for (int k = kFirstTappable; k <= kLastTappable; ++k) {
        if (!hits(Objects[k], touchPoint) || !runsNoAction(Objects[k])) continue;
        if (kObjects[k].reaction == Reaction::Tap)
            toggleTap();
        else
            wobble(k);
        return;
    }
}

void Phase4::tryPickUpIceBag() {
    if (!hits(IceBag, touchPoint) || !isReady(IceBag)) return;
    TapSound();
    IceBag->setTag(kDragged);
    Hint->HideHint();
}

void Phase4::tryPlusTap() {
    if (PlusButton && PlusButton->isVisible() && hits(PlusButton, touchPoint)) SecondPopup();
}

// --- the bathroom's reactions ---

bool Phase4::hasFallen() const { return !isReady(Puddle); }

void Phase4::openShower() {
    if (ShowerLoopId != 0) stopSound(ShowerLoopId);
    ShowerLoopId = playEffect("Shower.mp3", true);
    ShowerParticles->resetSystem();
    // Once the boy has fallen the bubbles are gone for good: reopening the
    // curtain before the pop-up must not float them over it.
    for (int j = 1; j <= kBubbleCount; ++j)
        Bubbles[j]->runAction(after(kBubblesAfter, engine::CallFuncN::create([this](engine::Node* bubble) {
                                        if (!hasFallen()) bubble->setVisible(true);
                                    })));
    lockInputFor(kCurtainLock);
    Curtain->setOpacity(kBusy);
    Curtain->setTexture(kCurtainOpen);
    playEffect("curtain Open.mp3");
}

// The shower runs on behind the closed curtain.
void Phase4::closeCurtain() {
    lockInputFor(kCurtainLock);
    Curtain->setOpacity(kReady);
    Curtain->setTexture(kCurtainClosed);
    playEffect("curtain Close.mp3");
}

void Phase4::toggleTap() {
    engine::Sprite* tap = Objects[kTap];
    TapSound();
    lockInputFor(kTapLock);
    if (!TapRunning) {
        TapLoopId = playEffect("water pour in Tap.mp3", true);
        tap->setTexture(kTapOn);
        TapRunning = true;
        TapWater->setVisible(true);
    } else {
        stopSound(TapLoopId);
        tap->setTexture(kTapOff);
        TapRunning = false;
        TapWater->setVisible(false);
    }
}

// The jelly's own action keeps the object from reacting again until it ends.
void Phase4::wobble(int object) {
    engine::Sprite* sprite = Objects[object];
    const ObjectRow& row = kObjects[object];
    playEffect(row.sound);
    Jelly jelly = Jelly::Simple;
    if (row.reaction == Reaction::Bouncing) jelly = Jelly::Bouncing;
    if (row.reaction == Reaction::Random) jelly = kRandomJellies[engine::random32() & 3u];
    switch (jelly) {
        case Jelly::Bouncing:
            MyEffect::BouncingJelly(sprite, kJellySeconds, kJellySeconds);
            break;
        case Jelly::Shaking:
            MyEffect::ShakingJelly(sprite, kJellySeconds, kJellySeconds);
            break;
        case Jelly::Simple:
            MyEffect::SimpleJelly(sprite, kJellySeconds, kJellySeconds);
            break;
    }
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

// 1 s after the start: this lesson speaks its rule first.
void Phase4::Start_Vocal(float) { playEffect("kids should walk carefuly in slippery areas.mp3"); }

// The fall: only with the shower running, and only once. The bathroom stays
// live until the pop-up opens.
void Phase4::tryFall() {
    if (!hits(Hint->CautionMark, touchPoint) && !hits(Puddle, touchPoint)) return;
    if (isReady(Curtain) || hasFallen()) return;
    HUD->Show_Danger(kDangerMarkAt, 0);
    for (int j = 1; j <= kBubbleCount; ++j) Bubbles[j]->setVisible(false);
    Puddle->setOpacity(kBusy);
    Hint->HideArrowHint();
    StandingBoy->setVisible(false);
    FallingBoy->setVisible(true);
    playOnceThenLoop(FallingBoy, kClipTrack, "Fall", "Idle_EB");
    playEffect("Boy_Fall4.mp3");
    scheduleOnce(engine::selector(&Phase4::FirstPopup), kFirstPopupAfter);
}

// 2.5 s after the fall: the close-up of the hurt boy and the ice bag.
void Phase4::FirstPopup(float) {
    HUD->Hide_Danger();
    DragArea = createSprite(this, "P4_popup1.png", kWindowCentre, kDragAreaOrder);
    DragArea->setScale(kDragAreaScale);
    stopSound(ShowerLoopId);
    stopSound(TapLoopId);
    Objects[kTap]->setVisible(false);
    Objects[kTapSpout]->setVisible(false);
    TapWater->setVisible(false);
    PopupOpen = true;

    PlusButton = createSprite(this, "Common_plus-button.png", kPlusAt.at(), kPlusOrder);
    PlusButton->setVisible(false);
    runPlusPulse(PlusButton);

    ShowerParticles->resetSystem();
    ShowerParticles->setPosition(kShowerInFirstPopup.at());
    ShowerParticles->setLocalZOrder(kShowerPopupOrder);

    Hint->OneWayHintAnimation(kIceBagHint.delay, kIceBagHint.from.x, kIceBagHint.from.y, kIceBagHint.to.x,
                              kIceBagHint.to.y, kIceBagHint.times, kIceBagHint.seconds);
    PopupBackdrop->setVisible(true);
    PopupFrame->setVisible(true);
    PopupFrame->setLocalZOrder(kPopupFrameOrder);
    IceBagPicture = createSprite(this, "P4_popup1.png", kWindowCentre, 0);

    StandingBoy->setVisible(true);
    StandingBoy->setPosition(kCloseUpAt);
    StandingBoy->setAnimation(kClipTrack, "idle_1", true);
    StandingBoy->setLocalZOrder(kCloseUpOrder);
    StandingBoy->setScale(kCloseUpScale);

    IceBag = createSprite(this, "P4_Injurd_tools.png", kIceBagHome, kIceBagOrder);
    IceBag->setOpacity(kReady);
    IceBag->setTag(kNotDragged);

    runAfter(this, kInstructionAfter, [] { playEffect("apply the ice bag.mp3"); });
    if (isIphone5) IceBagPicture->setScaleX(kPopupPictureWidth);
}

// The bag on the head: it stays there, and the plus shows.
void Phase4::placeIceBag() {
    playEffect("Ice bag.mp3");
    lockInputFor(kPlacedLock);
    IceBag->setPosition(kIceBagOnHead);
    IceBag->setOpacity(kBusy);
    IceBag->setTag(kNotDragged);
    PlusButton->setVisible(true);
    StandingBoy->setAnimation(kClipTrack, "idle_2", true);
}

// The plus: the bathroom again, with carpets on the wet floor, the boy safe,
// the cheer and the next button. The HUD builds its phone but never opens it.
void Phase4::SecondPopup() {
    stopSound(ShowerLoopId);
    ShowerLoopId = playEffect("Shower.mp3", true);
    HUD->CreatePhone();

    IceBag->setVisible(false);
    PlusButton->setVisible(false);
    IceBagPicture->setVisible(false);
    PopupBackdrop->setVisible(true);
    RulePicture = createSprite(this, "P4_popup2.png", kWindowCentre, 0);
    PopupFrame->setVisible(true);
    StandingBoy->setVisible(false);
    RuleBoy->setVisible(true);

    ShowerParticles->setVisible(true);
    ShowerParticles->resetSystem();
    ShowerParticles->setPosition(kShowerInRulePopup.at());
    ShowerParticles->setLocalZOrder(kShowerRuleOrder);

    for (int c = 1; c <= kCarpetCount; ++c)
        Carpets[c] = createSprite(this, engine::format("P4_carpet_%d.png", c), kCarpetAt[c].at(), 0);
    for (int a = 1; a <= kArrowCount; ++a) {
        engine::Sprite* arrow = createSprite(this, "P4_arow.png", kMadeAt, kArrowOrder);
        arrow->setScale(kArrowScale);
        arrow->setPosition(kArrowAt[a].at());
        arrow->runAction(engine::Repeat::create(engine::JumpBy::create(kHopSeconds, Vec2(0, 0), kHopHeight, 1), kHops));
        arrow->runAction(after(kArrowsFor, engine::Hide::create()));
        Arrows[a] = arrow;
    }

    closeLesson(kNextAt.at(), 0, kWindowCentre, kBurstAfter);
    playEffect("cheer.mp3");
    playEffect(kPraise[engine::random32() & 3u]);
    if (isIphone5) RulePicture->setScaleX(kPopupPictureWidth);
}
