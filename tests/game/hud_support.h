#pragma once
// A lesson as a child meets it, for the HUD's tests: the game launched by the
// runner, a lesson opened, taps where a child taps (window design units), and
// the trace of what was heard, shown and sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/LessonLayer.h"
#include "Classes/UILayer.h"
#include "app/runner/GameRunner.h"
#include "tests/game/GameTestSupport.h"

namespace hudtest {

using gametest::Line;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the running scene with lesson N at once, as the level map does
    // after its iris, and lets the lesson's first frame run. The trace starts
    // afresh with the lesson's build.
    void openLesson(int number);
    // The same with a scene the test made; `make` runs after the trace is cleared.
    void openScene(engine::Scene* (*make)());

    void wait(double seconds) { game->wait(seconds); }
    void tap(const engine::Vec2& window) { game->tap(window.x, window.y); }
    void back() { game->back(); }
    double clock() const { return game->clock(); }

    // The running scene's screen ("Phase2", "LevelScreen", "TransitionRoundFade").
    std::string screen() const;
    LessonLayer* lesson() const;  // the running lesson, or null
    UILayer* hud() const { return lesson() ? lesson()->HUD : nullptr; }
    // Where a point of the HUD shows on the window (the lesson's squeeze applied).
    engine::Vec2 onWindow(const engine::Vec2& hudPoint) const { return hud()->convertToWorldSpace(hudPoint); }

    // Trace lines at or after clock `from` whose text contains `part`.
    std::vector<Line> find(const std::string& part, double from = 0) const;
    std::vector<Line> lines() const { return find(""); }
    bool heard(const std::string& file, double from = 0) const { return !find(playOf(file), from).empty(); }
    static std::string playOf(const std::string& file) { return gametest::played(file); }
    // The id of the last time the file was played, 0 when it never was.
    unsigned idOf(const std::string& file) const;
    bool inputOn() { return game->runtime().dispatcher.isEnabled(); }

    std::unique_ptr<harrowmere::GameRunner> game;
};

}  // namespace hudtest
