#pragma once
// Lesson 2: the gas-stove lesson.

#include "Classes/LessonLayer.h"

class Phase2 : public LessonLayer {
public:
    static Phase2* create() { return createLesson<Phase2>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase2>(); }
    void Start_Vocal(float dt) override;

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
    void update(float dt) override;
};
