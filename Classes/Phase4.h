#pragma once
// Lesson 4, the slippery bathroom: a bathroom to explore (a tap, a shower
// behind a curtain, bottles and pots that wobble), the rule spoken at the
// start, the boy's fall on the wet floor once the shower runs, the ice-bag
// pop-up and the rule pop-up with two carpets on the floor.

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class ParticleSystemQuad;
class SkeletonAnimation;
}  // namespace engine

class Phase4 : public LessonLayer {
public:
    static Phase4* create() { return createLesson<Phase4>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase4>(); }

    // Numbered from 1 as the bathroom's pictures are; slot 0 stays empty.
    static constexpr int kObjectCount = 11;
    static constexpr int kTouchZoneCount = 2;
    static constexpr int kBubbleCount = 2;
    static constexpr int kCarpetCount = 2;
    static constexpr int kArrowCount = 2;

    void Start_Vocal(float dt) override;
    void CreatePlayArea();
    void FirstPopup(float dt = 0);
    void SecondPopup();

    // Members in the order the lesson declares them (the frame's four come first).
    bool PopupOpen = false;                            // the ice-bag pop-up has opened; the bathroom is done with
    bool TapRunning = false;                           // the tap (object 2) pours
    unsigned ShowerLoopId = 0;                         // "Shower.mp3"
    unsigned TapLoopId = 0;                            // "water pour in Tap.mp3"
    engine::SkeletonAnimation* StandingBoy = nullptr;  // also the close-up of the ice-bag pop-up
    engine::SkeletonAnimation* FallingBoy = nullptr;
    engine::SkeletonAnimation* RuleBoy = nullptr;
    engine::Sprite* BoyShadow = nullptr;
    engine::Sprite* DragArea = nullptr;
    engine::Sprite* Bubbles[kBubbleCount + 1] = {};
    engine::Sprite* Background = nullptr;
    engine::Sprite* ShowerHead = nullptr;
    engine::Sprite* Puddle = nullptr;
    engine::Sprite* Curtain = nullptr;
    engine::Sprite* TapWater = nullptr;
    engine::Sprite* PopupBackdrop = nullptr;
    engine::Sprite* PopupFrame = nullptr;
    engine::Sprite* IceBagPicture = nullptr;
    engine::Sprite* RulePicture = nullptr;
    engine::Sprite* Carpets[kCarpetCount + 1] = {};
    engine::Sprite* IceBag = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Sprite* Arrows[kArrowCount + 1] = {};
    engine::Sprite* Objects[kObjectCount + 1] = {};
    engine::Sprite* TouchZones[kTouchZoneCount + 1] = {};
    engine::ParticleSystemQuad* ShowerParticles = nullptr;

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEndedAfterLog() override;

private:
    void buildBathroom();
    // The bathroom's tests, in the order a touch runs them.
    bool tryOpenCurtain();
    void tryCloseCurtain();
    void tryObjectTap();
    void tryFall();
    // The ice-bag pop-up's tests.
    void tryPickUpIceBag();
    void tryPlusTap();

    void openShower();
    void closeCurtain();
    void toggleTap();
    void wobble(int object);
    void placeIceBag();
    bool hasFallen() const;
};
