#include "Classes/Phase9.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    9, "Phase9", "Oakhollow_Level Screen 9,10,11.mp3", LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ false,
    /*driveUpdate*/ true, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase9::frame() const { return kFrame; }

// ---------------------------------------------------------------- build

void Phase9::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase9::lessonTouchBegan() {}
void Phase9::lessonTouchMoved() {}
void Phase9::lessonTouchEnded() {}

// ---------------------------------------------------------------- every frame

void Phase9::update(float dt) {}

// ---------------------------------------------------------------- after the phone

void Phase9::Open_FinalLayer() {}
