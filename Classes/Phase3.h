#pragma once
// Lesson 3: the sharp-knife lesson.

#include "Classes/LessonLayer.h"

class Phase3 : public LessonLayer {
public:
    static Phase3* create() { return createLesson<Phase3>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase3>(); }

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
