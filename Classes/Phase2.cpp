#include "Classes/Phase2.h"

#include <cstdio>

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
// The kitchen as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame = {2,    "Phase2", "level screen.mp3", LessonFrame::MusicStep::BeforeWhichLevel, 100, false,
                            true, true,     "Other Button.mp3"};

// What a tap on a row of the item table does.
enum class Reaction { None, Drawer, Drag, Oven, Plate, Spoons, Giraffe, SinkTap, Cupboard };

struct KitchenRow {
    const char* picture;
    Vec2 home;
    Reaction reaction;
};

// Lower rows are drawn first and found first by the item search, so each
// cupboard's inner picture comes before its door and answers for it.
const KitchenRow kKitchen[] = {
    {"Phase2_chimmy.png", {383, 670}, Reaction::None},           // 0
    {"Phase2_Drawer1.png", {313, 258}, Reaction::Drawer},        // 1
    {"Phase2_Drawer2.png", {316, 204}, Reaction::Drawer},        // 2
    {"Phase2_Drawer3.png", {320, 146}, Reaction::Drawer},        // 3
    {"Phase2_frypan.png", {349, 422}, Reaction::None},           // 4
    {"Phase2_flam_1.png", {377, 401}, Reaction::None},           // 5
    {"Phase2_frute-basket.png", {1005, 322}, Reaction::Drag},    // 6
    {"Phase2_glass.png", {651, 440}, Reaction::Drag},            // 7
    {"Phase2_OwenOpen.png", {91, 385}, Reaction::Oven},          // 8
    {"Phase2_plate2.png", {803, 385}, Reaction::Plate},          // 9
    {"Phase2_plate1.png", {727, 460}, Reaction::Drag},           // 10
    {"Phase2_salt.png", {232, 398}, Reaction::Drag},             // 11
    {"Phase2_stand.png", {684, 631}, Reaction::None},            // 12
    {"Phase2_Spon1.png", {717, 610}, Reaction::Spoons},          // 13
    {"Phase2_Spon2.png", {682, 624}, Reaction::Spoons},          // 14
    {"Phase2_Spon3.png", {644, 638}, Reaction::Spoons},          // 15
    {"Phase2_teddy.png", {37, 511}, Reaction::Giraffe},          // 16
    {"Phase2_BDoorInner1.png", {46, 117}, Reaction::None},       // 17
    {"Phase2_BDoorInner2.png", {179, 156}, Reaction::Cupboard},  // 18
    {"Phase2_BDoorInner3.png", {590, 269}, Reaction::None},      // 19
    {"Phase2_BDoorInner4.png", {776, 194}, Reaction::Cupboard},  // 20
    {"Phase2_BDoorInner5.png", {857, 142}, Reaction::Cupboard},  // 21
    {"Phase2_BDoorClose1.png", {43, 113}, Reaction::None},       // 22
    {"Phase2_BDoorClose2.png", {177, 157}, Reaction::None},      // 23
    {"Phase2_BDoorClose3.png", {585, 272}, Reaction::None},      // 24
    {"Phase2_BDoorClose4.png", {775, 193}, Reaction::None},      // 25
    {"Phase2_BDoorClose5.png", {857, 144}, Reaction::None},      // 26
    {"Phase2_UDoorInner2.png", {195, 726}, Reaction::Cupboard},  // 27
    {"Phase2_UDoorInner3.png", {577, 866}, Reaction::Cupboard},  // 28
    {"Phase2_UDoorInner4.png", {623, 786}, Reaction::Cupboard},  // 29
    {"Phase2_UDoorInner5.png", {784, 729}, Reaction::Cupboard},  // 30
    {"Phase2_UDoorInner6.png", {878, 693}, Reaction::Cupboard},  // 31
    {"Phase2_UDoorClose1.png", {34, 714}, Reaction::None},       // 32
    {"Phase2_UDoorClose2.png", {195, 726}, Reaction::None},      // 33
    {"Phase2_UDoorClose3.png", {577, 866}, Reaction::None},      // 34
    {"Phase2_UDoorClose4.png", {623, 786}, Reaction::None},      // 35
    {"Phase2_UDoorClose5.png", {784, 729}, Reaction::None},      // 36
    {"Phase2_UDoorClose6.png", {878, 693}, Reaction::None},      // 37
    {"Phase2_tap.png", {834, 465}, Reaction::SinkTap},           // 38
    {"Phase2_close.png", {845, 438}, Reaction::SinkTap},         // 39
    {"Phase2_water-1.png", {806, 422}, Reaction::None},          // 40
    {"Phase2_BDoorClose6.png", {1065, 65}, Reaction::None},      // 41
    {"Phase2_UDoorClose7.png", {1045, 650}, Reaction::None},     // 42
};
constexpr int kItemCount = sizeof(kKitchen) / sizeof(kKitchen[0]);
static_assert(kItemCount == 43, "the kitchen has 43 rows");

