#pragma once
// Lesson 8, the playground slide: a playground to explore (the puppy, the big
// tree, the girl), a caution mark over the slide that sets off the boy's fall,
// the first-aid pop-up where four tools are dragged to his wound in order, and
// the closing pop-up with the rule and the next button.

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
class ParticleSystemQuad;
}  // namespace engine

class Phase8 : public LessonLayer {
public:
    static Phase8* create() { return createLesson<Phase8>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase8>(); }

    // The lesson's timed steps, in the order they happen.
    void TapAnimation();
    void BoyFallDown(float dt);
    void TretmentLayerCreate(float dt);
    void Tretmentcompleted(float dt);
    void SecondPopupopen(float dt);
    void characterhiianimation(float dt);

    // The four treatment steps, each run when its tool reaches the wound.
    void applyWater();
    void applyFoam();
    void applyAntiseptic();
    void applyTissue();

    // Members in the order the lesson declares them (the frame's four come
    // first). Tools and water drops are numbered 1 to 4; slot 0 is unused.
    engine::ParticleSystemQuad* LeafBurst = nullptr;
    engine::ParticleSystemQuad* BubbleBurst = nullptr;
    engine::Layer* FirstAidPopup = nullptr;
    engine::Layer* ClosingPopup = nullptr;
    engine::Sprite* FirstAidBackdrop = nullptr;
    engine::Sprite* FirstAidPicture = nullptr;
    engine::Sprite* ToolPanel = nullptr;
    engine::Sprite* Tools[5] = {};
    engine::Sprite* WaterDrops[5] = {};
    engine::Sprite* Tool2Cap = nullptr;
    engine::Sprite* Tool3Cap = nullptr;
    engine::Sprite* Tool2Drop = nullptr;
    engine::Sprite* Tool3Drop = nullptr;
    engine::Sprite* Tissue = nullptr;
    engine::Sprite* ClosingPicture = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Vec2 ToolHome1;
    engine::Vec2 ToolHome2;
    engine::SkeletonAnimation* Girl = nullptr;
    engine::SkeletonAnimation* Boy = nullptr;
    engine::SkeletonAnimation* Puppy = nullptr;
    engine::SkeletonAnimation* FirstAidBoy = nullptr;
    engine::SkeletonAnimation* ClosingBoy = nullptr;
    engine::Sprite* Background = nullptr;
    engine::Sprite* ClosingBackdrop = nullptr;
    engine::Sprite* Ground = nullptr;
    engine::Sprite* Tree1 = nullptr;
    engine::Sprite* Tree2 = nullptr;
    engine::Sprite* BigTree = nullptr;
    engine::Sprite* Ride = nullptr;
    engine::Sprite* Light = nullptr;
    engine::Sprite* DangerMark = nullptr;
    engine::Sprite* CautionMark = nullptr;
    engine::Sprite* Clouds[3] = {};
    engine::Sprite* GirlShadow = nullptr;
    engine::Sprite* PuppyShadow = nullptr;
    engine::Sprite* FirstAidBoyShadow = nullptr;
    engine::Sprite* ClosingShadow = nullptr;
    engine::Sprite* DangerArea = nullptr;
    engine::Sprite* WaterFlash = nullptr;
    engine::Sprite* AntisepticFlash = nullptr;
    int SelectedTool = 0;  // the tool in the finger, 1 to 4; 0 for none
    int Tool2Used = 0;
    int StepsDone = 0;
    int LinesSpoken = 0;  // 1 after the water line, 2 after the first-aid-kit line
    bool FirstAidOpened = false;
    engine::ParticleSystemQuad* SkyParticles = nullptr;

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;

private:
    void buildPlayground();
    void buildFirstAidContent();
    // The first-aid tests: the plus, then the tools (true ends the handler).
    void tryPlusTap();
    bool pickUpTools();
    void pickUp(int tool);
    void followFinger();
    void letGo();
    // The playground's tests after the puppy's.
    bool tryBigTreeTap();
    bool tryGirlTap();
    void tryDangerTap();
    bool playgroundIdle() const;
    void lockPlayground(float seconds);
    // What the child drags for a tool: tool 4 gives the tissue.
    engine::Sprite* carried(int tool) const;
    // Helpers the steps share.
    void showHandAfter(float delay);
    void callInTool(int tool, float after);
};
