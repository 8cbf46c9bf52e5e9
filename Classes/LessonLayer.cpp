#include "Classes/LessonLayer.h"

#include <string>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/Toolkit.h"
#include "engine/runtime/Runtime.h"
#include "extensions/TransitionRoundFade.h"
#include "platform/demoClass.h"

namespace {

constexpr float kStartStepDelay = 1.0f;
constexpr float kBackTransition = 1.0f;
// Lessons 4 to 11 are drawn narrowed to 0.8 about the layer's centre; their
// full-screen pictures are widened to 1.26 so they still cover the window.
constexpr float kSqueeze = 0.8f;
constexpr float kWidePicture = 1.26f;

}  // namespace

bool LessonLayer::init() {
    if (!engine::Layer::init()) return false;
    const LessonFrame& row = frame();

    GoogleAnalytics::sendScreen(std::string("Harrowmere : ") + row.className);
    isShare = false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::QIRPromotion_HideMoreButton();

    if (row.musicStep == LessonFrame::MusicStep::BeforeWhichLevel) startMusic();
    WhichLevel = row.number;
    if (row.musicStep == LessonFrame::MusicStep::AfterWhichLevel) startMusic();

    // The HUD reads WhichLevel while it is built, so it comes after it.
    Particles = ParticleSetup::create();
    addChild(Particles, 100);
    Hint = HintAnimation::create();
    addChild(Hint, 100);
    HUD = UILayer::create();
    addChild(HUD, row.hudOrder);
    if (row.musicStep == LessonFrame::MusicStep::AfterLayers) startMusic();

    buildScene();

    if (row.scheduleStartVocal) scheduleOnce(engine::selector(&LessonLayer::Start_Vocal), kStartStepDelay);
    scheduleOnce(engine::selector(&LessonLayer::EnabledKeyBack), kStartStepDelay);

    listenToTouches(this);

    if (isSqueezed()) setScaleX(kSqueeze);
    if (row.driveUpdate) scheduleUpdate();
    return true;
}

void LessonLayer::startMusic() {
    engine::audio().stopBackgroundMusic();
    engine::audio().playBackgroundMusic(frame().musicTrack, true);
    afterMusicStarted();
}

bool LessonLayer::isSqueezed() const { return frame().squeeze && isIphone5; }

void LessonLayer::widenFullScreenPicture(engine::Node* picture) const {
    if (picture && isSqueezed()) picture->setScaleX(kWidePicture);
}

// ---------------------------------------------------------------- shared operations

void LessonLayer::Touch_Enable(float dt) { engine::director()->getEventDispatcher()->setEnabled(true); }
void LessonLayer::Touch_Disable() { engine::director()->getEventDispatcher()->setEnabled(false); }

void LessonLayer::lockInputFor(float seconds) {
    Touch_Disable();
    scheduleOnce(engine::selector(&LessonLayer::Touch_Enable), seconds);
}

void LessonLayer::Tap_Sound() { playEffect(frame().tapSound); }
void LessonLayer::Entry_Sound() { playEffect(""); }

void LessonLayer::closeLesson(const engine::Vec2& nextAt, int nextAfter, const engine::Vec2& burstAt,
                              float burstAfter) {
    HUD->setNext(nextAt, nextAfter);
    Particles->ResetParticle(true, burstAt, burstAfter);
}

// Most lessons have nothing to say at 1 s; the request is still made.
void LessonLayer::Start_Vocal(float dt) { playEffect(""); }

void LessonLayer::EnabledKeyBack(float dt) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event* e) { onKeyReleased(keyCode, e); };
    engine::director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void LessonLayer::onKeyReleased(int keyCode, engine::Event* event) {
    if (isShare || keyCode != static_cast<int>(engine::KeyCode::Back)) return;
    isShare = true;
    stopAllActions();
    unscheduleAllCallbacks();
    Touch_Disable();
    engine::audio().stopAllEffects();
    // No burst still waiting in the completion layer may cheer over the map,
    // nor a step of the phone sound there.
    if (Particles) Particles->CancelPending();
    if (HUD) HUD->silencePhone();
    engine::director()->replaceScene(TransitionRoundFade::create(kBackTransition, LevelScreen::createScene()));
}

// ---------------------------------------------------------------- touches

bool LessonLayer::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
    touchPoint = convertTouchToNodeSpace(touch);
    lessonTouchBegan();
    return true;
}

void LessonLayer::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
    touchPoint = convertTouchToNodeSpace(touch);
    lessonTouchMoved();
}

void LessonLayer::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
    touchPoint = convertTouchToNodeSpace(touch);
    lessonTouchEnded();
    engine::log("", engine::format("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y));
    lessonTouchEndedAfterLog();
}

void LessonLayer::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    // The lesson's timelines (timed sounds, the completion step) run on the layer
    // itself; the scenery's own animations go on until the iris has closed.
    unscheduleAllCallbacks();
    stopAllActions();
}
