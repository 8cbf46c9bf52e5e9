#pragma once
// Lesson 11: the road-crossing lesson.

#include "Classes/LessonLayer.h"

class Phase11 : public LessonLayer {
public:
    static Phase11* create() { return createLesson<Phase11>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase11>(); }
    void Start_Vocal(float dt) override;
    // Called back by the HUD when the emergency phone closes (virtual so a
    // test can watch the call).
    virtual void CallPopup();

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
};
