#include "Classes/Phase11.h"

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
// The playground and the pop-up as data
// ---------------------------------------------------------------------------

namespace {

const LessonFrame kFrame{
    11,
    "Phase11",
    "Oakhollow_Level Screen 9,10,11.mp3",
    LessonFrame::MusicStep::AfterWhichLevel,
    /*hudOrder*/ 100,
    /*squeeze*/ true,
    /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false,
    /*tapSound*/ "Other button.mp3",
};

const Vec2 kCentre(512, 384);
constexpr int kTrack = 1;  // every clip of the lesson
const char* const kShadow = "General-Shadow.png";
constexpr float kShadowScale = 0.5f;
const Vec2 kBoyShadowAt(5, 10), kGirlShadowAt(0, 25);

// A skeleton character, with the shadow it carries as its child (under it).
struct CharacterRow {
    engine::SkeletonAnimation* Phase11::*member;
    engine::Sprite* Phase11::*shadow;  // null: no shadow
    SkeletonAt place;                  // drawing order 0
    const char* clip;                  // looping
    Vec2 shadowAt;
};

// The playground, in drawing order: the children, then the bicycle waiting
// off the window on the left.
const CharacterRow kPlayground[] = {
    {&Phase11::Girl, &Phase11::GirlShadow, {"Cross_Girl", {736, 456}, 0, 1.0f}, "Playing", kGirlShadowAt},
    {&Phase11::Boy, &Phase11::BoyShadow, {"Cross_boy", {528, 437}, 0, 1.0f}, "Playing_Loop", kBoyShadowAt},
    {&Phase11::Bicycle, nullptr, {"boy bycicle", {-893, 199}, 0, 0.7f}, "Drive", {}},
};

// The pictures laid over the playground; the ball and the caution mark
// wait hidden for their step.
const MemberPicture<Phase11> kPlaygroundPictures[] = {
    {&Phase11::Ball, "Ph11_ball.png", {784, 160}, 0, 1.15f},
    {&Phase11::WhiteFlash, "Ph11_white images.png", {677, 406}, 0},
    {&Phase11::Leaf, "Ph11_leaf.png", {925, 58}, 0},
    {&Phase11::CautionMark, "Common_caution-mark.png", {790, 299}, 0},
};
constexpr float kBallTurn = 150;
constexpr float kCautionJumpSeconds = 1.0f, kCautionJumpHeight = 50;
constexpr float kWarningAfter = 10.0f;

// The children's play sounds: the playing loop, and the two laughs again
// and again with one pause drawn at the build.
struct Laugh {
    const char* file;
    float seconds;
};
const Laugh kLaughs[2] = {{"Laugh 01.mp3", 0.91f}, {"Laugh 02.mp3", 0.91f}};
constexpr float kLaughFirstAfter = 1.0f;
constexpr float kLaughPauseLeast = 2.0f, kLaughPauseSpread = 2.0f;
// After the caution tap the laughs come once more between two short waits.
constexpr float kLastLaughWait = 0.5f;

// The pop-up, in its coordinates.
constexpr int kPopupOrder = 50;
const CharacterRow kPopupChildren[] = {
    {&Phase11::PopupBoy, &Phase11::PopupBoyShadow, {"Cross_boy", {526, 432}, 0, 0.8f}, "Idle_EB", kBoyShadowAt},
    {&Phase11::PopupGirl, &Phase11::PopupGirlShadow, {"Cross_Girl", {756, 432}, 0, 0.8f}, "Idle_EB", kGirlShadowAt},
};
const CharacterRow kPopupBicycle = {
    &Phase11::PopupBicycle, nullptr, {"boy bycicle", {-893, 199}, 0, 0.6f}, "Drive", {}};
const char* const kArrow = "Ph11_arow.png";
const Vec2 kLeftArrowAt(373, 592), kRightArrowAt(638, 592);
const Vec2 kPopupBallAt(677, 184), kPopupLeafAt(626, 117);
constexpr int kPopupLeafOrder = 2;

// The danger, counted from the caution tap.
const char* const kBoyPlaying = "Boy_Playing.mp3";
constexpr float kBoyPlayingSeconds = 1.46f;
constexpr float kRoadCrossAfter = 4.0f;
const Vec2 kDangerAt(204, 690);
constexpr float kSetOffAfter = 1.3f, kRoadSeconds = 3.0f;
const Vec2 kBoyOnRoad(693, 254), kBicycleOnRoad(593, 200);
constexpr float kStepSeconds = 0.9f;  // one "Boy_Walk.mp3"
constexpr float kBellAfter = 2.0f, kDriveSeconds = 1.46f;
constexpr float kAccidentAfter = 4.3f;  // the moment both arrive
const Vec2 kBicycleFallen(493, 160);
constexpr float kFlashSeconds = 0.3f;
constexpr float kPhoneAfter = 2.0f;

// After the phone: the rule and the demonstration, counted from CallPopup.
constexpr float kDemonstrationAfter = 0.1f;
const char* const kRule = "Always look left and right before crossing the road.mp3";
struct ArrowBlink {
    engine::Sprite* Phase11::*arrow;
    float after;
};
// The mirrored right arrow blinks first.
const ArrowBlink kArrowBlinks[2] = {{&Phase11::RightArrow, 0.6f}, {&Phase11::LeftArrow, 1.5f}};
constexpr float kArrowShownSeconds = 0.8f;
constexpr float kBicyclePassesAfter = 0.1f, kBicyclePassSeconds = 4.0f;
const Vec2 kBicyclePassed(1493, 200);
constexpr float kPassBellAfter = 1.0f;
constexpr float kWalkOnRoadAfter = 4.0f;
const Vec2 kNextAt(902, 101);
const Vec2 kBallFetched(635, 174);
constexpr float kFetchSeconds = 3.0f;
constexpr int kFetchSteps = 3;
constexpr float kTakeABallAfter = 3.0f;
constexpr float kCarrierScale = 0.35f, kCarrierShadowScale = 1.0f;
constexpr float kCarryAfter = 2.0f, kCarrySeconds = 3.0f;
const Vec2 kBoyHome(526, 432);
constexpr float kSetToBackAfter = 5.0f;

// "Boy_Walk.mp3" once per step, each cut to its step.
engine::Sequence* footsteps(int count) {
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) steps.push_back(SoundAction::create("Boy_Walk.mp3", kStepSeconds, 0));
    return engine::Sequence::create(steps);
}

