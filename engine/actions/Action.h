#pragma once
// Timed actions. An action is started on a target node, stepped every frame
// by the action manager, and stopped when it is done or when its node's
// actions are stopped. The stop hook runs exactly once.
//
// Time: an action of duration d has progress min(1, elapsed / d) (1 at its
// first step when d is 0) and is done at the first frame at which
// elapsed >= d - 1e-6. Progress handed in by an easing may lie outside 0..1.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr double kTimeTolerance = 1e-6;
    static constexpr int kInvalidTag = -1;

    // Starts the action on a target, as if `alreadyElapsed` seconds had passed.
    void start(Node* target, double alreadyElapsed = 0);
    // Stops it; the stop hook runs once per start.
    void stop();
    // Advances by dt seconds of the target's time.
    virtual void step(double dt) = 0;
    // Sets the action to a progress (0..1, or beyond under easing).
    virtual void update(double progress) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    bool isStarted() const { return started_; }
    bool isStopped() const { return stopped_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    // Resets the action's own timing before onStart runs (so a custom action
    // that forgets to call its base still starts from its beginning).
    virtual void prepareStart() {}
    // Hooks for subclasses. onStart sees the target and the already-elapsed time.
    virtual void onStart() {}
    virtual void onStop() {}
    double startElapsed_ = 0;  // the `alreadyElapsed` given to start()

private:
    Node* target_ = nullptr;  // not retained: the action manager ties actions to live nodes
    bool started_ = false;
    bool stopped_ = false;
    int tag_ = kInvalidTag;
};

// An action with a duration (instant actions have duration 0).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    void setDuration(double d) { duration_ = d; }

protected:
    double duration_ = 0;
};

// The base for actions that last a while, custom ones included: override
// onStart, onUpdate (progress) and onStop.
class ActionInterval : public FiniteTimeAction {
public:
    void step(double dt) override;
    void update(double progress) override { onUpdate(progress); }
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(double d);
    virtual void onUpdate(double progress) { (void)progress; }
    void prepareStart() override;
    void onStart() override {}  // the timing is already reset; kept so subclasses may call it
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// An action that happens at once (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    void step(double dt) override;
    void update(double progress) override;
    bool isDone() const override { return done_; }

protected:
    virtual void execute() = 0;
    void prepareStart() override { done_ = false; }
    bool done_ = false;
};

}  // namespace engine
