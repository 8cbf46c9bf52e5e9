/*
 * Runs the HUD that lies over a lesson: menu and next buttons, danger mark, and the phone pop-up
 * with its dial pad. CreatePhone has to come before OpenPhone; taps then move through the rows of
 * kDialSteps, a timer brings the ambulance, and the plus button closes the phone and calls lesson
 * 6, 9 or 11 back. Progress is kept in opacities and flags: key 1's opacity is the dialling step,
 * and PhoneOpen lets the phone take taps. Delayed steps are actions or scheduled callbacks, so
 * leaving has to stop both kinds as well as the sounds.
 */
#include "Classes/UILayer.h"

#include <string>

#include "Classes/CustomActions.h"
#include "Classes/GlobalValues.h"
#include "Classes/LessonLayer.h"
#include "Classes/LevelScreen.h"
#include "Classes/MyEffect.h"
#include "Classes/Phase11.h"
#include "Classes/Phase6.h"
#include "Classes/Phase9.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "extensions/TransitionRoundFade.h"
#include "platform/demoClass.h"

using engine::Vec2;

namespace {

// --- the HUD's own pictures ---
const Vec2 kMenuPosition{55, 715};
const Vec2 kNextPosition{60, 705};
// Far outside the window. The danger mark is put away by position, not by visibility, so while
// parked here its box is out of reach of a touch.
const Vec2 kParked{100000, 100000};

// --- the phone pop-up: pictures in drawing order ---
const Vec2 kBackdropPosition{512, 384};
const Vec2 kPanelPosition{512, 384};
const Vec2 kHandPosition{539, 357};
const Vec2 kDisplayPositions[3] = {{685, 589}, {719, 589}, {757, 589}};
// All three start with their "on" picture; dialling a digit turns its display to "off", so the
// ones still on show what is left to dial.
const char* const kDisplayPictures[3] = {"Common_1_on.png", "Common_1_on.png", "Common_2_on.png"};
const Vec2 kRoadPosition{512, 322};
const Vec2 kShadowPosition{527, 310};
const Vec2 kPlusPosition{871, 647};
const Vec2 kAmbulancePosition{463, 247};
constexpr float kAmbulanceScale = 0.6f;

// The dial pad is drawn at a slant; key N stands at kKeyPositions[N].
constexpr int kKeyCount = 13;
constexpr int kCallKey = 11;
const Vec2 kKeyPositions[kKeyCount] = {
    {478, 408}, {356, 479}, {392, 499}, {426, 517}, {385, 449}, {419, 470}, {455, 488},
    {413, 418}, {448, 437}, {485, 457}, {514, 428}, {506, 381}, {441, 387},
};

const char* const kNoticeKey = "Please get your emergency number verified by the local authority.";
const engine::Color4B kNoticeColour{21, 15, 0, 255};

// --- the dial pad: the number 1, 1, 2 and the call key ---
// The state lives in key 1's opacity; each row is one step of the number.
struct PictureSwitch {
    const char* file;  // null: no switch
    float delay;
};
// A row applies when key 1's opacity equals `state` and the touch lies on `key`; the opacity then
// drops by one, which selects the next row. A touch on another key matches nothing and changes
// nothing.
struct DialStep {
    int state;  // key 1's opacity before the step
    int key;    // the key that advances
    const char* sound;
    PictureSwitch pressed[2];  // switches of the pressed key
    int nextKey;               // lit and pulsing after 0.7 s (-1: none)
    const char* nextPicture;   // its lit picture (null: it is already lit)
    int display;               // digit display switched off (-1: none)
    const char* displayPicture;
    float unlock;  // input comes back after this long
};
// The opacity runs 255, 254, 253, 252, 251 through keys 1, 1, 2 and call. The first row leads back
// to key 1, which OpenPhone has already lit, so it names no new picture. States must stay one
// apart, because the handler subtracts 1 rather than looking up the next row.
const DialStep kDialSteps[] = {
    {255, 1, "Number Dial 1.mp3", {{nullptr, 0}, {nullptr, 0}}, 1, nullptr, 0, "Common_1_off.png", 0.7f},
    {254,
     1,
     "Number Dial 1.mp3",
     {{"HUD_Number_Off_1.png", 0}, {nullptr, 0}},
     2,
     "HUD_Number_On_2.png",
     1,
     "Common_1_off.png",
     0.5f},
    {253,
     2,
     "Number Dial 2.mp3",
     {{"HUD_Number_Off_2.png", 0}, {nullptr, 0}},
     kCallKey,
     "HUD_Number_On_11.png",
     2,
     "Common_2_off.png",
     0.5f},
    {252,
     kCallKey,
     "dial number pad.mp3",
     {{"HUD_Number_On_11.png", 0}, {"HUD_Number_Off_11.png", 0.5f}},
     -1,
     nullptr,
     -1,
     nullptr,
     0.5f},
};
// No row has this state, so once the call is made further taps on the keys do nothing.
constexpr int kCallMade = 251;
constexpr float kKeyPulseDelay = 0.7f;
constexpr float kAmbulanceDelay = 1.0f;

// A key's own pulse: down to 0.9 and back, for ever.
void pulseKey(engine::Node* key) {
    if (engine::Action* pulse = runEndlessPulse(key, 0.9f, 1.0f, 1.0f)) pulse->setTag(UILayer::kPulseTag);
}

// To press a key: stop what it does, set it straight and shake it.
void pressKey(engine::Sprite* key) {
    // Also drops a pulse that is still waiting to start: after the second and third rows input
    // returns at 0.5 s, but the next key pulses only at 0.7 s.
    key->stopAllActions();
    key->setScale(1.0f);
    MyEffect::ShakingJelly(key, 0.1f, 0.1f);
}

}  // namespace

