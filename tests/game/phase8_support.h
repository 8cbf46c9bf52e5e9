#pragma once
// The playground-slide lesson as a child meets it: the game launched
// headless, the lesson opened, taps and drags at the lesson's own points
// (turned into window points through the squeezed layer), and small readers
// for what is heard and shown, with times counted from the lesson's start.

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/HintAnimation.h"
#include "Classes/Phase8.h"
#include "Classes/UILayer.h"
#include "tests/game/GameTestSupport.h"

namespace phase8test {

constexpr double kFrame = engine::kFrameSeconds;

// Where a child taps (the lesson layer's points).
namespace at {
const engine::Vec2 puppy{929, 200};
const engine::Vec2 bigTreeTop{1000, 600};   // upper right of the big tree
const engine::Vec2 bigTreeLeft{790, 600};   // in the tree, but left of x 797
const engine::Vec2 bigTreeLow{900, 420};    // in the tree, but below y 433
const engine::Vec2 treeOverGirl{800, 300};  // the tree's lower left, over the girl
const engine::Vec2 girl{760, 200};
const engine::Vec2 dangerArea{408, 585};
const engine::Vec2 slideFoot{246, 150};  // nothing there
const engine::Vec2 home2{596, 476};
const engine::Vec2 plus{890, 665};
const engine::Vec2 popupOrigin{0, 0};  // where the hidden plus lies unplaced
}  // namespace at

class Playground : public gametest::LessonTest<Phase8, 0> {
protected:
    // The lesson starts the same way whichever screen asked for it.
    void openLesson() override {
        from = game.mark();
        engine::director()->replaceScene(Phase8::createScene());
        game.frames(1);
        // The iris that brings a lesson in would switch input on when it ends.
        game.runtime().dispatcher.setEnabled(true);
        lesson = game.screenAs<Phase8>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    void until(double seconds) { game.wait(seconds - (game.clock() - start) - 1e-9); }

    // A lesson point on the window: the layer is narrowed to 0.8 about x 512.
    void tap(const engine::Vec2& p) { tapLesson(p); }
    void down(const engine::Vec2& p) {
        const engine::Vec2 w = onWindow(p);
        game.down(w.x, w.y);
    }
    void move(const engine::Vec2& p) {
        const engine::Vec2 w = onWindow(p);
        game.move(w.x, w.y);
    }
    void up(const engine::Vec2& p) {
        const engine::Vec2 w = onWindow(p);
        game.up(w.x, w.y);
    }

    std::vector<double> timesOf(const std::string& needle, size_t mark) const {
        std::vector<double> out;
        for (const std::string& line : game.grep(needle, mark)) out.push_back(std::atof(line.c_str()) - start);
        return out;
    }

    static float slotAlpha(engine::SkeletonAnimation* s, const char* slot) {
        engine::Slot* found = s->findSlot(slot);
        return found ? found->color.a : -1;
    }

    // The centre of a first-aid tool's box (the pop-up's points are the layer's while it is open).
    engine::Vec2 centreOf(const engine::Node* node) const {
        const engine::Rect box = node->getBoundingBox();
        return engine::Vec2(box.getMidX(), box.getMidY());
    }

    // The danger tap at `seconds`; answers the tap's moment.
    double fallAt(double seconds) {
        until(seconds);
        tap(at::dangerArea);
        return now() - kFrame;  // the tap's down came a frame before
    }
    // The fall, then the pop-up fully open (2.0 s after the tap) and the
    // playground's lock over (3.0 s).
    double openFirstAid(double seconds = 1.5) {
        const double t = fallAt(seconds);
        until(t + 3.05);
        return t;
    }

    // Presses at `grab`, moves frame by frame along the line to `to` and lets
    // go there. Answers the moment a step ran (-1 when none did).
    double drag(const engine::Vec2& grab, const engine::Vec2& to, int frames = 20) {
        const int before = lesson->StepsDone;
        double stepped = -1;
        down(grab);
        game.frames(1);
        for (int i = 1; i <= frames; ++i) {
            move(grab + (to - grab) * (static_cast<float>(i) / frames));
            if (stepped < 0 && lesson->StepsDone != before) stepped = now();
            game.frames(1);
        }
        up(to);
        return stepped;
    }
};

// The road through the first aid: where each tool is grabbed, let go short
// of the wound and taken to it (finger points).
struct ToolRoad {
    int tool;
    engine::Vec2 grab;
    engine::Vec2 shortOf;
    engine::Vec2 wound;
};
const ToolRoad kRoads[4] = {
    {1, {600, 420}, {560, 300}, {450, 420}},
    {2, {596, 476}, {450, 400}, {328, 365}},
    {3, {596, 476}, {450, 400}, {328, 365}},
    {4, {596, 476}, {450, 400}, {334, 358}},
};

}  // namespace phase8test
