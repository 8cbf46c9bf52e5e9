#pragma once
// Lesson 7, the sunny park: a sun with a face, drifting clouds, swaying trees
// and bushes, a squirrel and three butterflies to tap; a boy who walks in and
// idles; a caution mark over the sun that makes him tired in the heat; the
// water pop-up (a bottle dragged to him) and the bag pop-up (bottle, cap and
// lotion packed, in any order, each with its praise word).

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
class ParticleSystemQuad;
}  // namespace engine

class Phase7 : public LessonLayer {
public:
    static Phase7* create() { return createLesson<Phase7>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase7>(); }

    // What is being dragged (DragState).
    enum Dragged { kNothing = 0, kWaterBottle = 1, kBagBottle = 2, kCap = 3, kLotion = 4 };

    // The steps, in the order they happen.
    void PlayAnim(float dt);           // every frame: idle clips of the squirrel and the boy
    void BoyEntry(float dt);           // 1 s: the boy walks in
    void StartBoyAnimation(float dt);  // 6 s: he stands and idles
    void ShowWarnning(float dt);       // 15 s: the caution mark over the sun
    void CreatePopup();                // at build: the water and bag pop-ups, hidden
    void StartPopup(float dt);         // 2 s after the danger tap: the water pop-up

    // Members in the order the lesson declares them (the frame's four come first).
    engine::Sprite* BgDown = nullptr;  // its running actions are the park's tap lock
    engine::Sprite* BgUp = nullptr;
    engine::Sprite* Clouds[3] = {};
    engine::SkeletonAnimation* Sun = nullptr;
    engine::SkeletonAnimation* Squirrel = nullptr;
    engine::SkeletonAnimation* Boy = nullptr;
    engine::SkeletonAnimation* Butterflies[3] = {};
    engine::SkeletonAnimation* SeatedBoy = nullptr;
    engine::SkeletonAnimation* BagBoy = nullptr;
    engine::Sprite* SmallTree = nullptr;
    engine::Sprite* BigTree = nullptr;
    engine::Sprite* Bushes[3] = {};
    engine::Sprite* Stone = nullptr;
    engine::Sprite* BoyShadow = nullptr;
    engine::Sprite* BagBoyShadow = nullptr;
    engine::Sprite* SeatedBoyShadow = nullptr;
    engine::Sprite* SquirrelTapArea = nullptr;
    engine::ParticleSystemQuad* Leaves = nullptr;
    engine::Sprite* CautionMark = nullptr;
    engine::Layer* WaterPopup = nullptr;
    engine::Sprite* WaterBackdrop = nullptr;
    engine::Sprite* WaterPicture = nullptr;
    engine::Sprite* WaterBottle = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Layer* BagPopup = nullptr;
    engine::Sprite* BagBackdrop = nullptr;
    engine::Sprite* BagPicture = nullptr;
    engine::Sprite* BagBottle = nullptr;
    engine::Sprite* Lotion = nullptr;
    engine::Sprite* Cap = nullptr;
    int DragState = kNothing;
    int PackedCount = 0;
    unsigned EffectId = 0;  // the boy's looping walk sound, later his drinking sound

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;

private:
    void buildPark();
    engine::Sprite* draggedItem() const;
    // The park: its tests in order, its lock and its reactions.
    void parkTap();
    bool parkIsFree() const;
    void lockPark(float seconds);
    void tapSun();
    void tapSquirrel();
    void shedLeaves(float scale);
    void tapButterfly(engine::SkeletonAnimation* butterfly);
    void dangerTap();
    // The pop-ups.
    void waterPopupTap();
    void bagPopupTap();
    void pickUp(int item, engine::Sprite* sprite);
    void deliverWater();
    void deliverToBag(int item);
    void finishIfPacked();
    void letGo();
};
