#pragma once
// The slippery-bathroom lesson as a child meets it: the game launched
// headless, the lesson opened, taps at the bathroom's points (given in the
// lesson's own coordinates and shown through its 0.8 squeeze), and small
// readers for what is heard and shown, with times counted from the start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/HintAnimation.h"
#include "Classes/Phase4.h"
#include "Classes/UILayer.h"
#include "app/runner/GameRunner.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace phase4test {

// Where a child taps each thing, in the lesson layer's coordinates.
namespace at {
const engine::Vec2 curtain{620, 250};  // the curtain, clear of every object and of the ice bag
const engine::Vec2 curtainOnObject6{560, 495};  // the closed curtain over object 6
const engine::Vec2 zone1{500, 300};
const engine::Vec2 zone2{887, 461};
const engine::Vec2 zone1OnObject6{540, 495};
const engine::Vec2 puddle{330, 120};         // the puddle, clear of the caution mark
const engine::Vec2 cautionMark{418, 240};    // the mark, above the puddle
const engine::Vec2 tap{45, 443};             // object 2, clear of the spout
const engine::Vec2 objects4And5{-90, 348};   // where bottles 4 and 5 overlap
const engine::Vec2 iceBag{745, 315};
const engine::Vec2 injury{543, 581};
const engine::Vec2 plus{1029, 678};
}  // namespace at

class Bathroom : public ::testing::Test {
protected:
    void SetUp() override {
        game.wait(1.5);  // splash, then the title screen
        openLesson();
    }

    // The lesson starts the same way whichever screen asks for it: the map's
    // spot or lesson 3's next button replace the scene with it. The iris that
    // brings it in leaves input on; a direct open does that itself, as the
    // title screen behind it holds input off while it opens.
    void openLesson() {
        from = game.mark();
        engine::director()->replaceScene(Phase4::createScene());
        engine::director()->getEventDispatcher()->setEnabled(true);
        game.frames(1);
        lesson = game.screenAs<Phase4>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    // Advances to `seconds` after the lesson's start.
    void until(double seconds) { game.wait(seconds - (game.clock() - start)); }
    double now() const { return game.clock() - start; }
    // Where a point of the lesson shows on the window (the squeeze applied).
    engine::Vec2 onWindow(const engine::Vec2& p) const { return lesson->convertToWorldSpace(p); }
    void tap(const engine::Vec2& p) {
        const engine::Vec2 w = onWindow(p);
        game.tap(w.x, w.y);
    }
    void drag(const engine::Vec2& a, const engine::Vec2& b, double seconds) {
        const engine::Vec2 wa = onWindow(a), wb = onWindow(b);
        game.drag(wa.x, wa.y, wb.x, wb.y, seconds);
    }

    // Seconds from the lesson's start of the first line with `needle` after `mark`, or -1.
    double when(const std::string& needle, size_t mark) const {
        double t = game.timeOf(needle, mark);
        return t < 0 ? -1 : t - start;
    }
    static std::string played(const std::string& file) { return "sound.play \"" + file + "\""; }
    bool heard(const std::string& file, size_t mark) const { return game.has(played(file), mark); }
    size_t count(const std::string& needle, size_t mark) const { return game.grep(needle, mark).size(); }
    // The effect id on the first play line of `file` after `mark` (0 when none).
    unsigned idOf(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        if (lines.empty()) return 0;
        auto pos = lines.front().find("id=");
        return static_cast<unsigned>(std::strtoul(lines.front().c_str() + pos + 3, nullptr, 10));
    }
    // An iris transition towards `screen` started after `mark` (any length).
    bool transitionTo(const std::string& screen, size_t mark) const {
        const std::string tail = " " + screen;
        for (const auto& line : game.grep(" transition ", mark))
            if (line.size() > tail.size() && line.compare(line.size() - tail.size(), std::string::npos, tail) == 0)
                return true;
        return false;
    }
    bool stopped(unsigned id, size_t mark) const { return game.has("sound.stop id=" + std::to_string(id), mark); }
    bool inputOn() { return game.runtime().dispatcher.isEnabled(); }

    static std::string picture(const engine::Sprite* s) { return s->getPictureName(); }
    static std::string clipOn(engine::SkeletonAnimation* s) {
        auto* e = s->getCurrent(1);
        return e ? e->getAnimationName() : "";
    }
    static std::string queuedOn(engine::SkeletonAnimation* s) {
        auto* e = s->getCurrent(1);
        return e && e->next ? e->next->getAnimationName() : "";
    }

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

    harrowmere::GameRunner game;
    Phase4* lesson = nullptr;
    double start = 0;
    size_t from = 0;
};

}  // namespace phase4test
