#pragma once
// The heads-up layer over every lesson: menu and next buttons, the pulsing
// danger mark, and the emergency phone with its dial pad and ambulance run.
// It reads WhichLevel when it is built and when it acts.

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
class Label;
}  // namespace engine

class UILayer : public engine::Layer {
public:
    static UILayer* create();
    static engine::Scene* createScene();  // a scene holding only a HUD (unused)
    bool init() override;
    ~UILayer() override;
    const char* className() const override { return "UILayer"; }
    void onExit() override;  // stops the siren when the HUD leaves its scene

    // Called by lessons.
    void Show_Danger(const engine::Vec2& point, int seconds);
    void Hide_Danger();
    void setNext(const engine::Vec2& point, int seconds);
    void ShowUI();
    void HideUI();
    void CreatePhone();
    void OpenPhone();
    // Cuts the phone's spoken lines and its siren and drops its pending steps,
    // so none of them sounds once the phone has closed or the lesson is left.
    void silencePhone();

    // The HUD's own steps.
    void CallLevel(float dt);
    void CallNext(float dt);
    void Closephone(float dt);
    void ShowAmbulance(float dt);
    void Touch_Enable(float dt = 0);
    void Touch_Disable();
    void Start_Vocal(float dt);
    void EnabledKeyBack(float dt);
    void Tap_Sound();
    void Entry_Sound();

    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // Members in the order the HUD declares them; plain references into the tree.
    engine::Vec2 touchPoint;
    engine::Sprite* MenuButton = nullptr;
    engine::Sprite* NextButton = nullptr;
    unsigned SirenId = 0;
    bool PhoneOpen = false;
    engine::Layer* PhoneLayer = nullptr;
    engine::Sprite* PhoneBackdrop = nullptr;
    engine::Sprite* PhonePanel = nullptr;
    engine::Sprite* HandWithPhone = nullptr;
    engine::Sprite* DialKeys[20] = {};
    engine::Vec2 DialKeyPositions[20];
    engine::Sprite* RoadStrip = nullptr;
    engine::Sprite* DangerMark = nullptr;
    engine::SkeletonAnimation* Ambulance = nullptr;
    engine::Sprite* AmbulanceShadow = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Sprite* DigitDisplay1 = nullptr;
    engine::Sprite* DigitDisplay2 = nullptr;
    engine::Sprite* DigitDisplay3 = nullptr;
    engine::Label* NoticeLabel = nullptr;

    // Tag of the endless pulses, so a press can stop the pulse alone.
    static constexpr int kPulseTag = 0x5051;

private:
    // Lessons 2 and 3 are not squeezed, so the HUD narrows its own buttons there.
    static bool narrowsOwnButtons();
    void pulse(engine::Node* node, float peak);
    void handleDialPad();
    void leaveLesson();
};
