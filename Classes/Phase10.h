#pragma once
// Lesson 10: the car-door lesson.

#include "Classes/LessonLayer.h"

class Phase10 : public LessonLayer {
public:
    static Phase10* create() { return createLesson<Phase10>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase10>(); }

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
