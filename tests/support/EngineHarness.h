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
// Input goes through the shared dispatcher exactly as the runner sends it
// (between frames, at the current clock), so it is dropped while input is off.

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine_test {

class EngineHarness {
public:
    static constexpr double kFrame = 1.0 / 60;

    EngineHarness();
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    engine::Director& director() { return runtime_->director; }
    engine::Scene* runningScene() const { return runtime_->director.getRunningScene(); }

    // The first scene (or a replacement of the running one), then one frame so it runs.
    void run(engine::Scene* scene);
    void frames(int count);
    void seconds(double s);            // ceil(s / frame) frames
    static int framesFor(double s);
    double clock() const { return runtime_->director.getClock(); }

    // Touches and keys in design coordinates (y up).
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void cancel(float x, float y);
    void tap(float x, float y);        // down, one frame, up
    void drag(float x1, float y1, float x2, float y2, double s);  // a move every frame
    void key(int code);                // pressed and released
    void back() { key(6); }
    void pause();                      // the app goes to the background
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
    void clearTrace() { lines_.clear(); times_.clear(); }
    std::string dump() const;  // every line, for failure messages

private:
    engine::Vec2 toView(float x, float y) const { return engine::Vec2(x, 768.0f - y); }

    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::string> lines_;
    std::vector<double> times_;
};

}  // namespace engine_test
