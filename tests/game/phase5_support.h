#pragma once
// The pool sign-board lesson as a child meets it: the game launched headless,
// the lesson opened, taps at points of the pool, and small readers for what
// is heard and shown, with times counted from the lesson's start.
//
// The lesson is drawn squeezed to 0.8 across about x = 512, so the points
// below are in the lesson layer's own coordinates and the fixture turns them
// into window points before it taps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/HintAnimation.h"
#include "Classes/Phase5.h"
#include "Classes/UILayer.h"
#include "app/runner/GameRunner.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace phase5test {

// Where a child taps each thing (lesson layer coordinates).
namespace at {
const engine::Vec2 cautionMark{332, 390};
const engine::Vec2 dangerArea{60, 300};  // the pool's left edge, clear of the mark
const engine::Vec2 basket{243, 607};
const engine::Vec2 ball{169, 589};
const engine::Vec2 board{240, 500};
const engine::Vec2 chair{890, 560};
const engine::Vec2 flippedChair{650, 540};
const engine::Vec2 umbrella{783, 600};   // between the chairs
const engine::Vec2 waterBall{802, 272};
const engine::Vec2 swimRing{497, 60};
const engine::Vec2 waterBoy{915, 420};
const engine::Vec2 swimmer{735, 440};
const engine::Vec2 guard2{625, 400};
const engine::Vec2 plus{922, 685};
const engine::Vec2 nextButton{918, 88};
}  // namespace at

class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        game.wait(1.5);  // splash, then the title screen
        openLesson();
    }

    // The level map opens the lesson a second after its spot is tapped; the
    // lesson itself starts the same way whichever screen asked for it.
    void openLesson() {
        from = game.mark();
        engine::director()->replaceScene(Phase5::createScene());
        // The title screen locks input while it opens; the iris that normally
        // brings a lesson in would switch it on again, a direct open must.
        engine::director()->getEventDispatcher()->setEnabled(true);
        game.frames(1);
        lesson = game.screenAs<Phase5>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    // Advances to `seconds` after the lesson's start.
    void until(double seconds) { game.wait(seconds - (game.clock() - start)); }
    double now() const { return game.clock() - start; }
    // A point of the lesson layer as the window shows it.
    engine::Vec2 onWindow(const engine::Vec2& p) const { return lesson->convertToWorldSpace(p); }
    void tap(const engine::Vec2& p) {
        const engine::Vec2 w = onWindow(p);
        game.tap(w.x, w.y);
    }
    // The moment of the last tap's touch-down (a frame before it returns).
    double tapped() const { return now() - 1.0 / 60; }

    // Seconds from the lesson's start of the first line with `needle` after `mark`, or -1.
    double when(const std::string& needle, size_t mark) const {
        double t = game.timeOf(needle, mark);
        return t < 0 ? -1 : t - start;
    }
    static std::string played(const std::string& file) { return "sound.play \"" + file + "\""; }
    size_t count(const std::string& file, size_t mark) const { return game.grep(played(file), mark).size(); }
    // The effect id on the first play line of `file` after `mark` (0 when none).
    unsigned idOf(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        return lines.empty() ? 0 : idOn(lines.front());
    }
    // A trace line's clock, from the lesson's start, and the effect id it names.
    double secondsOf(const std::string& line) const { return std::strtod(line.c_str(), nullptr) - start; }
    static unsigned idOn(const std::string& line) {
        const auto pos = line.find("id=");
        return pos == std::string::npos ? 0 : static_cast<unsigned>(std::strtoul(line.c_str() + pos + 3, nullptr, 10));
    }
    bool stopped(unsigned id, size_t mark) const { return game.has("sound.stop id=" + std::to_string(id), mark); }
    // An iris transition towards `screen` started after `mark` (any length).
    bool transitionTo(const std::string& screen, size_t mark) const {
        for (const auto& line : game.grep(" transition ", mark))
            if (line.size() > screen.size() &&
                line.compare(line.size() - screen.size() - 1, std::string::npos, " " + screen) == 0)
                return true;
        return false;
    }

    engine::Sprite* item(int index) const { return lesson->PoolItems[index]; }
    static std::string picture(const engine::Sprite* s) { return s->getPictureName(); }
    static std::string clipOn(engine::SkeletonAnimation* s) {
        auto* e = s->getCurrent(1);
        return e ? e->getAnimationName() : "";
    }
    static std::string queuedOn(engine::SkeletonAnimation* s) {
        auto* e = s->getCurrent(1);
        return e && e->next ? e->next->getAnimationName() : "";
    }

    // The caution mark shows at 5 s; a tap on it sends the boy in.
    void jumpAt(double seconds) {
        until(seconds);
        tap(at::cautionMark);
        jumped = tapped();
    }
    // Jump, wait for the guard at the water, tap him: the plus grows in.
    void reachThePlus() {
        jumpAt(5.5);
        until(jumped + 7.6);
        tap(at::guard2);
        guardTapped = tapped();
        until(guardTapped + 0.7);
    }

    harrowmere::GameRunner game;
    Phase5* lesson = nullptr;
    double start = 0;
    double jumped = -1, guardTapped = -1;
    size_t from = 0;
};

}  // namespace phase5test
