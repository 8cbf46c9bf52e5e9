#pragma once
// The gas-stove lesson as a child meets it: the game launched headless, the
// lesson opened, and small readers for what is heard and shown, with times
// counted from the lesson's start.

#include <string>
#include <vector>

#include "Classes/Phase2.h"
#include "tests/game/GameTestSupport.h"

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

class GasStove : public gametest::LessonTest<Phase2> {
protected:
    // The lesson is not squeezed: its points are window points.
    void tap(const engine::Vec2& p) { game.tap(p.x, p.y); }

    engine::Sprite* item(int row) const { return lesson->KitchenItems[row]; }

    // The caution mark shows at 5 s; a tap on it starts the burn.
    void burnAt(double seconds) {
        until(seconds);
        tap(at::cautionMark);
    }
};

}  // namespace phase2test
