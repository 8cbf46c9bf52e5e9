#pragma once
// Lesson 7: the sunny-park lesson.

#include "Classes/LessonLayer.h"

class Phase7 : public LessonLayer {
public:
    static Phase7* create() { return createLesson<Phase7>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase7>(); }

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