// The two laughs, each cut to its step, one after the other.
engine::Sequence* bothLaughs() {
    return engine::Sequence::create(SoundAction::create(kLaughs[0].file, kLaughs[0].seconds, 0),
                                    SoundAction::create(kLaughs[1].file, kLaughs[1].seconds, 0));
}

}  // namespace

const LessonFrame& Phase11::frame() const { return kFrame; }

// The street's ambience runs until all effects are stopped.
void Phase11::Start_Vocal(float dt) { playEffect("Outdoor Ambience.mp3", true); }

// ---------------------------------------------------------------------------
// Build
// ---------------------------------------------------------------------------

namespace {

// A row's character, idling, kept in its member with its shadow under it.
void addCharacter(Phase11* lesson, engine::Node* parent, const CharacterRow& row) {
    engine::SkeletonAnimation* character = lesson->*row.member = addSkeleton(parent, row.place, kTrack, row.clip);
    if (row.shadow) lesson->*row.shadow = addShadow(character, kShadow, row.shadowAt, kShadowScale, kShadowScale);
}

}  // namespace

void Phase11::buildScene() {
    // The phone is built collapsed with the lesson; the accident opens it.
    HUD->CreatePhone();

    Background = createSprite(this, "Ph11_ipad-bqackground.png", kCentre);
    for (const CharacterRow& row : kPlayground) addCharacter(this, this, row);
    addPictures(this, this, kPlaygroundPictures);
    Ball->setRotation(kBallTurn);
    Ball->setVisible(false);
    CautionMark->setVisible(false);
    WhiteFlash->setOpacity(0);
    // The mark bobs all along; it only shows after 10 s.
    CautionMark->runAction(engine::RepeatForever::create(
        engine::EaseSineOut::create(engine::JumpBy::create(kCautionJumpSeconds, Vec2(0, 0), kCautionJumpHeight, 1))));

    CreatePopup();

    playEffect("Boy_Playing_Loop.mp3", true);
    const float pause = kLaughPauseLeast + kLaughPauseSpread * randomFraction();
    Background->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kLaughFirstAfter), bothLaughs(), engine::DelayTime::create(pause))));

    scheduleOnce(engine::selector(&Phase11::ShowWarnning), kWarningAfter);

    widenFullScreenPicture(Background);
    widenFullScreenPicture(PopupLayer);
}

