#pragma once
// The sharp-knife lesson as a child meets it: the game launched headless, the
// lesson opened, and small readers for what is heard and shown, with times
// counted from the lesson's start (or from a tap).

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Phase3.h"
#include "extensions/TransitionRoundFade.h"
#include "tests/game/GameTestSupport.h"

namespace phase3test {

// Where a child taps each thing (design units; the lesson is not squeezed).
namespace at {
const engine::Vec2 knife{455, 162};
const engine::Vec2 gasKnob{973, 396};
const engine::Vec2 oven{686, 549};
const engine::Vec2 tapHandle{350, 508};
const engine::Vec2 fruitPlate{58, 474};
const engine::Vec2 object3{490, 506};
const engine::Vec2 object16{483, 125};
const engine::Vec2 fatherHand{898, 239};
const engine::Vec2 plus{919, 674};
const engine::Vec2 nextButton{881, 120};
const engine::Vec2 menuButton{50, 715};
const engine::Vec2 cabinet[10] = {{},         {1032, 185}, {921, 236}, {839, 283}, {764, 331},
                                  {687, 347}, {571, 330},  {260, 295}, {127, 275}, {6, 260}};
}  // namespace at

// The girl plays her clips on track 0.
class SharpKnife : public gametest::LessonTest<Phase3, 0> {
protected:
    // The level map opens the lesson a second after its spot is tapped,
    // through a 0.6 s iris; the lesson starts running as the iris starts and
    // takes touches once it ends. It starts the same way whichever screen asked.
    void openLesson() override {
        from = game.mark();
        engine::director()->replaceScene(TransitionRoundFade::create(0.6f, Phase3::createScene()));
        game.frames(1);
        lesson = game.screenAs<Phase3>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock() - 1.0 / 60;
        game.wait(0.65);
        ASSERT_EQ(game.screenName(), "Phase3");
    }

    // A tap; answers its moment (the down, a frame before the up) from the lesson's start.
    double tap(const engine::Vec2& p) {
        const double down = now();
        game.tap(p.x, p.y);
        return down;
    }

    // Seconds from the lesson's start of every line with `needle` after `mark`.
    std::vector<double> timesOf(const std::string& needle, size_t mark) const {
        std::vector<double> out;
        for (const std::string& line : game.grep(needle, mark))
            out.push_back(std::strtod(line.c_str(), nullptr) - start);
        return out;
    }
    double stopTime(unsigned id, size_t mark) const { return when("sound.stop id=" + std::to_string(id), mark); }
    // Any sound with a name (the 1 s start steps ask for an empty one).
    bool anySound(size_t mark) const {
        for (const std::string& line : game.grep("sound.play \"", mark))
            if (line.find("sound.play \"\"") == std::string::npos) return true;
        return false;
    }
    // Counted from the lesson's start, so an iris that began before it does not count.
    bool transitionTo(const std::string& screen, size_t mark) const { return transitionTime(screen, mark) >= 0; }
    bool lockFree() const { return lesson->Background->getNumberOfRunningActions() == 0; }

    // The knife tap at `seconds`; answers the tap's moment.
    double cutAt(double seconds) {
        until(seconds);
        return tap(at::knife);
    }
    // From the knife tap to the first-aid pop-up fully open (5.0 s after it).
    double openFirstAid() {
        const double t = cutAt(1.2);
        until(t + 5.05);
        return t;
    }
    // Drags the father's hand from where it lies to `to` over `seconds`.
    void dragHandTo(const engine::Vec2& to, double seconds = 0.5) {
        const engine::Vec2 p = lesson->FatherHand->getPosition();
        game.drag(p.x, p.y, to.x, to.y, seconds);
    }
    // The whole first aid: the hand laid on the girl's; answers the plus tap's moment.
    double tapPlusAfterFirstAid() {
        openFirstAid();
        dragHandTo({300, 440});
        game.wait(0.1);
        return tap(at::plus);
    }
};

}  // namespace phase3test
