#include "Classes/Phase5.h"

#include "Classes/CustomActions.h"
#include "Classes/GlobalValues.h"
#include "Classes/LessonKit.h"
#include "Classes/MyEffect.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Vec2;

// ---------------------------------------------------------------------------
// The pool as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame = {5,
                            "Phase5",
                            "Oakhollow_Level Screen 5, 6.mp3",
                            LessonFrame::MusicStep::BeforeWhichLevel,
                            100,
                            true,
                            true,
                            true,
                            "Other Button.mp3"};

// What a tap on a pool picture does, and when the picture is free to do it.
enum class Reaction { None, Basket, Ball, Jelly, Umbrella, WaterBall, SwimRing };
enum class FreeWhen { Always, Ready, Still, OnlyBobbing };

struct PoolRow {
    const char* picture;
    float x, y;
    int edgeShift;  // times I5_Width added to x: things pushed to the left edge
    int order;
    bool ripple;
    Reaction reaction;
    FreeWhen freeWhen;
};

const PoolRow kPool[] = {
    {"Phase5_WaterAnimation1.png", 555, 224, 0, 0, false, Reaction::None, FreeWhen::Always},      // 0
    {"Phase5_basket.png", 243, 607, 0, 0, false, Reaction::Basket, FreeWhen::Ready},              // 1
    {"Phase5_ball1.png", 169, 589, 0, 1, false, Reaction::Ball, FreeWhen::Still},                 // 2
    {"Phase5_board].png", 257, 473, 0, 0, false, Reaction::Jelly, FreeWhen::Still},               // 3, the sign board
    {"Phase5_chair.png", 873, 531, 0, 0, false, Reaction::Jelly, FreeWhen::Still},                // 4
    {"Phase5_chair.png", 673, 529, 0, 0, false, Reaction::Jelly, FreeWhen::Still},                // 5, flipped
    {"Phase5_UmbrellOpen.png", 783, 589, 0, 0, false, Reaction::Umbrella, FreeWhen::Always},      // 6
    {"Phase5_Waterball.png", 802, 272, 0, 9, false, Reaction::WaterBall, FreeWhen::OnlyBobbing},  // 7
    {"Phase5_tube.png", 497, 60, 0, 10, false, Reaction::SwimRing, FreeWhen::Still},              // 8
    {"Phase5_Water2.png", 0, 0, 0, 8, true, Reaction::None, FreeWhen::Always},                    // 9, inside 7
    {"Phase5_Water2.png", 819, 442, 0, 8, true, Reaction::None, FreeWhen::Always},                // 10
    {"Phase5_Water2.png", 980, 384, 0, 8, true, Reaction::None, FreeWhen::Always},                // 11
    {"Phase5_Water2.png", 333, 283, -3, 8, true, Reaction::None, FreeWhen::Always},               // 12
    {"Phase5_Water2.png", 433, 290, -3, 8, true, Reaction::None, FreeWhen::Always},               // 13
    {"Phase5_Water2.png", 533, 298, -3, 8, true, Reaction::None, FreeWhen::Always},               // 14
    {"Phase5_upperPart.png", 512, 384, 0, 10, false, Reaction::None, FreeWhen::Always},           // 15, foreground
    {"Phase5_Water2.png", 935, 393, 0, 8, true, Reaction::None, FreeWhen::Always},                // 16
    {"Phase5_Water2.png", 700, 443, 0, 8, true, Reaction::None, FreeWhen::Always},                // 17
    {"Phase5_Water2.png", 979, 310, 0, 8, true, Reaction::None, FreeWhen::Always},                // 18
    {"Phase5_Water2.png", 793, 330, 0, 8, true, Reaction::None, FreeWhen::Always},                // 19
    {"Phase5_Water2.png", 743, 390, 0, 8, true, Reaction::None, FreeWhen::Always},                // 20
    {"Phase5_Water2.png", 1022, 345, 0, 8, true, Reaction::None, FreeWhen::Always},               // 21
    {"Phase5_Water2.png", 920, 350, 0, 8, true, Reaction::None, FreeWhen::Always},                // 22
    {"Phase5_Water2.png", 984, 257, 0, 8, true, Reaction::None, FreeWhen::Always},                // 23
};
constexpr int kPoolCount = sizeof(kPool) / sizeof(kPool[0]);
static_assert(kPoolCount == 24, "the pool has 24 pictures");

