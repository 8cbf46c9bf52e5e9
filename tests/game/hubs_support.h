#pragma once
// The title screen and the level map as a child meets them: the game launched
// by the runner, taps where a child taps (window design units, converted from
// the screens' own layer points), and the trace of what was heard, shown and
// sent, read back by clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "Classes/MainScreen.h"
#include "app/runner/GameRunner.h"
#include "tests/game/GameTestSupport.h"

namespace hubstest {

using gametest::Line;

class HubsTest : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    // Launches the game and waits until the title screen is built (after the
    // splash); `built` is then the title's start.
    void launchToTitle(harrowmere::RunnerOptions options = harrowmere::RunnerOptions());
    // Launches, then waits until the title takes taps (4 s after its start).
    void launchToReadyTitle();
    // From a ready title: the play button, the iris, and the map's first second.
    void playToReadyMap();
    // Builds a fresh map at once in place of whatever runs (as a lesson's menu
    // does after its iris) and lets its first second pass when `ready`.
    void openMap(bool ready = true);

    MainScreen* title() const { return game->screenAs<MainScreen>(); }
    LevelScreen* map() const { return game->screenAs<LevelScreen>(); }
    // Where a point of a node's own space shows on the window.
public:
    static engine::Vec2 onWindow(const engine::Node* space, const engine::Vec2& point);

protected:
    static engine::Vec2 centreOnWindow(const engine::Node* node);
    void tapAt(const engine::Vec2& window) { game->tap(window.x, window.y); }
    // Taps the title layer's own point (left, bottom of a rectangle plus a margin).
    void tapTitle(const engine::Vec2& layerPoint) { tapAt(onWindow(title(), layerPoint)); }

    void wait(double seconds) { game->wait(seconds); }
    void waitUntil(double clock);
    double clock() const { return game->clock(); }

    // Trace lines at or after clock `from` (within a frame) whose text contains `part`.
    std::vector<Line> find(const std::string& part, double from = 0) const;
    double firstTime(const std::string& part, double from = 0) const;
    // The clock of the first 0.6 s iris toward `screen` at or after `from`, or -1.
    double transitionTime(const std::string& screen, double from = 0) const;
    bool seen(const std::string& part, double from = 0) const { return !find(part, from).empty(); }
    static std::string playOf(const std::string& file) { return gametest::played(file); }
    size_t count(const std::string& part, double from = 0) const { return find(part, from).size(); }
    bool inputOn() { return game->runtime().dispatcher.isEnabled(); }

    std::unique_ptr<harrowmere::GameRunner> game;
    double built = 0;  // the clock at which the current screen started
};

}  // namespace hubstest
