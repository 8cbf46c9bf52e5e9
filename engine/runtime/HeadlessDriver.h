#pragma once
// A child and a clock for a headless runtime: whole frames of kFrameSeconds,
// and touches and keys handed to the shared dispatcher between frames, at the
// current clock. Points are design units (origin bottom left, y up). The
// script runner and the engine's tests both play through it, so that a wait
// or a drag counts the same frames in both.
//
//   engine::HeadlessDriver drive(runtime);
//   drive.tap(512, 384);   // down, one frame, up
//   drive.wait(0.5);       // 30 frames

#include "engine/base/Design.h"
#include "engine/base/Types.h"

namespace engine {

class Runtime;

class HeadlessDriver {
public:
    explicit HeadlessDriver(Runtime& runtime) : runtime_(&runtime) {}

    // Whole frames for a length of time, rounded up (a hair over a frame
    // boundary, within 1e-6 of a frame, is taken as on it); nothing for no time
    // or for a time that is not a number, and capped so that no length,
    // however long, overflows the count.
    static int framesFor(double seconds);
    void frames(int count);
    void wait(double seconds) { frames(framesFor(seconds)); }

    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void cancel(float x, float y);
    void tap(float x, float y);  // down, one frame, up at the same point
    // Down at the start, a move every frame along the straight line, up at the end.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void key(int code);  // pressed and released
    void back();

    // Design units (y up) to the view's pixels (y down) on the headless view.
    static Vec2 toView(float x, float y) { return Vec2(x, kDesignHeight - y); }

private:
    Runtime* runtime_;
};

}  // namespace engine
