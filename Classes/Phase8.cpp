#include "Classes/Phase8.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    8, "Phase8", "Oakhollow_Level Screen 8.mp3", LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase8::frame() const { return kFrame; }

// ---------------------------------------------------------------- build

void Phase8::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase8::lessonTouchBegan() {}
void Phase8::lessonTouchMoved() {}
void Phase8::lessonTouchEnded() {}
