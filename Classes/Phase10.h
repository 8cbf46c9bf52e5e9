#pragma once
// Lesson 10, the car door: a street with an idling car and two street lamps.
// The car's lights and the lamps toggle on taps; a tap on the road-side door
// opens it towards a coming truck, and a close-up pop-up then shows the safe
// way: a tap on its pulsing plus button opens the door on the pavement side.

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

class Phase10 : public LessonLayer {
public:
    static Phase10* create() { return createLesson<Phase10>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase10>(); }

    // The car's idle step, every 6 s in the street and in the pop-up.
    void RandomCarAnimation(float dt);
    // The story from the danger tap on, in the order it happens.
    void RightDorOpen();
    void CreateSafePopup(float dt);
    void LeftDoorOpen();
    void LeftDoorComplete();

    // Members in the order the lesson declares them (the frame's four sit in
    // LessonLayer; the backgrounds come last).
    engine::Vec2 CloudStarts[3];
    engine::SkeletonAnimation* Car = nullptr;
    engine::Sprite* Truck = nullptr;
    engine::Sprite* Clouds[3] = {};
    engine::Sprite* DangerMark = nullptr;   // the lesson's own, not the HUD's
    engine::Sprite* CautionMark = nullptr;  // bounces over the street until the danger tap
    engine::Sprite* LampGlows[2] = {};
    engine::Sprite* PopupBackground = nullptr;
    engine::Sprite* PopupBuilding = nullptr;
    engine::Sprite* PopupRoad = nullptr;
    engine::Sprite* PlusButton = nullptr;  // null until the pop-up is built
    unsigned EngineId = 0;                 // the street's "Car Idle.mp3" loop
    int Lamp1On = 0;
    int Lamp2On = 0;
    bool CarLightsOn = false;
    engine::Sprite* Backgrounds[3] = {};

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;

private:
    void buildStreet();
    void buildCar();
    // The tap tests, in the order a touch runs them; they are not exclusive.
    bool carStandsInTheStreet() const;
    void tryDangerTap();
    void tryCarLights();
    void tryStreetLamps();
    void tryPlusButton();
    void toggleCarLights();
};
