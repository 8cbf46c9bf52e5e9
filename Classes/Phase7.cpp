#include "Classes/Phase7.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    7, "Phase7", "level screen.mp3", LessonFrame::MusicStep::AfterWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Tap button.mp3",
};

}  // namespace

const LessonFrame& Phase7::frame() const { return kFrame; }

// ---------------------------------------------------------------- build

void Phase7::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase7::lessonTouchBegan() {}
void Phase7::lessonTouchMoved() {}
void Phase7::lessonTouchEnded() {}
