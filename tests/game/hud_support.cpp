/*
 * Gives each test its own game run, swaps scenes in through the director, and reads the running
 * scene and the runner's trace back to tell what is shown and played.
 */
#include "tests/game/hud_support.h"

#include <cstdlib>

namespace hudtest {

void HudTest::SetUp() {
    game = std::make_unique<harrowmere::GameRunner>();
    game->wait(0.1);
}

void HudTest::TearDown() { game.reset(); }

void HudTest::openScene(engine::Scene* (*make)()) {
    game->clearTrace();
    engine::director()->replaceScene(make());
    game->frames(1);
}

void HudTest::openLesson(int number) {
    game->clearTrace();
    engine::director()->replaceScene(createLessonSceneFor(number));
    game->frames(1);
}

std::string HudTest::screen() const {
    engine::Scene* running = game->scene();
    return running ? running->traceName() : "";
}

LessonLayer* HudTest::lesson() const {
    engine::Scene* running = game->scene();
    if (!running) return nullptr;
    // Only direct children are searched; with no lesson among them hud() is null too, so
    // onWindow() needs a running lesson.
    for (engine::Node* child : running->getChildren())
        if (auto* found = dynamic_cast<LessonLayer*>(child)) return found;
    return nullptr;
}

std::vector<Line> HudTest::find(const std::string& part, double from) const {
    return gametest::linesWith(*game, part, from, 0.001);
}

unsigned HudTest::idOf(const std::string& file) const {
    std::vector<Line> plays = find(playOf(file));
    if (plays.empty()) return 0;
    const std::string& text = plays.back().text;
    size_t at = text.find("id=");
    // stoul stops at the first non-digit, so "id=12 loop=1" gives 12; a play line without an id
    // gives 0, like a file never played.
    return at == std::string::npos ? 0 : static_cast<unsigned>(std::stoul(text.substr(at + 3)));
}

}  // namespace hudtest
