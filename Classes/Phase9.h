#pragma once
// Lesson 9: the seat-belt lesson. A car drives along a road past trees and
// clouds, its lights answer taps; a tap on the caution mark sends a cat in
// front of the car, the car brakes, the HUD's emergency phone opens, and when
// it closes a pop-up asks the child to fasten the seat belt.

#include "Classes/LessonLayer.h"

namespace engine {
class Animation;
class SkeletonAnimation;
}  // namespace engine

class Phase9 : public LessonLayer {
public:
    static Phase9* create() { return createLesson<Phase9>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase9>(); }
    // Called back by the HUD when the emergency phone closes (virtual so a
    // test can watch the call).
    virtual void Open_FinalLayer();

    // Would start the drive's other engine loop; lesson 9 never schedules it.
    void Start_Vocal(float dt) override;

    // The drive's idle steps, every frame from the build on.
    void Car_RandomAnimation(float dt);
    void Random_Animation(float dt);
    // The danger and what follows it, in the order they happen.
    void Cat_Action();
    void Car_Action();
    void Medical_Action(float dt);
    void Create_FinalLayer();
    void Laugh_Animation(float dt);
    void PlayAppriciation();
    void View_Complete();

    // Members in the lesson's declaration order (touch point, HUD, particles
    // and hint layer come from the frame). Plain references into the tree.
    bool LightsOff = false;
    engine::Sprite* Background = nullptr;
    engine::Sprite* Road = nullptr;
    engine::Sprite* LeftTree = nullptr;
    engine::Sprite* RightTree = nullptr;
    engine::Animation* RoadAnimation = nullptr;  // held by the road's action; read only while building
    engine::SkeletonAnimation* Car = nullptr;
    engine::SkeletonAnimation* Cat = nullptr;
    engine::SkeletonAnimation* FrontCharacter = nullptr;
    engine::Vec2 Positions[20];      // 1 to 3: where clouds 1 to 3 start
    engine::Sprite* Clouds[4] = {};  // 1 to 3
    unsigned VocalId = 0;
    unsigned DriveLoopId = 0;
    engine::Sprite* PopupBackdrop = nullptr;
    engine::Sprite* PopupPicture = nullptr;
    engine::Sprite* BeltPart1 = nullptr;
    engine::Sprite* BeltPart2 = nullptr;
    engine::Sprite* BeltLine = nullptr;  // never shown; its box is where the belt is tapped
    engine::Sprite* CarShadow = nullptr;
    engine::Node* DragTarget = nullptr;  // followed by a drag when set; nothing sets it
    engine::Layer* SeatBeltPopup = nullptr;

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
    void update(float dt) override;

private:
    void buildDrive();
    void startTreePass(engine::Sprite* tree, int index);
    bool tapDanger();
    bool tapLights();
    bool tapBelt();
    void setLights(bool on);
};
