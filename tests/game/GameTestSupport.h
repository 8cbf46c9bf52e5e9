#pragma once
// What the game's scenario tests share: readers for the runner's trace (what
// was played, stopped, which iris started) and, for the lessons, one fixture
// that launches the game headless, opens a lesson directly and counts time
// from the lesson's start. Each lesson's support file adds its own points and
// its own steps on top.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Classes/GlobalValues.h"
#include "Classes/LevelScreen.h"
#include "app/runner/GameRunner.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace gametest {

// ---------------------------------------------------------------- trace readers

// The start of the trace line that plays `file`.
inline std::string played(const std::string& file) { return "sound.play \"" + file + "\""; }

// The effect id a trace line names (0 when it names none).
inline unsigned idOn(const std::string& line) {
    const auto pos = line.find("id=");
    return pos == std::string::npos ? 0 : static_cast<unsigned>(std::strtoul(line.c_str() + pos + 3, nullptr, 10));
}

// Whether a " transition " line leads towards `screen` (its last word).
inline bool leadsTo(const std::string& line, const std::string& screen) {
    return line.size() > screen.size() &&
           line.compare(line.size() - screen.size() - 1, std::string::npos, " " + screen) == 0;
}

// The clip playing on, and the clip queued behind it on, a skeleton's track ("" when none).
inline std::string clipOnTrack(engine::SkeletonAnimation* skeleton, int track) {
    const engine::TrackEntry* current = skeleton->getCurrent(track);
    return current ? current->getAnimationName() : "";
}
inline std::string queuedOnTrack(engine::SkeletonAnimation* skeleton, int track) {
    const engine::TrackEntry* current = skeleton->getCurrent(track);
    return current && current->next ? current->next->getAnimationName() : "";
}

// A trace line split into its clock and the rest.
struct Line {
    double clock;
    std::string text;  // the line without its clock: "sound.play \"cheer.mp3\" id=7 loop=0"
};

