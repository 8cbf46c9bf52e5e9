#pragma once
// A small driver for engine and game tests: a fresh Runtime on the headless
// 60 Hz clock, with its trace kept as lines "T KIND ARGS" (the runner's format).
//
//   EngineHarness h;
//   h.run(MyScene::create());        // first scene; one frame so it runs
//   h.seconds(1.0);                  // whole frames, rounded up like `wait`
//   h.tap(512, 384);                 // design units, y up; dispatched at once
//   EXPECT_TRUE(h.hasLine("sound.play \"Tap button.mp3\""));
//   Node* hand = h.find("hand");     // by name, anywhere in the running scene
//
// Time and input go through the runner's own driver (engine::HeadlessDriver):
// the same frames for a wait, and touches and keys through the shared
// dispatcher between frames, at the current clock, so they are dropped while
// input is off.

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/HeadlessDriver.h"
#include "engine/runtime/Runtime.h"

namespace engine_test {

class EngineHarness {
public:
    static constexpr double kFrame = engine::kFrameSeconds;

    EngineHarness();
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    engine::Director& director() { return runtime_->director; }
    engine::Scene* runningScene() const { return runtime_->director.getRunningScene(); }

    // The first scene (or a replacement of the running one), then one frame so it runs.
    void run(engine::Scene* scene);
    void frames(int count) { driver().frames(count); }
    void seconds(double s) { driver().wait(s); }  // whole frames, rounded up like `wait`
    static int framesFor(double s) { return engine::HeadlessDriver::framesFor(s); }
    double clock() const { return runtime_->director.getClock(); }

    // Touches and keys in design coordinates (y up).
    void down(float x, float y) { driver().down(x, y); }
    void move(float x, float y) { driver().move(x, y); }
    void up(float x, float y) { driver().up(x, y); }
    void cancel(float x, float y) { driver().cancel(x, y); }
    void tap(float x, float y) { driver().tap(x, y); }  // down, one frame, up
    void drag(float x1, float y1, float x2, float y2, double s) {
        driver().drag(x1, y1, x2, y2, s);
    }                                           // a move every frame
    void key(int code) { driver().key(code); }  // pressed and released
    void back() { driver().back(); }
    void pause();  // the app goes to the background
    void resume();

    // Nodes of the running scene, depth first in child order.
    engine::Node* find(const std::string& name) const;
    template <class T>
    T* findFirst() const {
        return dynamic_cast<T*>(findIf([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    engine::Node* findIf(bool (*pred)(engine::Node*)) const;

    // The trace so far.
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> linesWith(const std::string& text) const;
    bool hasLine(const std::string& text) const { return !linesWith(text).empty(); }
    // The clock of the first line holding the text, or -1.
    double timeOf(const std::string& text) const;
    void clearTrace() {
        lines_.clear();
        times_.clear();
    }
    std::string dump() const;  // every line, for failure messages

private:
    engine::HeadlessDriver driver() { return engine::HeadlessDriver(*runtime_); }

    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::string> lines_;
    std::vector<double> times_;
};

}  // namespace engine_test
