#include "Classes/Phase2.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    2, "Phase2", "level screen.mp3", LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ false, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ true, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase2::frame() const { return kFrame; }

// The caution mark bobs over the stove once the child has looked around.
void Phase2::Start_Vocal(float dt) {
    playEffect("");
    Hint->ShowArrowHint(engine::Vec2(371, 510), 0, 4.0f, 0);
}

// ---------------------------------------------------------------- build

void Phase2::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase2::lessonTouchBegan() {}
void Phase2::lessonTouchMoved() {}
void Phase2::lessonTouchEnded() {}

// ---------------------------------------------------------------- every frame

void Phase2::update(float dt) {}
