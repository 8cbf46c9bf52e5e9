#pragma once
// Lesson 6, the deep pool: a family at a swimming pool with umbrellas, toys
// and pool things that answer taps, a caution mark by the boy at the edge,
// his jump into the deep water, the worried family and their close-up, the
// HUD's emergency phone, and the rescue with the girl holding the swim ring.

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

class Phase6 : public LessonLayer {
public:
    static Phase6* create() { return createLesson<Phase6>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase6>(); }

    // Part of the build: the family, their shadows, the bubbles, the tube, the ripple.
    void CreatePlayArea();

    // The danger road, in the order it runs.
    void Sad_Reaction();
    void FirtPopup(float dt);
    void Show_Phone();
    // Called back by the HUD when the emergency phone closes (virtual so a
    // test can watch the call).
    virtual void Open_FinalLayer();

    // Members in the order the lesson declares them (the frame's four sit in LessonLayer).
    unsigned AmbienceId = 0;                         // the looping "Swimming Pool Ambience.mp3"
    bool UmbrellaAOpen = false;                      // objects 1 and 2
    bool UmbrellaBOpen = false;                      // objects 10 and 11
    engine::Sprite* RescueWaterAnimation = nullptr;  // made when the rescue opens
    engine::Sprite* ThinkBubbles[3] = {};            // 1 over the mother, 2 over the father
    engine::Sprite* Tube = nullptr;
    engine::Sprite* FatherShadow = nullptr;  // the close-up skeletons' shadows
    engine::Sprite* MotherShadow = nullptr;
    engine::Sprite* BoyShadow = nullptr;
    engine::Sprite* Objects[17] = {};          // by object number, 1 to 16
    engine::Sprite* CharacterShadows[4] = {};  // 1 father, 2 mother, 3 girl
    engine::Sprite* CautionMark = nullptr;
    engine::Sprite* CloseUpPicture = nullptr;  // made when the close-up opens
    engine::Sprite* CloseUpWater = nullptr;
    engine::Sprite* PoolWater = nullptr;
    engine::Sprite* RescuePicture = nullptr;
    engine::Sprite* RescueWater = nullptr;
    engine::Sprite* RescueFrame = nullptr;
    engine::Sprite* DimBackdrop = nullptr;
    engine::Sprite* BoyStandShadow = nullptr;
    engine::SkeletonAnimation* Boy = nullptr;
    engine::SkeletonAnimation* Girl = nullptr;
    engine::SkeletonAnimation* Mother = nullptr;
    engine::SkeletonAnimation* Father = nullptr;
    engine::SkeletonAnimation* MotherCloseUp = nullptr;
    engine::SkeletonAnimation* FatherCloseUp = nullptr;
    engine::Sprite* Background = nullptr;  // its opacity is the lesson's touch gate
    engine::Sprite* Sky = nullptr;
    engine::Sprite* Sun = nullptr;
    engine::Sprite* PoolRipple = nullptr;

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;

private:
    void buildPool();
    void buildObjects();
    void buildCautionMark();
    void buildCloseUpAndRescue();
    // The tap tests, in the order the handler runs them.
    bool tryTube();
    bool tryGirl();
    bool tryParent(int which);
    bool tryDanger();
    void tryObjects();
    void trySun();
    void reactToObject(int number);
    void flipUmbrella(int pair);
    void jumpIntoThePool();
};
