#pragma once
// Lesson 6: the deep-pool lesson.

#include "Classes/LessonLayer.h"

class Phase6 : public LessonLayer {
public:
    static Phase6* create() { return createLesson<Phase6>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase6>(); }
    // Called back by the HUD when the emergency phone closes (virtual so a
    // test can watch the call).
    virtual void Open_FinalLayer();

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
