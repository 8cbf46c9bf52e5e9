/*
 * Steps the game frame by frame and reads its trace back by clock. launchToTitle creates the
 * runner that the other waits and trace lookups use, so it has to run first. The launch and map
 * helpers store a screen's start in `built`, and later waits count from there.
 */
#include "tests/game/hubs_support.h"

#include <cmath>
#include <cstdlib>

#include "engine/runtime/Runtime.h"

namespace hubstest {

void HubsTest::launchToTitle(harrowmere::RunnerOptions options) {
    game = std::make_unique<harrowmere::GameRunner>(std::move(options));
    while (!title() && clock() < 5) game->frames(1);
    // A failed assertion returns from this helper alone: `built` keeps its old value and the
    // calling test runs on.
    ASSERT_NE(title(), nullptr) << "the title screen never came";
    built = firstTime("scene MainScreen");
}

void HubsTest::launchToReadyTitle() {
    launchToTitle();
    waitUntil(built + 4.05);
}

void HubsTest::playToReadyMap() {
    tapAt(centreOnWindow(title()->PlayButton));
    const double tapped = clock();
    while (!map() && clock() < tapped + 2) game->frames(1);
    ASSERT_NE(map(), nullptr) << "the map never came";
    built = transitionTime("LevelScreen", tapped);
    waitUntil(built + 1.05);
}

void HubsTest::openMap(bool ready) {
    engine::director()->replaceScene(LevelScreen::createScene());
    game->frames(1);
    // The iris that brings the map in would switch input on when it ends.
    game->runtime().dispatcher.setEnabled(true);
    built = clock();
    if (ready) waitUntil(built + 1.05);
}

engine::Vec2 HubsTest::onWindow(const engine::Node* space, const engine::Vec2& point) {
    return space->convertToWorldSpace(point);
}

engine::Vec2 HubsTest::centreOnWindow(const engine::Node* node) {
    // The box is in the parent's space, so the node must have a parent.
    const engine::Rect box = node->getBoundingBox();
    return onWindow(node->getParent(), engine::Vec2(box.getMidX(), box.getMidY()));
}

// Whole frames can overshoot `when` by up to one; the 1e-9 slack keeps rounding from adding
// another.
void HubsTest::waitUntil(double when) {
    while (clock() < when - 1e-9) game->frames(1);
}

std::vector<Line> HubsTest::find(const std::string& part, double from) const {
    return gametest::linesWith(*game, part, from, 0.008);
}

double HubsTest::transitionTime(const std::string& screen, double from) const {
    for (const Line& line : find("transition ", from)) {
        // "transition D NAME": D is the iris's length, 0.6 s from the hubs.
        const size_t space = line.text.rfind(' ');
        // Skips the 11 characters of "transition ": "transition 0.6 LevelScreen" gives 0.6, and
        // the last space leads to the name.
        const double seconds = std::strtod(line.text.c_str() + 11, nullptr);
        if (line.text.substr(space + 1) == screen && std::abs(seconds - 0.6) < 1e-6) return line.clock;
    }
    return -1;
}

double HubsTest::firstTime(const std::string& part, double from) const {
    std::vector<Line> found = find(part, from);
    return found.empty() ? -1 : found.front().clock;
}

}  // namespace hubstest
