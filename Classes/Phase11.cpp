#include "Classes/Phase11.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    11, "Phase11", "Oakhollow_Level Screen 9,10,11.mp3", LessonFrame::MusicStep::AfterWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Other button.mp3",
};

}  // namespace

const LessonFrame& Phase11::frame() const { return kFrame; }

// The street's ambience runs until all effects are stopped.
void Phase11::Start_Vocal(float dt) { playEffect("Outdoor Ambience.mp3", true); }

// ---------------------------------------------------------------- build

void Phase11::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase11::lessonTouchBegan() {}
void Phase11::lessonTouchMoved() {}
void Phase11::lessonTouchEnded() {}

// ---------------------------------------------------------------- after the phone

void Phase11::CallPopup() {}