// Pictures the code names.
constexpr int kPoolWater = 0;
constexpr int kFlippedChair = 5;
constexpr int kUmbrella = 6;
constexpr int kWaterBall = 7;
constexpr int kHiddenRipple = 9;  // rides inside the water ball at scale 0
constexpr int kForeground = 15;
constexpr int kFirstTappable = 1, kLastTappable = 8;
const Vec2 kHiddenRippleOffset = {70, 80};  // from the water ball's centre
const Vec2 kBallShadowPoint = {170, 564};

constexpr int kTransparentRipple = 200;
constexpr float kRippleBob = -3, kWaterBallBob = -5;

// The skeleton characters of the pool: the first clip plays once, then the
// idle rule takes over.
struct CharacterRow {
    engine::SkeletonAnimation* Phase5::*skeleton;
    const char* name;
    float scale;
    float x, y;
    int edgeShift;
    int order;
    const char* firstClip;
    engine::Sprite* Phase5::*shadow;  // null: none
    const char* shadowPicture;
    Vec2 shadowPoint;
    float shadowScale;
};
const CharacterRow kCharacters[] = {
    {&Phase5::StandingBoy,
     "Boy5",
     0.45f,
     55,
     277,
     -3,
     5,
     "Idle",
     &Phase5::StandingBoyShadow,
     "Phase5_stand-characetr-shadow.png",
     {4, 38},
     2.0f},
    {&Phase5::Swimmer, "character1", 0.8f, 727, 252, 0, 5, "Idle_EB", nullptr, nullptr, {}, 0},
    {&Phase5::WaterBoy, "Boy_View5", 0.9f, 923, 227, 0, 5, "Idle_EB", nullptr, nullptr, {}, 0},
    {&Phase5::SeatedBoy,
     "Boy_2_Sitting",
     0.55f,
     659,
     52,
     0,
     10,
     "Idle_EB",
     &Phase5::SeatedBoyShadow,
     "Phase5_setting-character-shadow.png",
     {24, 22},
     1.0f},
};

// Where the boy in the water and the swimmer take a tap (corner, size), and
// how deep they dip.
const engine::Rect kWaterBoyArea(880, 325, 70, 160);
const engine::Rect kSwimmerArea(705, 370, 60, 145);
constexpr float kDipHeight = -50, kDipSeconds = 1.0f;

// Idle clips, queued every time a skeleton has nothing queued: the rare clip
// 3 times in 10; the swimmer's rare turn is split again by a second draw.
enum class IdlesWhen { Always, Ready, Busy };
struct IdleChoice {
    engine::SkeletonAnimation* Phase5::*skeleton;
    IdlesWhen when;
    const char* common;
    const char* rare;
    const char* rareOnEvenDraw;  // null: no second draw
};
const IdleChoice kIdleClips[] = {
    {&Phase5::RuleBoy, IdlesWhen::Busy, "Idle_2", "Idle_2_EB", nullptr},
    {&Phase5::Swimmer, IdlesWhen::Always, "Idle", "Idle_EB", "Swimming"},
    {&Phase5::WaterBoy, IdlesWhen::Always, "Idle", "Idle_EB", nullptr},
    {&Phase5::SeatedBoy, IdlesWhen::Ready, "Idle", "Idle_EB", nullptr},
    {&Phase5::StandingBoy, IdlesWhen::Ready, "Idle", "Idle_EB", nullptr},
    {&Phase5::Guard1, IdlesWhen::Always, "Idle", "Idle_EB", nullptr},
};
constexpr int kTrack = 1;

// The reactions' timings.
constexpr float kJelly = 0.25f;
constexpr float kBasketBusySeconds = 2.59f;
constexpr float kBasketStep = 0.25f;
constexpr float kBallSeconds = 1.68f, kBallHeight = 100, kBallShadowHalf = 0.42f;
constexpr float kUmbrellaLockSeconds = 0.48f;
const Vec2 kWaterBallHome = {802, 272};

// A sound cut to its step, after a wait: the lesson layer plays these in a row.
struct TimedSound {
    float waitBefore;
    const char* file;
    float seconds;
};
const std::vector<TimedSound> kBallBounces = {{0.84f, "ball 2.mp3", 0.42f}, {0.42f, "ball 3.mp3", 0.42f}};
const std::vector<TimedSound> kWaterBallSplashes = {{0.5f, "ball water tap.mp3", 1.0f},
                                                    {0, "ball water tap.mp3", 0.65f}};

// Endless frame animations, 0.15 s a picture.
const std::vector<std::string> kPoolWaterFrames = {"Phase5_WaterAnimation1.png", "Phase5_WaterAnimation2.png",
                                                   "Phase5_WaterAnimation3.png"};
