#include "Classes/Phase3.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    3, "Phase3", "level screen.mp3", LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ false, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Other button.mp3",
};

}  // namespace

const LessonFrame& Phase3::frame() const { return kFrame; }

// The kitchen starts quiet: whatever effect still sounds is cut.
void Phase3::afterMusicStarted() { engine::audio().stopAllEffects(); }

// ---------------------------------------------------------------- build

void Phase3::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase3::lessonTouchBegan() {}
void Phase3::lessonTouchMoved() {}
void Phase3::lessonTouchEnded() {}