// ---------------------------------------------------------------- build

UILayer* UILayer::create() { return engine::createZeroFilled<UILayer>(); }

engine::Scene* UILayer::createScene() { return engine::createSceneWithLayer<UILayer>(); }

UILayer::~UILayer() = default;

// WhichLevel is read anew on each call, so it must hold the lesson's number before init sizes the
// buttons, and pulse later finds the same rest width.
bool UILayer::narrowsOwnButtons() { return WhichLevel == 2 || WhichLevel == 3; }

bool UILayer::init() {
    if (!engine::Layer::init()) return false;

    isShare = false;
    demoClass::QIRPromotion_ShowHomeScreenPopup(false);
    demoClass::QIRPromotion_HideMoreButton();

    const bool narrow = narrowsOwnButtons();
    // In the squeezed lessons the menu button stands 3 I5_Width further left;
    // the lesson's 0.8 squeeze brings it back to the window's edge.
    const Vec2 menuAt = narrow ? kMenuPosition : Vec2(kMenuPosition.x - 3 * I5_Width, kMenuPosition.y);
    MenuButton = createSprite(this, "Btn_menu.png", menuAt, 10);
    MenuButton->setScale((narrow ? BtnScaleY : 1.0f) * POSX, POSY);

    NextButton = createSprite(this, "Common_next-button.png", kNextPosition, 0);
    NextButton->setVisible(false);
    DangerMark = createSprite(this, "Common_danger-mark.png", kParked, 0);
    const float sx = narrow ? BtnScaleY : 1.0f;
    NextButton->setScale(sx * POSX, POSY);
    DangerMark->setScale(sx * POSX, POSY);

    scheduleOnce(engine::selector(&UILayer::Start_Vocal), 1.0f);
    scheduleOnce(engine::selector(&UILayer::EnabledKeyBack), 1.0f);

    listenToTouches(this);
    return true;
}

void UILayer::onExit() {
    // However the scene goes, the looping siren must not go on over the next screen.
    if (SirenId != 0) {
        stopSound(SirenId);
        // An id of 0 stands for "no siren"; clearing it keeps the same id from being stopped
        // twice.
        SirenId = 0;
    }
    engine::Layer::onExit();
}

// ---------------------------------------------------------------- calls from the lesson

void UILayer::pulse(engine::Node* node, float peak) {
    const float restX = (narrowsOwnButtons() ? BtnScaleY : 1.0f) * POSX;
    // The tag lets a tap remove this pulse alone and leave the node's other actions running.
    if (engine::Action* action = runEndlessPulse(node, peak, restX, POSY)) action->setTag(kPulseTag);
}

void UILayer::Show_Danger(const Vec2& point, int seconds) {
    DangerMark->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::Place::create(point)));
    // The pulse starts with the call, not after the delay.
    pulse(DangerMark, 1.2f);
}

// Moves the mark without stopping its actions: the pulse goes on, and a Place still waiting out
// its delay would bring the mark back, so call this once the mark has arrived.
void UILayer::Hide_Danger() { DangerMark->setPosition(kParked); }

void UILayer::setNext(const Vec2& point, int seconds) {
    // The button moves and pulses at once but stays hidden for `seconds`. The tap test asks for
    // visibility, so it cannot be pressed before it is seen.
    NextButton->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::Show::create()));
    NextButton->setPosition(point);
    pulse(NextButton, 1.2f);
}

