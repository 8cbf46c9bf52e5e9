#pragma once
// A lesson as a child meets it, for the HUD's tests: the game launched, a
// lesson opened, taps where a child taps (window design units), and the
// trace of what was heard, shown and sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/LessonLayer.h"
#include "Classes/UILayer.h"
#include "engine/runtime/Runtime.h"

namespace hudtest {

struct Line {
    double clock;
    std::string text;
};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the running scene with lesson N at once, as the level map would
    // (without its iris), and lets the lesson's first frame run. The trace
    // starts afresh with the lesson's build.
    void openLesson(int number);
    // Replaces the running scene with a scene the test made (clear `lines` first).
    void openScene(engine::Scene* scene);

    void wait(double seconds);
    void tap(const engine::Vec2& window);
    void back();
    double clock() const;

    // The running scene's screen ("Phase2", "LevelScreen", "TransitionRoundFade").
    std::string screen() const;
    LessonLayer* lesson() const;  // the running lesson, or null
    UILayer* hud() const { return lesson() ? lesson()->HUD : nullptr; }
    // Where a point of the HUD shows on the window (the lesson's squeeze applied).
    engine::Vec2 onWindow(const engine::Vec2& hudPoint) const;

    // Trace lines from `from` on whose text contains `part`.
    std::vector<Line> find(const std::string& part, double from = 0) const;
    bool heard(const std::string& file, double from = 0) const { return !find(playOf(file), from).empty(); }
    static std::string playOf(const std::string& file) { return "sound.play \"" + file + "\""; }
    // The id of the last time the file was played, 0 when it never was.
    unsigned idOf(const std::string& file) const;
    bool inputOn() const;

    std::vector<Line> lines;

private:
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace hudtest
