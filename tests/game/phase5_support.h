#pragma once
// The pool sign-board lesson as a child meets it: the game launched headless,
// the lesson opened, taps at points of the pool, and small readers for what
// is heard and shown, with times counted from the lesson's start.
//
// The lesson is drawn squeezed to 0.8 across about x = 512, so the points
// below are in the lesson layer's own coordinates and the fixture turns them
// into window points before it taps.

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/HintAnimation.h"
#include "Classes/Phase5.h"
#include "Classes/UILayer.h"
#include "tests/game/GameTestSupport.h"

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
const engine::Vec2 umbrella{783, 600};  // between the chairs
const engine::Vec2 waterBall{802, 272};
const engine::Vec2 swimRing{497, 60};
const engine::Vec2 waterBoy{915, 420};
const engine::Vec2 swimmer{735, 440};
const engine::Vec2 guard2{625, 400};
const engine::Vec2 plus{922, 685};
const engine::Vec2 nextButton{918, 88};
}  // namespace at

class Pool : public gametest::LessonTest<Phase5> {
protected:
    void tap(const engine::Vec2& p) { tapLesson(p); }
    // The moment of the last tap's touch-down (a frame before it returns).
    double tapped() const { return now() - 1.0 / 60; }

    size_t count(const std::string& file, size_t mark) const { return game.grep(played(file), mark).size(); }
    // A trace line's clock, from the lesson's start, and the effect id it names.
    double secondsOf(const std::string& line) const { return std::strtod(line.c_str(), nullptr) - start; }
    static unsigned idOn(const std::string& line) { return gametest::idOn(line); }

    engine::Sprite* item(int index) const { return lesson->PoolItems[index]; }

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

    double jumped = -1, guardTapped = -1;
};

}  // namespace phase5test
