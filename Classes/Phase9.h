#pragma once
// Lesson 9: the seat-belt lesson.

#include "Classes/LessonLayer.h"

class Phase9 : public LessonLayer {
public:
    static Phase9* create() { return createLesson<Phase9>(); }
    static engine::Scene* createScene() { return createLessonScene<Phase9>(); }
    // Called back by the HUD when the emergency phone closes (virtual so a
    // test can watch the call).
    virtual void Open_FinalLayer();

protected:
    const LessonFrame& frame() const override;
    void buildScene() override;
    void lessonTouchBegan() override;
    void lessonTouchMoved() override;
    void lessonTouchEnded() override;
    void update(float dt) override;
};