// Rows the code names.
constexpr int kFlame = 5;
constexpr int kOven = 8;
constexpr int kSalt = 11;
constexpr int kSpoon1 = 13;
constexpr int kSinkTap = 38;
constexpr int kSinkHandle = 39;  // holds the sink tap's state
constexpr int kSinkWater = 40;

// Drawers, in the order they are tested (and restacked): their rectangles
// are 80 by 40 about their position, whatever their pictures measure.
struct Drawer {
    int row;
    const char* openPicture;
};
const Drawer kDrawers[] = {
    {3, "Phase2_Drawer31.png"},
    {2, "Phase2_Drawer21.png"},
    {1, "Phase2_Drawer11.png"},
};
constexpr float kDrawerWidth = 80, kDrawerHeight = 40;

// The four things that can be dragged, with the sound they make when picked
// up (none: the plain tap sound).
struct Draggable {
    int row;
    const char* pickUpSound;
};
const Draggable kDraggables[] = {
    {6, nullptr},
    {7, "glass tap.mp3"},
    {10, "plate tap.mp3"},
    {11, "salt tap.mp3"},
};
constexpr float kDragLift = 70;         // the item rides this far above the finger
constexpr float kReturnSeconds = 0.3f;  // flight home
constexpr float kDropLockSeconds = 0.35f;
constexpr int kDraggedOrder = 20, kHomeOrder = 1;

// Cupboards that open: the inner picture holds the state, the door picture
// shows it. Lower cupboards 1, 3, 6 and upper 1, 7 never open.
struct Cupboard {
    int innerRow;
    int doorRow;
    const char* kind;  // "B" lower, "U" upper, as in the picture names
    int number;
};
const Cupboard kCupboards[] = {
    {18, 23, "B", 2}, {20, 25, "B", 4}, {21, 26, "B", 5}, {27, 33, "U", 2},
    {28, 34, "U", 3}, {29, 35, "U", 4}, {30, 36, "U", 5}, {31, 37, "U", 6},
};

// The spoons' swings: the tapped spoon picks a chain, and every spoon runs its
// cell of that chain. Spoon 1's swing is never the shortest, so waiting for it
// waits for all three.
struct SpoonSwing {
    float waitBefore;
    float turns[4];  // degrees, clockwise positive
    float stepSeconds;
    float waitAfter;
};
const SpoonSwing kSpoonChains[3][3] = {
    // tapped: spoon 1
    {{0.0f, {12, -12, -12, 12}, 0.5f, 1.0f}, {0.5f, {20, -20, -10, 10}, 0.5f, 0}, {1.0f, {10, -10, -10, 10}, 0.5f, 0}},
    // tapped: spoon 2
    {{1.5f, {-10, 10, 10, -10}, 0.5f, 0}, {0.0f, {20, -20, -15, 15}, 0.5f, 0}, {0.5f, {12, -12, -12, 12}, 0.5f, 0}},
    // tapped: spoon 3
    {{0.9f, {-10, 10, 10, -10}, 0.4f, 0}, {0.5f, {-20, 20, 15, -15}, 0.5f, 0}, {0.0f, {-20, 20, 20, -20}, 0.5f, 0}},
};

// Endless frame animations, 0.1 s a picture.
constexpr float kFrameSeconds = 0.1f;
const std::vector<std::string> kFlameFrames = {"Phase2_flam_1.png", "Phase2_flam2.png"};
const std::vector<std::string> kSinkWaterFrames = {"Phase2_water-1.png", "Phase2_water-2.png"};
const std::vector<std::string> kPopupWaterFrames = {"Phase2SinkWater1.png", "Phase2SinkWater2.png",
                                                    "Phase2SinkWater3.png"};
const std::vector<std::string> kSplashFrames = {"Phase2_Splash1.png", "Phase2_Splash2.png", "Phase2_Splash3.png"};
const std::vector<std::string> kRuleFlameFrames = {"Final_flam1.png", "Final_flam2.png"};

