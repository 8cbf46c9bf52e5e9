#pragma once
// The slippery-bathroom lesson as a child meets it: the game launched
// headless, the lesson opened, taps at the bathroom's points (given in the
// lesson's own coordinates and shown through its 0.8 squeeze), and small
// readers for what is heard and shown, with times counted from the start.

#include <string>
#include <vector>

#include "Classes/HintAnimation.h"
#include "Classes/Phase4.h"
#include "Classes/UILayer.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "tests/game/GameTestSupport.h"

namespace phase4test {

// Where a child taps each thing, in the lesson layer's coordinates.
namespace at {
const engine::Vec2 curtain{620, 250};           // the curtain, clear of every object and of the ice bag
const engine::Vec2 curtainOnObject6{560, 495};  // the closed curtain over object 6
const engine::Vec2 zone1{500, 300};
const engine::Vec2 zone2{887, 461};
const engine::Vec2 zone1OnObject6{540, 495};
const engine::Vec2 puddle{330, 120};        // the puddle, clear of the caution mark
const engine::Vec2 cautionMark{418, 240};   // the mark, above the puddle
const engine::Vec2 tap{45, 443};            // object 2, clear of the spout
const engine::Vec2 objects4And5{-90, 348};  // where bottles 4 and 5 overlap
const engine::Vec2 iceBag{745, 315};
const engine::Vec2 injury{543, 581};
const engine::Vec2 plus{1029, 678};
}  // namespace at

class Bathroom : public gametest::LessonTest<Phase4> {
protected:
    void tap(const engine::Vec2& p) { tapLesson(p); }
    void drag(const engine::Vec2& a, const engine::Vec2& b, double seconds) {
        const engine::Vec2 wa = onWindow(a), wb = onWindow(b);
        game.drag(wa.x, wa.y, wb.x, wb.y, seconds);
    }
    size_t count(const std::string& needle, size_t mark) const { return game.grep(needle, mark).size(); }

    // The curtain opened, its 1 s lock waited out.
    void openCurtain() {
        tap(at::curtain);
        game.wait(1.05);
    }
    // The shower on and the boy fallen at `seconds`; answers the moment of the fall's touch.
    double fallAt(double seconds) {
        until(seconds - 1.1);
        openCurtain();
        until(seconds);
        tap(at::puddle);
        return now() - 1.0 / 60;  // the tap's down came a frame before
    }
    // Fallen and in the ice-bag pop-up, the hand's slide under way.
    double iceBagPopup() {
        const double fell = fallAt(6.0);
        until(fell + 3.2);
        return fell;
    }
};

}  // namespace phase4test
