#pragma once
// Lesson 4: the slippery-bathroom lesson.

#include "Classes/LessonLayer.h"

class Phase4 : public LessonLayer {
public:
    static Phase4* create() { return createLesson<Phase4>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase4>(); }
    void Start_Vocal(float dt) override;

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