const std::vector<std::string> kRuleWaterFrames = {"Phase5_FinalWater1.png", "Phase5_FinalWater2.png",
                                                   "Phase5_FinalWater3.png"};
constexpr float kFrameSeconds = 0.15f;

// The danger and the pop-ups.
const Vec2 kCautionMarkPoint = {332, 394};
constexpr float kCautionMarkDelay = 5.0f;
const engine::Rect kDangerArea(40, 280, 40, 170);  // the pool's left edge, beside the board
const Vec2 kDangerMarkPoint = {165, 680};
constexpr float kSeatedBoyReactsAfter = 1.3f;
constexpr float kHelpOpensAfter = 3.5f;
constexpr float kSecondPictureAfter = 3.5f;
const Vec2 kBlinkHandPoint = {731, 336};
constexpr float kBlinkHandDelay = 0.5f;
const engine::Rect kGuardArea(535, 350, 180, 95);
const Vec2 kNextButtonPoint = {918, 88};
constexpr int kNextAfter = 1;
constexpr float kBurstAfter = 1.0f;
constexpr float kRuleBoyIdlesAfter = 4.0f;
constexpr float kPlusPeak = 1.1f, kPlusHalf = 0.3f;
constexpr float kGuard2Width = 0.8f;

// Water things bob in place, one jump a second.
void runEndlessBob(engine::Node* node, float height) {
    node->runAction(engine::RepeatForever::create(engine::JumpBy::create(1.0, Vec2(0, 0), height, 1)));
}

void makeRipple(engine::Node* ripple) {
    ripple->setOpacity(kTransparentRipple);
    runEndlessBob(ripple, kRippleBob);
}

// Plays each sound for its seconds after its wait, one after the other.
void runTimedSounds(engine::Node* node, const std::vector<TimedSound>& sounds) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const TimedSound& s : sounds) {
        if (s.waitBefore > 0) steps.push_back(engine::DelayTime::create(s.waitBefore));
        steps.push_back(SoundAction::create(s.file, s.seconds, 0));
    }
    node->runAction(engine::Sequence::create(steps));
}

bool isFree(const engine::Node* node, FreeWhen when) {
    switch (when) {
        case FreeWhen::Always:
            return true;
        case FreeWhen::Ready:
            return isReady(node);
        case FreeWhen::Still:
            return runsNoAction(node);
        case FreeWhen::OnlyBobbing:
            return node->getNumberOfRunningActions() == 1;
    }
    return false;
}

bool idles(const engine::Node* node, IdlesWhen when) {
    switch (when) {
        case IdlesWhen::Always:
            return true;
        case IdlesWhen::Ready:
            return node->getOpacity() == kReady;
        case IdlesWhen::Busy:
            return node->getOpacity() == kBusy;
    }
    return false;
}

}  // namespace

const LessonFrame& Phase5::frame() const { return kFrame; }

// The pool's own sound runs under the music until the help pop-up opens.
void Phase5::afterMusicStarted() { AmbienceId = playEffect("Swimming Pool Ambience5.mp3", true); }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase5::buildScene() {
    buildPool();
    buildCharacters();
    Create_FinalLayer();
    Create_First_Layer();
    Hint->ShowArrowHint(designPoint(kCautionMarkPoint), 0, kCautionMarkDelay, 0);

    widenFullScreenPicture(Background);
    widenFullScreenPicture(PoolItems[kPoolWater]);
    widenFullScreenPicture(PoolItems[kForeground]);
}

void Phase5::buildPool() {
    Background = createSprite(this, "Phase5_ipaid.png", designCentre());

    for (const PoolRow& row : kPool) PictureNames.push_back(row.picture);
    for (int index = 0; index < kPoolCount; ++index) {
        const PoolRow& row = kPool[index];
        engine::Sprite* picture = engine::Sprite::create(PictureNames[index]);
        picture->setScale(POSX, POSY);
        picture->setPosition(designPoint(row.x + row.edgeShift * I5_Width, row.y));
        PoolItems[index] = picture;
        if (index == kHiddenRipple) continue;  // placed inside the water ball below
        addChild(picture, row.order);
    }

    engine::Sprite* waterBall = PoolItems[kWaterBall];
    engine::Sprite* hidden = PoolItems[kHiddenRipple];
    const engine::Size ball = waterBall->getContentSize();
    hidden->setPosition(ball.width / 2 + kHiddenRippleOffset.x, ball.height / 2 + kHiddenRippleOffset.y);
    waterBall->addChild(hidden, kPool[kHiddenRipple].order);
    hidden->setScale(0);

    for (int index = 0; index < kPoolCount; ++index)
        if (kPool[index].ripple) makeRipple(PoolItems[index]);
    PoolItems[kFlippedChair]->setFlippedX(true);
    PoolItems[kUmbrella]->setOpacity(kReady);
    runEndlessBob(waterBall, kWaterBallBob);
    runEndlessFrames(PoolItems[kPoolWater], kPoolWaterFrames, kFrameSeconds);
    BallShadow = createSprite(this, "Phase5_ball1Shadow.png", designPoint(kBallShadowPoint), 1);
}