void UILayer::ShowUI() { MenuButton->setVisible(true); }
void UILayer::HideUI() { MenuButton->setVisible(false); }

void UILayer::CreatePhone() {
    PhoneLayer = engine::Layer::create();
    addChild(PhoneLayer, 0);
    // At scale 0 the whole phone is built but unseen until OpenPhone grows it. Its pictures share
    // order 0, so the order in which they are added decides what covers what; the ambulance comes
    // last and lies on top.
    PhoneLayer->setScale(0);

    PhoneBackdrop = createSprite(PhoneLayer, "Complete_PopupBg.png", kBackdropPosition);
    PhonePanel = createSprite(PhoneLayer, "Common_popep-1.png", kPanelPosition);
    HandWithPhone = createSprite(PhoneLayer, "HUD_Numberhand-with-mobail.png", kHandPosition);
    DigitDisplay1 = createSprite(PhoneLayer, kDisplayPictures[0], kDisplayPositions[0]);
    DigitDisplay2 = createSprite(PhoneLayer, kDisplayPictures[1], kDisplayPositions[1]);
    DigitDisplay3 = createSprite(PhoneLayer, kDisplayPictures[2], kDisplayPositions[2]);

    const std::string notice = std::string("* ") + QirMultiLanguageString(kNoticeKey);
    NoticeLabel = engine::Label::createWithSystemFont(notice, "arial", 17, engine::Size(500, 0),
                                                      engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    NoticeLabel->setTextColor(kNoticeColour);
    NoticeLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    NoticeLabel->setPosition(285, 50);
    // The notice hangs on the panel, so its position is in the panel's coordinates. The panel
    // stays when the ambulance comes, which is why ShowAmbulance hides the label by itself.
    PhonePanel->addChild(NoticeLabel, 2);

    for (int key = 0; key < kKeyCount; ++key) DialKeyPositions[key] = kKeyPositions[key];
    for (int key = 0; key < kKeyCount; ++key)
        DialKeys[key] = createSprite(PhoneLayer, engine::format("HUD_Number_Off_%d.png", key), DialKeyPositions[key]);

    RoadStrip = createSprite(PhoneLayer, "HUD_road-1.png", kRoadPosition);
    AmbulanceShadow = createSprite(PhoneLayer, "HUD_ambulance-shadow.png", kShadowPosition);
    PlusButton = createSprite(PhoneLayer, "Common_plus-button.png", kPlusPosition);

    Ambulance = loadSkeleton("ambulance");
    Ambulance->setPosition(kAmbulancePosition);
    Ambulance->setScale(kAmbulanceScale);
    PhoneLayer->addChild(Ambulance, 0);

    PlusButton->setVisible(false);
    RoadStrip->setVisible(false);
    AmbulanceShadow->setVisible(false);
    Ambulance->setVisible(false);
}

void UILayer::OpenPhone() {
    // This flag, not the scale, opens the dial pad to taps: the keys' boxes are measured inside
    // PhoneLayer and keep their full size even while the layer is at scale 0.
    PhoneOpen = true;
    PhoneBackdrop->setVisible(false);
    playEffect("pop up Window open.mp3");
    PhoneLayer->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(0.3, 1.0f)));

    const char* prompt =
        (engine::random32() & 1u) == 0 ? "call the emergency number.mp3" : "dial the emergency number.mp3";
    // The backdrop appears when the 0.3 s growth is over, and the prompt starts 0.1 s later, at
    // 0.4 s. Running it on the backdrop lets silencePhone cut it off.
    PhoneBackdrop->runAction(engine::Sequence::create(engine::DelayTime::create(0.3), engine::Show::create(),
                                                      engine::DelayTime::create(0.1),
                                                      SoundAction::create(prompt, 1.85f, 0)));

    engine::Sprite* key1 = DialKeys[1];
    pulseKey(key1);
    key1->runAction(ImageChange::create("HUD_Number_On_1.png", 0));
}

// ---------------------------------------------------------------- touches