// The pop-up that shows the right way, hidden until the phone has been used.
void Phase11::CreatePopup() {
    PopupLayer = addHiddenPopup(this, kPopupOrder);

    PopupPicture = createSprite(PopupLayer, "Ph11_popup.png", kCentre);
    for (const CharacterRow& row : kPopupChildren) addCharacter(this, PopupLayer, row);
    LeftArrow = createSprite(PopupLayer, kArrow, kLeftArrowAt);
    RightArrow = createSprite(PopupLayer, kArrow, kRightArrowAt);
    RightArrow->setScaleX(-RightArrow->getScaleX());
    LeftArrow->setVisible(false);
    RightArrow->setVisible(false);
    addCharacter(this, PopupLayer, kPopupBicycle);
    PopupBall = createSprite(PopupLayer, "Ph11_ball.png", kPopupBallAt);
    PopupLeaf = createSprite(PopupLayer, "Ph11_leaf.png", kPopupLeafAt, kPopupLeafOrder);
    PopupLeaf->setVisible(false);
    PopupCover = createSprite(PopupLayer, "Ph11_dummyBg.png", kCentre);

    if (isIphone5) {
        PopupBoy->setScaleX(BtnScaleY * kPopupChildren[0].place.scale);
        PopupGirl->setScaleX(BtnScaleY * kPopupChildren[1].place.scale);
        PopupBicycle->setScaleX(BtnScaleY * kPopupBicycle.place.scale);
        PopupBall->setScaleX(BtnScaleY);
    }
}

// ---------------------------------------------------------------------------
// Touches: the caution mark is the only thing that answers
// ---------------------------------------------------------------------------

void Phase11::lessonTouchBegan() {
    if (!CautionMark->isVisible() || !hits(CautionMark, touchPoint)) return;
    // The play loops fall silent; the children play and laugh once more.
    Background->stopAllActions();
    engine::audio().stopAllEffects();
    playEffect("Boy_Playing_Loop.mp3");
    Background->runAction(engine::Sequence::create(engine::DelayTime::create(kLastLaughWait), bothLaughs(),
                                                   engine::DelayTime::create(kLastLaughWait)));
    Tap_Sound();
    CautionMark->setVisible(false);
    scheduleOnce(engine::selector(&Phase11::StarAction), 0);
}

// ---------------------------------------------------------------------------
// 10 s after the start: the caution mark
// ---------------------------------------------------------------------------

void Phase11::ShowWarnning(float dt) {
    playEffect("Tool Entry.mp3");
    CautionMark->setVisible(true);
}

// ---------------------------------------------------------------------------
// The danger: the ball, the road, the bicycle, the phone
// ---------------------------------------------------------------------------

void Phase11::StarAction(float dt) {
    Boy->clearTracks();
    Girl->clearTracks();
    playOnceThenLoop(Girl, kTrack, "Playing", "Idle_EB");
    Boy->setAnimation(kTrack, "Playing", false);
    playSoundAfter(Boy, 0, kBoyPlaying, kBoyPlayingSeconds);
    scheduleOnce(engine::selector(&Phase11::RoadCross), kRoadCrossAfter);
}

// The ball rolls onto the road; the boy follows it as the bicycle comes.
void Phase11::RoadCross(float dt) {
    HUD->Show_Danger(kDangerAt, 0);
    Ball->setVisible(true);
    Boy->clearTracks();
    Boy->setAnimation(kTrack, "Idle_EB", true);
    Boy->addAnimation(kTrack, "Walk_EB", true, 0);
    Boy->runAction(after(kSetOffAfter, engine::MoveTo::create(kRoadSeconds, kBoyOnRoad)));
    Bicycle->runAction(after(kSetOffAfter, engine::MoveTo::create(kRoadSeconds, kBicycleOnRoad)));
    Bicycle->runAction(after(kSetOffAfter, footsteps(2)));
    playSoundAfter(Boy, kBellAfter, "Bycle_Drive.mp3", kDriveSeconds);
    scheduleOnce(engine::selector(&Phase11::CreateAccident), kAccidentAfter);
}