void Phase5::buildCharacters() {
    for (const CharacterRow& row : kCharacters) {
        engine::SkeletonAnimation* character =
            addSkeleton(this, {row.name, {row.x + row.edgeShift * I5_Width, row.y}, row.order, row.scale});
        character->setAnimation(kTrack, row.firstClip, false);
        this->*row.skeleton = character;
        if (row.shadow)
            this->*row.shadow =
                addShadow(character, row.shadowPicture, row.shadowPoint, row.shadowScale, row.shadowScale);
    }
}

// The rule picture: the pool once more, with the boy who jumps again in it.
void Phase5::Create_FinalLayer() {
    RulePopup = addClosedPopup(this, 50);

    RuleBackdrop = createSprite(RulePopup, "Complete_PopupBg.png", designCentre(), -1);
    RulePicture = createSprite(RulePopup, "Phase5_popup2.png", designCentre(), 5);
    RuleWater = createSprite(RulePopup, "Phase5_FinalWater1.png", designPoint(566, 313), 5);
    runEndlessFrames(RuleWater, kRuleWaterFrames, kFrameSeconds);
    RuleRipple = createSprite(RulePopup, "Phase5_Water2.png", designPoint(411, 421), 50);
    makeRipple(RuleRipple);
    RuleUpperPicture = createSprite(RulePopup, "Phase5_popup2Up.png", designCentre(), 50);
    RuleSwimRing = createSprite(RulePopup, "Phase5_Finaltube.png", designPoint(520, 164), 50);

    RuleBoy = addSkeleton(RulePopup, {"Boy5", {205, 365}, 5, 0.45f});
    RuleBoy->setAnimation(kTrack, "Idle", false);
    RuleBoy->setOpacity(kReady);
}

