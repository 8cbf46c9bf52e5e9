#include "Classes/Phase6.h"

#include "Classes/GlobalValues.h"
#include "engine/runtime/Runtime.h"

// ---------------------------------------------------------------- frame

namespace {

const LessonFrame kFrame{
    6, "Phase6", "Oakhollow_Level Screen 5, 6.mp3", LessonFrame::MusicStep::BeforeWhichLevel,
    /*hudOrder*/ 1000, /*squeeze*/ true, /*scheduleStartVocal*/ true,
    /*driveUpdate*/ false, /*tapSound*/ "Other Button.mp3",
};

}  // namespace

const LessonFrame& Phase6::frame() const { return kFrame; }

// The music comes back to full volume when the music switch is on.
void Phase6::afterMusicStarted() {
    if (music == 1) engine::audio().setBackgroundMusicVolume(1.0f);
}

// ---------------------------------------------------------------- build

void Phase6::buildScene() {}

// ---------------------------------------------------------------- touches

void Phase6::lessonTouchBegan() {}
void Phase6::lessonTouchMoved() {}
void Phase6::lessonTouchEnded() {}

// ---------------------------------------------------------------- after the phone

void Phase6::Open_FinalLayer() {}
