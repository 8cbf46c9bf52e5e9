#pragma once
// The seat-belt lesson as a child meets it: the game launched headless, the
// lesson opened as the level map opens it, taps where a child taps (points of
// the lesson or the HUD shown on the window through the lesson's squeeze), and
// small readers for what is heard, with times counted from the lesson's start.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/Phase9.h"
#include "tests/game/GameTestSupport.h"

namespace phase9test {

using engine::Vec2;

// Points of the lesson layer (the lesson is squeezed, so they are not window points).
namespace at {
const Vec2 cautionMark{512, 670};
const Vec2 lights[4] = {{302, 300}, {697, 300}, {245, 310}, {755, 310}};
const Vec2 belt{740, 380};  // inside the belt line's box, clear of the lamps
const Vec2 popupElsewhere{300, 520};
const Vec2 sky{512, 500};  // nothing there
}  // namespace at

// The lesson with the HUD's call-back counted.
class WatchedPhase9 : public Phase9 {
public:
    int finalLayerCalls = 0;
    void Open_FinalLayer() override {
        ++finalLayerCalls;
        Phase9::Open_FinalLayer();
    }
};

class SeatBelt : public gametest::LessonTest<WatchedPhase9> {
protected:
    void openLesson() override { openLesson({}); }
    // The lesson runs its first frame; its per-frame steps start with the
    // next one, which draws `firstRandom` first (the left tree's pause, the
    // right tree's, then the child's idle clip).
    void openLesson(const std::vector<uint32_t>& firstRandom) {
        from = game.mark();
        engine::director()->replaceScene(createLessonScene<WatchedPhase9>());
        game.frames(1);
        // The iris that brings the lesson in would switch input on when it ends.
        game.runtime().dispatcher.setEnabled(true);
        lesson = game.screenAs<WatchedPhase9>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
        if (!firstRandom.empty()) game.dictateRandom(firstRandom);
    }

    // --- what is shown ---
    float slotAlpha(const std::string& slot) const { return lesson->Car->findSlot(slot)->color.a; }
    bool cautionMarkShown() const {
        const Vec2 p = lesson->Hint->CautionMark->getPosition();
        return p.x > -1000 && p.x < 2000 && p.y > -1000 && p.y < 2000;
    }

    // --- the road of the lesson ---
    // The caution mark, once it stands; returns the moment of the tap.
    double tapDanger() {
        if (now() < 0.6) until(0.6);
        const double at = now();
        tapLesson(at::cautionMark);
        return at;
    }
    // Dials 1, 1, 2 and the call key on the opened phone, waits for the
    // ambulance and taps the plus button.
    void dialAndClose() {
        dialTheNumber();
        game.wait(0.5);
        tapNode(lesson->HUD->PlusButton);
        game.wait(0.1);
    }
    // From the drive to the open seat-belt pop-up; returns the moment the
    // phone closed (when the rule starts).
    double reachOpenPopup() {
        const double tapped = tapDanger();
        until(tapped + 3.1);
        const size_t mark = game.mark();
        dialAndClose();
        return when(played(kRule), mark);
    }
    double reachArmedBelt() {
        const double closed = reachOpenPopup();
        until(closed + 4.4);
        return closed;
    }
    static constexpr const char* kRule = "one should always fasten their seat belts while travelling in a car.mp3";
};

}  // namespace phase9test
