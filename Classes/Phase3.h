#pragma once
// Lesson 3, the sharp knife: a kitchen to explore (nine cabinet doors, a gas
// burner, an oven, a sink tap, a row of objects) under one scene-wide tap
// lock, a girl who cuts her hand on the knife, the first-aid pop-up where the
// father's hand is dragged onto hers, and the rule pop-up with its two
// written strokes.

#include "Classes/LessonLayer.h"
#include "engine/render/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

class Phase3 : public LessonLayer {
public:
    static Phase3* create() { return createLesson<Phase3>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase3>(); }

    // The lesson's steps, in the order they happen.
    void wateranimation();
    void IdleAnimation(float dt);
    void GirlCutApple(float dt);
    void Firstpopupcreate(float dt);
    void StopsoundEffect(float dt);
    void Secondpopupcreate(float dt);

    // Members in the order the lesson declares them (the frame's four come first).
    engine::Sprite* Background = nullptr;  // any action running on it is the tap lock
    engine::Sprite* Table = nullptr;
    engine::Sprite* DangerMark = nullptr;
    engine::Sprite* FirstAidPicture = nullptr;
    engine::Sprite* GirlHand = nullptr;
    engine::Sprite* FatherHand = nullptr;  // busy once it has been laid on the girl's hand
    engine::Sprite* PopupFrame = nullptr;
    engine::Sprite* BloodDrop = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Sprite* Apple = nullptr;
    engine::Sprite* Knife1 = nullptr;
    engine::Sprite* Knife2 = nullptr;        // the knife that takes the danger tap
    engine::Sprite* Objects[50] = {};        // objects 1 to 19 at their own numbers
    engine::Sprite* InnerPictures[30] = {};  // cabinets 1 to 9 at their own numbers
    engine::Sprite* DoorPictures[30] = {};
    engine::Sprite* TapWater = nullptr;
    engine::Sprite* WindowView = nullptr;
    engine::Sprite* Flower = nullptr;
    engine::Sprite* CautionMark = nullptr;
    engine::Sprite* Cloud1 = nullptr;
    engine::Sprite* Cloud2 = nullptr;
    engine::Sprite* GasFlame1 = nullptr;  // its visibility is the burner's state
    engine::Sprite* GasFlame2 = nullptr;
    bool DoorOpen[30] = {};
    bool OvenOn = false;
    engine::Sprite* RulePicture = nullptr;
    engine::Sprite* RuleItems = nullptr;
    engine::Layer* FirstAidPopup = nullptr;
    engine::Layer* RulePopup = nullptr;
    engine::ProgressTimer* Stroke1 = nullptr;
    engine::ProgressTimer* Stroke2 = nullptr;
    engine::SkeletonAnimation* Girl = nullptr;
    bool DraggingHand = false;
    bool PopupOpen = false;
    unsigned OvenSoundId = 0;
    unsigned WaterLoopId = 0;

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;

private:
    void buildKitchen();
    bool tapLockFree() const;
    void takeTapLock(float seconds);
    // The tests of a tap, in the order they run; each answers whether it fired.
    void tryGasKnob();
    bool tryFatherHand();
    bool tryPlus();
    bool tryOven();
    bool tryKnife();
    bool tryCabinets();
    bool tryObjects();
    void toggleTapHandle();
    void layFatherHandOnGirl();
    void makeFirstAidContent();
    void makeRuleContent();
};
