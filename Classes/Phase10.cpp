#include "Classes/Phase10.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    10, "Phase10", "Oakhollow_Level Screen 9,10,11.mp3", LessonFrame::MusicStep::AfterWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase10::frame() const { return kFrame; }

// ---------------------------------------------------------------- build

void Phase10::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase10::lessonTouchBegan() {}
void Phase10::lessonTouchMoved() {}
void Phase10::lessonTouchEnded() {}
