#pragma once
// The sunny-park lesson as a child meets it: the game launched headless, the
// lesson opened, taps and drags at points of the park (the lesson layer's own
// coordinates, turned into window points through the lesson's squeeze), and
// small readers for what is heard and shown, with times counted from the
// lesson's start.

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Phase7.h"
#include "Classes/UILayer.h"
#include "tests/game/GameTestSupport.h"

namespace phase7test {

using engine::Vec2;

// Where a child taps each thing, in the park's own coordinates.
namespace at {
const Vec2 cautionMark{325, 680};  // inside the mark at every height of its jump
const Vec2 sun{400, 600};
const Vec2 squirrel{941, 472};
const Vec2 smallTreeTop{0, 500};
const Vec2 bigTreeTop{700, 700};
const Vec2 butterfly1{-17, 85};
const Vec2 butterfly2{72, 44};
const Vec2 butterfly3{882, 41};
const Vec2 boy{240, 300};
const Vec2 plus{921, 680};
const Vec2 waterBottle{328, 476};
const Vec2 seatedBoy{650, 240};  // the bottle rides 60 above: (650, 300) is on him
const Vec2 bagBoy{520, 300};
const Vec2 bagBottle{322, 257};
const Vec2 cap{257, 579};
const Vec2 lotion{732, 511};
const Vec2 nextButton{916, 96};  // in the HUD
}  // namespace at

constexpr double kFrame = engine::kFrameSeconds;

class SunnyPark : public gametest::LessonTest<Phase7> {
protected:
    void openLesson() override { openLesson({}); }
    // As the fixture opens it, with `dictated` the random values answered
    // after the build (the clouds have drawn theirs).
    void openLesson(const std::vector<uint32_t>& dictated) {
        from = game.mark();
        engine::Scene* scene = Phase7::createScene();
        game.dictateRandom(dictated);
        engine::director()->replaceScene(scene);
        // No iris brings it in, so input is switched on here.
        engine::director()->getEventDispatcher()->setEnabled(true);
        game.frames(1);
        lesson = game.screenAs<Phase7>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    Vec2 hudOnWindow(const Vec2& p) const { return lesson->HUD->convertToWorldSpace(p); }
    void tap(const Vec2& p) { tapLesson(p); }
    void drag(const Vec2& a, const Vec2& b, double seconds = 0.5) {
        const Vec2 wa = onWindow(a), wb = onWindow(b);
        game.drag(wa.x, wa.y, wb.x, wb.y, seconds);
    }
    void down(const Vec2& p) {
        const Vec2 w = onWindow(p);
        game.down(w.x, w.y);
    }
    void move(const Vec2& p) {
        const Vec2 w = onWindow(p);
        game.move(w.x, w.y);
    }
    void up(const Vec2& p) {
        const Vec2 w = onWindow(p);
        game.up(w.x, w.y);
    }

    // The clips on track 1: the current one, then what is queued behind it.
    static std::vector<std::string> chainOn(engine::SkeletonAnimation* s) {
        std::vector<std::string> names;
        for (auto* e = s->getCurrent(1); e; e = e->next) names.push_back(e->getAnimationName());
        return names;
    }
    static float slotAlpha(engine::SkeletonAnimation* s, const std::string& slot) { return s->findSlot(slot)->color.a; }

    // --- the road through the lesson ---
    // The caution mark shows at 15 s; a tap on it tires the boy.
    void dangerAt(double seconds) {
        until(seconds);
        tap(at::cautionMark);
        dangerTime = now() - kFrame;
    }
    // The water pop-up opens 2 s after the danger tap.
    void openWaterPopup() {
        dangerAt(15.5);
        until(dangerTime + 2.05);
        ASSERT_TRUE(lesson->WaterPopup->isVisible());
    }
    void giveWater() { drag(at::waterBottle, at::seatedBoy); }
    void openBag() {
        openWaterPopup();
        giveWater();
        tap(at::plus);
        ASSERT_TRUE(lesson->BagPopup->isVisible());
    }

    double dangerTime = 0;
};

}  // namespace phase7test