// Trace lines at or after clock `from` (less `slack`) whose text contains `part`.
inline std::vector<Line> linesWith(const harrowmere::GameRunner& game, const std::string& part, double from,
                                   double slack) {
    std::vector<Line> found;
    for (const std::string& raw : game.traceLines()) {
        size_t space = raw.find(' ');
        Line line{std::strtod(raw.c_str(), nullptr), space == std::string::npos ? "" : raw.substr(space + 1)};
        if (line.clock >= from - slack && line.text.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

// The clips a lesson plays on each of its skeletons, each expected in the skeleton's data.
struct SkeletonClips {
    engine::SkeletonAnimation* skeleton;
    std::vector<std::string> clips;
};
inline void expectEveryClip(const std::vector<SkeletonClips>& table) {
    for (const SkeletonClips& s : table)
        for (const std::string& clip : s.clips) EXPECT_NE(s.skeleton->findAnimation(clip), nullptr) << clip;
}

// ---------------------------------------------------------------- the lesson fixture

// A lesson as a child meets it. `Lesson` is the lesson's class; `kClipTrack`
// the skeleton track its characters play their clips on.
template <class Lesson, int kClipTrack = 1>
class LessonTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.wait(1.5);  // splash, then the title screen
        openLesson();
    }

    // The level map opens the lesson a second after its spot is tapped; the
    // lesson itself starts the same way whichever screen asked for it.
    virtual void openLesson() {
        from = game.mark();
        engine::director()->replaceScene(Lesson::createScene());
        // The title screen locks input while it opens; the iris that normally
        // brings a lesson in would switch it on again, a direct open must.
        engine::director()->getEventDispatcher()->setEnabled(true);
        game.frames(1);
        lesson = game.screenAs<Lesson>();
        ASSERT_NE(lesson, nullptr);
        start = game.clock();
    }

    // The level map as the last lesson `whichLevel` leaves it (scrolled to that
    // lesson's end), past its first second in which it takes no tap. Null when
    // the map did not come.
    LevelScreen* openTheMap(int whichLevel) {
        WhichLevel = whichLevel;
        engine::director()->replaceScene(LevelScreen::createScene());
        game.frames(1);
        // The iris that brings the map in would switch input on when it ends.
        game.runtime().dispatcher.setEnabled(true);
        game.wait(1.05);
        return game.screenAs<LevelScreen>();
    }

    // --- time, counted from the lesson's start ---
    static constexpr double kFrame = engine::kFrameSeconds;
    // Trace clocks have three decimals.
    static constexpr double kTraceClock = 1e-3;
    // Advances to `seconds` after the lesson's start.
    void until(double seconds) { game.wait(seconds - (game.clock() - start)); }
    double now() const { return game.clock() - start; }

    // --- taps ---
    // Where a point of the lesson layer shows on the window (its squeeze applied).
    engine::Vec2 onWindow(const engine::Vec2& p) const { return lesson->convertToWorldSpace(p); }
    void tapLesson(const engine::Vec2& p) {
        const engine::Vec2 w = onWindow(p);
        game.tap(w.x, w.y);
    }
    // A point of the HUD (phone keys, buttons) as the window shows it.
    void tapHud(const engine::Vec2& hudPoint) {
        const engine::Vec2 w = lesson->HUD->convertToWorldSpace(hudPoint);
        game.tap(w.x, w.y);
    }
    // A node of any layer, tapped where it stands on the window.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 w = harrowmere::GameRunner::worldPosition(node);
        game.tap(w.x, w.y);
    }
    // The HUD's phone keys, tapped as a child dials: 1, 1, 2 and the call key,
    // each once the pad takes taps again.
    void dialTheNumber() {
        for (int key : {1, 1, 2, 11}) {
            tapHud(lesson->HUD->DialKeyPositions[key]);
            game.wait(0.8);
        }
    }
    bool inputOn() { return game.runtime().dispatcher.isEnabled(); }

    // --- what is heard and sent ---
    static std::string played(const std::string& file) { return gametest::played(file); }
    // Seconds from the lesson's start of the first line with `needle` after `mark`, or -1.
    double when(const std::string& needle, size_t mark) const {
        double t = game.timeOf(needle, mark);
        return t < 0 ? -1 : t - start;
    }
    bool heard(const std::string& file, size_t mark) const { return game.has(played(file), mark); }
    // The effect id on the first play line of `file` after `mark` (0 when none).
    unsigned idOf(const std::string& file, size_t mark) const {
        auto lines = game.grep(played(file), mark);
        return lines.empty() ? 0 : idOn(lines.front());
    }
    bool stopped(unsigned id, size_t mark) const { return game.has("sound.stop id=" + std::to_string(id), mark); }
    double stoppedAt(unsigned id, size_t mark) const { return when("sound.stop id=" + std::to_string(id), mark); }
    size_t plays(const std::string& file, size_t mark) const { return game.grep(played(file), mark).size(); }
    // Seconds from the lesson's start of the first iris towards `screen` after `mark`, or -1.
    double transitionTime(const std::string& screen, size_t mark) const {
        for (const auto& line : game.grep(" transition ", mark))
            if (leadsTo(line, screen)) return std::strtod(line.c_str(), nullptr) - start;
        return -1;
    }
    // An iris transition towards `screen` started after `mark` (any length).
    bool transitionTo(const std::string& screen, size_t mark) const {
        for (const auto& line : game.grep(" transition ", mark))
            if (leadsTo(line, screen)) return true;
        return false;
    }
    // Iris transitions towards `screen` started after `mark` (any length).
    size_t transitionsTo(const std::string& screen, size_t mark) const {
        size_t count = 0;
        for (const std::string& line : game.grep(" transition ", mark))
            if (leadsTo(line, screen)) ++count;
        return count;
    }
    // The length of the first transition after `mark`, or -1.
    double transitionSeconds(size_t mark) const {
        for (const std::string& line : game.grep(" transition ", mark))
            return std::strtod(line.c_str() + line.find(" transition ") + 12, nullptr);
        return -1;
    }

    // --- leaving for the level map ---
    // The Back key: input off and every sound stopped at once, one 1 s iris
    // towards the map with the music playing on, a second press during the
    // iris starting none, and the map after it. Returns the mark taken before
    // the press, for what the lesson must not do afterwards.
    size_t expectBackKeyLeavesForTheMap() {
        const size_t mark = game.mark();
        game.back();
        // (The new map clears isShare again as it is built; input stays off.)
        EXPECT_FALSE(game.runtime().dispatcher.isEnabled());
        EXPECT_TRUE(game.has("sound.stopAll", mark));
        game.frames(1);
        EXPECT_EQ(transitionsTo("LevelScreen", mark), 1u);
        EXPECT_NEAR(transitionSeconds(mark), 1.0, 1e-6);
        EXPECT_FALSE(game.has("music.stop", mark));
        game.back();
        game.frames(1);
        EXPECT_EQ(game.grep(" transition ", mark).size(), 1u);
        game.wait(1.1);
        EXPECT_EQ(game.screenName(), "LevelScreen");
        return mark;
    }
    // The HUD's menu button: its tap sound, every sound stopped, one 0.6 s
    // iris towards the map, and the map after it.
    void expectMenuButtonLeavesForTheMap() {
        const size_t mark = game.mark();
        tapNode(lesson->HUD->MenuButton);
        EXPECT_TRUE(heard("Tap button.mp3", mark));
        EXPECT_TRUE(game.has("sound.stopAll", mark));
        game.wait(0.45);
        EXPECT_EQ(transitionsTo("LevelScreen", mark), 1u);
        EXPECT_NEAR(transitionSeconds(mark), 0.6, 1e-6);
        game.wait(0.7);
        EXPECT_EQ(game.screenName(), "LevelScreen");
    }

    // --- what is shown ---
    static std::string picture(const engine::Sprite* s) { return s->getPictureName(); }
    static std::string clipOn(engine::SkeletonAnimation* s) { return clipOnTrack(s, kClipTrack); }
    static std::string queuedOn(engine::SkeletonAnimation* s) { return queuedOnTrack(s, kClipTrack); }

    harrowmere::GameRunner game;
    Lesson* lesson = nullptr;
    double start = 0;
    size_t from = 0;
};

