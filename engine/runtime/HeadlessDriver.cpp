/*
 * Turns seconds and design-unit points into whole frames and dispatcher calls on one Runtime. Time
 * passes only in frames(), so touches and keys land between frames.
 */
#include "engine/runtime/HeadlessDriver.h"

#include <cmath>

#include "engine/runtime/Runtime.h"

namespace engine {

int HeadlessDriver::framesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // Without the small subtraction, a quotient a rounding error above 30 would become 31 frames.
    const double count = std::ceil(seconds / kFrameSeconds - 1e-6);
    // The cap is tested on the double, because casting an out-of-range double to int is undefined.
    return count >= 2147483647.0 ? 2147483647 : static_cast<int>(count);
}

void HeadlessDriver::frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->stepFrame(kFrameSeconds);
}

void HeadlessDriver::down(float x, float y) { runtime_->dispatcher.touchBegan(toView(x, y)); }
void HeadlessDriver::move(float x, float y) { runtime_->dispatcher.touchMoved(toView(x, y)); }
void HeadlessDriver::up(float x, float y) { runtime_->dispatcher.touchEnded(toView(x, y)); }
void HeadlessDriver::cancel(float x, float y) { runtime_->dispatcher.touchCancelled(toView(x, y)); }

void HeadlessDriver::tap(float x, float y) {
    down(x, y);
    frames(1);
    up(x, y);
}

void HeadlessDriver::drag(float x1, float y1, float x2, float y2, double seconds) {
    down(x1, y1);
    const int steps = framesFor(seconds);
    // With 30 steps, i = 15 gives t = 0.5; zero steps leave just down and up.
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
}

void HeadlessDriver::key(int code) {
    runtime_->dispatcher.keyPressed(code);
    runtime_->dispatcher.keyReleased(code);
}

void HeadlessDriver::back() { key(static_cast<int>(KeyCode::Back)); }

}  // namespace engine
