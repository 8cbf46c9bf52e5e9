/*
 * Keeps the life cycle of an action: start records the target and resets the timing, step turns
 * elapsed time into progress for update, and stop closes the run.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::start(Node* target, double alreadyElapsed) {
    // These fields are set before the two hooks run, because prepareStart reads startElapsed_.
    target_ = target;
    started_ = true;
    stopped_ = false;
    startElapsed_ = alreadyElapsed;
    prepareStart();
    onStart();
}

void Action::stop() {
    if (!started_ || stopped_) return;  // the stop hook runs once per start
    stopped_ = true;
    onStop();
}

bool ActionInterval::initWithDuration(double d) {
    duration_ = d < 0 ? 0 : d;
    return true;
}

void ActionInterval::prepareStart() {
    elapsed_ = startElapsed_;
    firstStep_ = true;
}

void ActionInterval::step(double dt) {
    firstStep_ = false;
    elapsed_ += dt;
    // With duration 0 this holds at once, so the division below never sees zero.
    if (elapsed_ >= duration_ - kTimeTolerance) {
        update(1.0);
    } else {
        update(elapsed_ / duration_);
    }
}

bool ActionInterval::isDone() const { return !firstStep_ && elapsed_ >= duration_ - kTimeTolerance; }

void ActionInstant::step(double dt) {
    (void)dt;
    update(1.0);
}

void ActionInstant::update(double progress) {
    (void)progress;
    if (done_) return;
    // Set before execute, so a nested update cannot run it twice.
    done_ = true;
    execute();
}

}  // namespace engine
