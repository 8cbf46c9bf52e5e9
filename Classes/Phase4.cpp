#include "Classes/Phase4.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    4, "Phase4", "level screen.mp3", LessonFrame::MusicStep::AfterLayers,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase4::frame() const { return kFrame; }

void Phase4::afterMusicStarted() { playEffect("Boy singing in bathroom.mp3"); }

// The rule is spoken at the start of this lesson.
void Phase4::Start_Vocal(float dt) { playEffect("kids should walk carefuly in slippery areas.mp3"); }

// ---------------------------------------------------------------- build

void Phase4::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase4::lessonTouchBegan() {}
void Phase4::lessonTouchMoved() {}
void Phase4::lessonTouchEnded() {}
