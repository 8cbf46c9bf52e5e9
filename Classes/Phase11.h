#pragma once
// Lesson 11: the road-crossing lesson. A boy and a girl play ball by the road
// on their own; after 10 s a caution mark bobs, and its tap sends the boy
// after the ball into the road, where a bicycle hits him. The HUD's emergency
// phone opens; once it closes a pop-up shows the boy looking left and right,
// a bicycle passing, and the boy fetching his ball.

#include "Classes/LessonLayer.h"

namespace engine {
class SkeletonAnimation;
}

class Phase11 : public LessonLayer {
public:
    static Phase11* create() { return createLesson<Phase11>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase11>(); }
    void Start_Vocal(float dt) override;
    // Called back by the HUD when the emergency phone closes (virtual so a
    // test can watch the call).
    virtual void CallPopup();

    // The steps, in the order they happen; each starts the next on a timer.
    void CreatePopup();
    void ShowWarnning(float dt);
    void StarAction(float dt);
    void RoadCross(float dt);
    void CreateAccident(float dt);
    void callAmbulance(float dt);
    void StartPopupAction(float dt);
    void WalkOnRoad(float dt);
    void TakeABall(float dt);
    void SetToBack(float dt);

    // Members in the lesson's declaration order (touch point, HUD, particles
    // and hint layer come from the frame). Plain references into the tree.
    engine::Sprite* Background = nullptr;
    engine::SkeletonAnimation* Boy = nullptr;
    engine::SkeletonAnimation* Girl = nullptr;
    engine::Sprite* CautionMark = nullptr;
    engine::Sprite* Ball = nullptr;
    engine::Sprite* BoyShadow = nullptr;
    engine::Sprite* GirlShadow = nullptr;
    engine::Sprite* WhiteFlash = nullptr;
    engine::Sprite* Leaf = nullptr;
    engine::SkeletonAnimation* Bicycle = nullptr;
    engine::SkeletonAnimation* PopupBoy = nullptr;  // replaced twice while the pop-up plays
    engine::SkeletonAnimation* PopupGirl = nullptr;
    engine::SkeletonAnimation* PopupBicycle = nullptr;
    engine::Sprite* PopupBoyShadow = nullptr;  // always the current pop-up boy's child
    engine::Sprite* PopupGirlShadow = nullptr;
    engine::Layer* PopupLayer = nullptr;
    engine::Sprite* PopupPicture = nullptr;
    engine::Sprite* PopupBall = nullptr;
    engine::Sprite* PopupLeaf = nullptr;
    engine::Sprite* PopupCover = nullptr;
    engine::Sprite* LeftArrow = nullptr;
    engine::Sprite* RightArrow = nullptr;

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;

private:
    void replacePopupBoy(const char* skeleton, const engine::Vec2& at, float scale, float shadowScale);
};
