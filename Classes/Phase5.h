#pragma once
// Lesson 5: the pool sign-board lesson.

#include "Classes/LessonLayer.h"

class Phase5 : public LessonLayer {
public:
    static Phase5* create() { return createLesson<Phase5>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase5>(); }
    void Start_Vocal(float dt) override;

    // The pool ambience loops as an effect from the build on; its id is kept.
    unsigned AmbienceId = 0;

protected:
    const LessonFrame& frame() const override;
    void afterMusicStarted() override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
    void update(float dt) override;
};
