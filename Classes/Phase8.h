#pragma once
// Lesson 8: the playground-slide lesson.

#include "Classes/LessonLayer.h"

class Phase8 : public LessonLayer {
public:
    static Phase8* create() { return createLesson<Phase8>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase8>(); }

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