bool UILayer::onTouchesBegan(engine::Touch* touch, engine::Event* event) {
    touchPoint = convertTouchToNodeSpace(touch);

    // The plus button is null until CreatePhone has run, so the test for it comes first.
    if (PlusButton && hits(PlusButton, touchPoint) && PlusButton->isVisible() && isReady(PlusButton) && PhoneOpen) {
        Tap_Sound();
        PlusButton->setOpacity(kBusy);
        PlusButton->stopActionByTag(kPulseTag);
        PlusButton->setScale(1.0f);
        // The closing waits for the scheduler, so PhoneOpen is still true when this same touch
        // reaches handleDialPad below. Key 1 is at 251 by the time the plus button shows, so no
        // row matches.
        scheduleOnce(engine::selector(&UILayer::Closephone), 0);
    }

    bool menuFired = false;
    if (hits(MenuButton, touchPoint) && MenuButton->isVisible() && isReady(MenuButton) && runsNoAction(MenuButton)) {
        menuFired = true;
        isShare = true;
        // Order matters from here on. Old sounds stop before the tap sound plays, or it would be
        // cut too, and old callbacks go before CallLevel is scheduled, or it would be dropped.
        // Clearing them also removes a dial step's pending Touch_Enable, which would turn input
        // back on during the wait.
        engine::audio().stopAllEffects();
        stopAllActions();
        unscheduleAllCallbacks();
        leaveLesson();
        Touch_Disable();
        const float sx = narrowsOwnButtons() ? BtnScaleY : 1.0f;
        MenuButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15, sx * 0.9f, 0.9f),
                                                       engine::ScaleTo::create(0.15, sx, 1.0f)));
        Tap_Sound();
        // The press takes 0.15 + 0.15 = 0.3 s, so it is finished before the scene changes.
        scheduleOnce(engine::selector(&UILayer::CallLevel), 0.4f);
    }

    // The buttons' first positions, (55, 715) and (60, 705), are so close that one touch can lie
    // on both; the menu then wins, and its scheduled CallLevel is not cleared by the branch below.
    if (!menuFired && hits(NextButton, touchPoint) && NextButton->isVisible() && isReady(NextButton)) {
        isShare = true;
        Touch_Disable();
        NextButton->setOpacity(kBusy);
        NextButton->stopActionByTag(kPulseTag);
        NextButton->setScale(1.0f);
        MyEffect::ShakingJelly(NextButton, 0.1f, 0.1f);
        engine::audio().stopAllEffects();
        stopAllActions();
        if (engine::Node* lesson = getParent()) {
            // Reaches what runs on the lesson node itself; actions on its children go on until the
            // scene is replaced.
            lesson->stopAllActions();
            lesson->unscheduleAllCallbacks();
        }
        unscheduleAllCallbacks();
        leaveLesson();
        Tap_Sound();
        scheduleOnce(engine::selector(&UILayer::CallNext), 0.4f);
    }

    if (PhoneOpen) handleDialPad();
    return true;
}

void UILayer::handleDialPad() {
    engine::Sprite* key1 = DialKeys[1];
    for (const DialStep& step : kDialSteps) {
        engine::Sprite* key = DialKeys[step.key];
        if (key1->getOpacity() != step.state || !hits(key, touchPoint)) continue;

        playEffect(step.sound);
        // From here key 1 already matches the next row. Without the return at the end of this
        // block, one touch on key 1 would go on to the second row and dial both ones at once.
        key1->setOpacity(step.state - 1);
        // Must come before the picture switches and the next pulse, since it stops the key's
        // actions. In the first row the pressed key is also the next key and would lose the pulse
        // it has just been given.
        pressKey(key);
        for (const PictureSwitch& change : step.pressed)
            if (change.file) key->runAction(ImageChange::create(change.file, change.delay));
        if (step.nextKey >= 0) {
            engine::Sprite* next = DialKeys[step.nextKey];
            if (step.nextPicture) next->runAction(ImageChange::create(step.nextPicture, 0));
            next->runAction(engine::Sequence::create(engine::DelayTime::create(kKeyPulseDelay),
                                                     engine::CallFuncN::create(pulseKey)));
        }
        engine::Sprite* displays[3] = {DigitDisplay1, DigitDisplay2, DigitDisplay3};
        if (step.display >= 0) displays[step.display]->setTexture(step.displayPicture);

        Touch_Disable();
        scheduleOnce(engine::selector(&UILayer::Touch_Enable), step.unlock);
        // Input is back after 0.5 s and the ambulance comes after 1 s. A menu or next tap in
        // between cancels it, as both clear the scheduled callbacks.
        if (step.state - 1 == kCallMade) scheduleOnce(engine::selector(&UILayer::ShowAmbulance), kAmbulanceDelay);
        return;  // one step per tap
    }
}

void UILayer::onTouchesMoved(engine::Touch* touch, engine::Event* event) {
    touchPoint = convertTouchToNodeSpace(touch);
}