// The help picture: the boy in trouble and a guard, then the guard at the water.
void Phase5::Create_First_Layer() {
    HelpPopup = addClosedPopup(this, 50);

    HelpBackdrop = createSprite(HelpPopup, "Complete_PopupBg.png", designCentre(), -1);
    HelpPicture = createSprite(HelpPopup, "Phase5_popup1.png", designCentre(), 5);
    HelpWater = createSprite(HelpPopup, "Phase5_Water1.png", designPoint(445, 181), 5);
    HelpWater->setVisible(false);
    PlusButton = createSprite(HelpPopup, "Common_plus-button.png", designPoint(922, 685), 50);
    PlusButton->setScale(0);
    PlusButton->setOpacity(kReady);

    PopupBoy = addSkeleton(HelpPopup, {"Boy_2", {392, 115}, 5, 0.5f});
    PopupBoy->setAnimation(kTrack, "Idle", true);
    PopupBoyShadow = addShadow(PopupBoy, "Phase5_stand-characetr-shadow.png", {20, 35}, 2.0f, 2.0f);

    Guard1 = addSkeleton(HelpPopup, {"sucrity character  new face -2", {573, 172}, 5, 0.75f});
    Guard1->setAnimation(kTrack, "Idle", false);
    Guard1Shadow = addShadow(Guard1, "Phase5_stand-characetr-shadow.png", {120, -50}, 3.0f, 3.0f);

    // Guard 2 waits unseen (no width) and untappable (254) for the second picture.
    Guard2 = addSkeleton(HelpPopup, {"sucrity character", {589, 139}, 5, 1.0f});
    Guard2->setScale(0, 0.8f);
    Guard2->setAnimation(kTrack, "Idle2", true);
    Guard2->setOpacity(kBusy);
    PrintAllAnimation(Guard2);
    Guard2FatherShadow = addShadow(Guard2, "father-shadow.png", {-180, 62}, 1.8f, 1.0f);
    Guard2BoyShadow = addShadow(Guard2, "boy-shadow.png", {197, 66}, 1.3f, 2.0f);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase5::lessonTouchBegan() {
    if (tryDangerTap() || tryGuardTap() || tryPlusTap()) return;
    if (tryDip(WaterBoy, kWaterBoyArea) || tryDip(Swimmer, kSwimmerArea)) return;
    if (!poolIsLive()) return;
    const int index = findPoolPictureAt(touchPoint);
    if (index >= 0 && isFree(PoolItems[index], kPool[index].freeWhen)) reactToPoolPicture(index);
}

// A dip under the water and up again; the swimmer is ready again once up.
bool Phase5::tryDip(engine::SkeletonAnimation* swimmer, const engine::Rect& area) {
    if (!area.containsPoint(touchPoint) || !isReady(swimmer)) return false;
    TapSound();
    swimmer->setOpacity(kBusy);
    swimmer->runAction(engine::Sequence::create(engine::JumpBy::create(kDipSeconds, Vec2(0, 0), kDipHeight, 1),
                                                engine::FadeIn::create(0)));
    return true;
}

// The standing boy's shadow goes at the jump, and with it the pool's taps.
bool Phase5::poolIsLive() const { return StandingBoyShadow->getOpacity() != 0; }

// The first picture under the finger takes the tap, even when it is busy.
int Phase5::findPoolPictureAt(const Vec2& point) const {
    for (int index = kFirstTappable; index <= kLastTappable; ++index)
        if (hits(PoolItems[index], point)) return index;
    return -1;
}

void Phase5::reactToPoolPicture(int index) {
    engine::Sprite* item = PoolItems[index];
    switch (kPool[index].reaction) {
        case Reaction::Basket: {
            MyEffect::ShakingJelly(item, kJelly, 0);
            auto* squash = engine::Sequence::create(engine::ScaleTo::create(kBasketStep, 1.2f * (POSX + POSY) / 2),
                                                    engine::ScaleTo::create(kBasketStep, POSX, 1.2f * POSY),
                                                    engine::ScaleTo::create(kBasketStep, 0.9f, POSY),
                                                    engine::ScaleTo::create(kBasketStep, POSX, POSY));
            item->runAction(after(0, engine::Repeat::create(squash, 2)));
            playEffect("basket tap.mp3");
            markBusyFor(item, kBasketBusySeconds);
            break;
        }
        case Reaction::Ball:
            item->runAction(engine::JumpBy::create(kBallSeconds, Vec2(0, 0), kBallHeight, 2));
            BallShadow->runAction(
                engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(kBallShadowHalf, 0.6f),
                                                                engine::ScaleTo::create(kBallShadowHalf, 1.0f)),
                                       2));
            playEffect("ball 1.mp3");
            runTimedSounds(this, kBallBounces);
            break;
        case Reaction::Jelly:
            MyEffect::SmartJelly(item, kJelly, 0);
            playEffect("Object tap.mp3");
            break;
        case Reaction::Umbrella:
            toggleUmbrella();
            break;
        case Reaction::WaterBall:
            item->runAction(engine::Sequence::create(engine::MoveBy::create(0.65, designPoint(80, 30)),
                                                     engine::MoveBy::create(1.0, designPoint(-120, 25)),
                                                     engine::MoveTo::create(0.65, designPoint(kWaterBallHome))));
            playEffect("ball water tap.mp3");
            runTimedSounds(this, kWaterBallSplashes);
            break;
        case Reaction::SwimRing:
            MyEffect::BouncingJelly(item, kJelly, 0);
            playEffect("ring tap.mp3");
            break;
        case Reaction::None:
            break;
    }
}