// ---------------------------------------------------------------- a child tapping at random

// `count` seeded moves anywhere on the window but the `keepOff` boxes (the
// HUD's menu and next buttons, so the lesson is not left early): one in four
// a drag of 0.05 to 0.24 s, the rest taps, and after one in three a pause of
// 1 to 20 frames. Before move i, `steer(i)` may move the lesson on itself
// (tap its danger, open its pop-up), so the moves reach every stage.
template <class Steer>
void tapRandomly(harrowmere::GameRunner& game, unsigned seed, int count, const std::vector<engine::Rect>& keepOff,
                 Steer steer) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(0, engine::kDesignWidth), y(0, engine::kDesignHeight);
    auto anywhere = [&] {
        for (;;) {
            const engine::Vec2 p(x(rng), y(rng));
            bool free = true;
            for (const engine::Rect& box : keepOff) free = free && !box.containsPoint(p);
            if (free) return p;
        }
    };
    for (int i = 0; i < count; ++i) {
        steer(i);
        if (rng() % 4 == 0) {
            const engine::Vec2 a = anywhere(), b = anywhere();
            game.drag(a.x, a.y, b.x, b.y, 0.05 + (rng() % 20) / 100.0);
        } else {
            const engine::Vec2 p = anywhere();
            game.tap(p.x, p.y);
        }
        if (rng() % 3 == 0) game.frames(1 + rng() % 20);
    }
}

// `count` moves drawn from `pick` while `screen` is showing: a point anywhere
// on the window (one inside `keepOff`, the menu button, is passed over and
// counts), then a 0.1 s drag from it one time in four, else a tap on it,
// after a pause of up to 0.45 s one time in four. The caller keeps `pick`, so
// moves given in stages, with the lesson's own steps between, go on drawing
// from one seeded stream.
inline void scatterTaps(harrowmere::GameRunner& game, std::mt19937& pick, int count, const std::string& screen,
                        const engine::Rect& keepOff) {
    std::uniform_real_distribution<float> x(0, engine::kDesignWidth), y(0, engine::kDesignHeight);
    for (int i = 0; i < count; ++i) {
        if (game.screenName() != screen) return;
        engine::Vec2 p(x(pick), y(pick));
        if (keepOff.containsPoint(p)) continue;
        switch (pick() % 4) {
            case 0:
                game.drag(p.x, p.y, x(pick), y(pick), 0.1);
                break;
            case 1:
                game.wait(0.05 * (pick() % 10));
                [[fallthrough]];
            default:
                game.tap(p.x, p.y);
        }
    }
}

}  // namespace gametest