// Idle clips, picked every time a skeleton's track runs dry: the rare clip
// 3 times in 10; the dad's rare turn is split again by a second draw.
struct IdleChoice {
    engine::SkeletonAnimation* Phase2::*skeleton;
    const char* common;
    const char* rare;
    const char* rareOnEvenDraw;  // null: no second draw
};
const IdleChoice kIdleClips[] = {
    {&Phase2::KitchenBoy, "Idle", "Idle_EB", nullptr},
    {&Phase2::FirstAidBoy, "Idle", "Idle_EB", nullptr},
    {&Phase2::Dad, "Idle", "Idle_EB", "Idle_2"},
    {&Phase2::RuleBoy, "Idle_3", "Idle_3_EB", nullptr},
};
constexpr int kIdleTrack = 1;

// The skeletons: the boy in the kitchen, the boy of the first aid, and the
// boy and his dad in the rule.
const SkeletonAt kKitchenBoy = {"Boy_Fire_View_2", {560, 105}, 5, 0.75f};
const SkeletonAt kFirstAidBoy = {"Cross_boy2", {515, -150}, 5, 1.22f};
const SkeletonAt kRuleBoy = {"Cross_boy2", {685, 19}, 5, 0.64f};
const SkeletonAt kDad = {"dad character", {440, 48}, 4, 0.57f};

// The danger and the pop-ups.
const Vec2 kCautionMarkPoint = {371, 510};
constexpr float kCautionMarkDelay = 4.0f;
const Vec2 kDangerMarkPoint = {165, 680};
constexpr float kCryStartsAfter = 2.27f, kCrySeconds = 3.54f;
constexpr float kFirstAidAfter = 6.0f;
const Vec2 kParked = {100000, 100000};
const Vec2 kBlinkHandPoint = {779, 311};
constexpr float kBlinkHandDelay = 0.3f;
const Vec2 kNextButtonPoint = {918, 88};
constexpr float kBurstAfter = 3.0f;

// Flips a two-state node (255 closed or off, 254 open or on) and answers
// whether it is now open.
bool toggleOpen(engine::Node* node) {
    const bool opening = isReady(node);
    node->setOpacity(opening ? kBusy : kReady);
    return opening;
}

const Draggable* draggableFor(int row) {
    for (const Draggable& d : kDraggables)
        if (d.row == row) return &d;
    return nullptr;
}

const Cupboard* cupboardFor(int row) {
    for (const Cupboard& c : kCupboards)
        if (c.innerRow == row) return &c;
    return nullptr;
}

engine::Sequence* swingSequence(const SpoonSwing& swing) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (swing.waitBefore > 0) steps.push_back(engine::DelayTime::create(swing.waitBefore));
    for (float turn : swing.turns) steps.push_back(engine::RotateBy::create(swing.stepSeconds, turn));
    if (swing.waitAfter > 0) steps.push_back(engine::DelayTime::create(swing.waitAfter));
    return engine::Sequence::create(steps);
}

}  // namespace

const LessonFrame& Phase2::frame() const { return kFrame; }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

void Phase2::buildScene() {
    buildKitchen();
    Create_First_Layer();
    Create_FinalLayer();
}

void Phase2::buildKitchen() {
    Background = createSprite(this, "Phase2_ipad.png", designCentre());

    for (const KitchenRow& row : kKitchen) {
        ItemNames.push_back(row.picture);
        ItemHomes.push_back(designPoint(row.home));
    }
    for (int row = 0; row < kItemCount; ++row)
        KitchenItems[row] = createSprite(this, ItemNames[row], ItemHomes[row], 0);

    KitchenItems[kSinkTap]->setScale(0.5f);
    KitchenItems[kSinkHandle]->setScale(0.5f);
    KitchenItems[kSinkWater]->setScale(2.0f);
    KitchenItems[kSinkWater]->setVisible(false);
    for (int spoon = kSpoon1; spoon < kSpoon1 + 3; ++spoon) KitchenItems[spoon]->setAnchorPoint(Vec2(0.5f, 0.97f));
    KitchenItems[2]->setRotation(3);
    KitchenItems[3]->setRotation(2);
    for (const Drawer& drawer : kDrawers) KitchenItems[drawer.row]->setLocalZOrder(1);

    runEndlessFrames(KitchenItems[kFlame], kFlameFrames, kFrameSeconds);
    runEndlessFrames(KitchenItems[kSinkWater], kSinkWaterFrames, kFrameSeconds);

    // The boy is drawn mirrored and narrowed like the HUD's buttons.
    KitchenBoy = addSkeleton(this, kKitchenBoy, kIdleTrack, "Idle");
    KitchenBoy->setScaleX(BtnScaleY * -kKitchenBoy.scale);
    BoyShadow = addShadow(KitchenBoy, "Phase5_stand-characetr-shadow.png", Vec2(4, 25), 2.0f, 2.0f);
}