// Input rests a moment so the umbrella is not flapped open and shut.
void Phase5::toggleUmbrella() {
    engine::Sprite* umbrella = PoolItems[kUmbrella];
    lockInputFor(kUmbrellaLockSeconds);
    playEffect("Umbrella Tap.mp3");
    if (isReady(umbrella)) {
        umbrella->setOpacity(kBusy);
        umbrella->setTexture("Phase5_UmbrellClose.png");
    } else {
        umbrella->setOpacity(kReady);
        umbrella->setTexture("Phase5_UmbrellOpen.png");
    }
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

// 1 s after the start: the rule is spoken before anything happens.
void Phase5::Start_Vocal(float) { playEffect("kids should follow the sign board when they go for swiming.mp3"); }

// Every frame: each character with nothing queued gets its next idle clip.
void Phase5::update(float) {
    for (const IdleChoice& idle : kIdleClips) {
        engine::SkeletonAnimation* skeleton = this->*idle.skeleton;
        if (!idles(skeleton, idle.when)) continue;
        if (!queueRunsDry(skeleton, kTrack)) continue;
        skeleton->addAnimation(kTrack, drawIdleClip(idle.common, idle.rare, idle.rareOnEvenDraw), false, 0);
    }
}

// The jump: on the caution mark (only while it shows, at x 332) or at the
// pool's left edge, the standing boy jumps in against the sign board.
bool Phase5::tryDangerTap() {
    const bool onDanger = kDangerArea.containsPoint(touchPoint) || hits(Hint->CautionMark, touchPoint);
    if (!onDanger || !isReady(StandingBoy) || Hint->CautionMark->getPositionX() != kCautionMarkPoint.x) return false;
    StandingBoyShadow->setOpacity(0);
    HUD->Show_Danger(designPoint(kDangerMarkPoint), 0);
    Hint->HideArrowHint();
    Hint->HideHint();
    TapSound();

    StandingBoy->setOpacity(kBusy);
    StandingBoy->clearTracks();
    playEffect("Boy5_Jump.mp3");
    StandingBoy->setAnimation(kTrack, "Jump", false);

    scheduleOnce(engine::selector(&Phase5::BoySit_Action), kSeatedBoyReactsAfter);
    scheduleOnce(engine::selector(&Phase5::Open_First_Layer), kHelpOpensAfter);
    return true;
}

// 1.3 s after the jump the seated boy starts up.
void Phase5::BoySit_Action(float) {
    SeatedBoy->setOpacity(kBusy);
    SeatedBoy->clearTracks();
    SeatedBoy->setAnimation(kTrack, "ANi_1", false);
    playEffect("Boy_ANi_1.mp3");
}

// 3.5 s after the jump: the help pop-up, and the pool falls quiet for good.
// The menu tap leaves this timer running; once the lesson is on its way out
// the pop-up stays shut, or the boy's loop would play on over the level map.
void Phase5::Open_First_Layer(float) {
    if (isShare) return;
    stopSound(AmbienceId);
    playEffect("pop up Window open.mp3");
    HUD->Hide_Danger();
    HelpPopup->setScale(1);
    scheduleOnce(engine::selector(&Phase5::Open_Part2), kSecondPictureAfter);
    playEffect("You should take the medical help in such condition.mp3");
    PopupBoyLoopId = playEffect("Boy 2_Idle.mp3", true);
}

// 3.5 s later: the guard at the water, with the hand blinking over him.
void Phase5::Open_Part2(float) {
    Guard2->setOpacity(kReady);
    stopSound(PopupBoyLoopId);
    PopupBoy->setScaleX(0);
    Guard1->setScaleX(0);
    Guard2->setScaleX(kGuard2Width);
    HelpWater->setVisible(true);
    Hint->BlinkHint(designPoint(kBlinkHandPoint), kBlinkHandDelay, -1);
}

bool Phase5::tryGuardTap() {
    if (!kGuardArea.containsPoint(touchPoint) || !isReady(Guard2) || HelpPopup->getScale() != 1.0f) return false;
    Hint->HideHint();
    TapSound();
    Guard2->setOpacity(kBusy);
    Guard2->clearTracks();
    Guard2->setAnimation(kTrack, "Idle", true);
    runEndlessPulse(PlusButton, kPlusPeak, 1.0f, 1.0f, kPlusHalf);  // grows in from 0, then pulses
    playEffect("Plus Sign Entry.mp3");
    return true;
}

// At scale 0 the plus has no area, so it answers only once the guard is tapped.
bool Phase5::tryPlusTap() {
    if (!hits(PlusButton, touchPoint) || !isReady(PlusButton)) return false;
    TapSound();
    PlusButton->setOpacity(kBusy);
    Open_FinalLayer();
    return true;
}

void Phase5::Open_FinalLayer() {
    playEffect("pop up Window open.mp3");
    HelpPopup->setScale(0);
    RulePopup->setScale(1);
    playEffect("Boy_Jump_2.mp3");
    RuleBoy->setAnimation(kTrack, "Jump_2", false);
    RuleBoy->addAnimation(kTrack, "Idle_2", false, 0);
    // From 4 s on the idle rule keeps him moving.
    RuleBoy->runAction(after(kRuleBoyIdlesAfter, engine::FadeTo::create(0, kBusy)));
    closeLesson(designPoint(kNextButtonPoint), kNextAfter, Vec2(0, 0), kBurstAfter);
}
