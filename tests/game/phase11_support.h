#pragma once
// The road-crossing lesson as a child meets it: the game launched headless,
// the lesson opened as the level map opens it, taps where a child taps (points
// of the lesson or the HUD shown on the window through the lesson's squeeze),
// and small readers for what is heard, with times counted from the lesson's
// start.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/Phase11.h"
#include "tests/game/GameTestSupport.h"

namespace phase11test {

using engine::Vec2;

// The lesson with the HUD's call-back counted.
class WatchedPhase11 : public Phase11 {
public:
    int callPopupCalls = 0;
    void CallPopup() override {
        ++callPopupCalls;
        Phase11::CallPopup();
    }
};

class RoadCrossing : public gametest::LessonTest<WatchedPhase11> {
protected:
    void openLesson() override { openLesson({}); }
    // `laughDraw` is the random value the build draws for the laughter's pause
    // (none: whatever the source gives).
    void openLesson(const std::vector<uint32_t>& laughDraw) {
        from = game.mark();
        if (!laughDraw.empty()) game.dictateRandom(laughDraw);
        engine::director()->replaceScene(createLessonScene<WatchedPhase11>());
        game.frames(1);
        // The iris that brings the lesson in would switch input on when it ends.
        game.runtime().dispatcher.setEnabled(true);
        lesson = game.screenAs<WatchedPhase11>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    // --- what is heard ---
    // Seconds from the lesson's start of every play of `file` after `mark`.
    std::vector<double> playsAt(const std::string& file, size_t mark) const {
        std::vector<double> out;
        for (const std::string& line : game.grep(played(file), mark))
            out.push_back(std::strtod(line.c_str(), nullptr) - start);
        return out;
    }
    bool looped(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        return !lines.empty() && lines.front().find("loop=1") != std::string::npos;
    }

    // --- what is shown ---
    static bool loops(engine::SkeletonAnimation* skeleton) {
        engine::TrackEntry* current = skeleton->getCurrent(1);
        return current && current->isLoop();
    }

    // --- the road of the lesson ---
    // Waits for the caution mark and taps it where it stands; returns the moment.
    double tapCautionMark() {
        if (now() < 10.05) until(10.05);
        const double at = now();
        tapNode(lesson->CautionMark);
        return at;
    }
    // Dials 1, 1, 2 and the call key on the opened phone, waits for the
    // ambulance and taps the plus button.
    void dialAndClose() {
        dialTheNumber();
        game.wait(0.5);
        tapNode(lesson->HUD->PlusButton);
    }
    // From the caution mark to the phone's close; returns the moment the
    // lesson was called back (when the pop-up shows).
    double reachPopup() {
        const double tapped = tapCautionMark();
        until(tapped + 10.4);
        dialAndClose();
        // The HUD closes the phone on the frame after the tap.
        for (int i = 0; i < 3 && lesson->callPopupCalls == 0; ++i) game.frames(1);
        EXPECT_EQ(lesson->callPopupCalls, 1);
        return now();
    }
};

}  // namespace phase11test