void Phase2::Create_First_Layer() {
    FirstAidPopup = addClosedPopup(this, 50);

    FirstAidBackdrop = createSprite(FirstAidPopup, "Phase2_popupBG.png", designCentre(), 50);
    FirstAidPicture = createSprite(FirstAidPopup, "Phase2_popup2.png", designCentre(), 5);
    PlusButton = createSprite(FirstAidPopup, "Common_plus-button.png", designPoint(922, 685), 50);
    PlusButton->setScale(0);
    PopupTap = createSprite(FirstAidPopup, "Phase2_tap.png", designPoint(732, 435), 5);
    PopupHandle = createSprite(FirstAidPopup, "Phase2_close.png", designPoint(753, 380), 5);
    PopupHandle->setOpacity(kReady);

    FirstAidBoy = addSkeleton(FirstAidPopup, kFirstAidBoy);
    FirstAidBoy->setAnimation(kIdleTrack, "Idle", false);

    PopupWater = createSprite(FirstAidPopup, "Phase2_water-1.png", designPoint(671, 347), 5);
    PopupWater->setScale(2.5f);
    PopupWater->setVisible(false);
    runEndlessFrames(PopupWater, kPopupWaterFrames, kFrameSeconds);

    Splash = createSprite(FirstAidPopup, "Phase2_Splash1.png", designPoint(674, 301), 5);
    Splash->setScale(0.7f);
    Splash->setVisible(false);
    runEndlessFrames(Splash, kSplashFrames, kFrameSeconds);
}

