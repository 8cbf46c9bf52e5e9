#pragma once
// The deep-pool lesson as a child meets it: the game launched headless, the
// lesson opened, taps at points of the pool (the lesson's own coordinates,
// turned into window points through the lesson's squeeze), and small readers
// for what is heard and shown, with times counted from the lesson's start.

#include <string>
#include <vector>

#include "Classes/Phase6.h"
#include "Classes/UILayer.h"
#include "tests/game/GameTestSupport.h"

namespace phase6test {

// Where a child taps each thing, in the pool's own coordinates. Each point
// hits only what its name says, unless the name says it hits two; points
// that must miss the sun keep below y 545, where its box never reaches
// however it is turned.
namespace at {
const engine::Vec2 tube{450, 240};
const engine::Vec2 girl{330, 400};
const engine::Vec2 girlOverObject3{355, 350};         // her rectangle over object 3
const engine::Vec2 tubeOverGirlAndObject3{353, 305};  // all three
const engine::Vec2 father{821, 450};
const engine::Vec2 mother{661, 400};
const engine::Vec2 danger{273, 70};
const engine::Vec2 object1{28, 456};       // umbrella A closed (the open picture covers it too)
const engine::Vec2 object2Only{110, 456};  // umbrella A open picture only
const engine::Vec2 object3{385, 345};
const engine::Vec2 object4{600, 490};
const engine::Vec2 object4OverUmbrellaB{580, 490};
const engine::Vec2 object5{108, 294};
const engine::Vec2 object6{912, 497};
const engine::Vec2 object7{955, 290};
const engine::Vec2 object8{273, 246};
const engine::Vec2 object9{760, 398};   // beside the father
const engine::Vec2 object10{528, 500};  // umbrella B closed
const engine::Vec2 object11Only{420, 500};
const engine::Vec2 object12{200, 474};
const engine::Vec2 object13{974, 225};
const engine::Vec2 object14{290, 560};
const engine::Vec2 object14OverMat{290, 450};
const engine::Vec2 object15{963, 560};
const engine::Vec2 mat{390, 444};  // object 16
const engine::Vec2 sun{507, 760};
const engine::Vec2 umbrellaBUnderSun{528, 620};
const engine::Vec2 nowhere{700, 150};  // the pool's water, which takes no tap
}  // namespace at

class DeepPool : public gametest::LessonTest<Phase6> {
protected:
    // The level map and the previous lesson's next button both end in this
    // scene factory; the lesson starts the same way whichever asked for it.
    void openLesson() override { openScene(&Phase6::createScene); }
    void openScene(engine::Scene* (*make)()) {
        // The iris that brings a lesson in hands over with input on, whatever
        // rest a previous scene had started.
        engine::director()->getEventDispatcher()->setEnabled(true);
        from = game.mark();
        engine::director()->replaceScene(make());
        game.frames(1);
        lesson = game.screenAs<Phase6>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    // A point of the pool as the window shows it (the layer is squeezed to 0.8).
    void tap(const engine::Vec2& pool) { tapLesson(pool); }

    // Every file played after `mark`, in order.
    std::vector<std::string> sounds(size_t mark) const {
        std::vector<std::string> out;
        for (const auto& line : game.grep("sound.play \"", mark)) {
            auto a = line.find('"') + 1;
            out.push_back(line.substr(a, line.find('"', a) - a));
        }
        return out;
    }
    // This id's stop exactly: the line ends with it, so id 1 is not taken for id 12.
    bool stopped(unsigned id, size_t mark) const {
        const std::string tail = "sound.stop id=" + std::to_string(id);
        for (const auto& line : game.grep(tail, mark))
            if (line.compare(line.size() - tail.size(), std::string::npos, tail) == 0) return true;
        return false;
    }

    // The danger tap at `seconds` after the start; answers the tap's moment.
    double jumpAt(double seconds) {
        until(seconds);
        const double t = now();
        tap(at::danger);
        return t;
    }
    // A node of any layer, tapped at its anchor point.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 w = node->getParent()->convertToWorldSpace(node->getPosition());
        game.tap(w.x, w.y);
    }
    void tapPlus() {
        if (lesson->HUD->PlusButton)
            tapNode(lesson->HUD->PlusButton);
        else
            ADD_FAILURE() << "the phone was never built";
    }
};

}  // namespace phase6test
