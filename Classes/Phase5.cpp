#include "Classes/Phase5.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    5, "Phase5", "Oakhollow_Level Screen 5, 6.mp3", LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 100, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ true, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase5::frame() const { return kFrame; }

void Phase5::afterMusicStarted() { AmbienceId = playEffect("Swimming Pool Ambience5.mp3", true); }

// The rule is spoken at the start of this lesson.
void Phase5::Start_Vocal(float dt) { playEffect("kids should follow the sign board when they go for swiming.mp3"); }

// ---------------------------------------------------------------- build

void Phase5::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase5::lessonTouchBegan() {}
void Phase5::lessonTouchMoved() {}
void Phase5::lessonTouchEnded() {}

// ---------------------------------------------------------------- every frame

void Phase5::update(float dt) {}