void Phase2::Create_FinalLayer() {
    RulePopup = addClosedPopup(this, 50);

    RuleBackdrop = createSprite(RulePopup, "Phase2_popupBG.png", designCentre(), 50);
    RulePicture = createSprite(RulePopup, "Phase2_Popup1.png", designCentre(), 4);
    RuleFryPan = createSprite(RulePopup, "Final_frypan.png", designPoint(233, 545), 4);
    RuleFlame = createSprite(RulePopup, "Final_flam1.png", designPoint(271, 512), 4);
    runEndlessFrames(RuleFlame, kRuleFlameFrames, kFrameSeconds);

    RuleBoy = addSkeleton(RulePopup, kRuleBoy);
    RuleBoy->setScaleX(-kRuleBoy.scale);  // mirrored
    RuleBoy->setAnimation(kIdleTrack, "Idle_3", false);

    Dad = addSkeleton(RulePopup, kDad);
    Dad->setAnimation(kIdleTrack, "Idle", false);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

void Phase2::lessonTouchBegan() {
    // The burn does not finish the tap: what lies under the mark reacts too.
    tryDangerTap();
    if (tryPopupTap() || tryPlusTap()) return;
    if (tryDrawerTap()) return;
    const int row = findItemAt(touchPoint);
    if (row >= 0) reactToItem(row);
}

void Phase2::lessonTouchMoved() {
    if (DraggedItem == 0) return;
    KitchenItems[DraggedItem]->setPosition(touchPoint.x, touchPoint.y + kDragLift);
    if (DraggedItem == kSalt) KitchenItems[kSalt]->setTexture("Phase2_salt1.png");
    HUD->HideUI();
}

void Phase2::lessonTouchEnded() {
    if (DraggedItem != 0) returnDraggedItem();
    DraggedItem = 0;
    HUD->ShowUI();
}

bool Phase2::tryDrawerTap() {
    for (const Drawer& drawer : kDrawers) {
        engine::Sprite* item = KitchenItems[drawer.row];
        const Vec2& at = item->getPosition();
        const engine::Rect area(at.x - kDrawerWidth / 2, at.y - kDrawerHeight / 2, kDrawerWidth, kDrawerHeight);
        if (!area.containsPoint(touchPoint)) continue;
        playEffect("Drawer open.mp3");
        item->setTexture(toggleOpen(item) ? drawer.openPicture : ItemNames[drawer.row]);
        return true;
    }
    return false;
}

int Phase2::findItemAt(const Vec2& point) const {
    for (int row = 0; row < kItemCount; ++row)
        if (hits(KitchenItems[row], point)) return row;
    return -1;
}

void Phase2::reactToItem(int row) {
    engine::Sprite* item = KitchenItems[row];
    switch (kKitchen[row].reaction) {
        case Reaction::Drag:
            if (DraggedItem == 0) startDrag(row);
            break;
        case Reaction::Oven:
            if (runsNoAction(item)) toggleOven();
            break;
        case Reaction::Plate:
            if (runsNoAction(item)) {
                MyEffect::SimpleJelly(item, 0.25f, 0);
                playEffect("plate tap.mp3");
            }
            break;
        case Reaction::Spoons:
            if (runsNoAction(KitchenItems[kSpoon1])) swingSpoons(row);
            break;
        case Reaction::Giraffe:
            if (runsNoAction(item)) {
                MyEffect::BouncingJelly(item, 0.25f, 0);
                playEffect("giraffe tap.mp3");
            }
            break;
        case Reaction::SinkTap:
            toggleSinkTap();
            break;
        case Reaction::Cupboard:
            toggleCupboard(row);
            break;
        case Reaction::Drawer:  // drawers answer only inside their rectangles
        case Reaction::None:
            break;
    }
}

// --- the kitchen's reactions ---

void Phase2::startDrag(int row) {
    const Draggable* draggable = draggableFor(row);
    if (draggable->pickUpSound)
        playEffect(draggable->pickUpSound);
    else
        TapSound();
    DraggedItem = row;
    ScaleInOutEffectOnce(KitchenItems[row]);
    KitchenItems[row]->setLocalZOrder(kDraggedOrder);
}

// Every drop goes home: there is no target to drop on. Input rests while the
// item flies back, so it cannot be caught mid-flight.
void Phase2::returnDraggedItem() {
    lockInputFor(kDropLockSeconds);

    engine::Sprite* item = KitchenItems[DraggedItem];
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::Spawn::create(
            engine::EaseSineOut::create(engine::MoveTo::create(kReturnSeconds, ItemHomes[DraggedItem])),
            SoundAction::create("Tool Entry & Exit.mp3", kReturnSeconds, 0)),
        ZorderLocal::create(kHomeOrder),
    };
    if (DraggedItem == kSalt) steps.push_back(ImageChange::create("Phase2_salt.png", 0));
    item->runAction(engine::Sequence::create(steps));
}

// The oven's pictures are named the other way round: "Open" is the oven off.
void Phase2::toggleOven() {
    engine::Sprite* oven = KitchenItems[kOven];
    playEffect("Oven on-off.mp3");
    TapSound();
    if (toggleOpen(oven)) {
        oven->setTexture("Phase2_OwenClose.png");
        OvenLoopId = playEffect("Oven sound.mp3", true);
    } else {
        stopSound(OvenLoopId);
        oven->setTexture("Phase2_OwenOpen.png");
    }
}

// The tap body and its handle share one state, kept on the handle.
void Phase2::toggleSinkTap() {
    engine::Sprite* handle = KitchenItems[kSinkHandle];
    TapSound();
    if (toggleOpen(handle)) {
        handle->setTexture("Phase2_open.png");
        KitchenItems[kSinkWater]->setVisible(true);
        WaterLoopId = playEffect("water pour in sink.mp3", true);
    } else {
        stopSound(WaterLoopId);
        handle->setTexture("Phase2_close.png");
        KitchenItems[kSinkWater]->setVisible(false);
    }
}

void Phase2::toggleCupboard(int row) {
    const Cupboard* cupboard = cupboardFor(row);
    const bool opening = toggleOpen(KitchenItems[row]);
    playEffect(opening ? "Door open.mp3" : "Door close.mp3");
    char picture[64];
    std::snprintf(picture, sizeof picture, "Phase2_%sDoor%s%d.png", cupboard->kind, opening ? "Open" : "Close",
                  cupboard->number);
    KitchenItems[cupboard->doorRow]->setTexture(picture);
}

void Phase2::swingSpoons(int row) {
    playEffect("Kitchen tool Tap.mp3");
    const SpoonSwing* chain = kSpoonChains[row - kSpoon1];
    for (int spoon = 0; spoon < 3; ++spoon) KitchenItems[kSpoon1 + spoon]->runAction(swingSequence(chain[spoon]));
}

