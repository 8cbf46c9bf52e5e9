#pragma once
// Lesson 5, the pool with its sign board: a pool to explore (basket, ball,
// board, chairs, umbrella, water ball, swim ring, swimmers who dip under),
// the rule spoken at the start, a caution mark that sends the standing boy
// jumping in against the board, the help pop-up with the pool guard, and the
// rule pop-up with the boy jumping once more.

#include <string>
#include <vector>

#include "Classes/LessonLayer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

class Phase5 : public LessonLayer {
public:
    static Phase5* create() { return createLesson<Phase5>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase5>(); }

    void Start_Vocal(float dt) override;
    void update(float dt) override;

    // The pop-ups, built with the pool, and the steps of the jump.
    void Create_FinalLayer();
    void Create_First_Layer();
    void BoySit_Action(float dt);
    void Open_First_Layer(float dt);
    void Open_Part2(float dt);
    void Open_FinalLayer();

    // Members in the order the lesson declares them (the frame's four come first).
    engine::Sprite* Background = nullptr;
    engine::Sprite* PoolItems[24] = {};
    std::vector<std::string> PictureNames;
    engine::SkeletonAnimation* RuleBoy = nullptr;
    engine::SkeletonAnimation* StandingBoy = nullptr;
    engine::SkeletonAnimation* SeatedBoy = nullptr;
    engine::SkeletonAnimation* WaterBoy = nullptr;
    engine::SkeletonAnimation* Swimmer = nullptr;
    engine::Sprite* RuleBackdrop = nullptr;
    engine::Sprite* RulePicture = nullptr;
    engine::Sprite* RuleUpperPicture = nullptr;
    engine::Sprite* RuleRipple = nullptr;
    engine::Sprite* RuleSwimRing = nullptr;
    engine::Sprite* HelpBackdrop = nullptr;
    engine::Sprite* HelpPicture = nullptr;
    engine::Sprite* RuleWater = nullptr;
    engine::Sprite* HelpWater = nullptr;
    engine::Sprite* PlusButton = nullptr;
    engine::Sprite* PopupBoyShadow = nullptr;
    engine::Sprite* Guard1Shadow = nullptr;
    engine::Sprite* Guard2FatherShadow = nullptr;
    engine::Sprite* Guard2BoyShadow = nullptr;
    engine::Layer* RulePopup = nullptr;
    engine::Layer* HelpPopup = nullptr;
    engine::SkeletonAnimation* PopupBoy = nullptr;
    engine::SkeletonAnimation* Guard1 = nullptr;
    engine::SkeletonAnimation* Guard2 = nullptr;
    engine::Sprite* StandingBoyShadow = nullptr;
    engine::Sprite* BallShadow = nullptr;
    engine::Sprite* SeatedBoyShadow = nullptr;
    unsigned AmbienceId = 0;      // "Swimming Pool Ambience5.mp3", looping from the build
    unsigned PopupBoyLoopId = 0;  // "Boy 2_Idle.mp3" of the help pop-up

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;

private:
    void buildPool();
    void buildCharacters();
    // The three tests the jump and the help pop-up own, in the order they run.
    bool tryDangerTap();
    bool tryGuardTap();
    bool tryPlusTap();
    // The swimmers dip at any time; the pool's things only until the jump.
    bool tryDip(engine::SkeletonAnimation* swimmer, const engine::Rect& area);
    bool poolIsLive() const;
    int findPoolPictureAt(const engine::Vec2& point) const;
    void reactToPoolPicture(int index);
    void toggleUmbrella();
};