void UILayer::onTouchesEnded(engine::Touch* touch, engine::Event* event) {
    touchPoint = convertTouchToNodeSpace(touch);
    engine::log("", engine::format("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y));
}

// A burst still pending in the lesson's completion layer would cheer over
// the next screen, and so would the phone's pending steps.
void UILayer::leaveLesson() {
    if (auto* lesson = dynamic_cast<LessonLayer*>(getParent()))
        if (lesson->Particles) lesson->Particles->CancelPending();
    silencePhone();
}

// ---------------------------------------------------------------- the HUD's own steps

void UILayer::CallLevel(float dt) {
    engine::director()->replaceScene(TransitionRoundFade::create(0.6f, LevelScreen::createScene()));
}

void UILayer::CallNext(float dt) {
    // Raised before the scene is built, because the new lesson is chosen by this number: leaving
    // lesson 6 asks for lesson 7.
    WhichLevel += 1;
    // createLessonSceneFor gives lesson 2 for any number past the last lesson.
    engine::director()->replaceScene(TransitionRoundFade::create(0.6f, createLessonSceneFor(WhichLevel)));
}

void UILayer::ShowAmbulance(float dt) {
    NoticeLabel->setVisible(false);
    if (WhichLevel == 6) {
        // Heard although the hand is hidden at once: hidden nodes keep their actions.
        playSoundAfter(HandWithPhone, 0.36, "call the ambulance.mp3", 1.65f);
    }
    HandWithPhone->setVisible(false);
    DigitDisplay1->setVisible(false);
    DigitDisplay2->setVisible(false);
    DigitDisplay3->setVisible(false);
    for (int key = 0; key < kKeyCount; ++key) DialKeys[key]->setVisible(false);

    playEffect("Plus Sign Entry.mp3");
    pulse(PlusButton, 1.2f);
    PlusButton->setVisible(true);
    RoadStrip->setVisible(true);
    AmbulanceShadow->setVisible(true);
    Ambulance->setVisible(true);

    // The strip already shows road-1, so the loop begins with road-2 and the road moves at once.
    runEndlessFrames(RoadStrip, {"HUD_road-2.png", "HUD_road-1.png"}, 0.1f);
    Ambulance->setAnimation(1, "Running_Light", true);
    SirenId = playEffect("Running_( 16 time reapet ).mp3", true);
}

// The prompt rides on the backdrop and the ambulance line on the hand; stopping
// their actions cuts a line that plays and drops one still waiting.
void UILayer::silencePhone() {
    // Without a phone there is nothing to silence: its pictures are null, and the siren is started
    // only by ShowAmbulance, which needs them.
    if (!PhoneLayer) return;
    unschedule(engine::selector(&UILayer::ShowAmbulance));
    unschedule(engine::selector(&UILayer::Closephone));
    PhoneBackdrop->stopAllActions();
    HandWithPhone->stopAllActions();
    if (SirenId != 0) stopSound(SirenId);
    SirenId = 0;
}

void UILayer::Closephone(float dt) {
    // The rescue follows at once: neither the siren nor the ambulance line may play over it.
    silencePhone();
    Touch_Disable();
    scheduleOnce(engine::selector(&UILayer::Touch_Enable), 0.5f);
    PhoneBackdrop->setVisible(false);
    PhoneLayer->setScale(0);
    PhoneOpen = false;

    // Only a lesson of the expected class is called back.
    engine::Node* parent = getParent();
    // The call back comes last, so the lesson goes on with the phone shut, its sounds stopped and
    // PhoneOpen false. Input returns 0.5 s after the close, whatever the lesson does unless it
    // clears the HUD's callbacks or switches input itself.
    if (WhichLevel == 9)
        if (auto* lesson = dynamic_cast<Phase9*>(parent)) lesson->Open_FinalLayer();
    if (WhichLevel == 11)
        if (auto* lesson = dynamic_cast<Phase11*>(parent)) lesson->CallPopup();
    if (WhichLevel == 6)
        if (auto* lesson = dynamic_cast<Phase6*>(parent)) lesson->Open_FinalLayer();
}

// The switch is on the director's one dispatcher, so it holds for the lesson as well as the HUD.
// The dial steps and Closephone pair each Touch_Disable with a timed Touch_Enable; the menu and
// next taps schedule none, so a second tap cannot interrupt the 0.4 s before the scene change.
void UILayer::Touch_Enable(float dt) { engine::director()->getEventDispatcher()->setEnabled(true); }
void UILayer::Touch_Disable() { engine::director()->getEventDispatcher()->setEnabled(false); }

void UILayer::Start_Vocal(float dt) { playEffect(""); }

void UILayer::EnabledKeyBack(float dt) {
    // The lesson serves the Back key; the HUD's own listener stays silent.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](int, engine::Event*) {};
    engine::director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void UILayer::Tap_Sound() { TapSound(); }
void UILayer::Entry_Sound() { playEffect(""); }
