#pragma once
// The gas-stove lesson as a child meets it: the game launched headless, the
// lesson opened, and small readers for what is heard and shown, with times
// counted from the lesson's start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Phase2.h"
#include "app/runner/GameRunner.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace phase2test {

// Where a child taps each thing (design units; the lesson is not squeezed).
namespace at {
const engine::Vec2 cautionMark{371, 505};
const engine::Vec2 oven{91, 385};
const engine::Vec2 plate{803, 385};
const engine::Vec2 giraffe{37, 511};
const engine::Vec2 glass{651, 440};
const engine::Vec2 salt{232, 398};
const engine::Vec2 spoon1{717, 560};
const engine::Vec2 spoon3{644, 585};
const engine::Vec2 sinkTapBody{834, 490};
const engine::Vec2 sinkHandle{845, 438};
const engine::Vec2 popupTapBody{700, 480};
const engine::Vec2 popupHandle{753, 380};
const engine::Vec2 plus{922, 685};
const engine::Vec2 nextButton{918, 88};
}  // namespace at

class GasStove : public ::testing::Test {
protected:
    void SetUp() override {
        game.wait(1.5);  // splash, then the title screen
        openLesson();
    }

    // The level map opens the lesson a second after its spot is tapped; the
    // lesson itself starts the same way whichever screen asked for it.
    void openLesson() {
        from = game.mark();
        engine::director()->replaceScene(Phase2::createScene());
        // The title screen locks input while it opens; the iris that normally
        // brings a lesson in would switch it on again, a direct open must.
        engine::director()->getEventDispatcher()->setEnabled(true);
        game.frames(1);
        lesson = game.screenAs<Phase2>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    // Advances to `seconds` after the lesson's start.
    void until(double seconds) { game.wait(seconds - (game.clock() - start)); }
    double now() const { return game.clock() - start; }
    void tap(const engine::Vec2& p) { game.tap(p.x, p.y); }

    // Seconds from the lesson's start of the first line with `needle` after `mark`, or -1.
    double when(const std::string& needle, size_t mark) const {
        double t = game.timeOf(needle, mark);
        return t < 0 ? -1 : t - start;
    }
    static std::string played(const std::string& file) { return "sound.play \"" + file + "\""; }
    // The effect id on the first play line of `file` after `mark` (0 when none).
    unsigned idOf(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        if (lines.empty()) return 0;
        auto pos = lines.front().find("id=");
        return static_cast<unsigned>(std::strtoul(lines.front().c_str() + pos + 3, nullptr, 10));
    }
    // An iris transition towards `screen` started after `mark` (any length).
    bool transitionTo(const std::string& screen, size_t mark) const {
        for (const auto& line : game.grep(" transition ", mark))
            if (line.size() > screen.size() && line.compare(line.size() - screen.size() - 1, std::string::npos,
                                                           " " + screen) == 0)
                return true;
        return false;
    }
    bool stopped(unsigned id, size_t mark) const { return game.has("sound.stop id=" + std::to_string(id), mark); }

    engine::Sprite* item(int row) const { return lesson->KitchenItems[row]; }
    static std::string picture(const engine::Sprite* s) { return s->getPictureName(); }
    static std::string clipOn(engine::SkeletonAnimation* s) {
        auto* e = s->getCurrent(1);
        return e ? e->getAnimationName() : "";
    }
    static std::string queuedOn(engine::SkeletonAnimation* s) {
        auto* e = s->getCurrent(1);
        return e && e->next ? e->next->getAnimationName() : "";
    }

    // The caution mark shows at 5 s; a tap on it starts the burn.
    void burnAt(double seconds) {
        until(seconds);
        tap(at::cautionMark);
    }

    harrowmere::GameRunner game;
    Phase2* lesson = nullptr;
    double start = 0;
    size_t from = 0;
};

}  // namespace phase2test