void Phase11::CreateAccident(float dt) {
    HUD->Hide_Danger();
    for (const char* sound : {"Bycle_Fall.mp3", "Girl_Sad.mp3", "Cat_Shock.mp3"}) playEffect(sound);
    Girl->clearTracks();
    Girl->setAnimation(kTrack, "Sad", false);
    WhiteFlash->setOpacity(255);
    WhiteFlash->runAction(engine::FadeOut::create(kFlashSeconds));
    Bicycle->setPosition(kBicycleFallen);
    BoyShadow->setVisible(false);
    Boy->clearTracks();
    Boy->setAnimation(kTrack, "Fall", false);
    Bicycle->clearTracks();
    Bicycle->setAnimation(kTrack, "Fall", false);
    scheduleOnce(engine::selector(&Phase11::callAmbulance), kPhoneAfter);
}

void Phase11::callAmbulance(float dt) { HUD->OpenPhone(); }

// ---------------------------------------------------------------------------
// After the phone: look left and right, and the ball fetched safely
// ---------------------------------------------------------------------------

void Phase11::CallPopup() {
    PopupLayer->setVisible(true);
    scheduleOnce(engine::selector(&Phase11::StartPopupAction), kDemonstrationAfter);
}

void Phase11::StartPopupAction(float dt) {
    playEffect(kRule);
    PopupBoy->clearTracks();
    playOnceThenLoop(PopupBoy, kTrack, "Lookarround", "Idle_EB");
    for (const ArrowBlink& blink : kArrowBlinks)
        (this->*blink.arrow)
            ->runAction(engine::Sequence::create(engine::DelayTime::create(blink.after), engine::Show::create(),
                                                 engine::DelayTime::create(kArrowShownSeconds),
                                                 engine::Hide::create()));
    PopupBicycle->runAction(after(kBicyclePassesAfter, engine::MoveTo::create(kBicyclePassSeconds, kBicyclePassed)));
    playSoundAfter(PopupBicycle, kPassBellAfter, "Bycle_Drive.mp3", kDriveSeconds);
    scheduleOnce(engine::selector(&Phase11::WalkOnRoad), kWalkOnRoadAfter);
}

// The road is clear: the lesson is done, and the boy goes for his ball.
void Phase11::WalkOnRoad(float dt) {
    closeLesson(nearRightEdge(kNextAt), 0, Vec2(0, 0), 0);
    PopupBoy->clearTracks();
    PopupBoy->setAnimation(kTrack, "Walk", true);
    PopupBoy->runAction(footsteps(kFetchSteps));
    PopupBoy->runAction(engine::MoveTo::create(kFetchSeconds, kBallFetched));
    scheduleOnce(engine::selector(&Phase11::TakeABall), kTakeABallAfter);
}

void Phase11::TakeABall(float dt) {
    replacePopupBoy("character finel", kBallFetched, kCarrierScale, kCarrierShadowScale);
    PopupBall->setVisible(false);
    playOnceThenLoop(PopupBoy, kTrack, "LookAround", "Walk");
    PopupBoy->runAction(after(kCarryAfter, engine::MoveTo::create(kCarrySeconds, kBoyHome)));
    scheduleOnce(engine::selector(&Phase11::SetToBack), kSetToBackAfter);
}

// Back in his place, he keeps the ball until the child leaves.
void Phase11::SetToBack(float dt) {
    replacePopupBoy("Cross_boy", kBoyHome, kPopupChildren[0].place.scale, kShadowScale);
    PopupBoy->setAnimation(kTrack, "Idle_Ball_EB", true);
}

// The shadow is the boy's child, so it leaves with him and is not touched
// again; the new boy gets a shadow of his own.
void Phase11::replacePopupBoy(const char* skeleton, const Vec2& at, float scale, float shadowScale) {
    PopupBoy->removeFromParent();
    PopupBoyShadow = nullptr;
    PopupBoy = loadSkeleton(skeleton);
    PopupBoy->setPosition(at);
    PopupBoy->setScaleX(BtnScaleY * scale);
    PopupBoy->setScaleY(scale);
    PopupLayer->addChild(PopupBoy, 0);
    PopupBoyShadow = addShadow(PopupBoy, kShadow, kBoyShadowAt, shadowScale, shadowScale);
}
