#pragma once
// The road-crossing lesson as a child meets it: the game launched headless,
// the lesson opened as the level map opens it, taps where a child taps (points
// of the lesson or the HUD shown on the window through the lesson's squeeze),
// and small readers for what is heard, with times counted from the lesson's
// start.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/Phase11.h"
#include "app/runner/GameRunner.h"
#include "engine/skeleton/SkeletonAnimation.h"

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

class RoadCrossing : public ::testing::Test {
protected:
    void SetUp() override {
        game.wait(1.5);  // splash, then the title screen
        openLesson();
    }

    // `laughDraw` is the random value the build draws for the laughter's pause
    // (none: whatever the source gives).
    void openLesson(const std::vector<uint32_t>& laughDraw = {}) {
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

    // --- time ---
    void until(double seconds) { game.wait(seconds - now()); }
    double now() const { return game.clock() - start; }
    static constexpr double kFrame = 1.0 / 60;
    // Trace clocks have three decimals.
    static constexpr double kTraceClock = 1e-3;

    // --- taps ---
    void tapLesson(const Vec2& lessonPoint) {
        const Vec2 w = lesson->convertToWorldSpace(lessonPoint);
        game.tap(w.x, w.y);
    }
    void tapNode(const engine::Node* node) {
        const Vec2 w = harrowmere::GameRunner::worldPosition(node);
        game.tap(w.x, w.y);
    }
    void tapHud(const Vec2& hudPoint) {
        const Vec2 w = lesson->HUD->convertToWorldSpace(hudPoint);
        game.tap(w.x, w.y);
    }

    // --- what is heard ---
    static std::string played(const std::string& file) { return "sound.play \"" + file + "\""; }
    double when(const std::string& needle, size_t mark) const {
        double t = game.timeOf(needle, mark);
        return t < 0 ? -1 : t - start;
    }
    // Seconds from the lesson's start of every play of `file` after `mark`.
    std::vector<double> playsAt(const std::string& file, size_t mark) const {
        std::vector<double> out;
        for (const std::string& line : game.grep(played(file), mark)) out.push_back(std::strtod(line.c_str(), nullptr) - start);
        return out;
    }
    bool heard(const std::string& file, size_t mark) const { return game.has(played(file), mark); }
    size_t plays(const std::string& file, size_t mark) const { return game.grep(played(file), mark).size(); }
    unsigned idOf(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        if (lines.empty()) return 0;
        auto pos = lines.front().find("id=");
        return static_cast<unsigned>(std::strtoul(lines.front().c_str() + pos + 3, nullptr, 10));
    }
    bool looped(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        return !lines.empty() && lines.front().find("loop=1") != std::string::npos;
    }
    double stoppedAt(unsigned id, size_t mark) const { return when("sound.stop id=" + std::to_string(id), mark); }
    size_t transitionsTo(const std::string& screen, size_t mark) const {
        size_t count = 0;
        for (const std::string& line : game.grep(" transition ", mark))
            if (line.size() > screen.size() && line.compare(line.size() - screen.size() - 1, std::string::npos,
                                                           " " + screen) == 0)
                ++count;
        return count;
    }
    double transitionSeconds(size_t mark) const {
        for (const std::string& line : game.grep(" transition ", mark))
            return std::strtod(line.c_str() + line.find(" transition ") + 12, nullptr);
        return -1;
    }

    // --- what is shown ---
    static std::string clipOf(engine::SkeletonAnimation* skeleton) {
        engine::TrackEntry* current = skeleton->getCurrent(1);
        return current ? current->getAnimationName() : "";
    }
    static std::string queuedOf(engine::SkeletonAnimation* skeleton) {
        engine::TrackEntry* current = skeleton->getCurrent(1);
        return current && current->getNext() ? current->getNext()->getAnimationName() : "";
    }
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
        UILayer* hud = lesson->HUD;
        for (int key : {1, 1, 2, 11}) {
            tapHud(hud->DialKeyPositions[key]);
            game.wait(0.8);  // past every input lock of the pad
        }
        game.wait(0.5);
        tapNode(hud->PlusButton);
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

    harrowmere::GameRunner game;
    WatchedPhase11* lesson = nullptr;
    size_t from = 0;
    double start = 0;
};

}  // namespace phase11test
