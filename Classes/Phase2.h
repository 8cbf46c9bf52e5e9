#pragma once
// Lesson 2, the gas stove: a kitchen to explore (drawers, cupboards, oven,
// sink, spoons, plates, a toy giraffe, four things to drag), a caution mark
// over the flame that sets off the burn, the first-aid pop-up with its tap,
// and the rule pop-up with the boy and his dad.

#include <string>
#include <vector>

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

class Phase2 : public LessonLayer {
public:
    static Phase2* create() { return createLesson<Phase2>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase2>(); }

    void Start_Vocal(float dt) override;
    void update(float dt) override;

    // The pop-ups, built with the kitchen and opened by the burn and the plus.
    void Create_First_Layer();
    void Create_FinalLayer();
    void Open_First_Layer(float dt);
    void Open_FinalLayer();

    // Members in the order the lesson declares them (the frame's four come first).
    int DraggedItem = 0;       // kitchen row being dragged (6, 7, 10 or 11), 0 for none
    unsigned WaterLoopId = 0;  // "water pour in sink.mp3", kitchen tap or pop-up tap
    unsigned BoyLineId = 0;    // "Cross Boy_Idle.mp3" of the first-aid pop-up
    unsigned OvenLoopId = 0;   // "Oven sound.mp3"
    engine::Sprite* Background = nullptr;
    engine::Sprite* KitchenItems[100] = {};
    engine::Sprite* BoyShadow = nullptr;
    std::vector<std::string> ItemNames;
    std::vector<engine::Vec2> ItemHomes;
    engine::SkeletonAnimation* RuleBoy = nullptr;
    engine::SkeletonAnimation* Dad = nullptr;
    engine::SkeletonAnimation* FirstAidBoy = nullptr;
    engine::SkeletonAnimation* KitchenBoy = nullptr;
    engine::Sprite* RuleBackdrop = nullptr;
    engine::Sprite* RulePicture = nullptr;
    engine::Sprite* RuleFlame = nullptr;
    engine::Sprite* RuleFryPan = nullptr;
    engine::Sprite* FirstAidBackdrop = nullptr;
    engine::Sprite* FirstAidPicture = nullptr;
    engine::Sprite* PopupTap = nullptr;
    engine::Sprite* PopupWater = nullptr;
    engine::Sprite* PopupHandle = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Sprite* Splash = nullptr;
    engine::Layer* RulePopup = nullptr;
    engine::Layer* FirstAidPopup = nullptr;

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;

private:
    void buildKitchen();
    // The three tests the burn and the first aid own, in the order they run.
    bool tryDangerTap();
    bool tryPopupTap();
    bool tryPlusTap();
    // The kitchen's tests: drawers by their rectangles, then the item search.
    bool tryDrawerTap();
    int findItemAt(const engine::Vec2& point) const;
    void reactToItem(int row);
    void startDrag(int row);
    void returnDraggedItem();
    void toggleOven();
    void toggleSinkTap();
    void toggleCupboard(int row);
    void swingSpoons(int row);
    void parkKitchen();
};