// ---------------------------------------------------------------------------
// Steps, in the order they happen
// ---------------------------------------------------------------------------

// 1 s after the start: the caution mark bobs over the flame from 5 s on.
void Phase2::Start_Vocal(float) {
    playEffect("");
    Hint->ShowArrowHint(designPoint(kCautionMarkPoint), 0, kCautionMarkDelay, 0);
}

// Every frame: each skeleton whose track has run dry gets its next idle clip.
// The kitchen boy stops idling once he is burnt.
void Phase2::update(float) {
    for (const IdleChoice& idle : kIdleClips) {
        engine::SkeletonAnimation* skeleton = this->*idle.skeleton;
        if (skeleton == KitchenBoy && !isReady(KitchenBoy)) continue;
        if (!queueRunsDry(skeleton, kIdleTrack)) continue;
        skeleton->addAnimation(kIdleTrack, drawIdleClip(idle.common, idle.rare, idle.rareOnEvenDraw), false, 0);
    }
}

// The burn: the boy touches the flame, the danger mark pulses, he cries, and
// the first aid opens 6 s later whatever the child does meanwhile.
bool Phase2::tryDangerTap() {
    if (!hits(Hint->CautionMark, touchPoint) || !isReady(KitchenBoy)) return false;
    HUD->Show_Danger(designPoint(kDangerMarkPoint), 0);
    Hint->HideArrowHint();
    Hint->HideHint();
    TapSound();

    KitchenBoy->setOpacity(kBusy);
    KitchenBoy->clearTracks();
    playOnceThenLoop(KitchenBoy, kIdleTrack, "Fire", "Cry");
    playEffect("Boy_Fire.mp3");

    playSoundAfter(this, kCryStartsAfter, "Boy_Cry.mp3", kCrySeconds);
    scheduleOnce(engine::selector(&Phase2::Open_First_Layer), kFirstAidAfter);
    return true;
}

// Parking hides the whole kitchen under the pop-up. Whatever an item was
// doing stops with it, so a drag or a flight home cannot bring it back.
void Phase2::parkKitchen() {
    for (int row = 0; row < kItemCount; ++row) {
        KitchenItems[row]->stopAllActions();
        KitchenItems[row]->setPosition(kParked);
    }
    if (DraggedItem != 0) {
        DraggedItem = 0;
        HUD->ShowUI();
    }
}

void Phase2::Open_First_Layer(float) {
    stopSound(WaterLoopId);
    BoyLineId = playEffect("Cross Boy_Idle.mp3");
    parkKitchen();
    playEffect("pop up Window open.mp3");
    HUD->Hide_Danger();
    FirstAidPopup->setScale(1);
    Hint->BlinkHint(designPoint(kBlinkHandPoint), kBlinkHandDelay, -1);
}

// Turning on the pop-up's tap: the water runs for good and the plus shows.
bool Phase2::tryPopupTap() {
    if (!hits(PopupHandle, touchPoint) || !isReady(PopupHandle) || FirstAidPopup->getScale() != 1) return false;
    WaterLoopId = playEffect("water pour in sink.mp3", true);
    PopupHandle->setOpacity(kBusy);
    PopupHandle->setTexture("Phase2_open.png");
    PopupWater->setVisible(true);
    Splash->setVisible(true);
    Hint->HideHint();
    TapSound();
    runEndlessPulse(PlusButton, 1.1f, 1.0f, 1.0f, 0.3f);
    playEffect("Plus Sign Entry.mp3");
    return true;
}

// At scale 0 the plus has no area, so it answers only once it has grown.
bool Phase2::tryPlusTap() {
    if (!hits(PlusButton, touchPoint) || !isReady(PlusButton)) return false;
    stopSound(WaterLoopId);
    TapSound();
    PlusButton->setOpacity(kBusy);
    Open_FinalLayer();
    return true;
}

void Phase2::Open_FinalLayer() {
    playEffect("kids should stay away from gas stove.mp3");
    stopSound(BoyLineId);
    playEffect("Dad_Idle.mp3");
    playEffect("pop up Window open.mp3");
    FirstAidPopup->setScale(0);
    RulePopup->setScale(1);
    closeLesson(designPoint(kNextButtonPoint), 0, Vec2(0, 0), kBurstAfter);
}
