#pragma once
// Timers and per-frame updates on nodes. Timers are identified by node and
// callback (a member selector or a named function). Within a frame:
// per-frame updates first (in the order scheduled), then timers (in the order
// scheduled). A timer or update only counts time while its node is in the
// running scene; one scheduled during a frame first counts at the next.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    ~Scheduler();
    void scheduleOnce(Node* target, Selector fn, double delay);
    void scheduleOnce(Node* target, std::function<void(float)> fn, const std::string& key, double delay);
    void schedule(Node* target, Selector fn, double interval, unsigned repeat, double delay);
    void schedule(Node* target, std::function<void(float)> fn, const std::string& key, double interval, unsigned repeat,
                  double delay);
    void unschedule(Node* target, Selector fn);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, Selector fn) const;
    bool isScheduled(const Node* target, const std::string& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void unscheduleAll(Node* target);  // timers and the per-frame update

    // Arbitrary engine-side callbacks at the end of the frame's timers
    // (used by the director and transitions); not tied to a node.
    // The frame now in progress: timers added from here on first count in the next.
    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    void update(double dt, uint64_t frame);
    size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        Selector selector;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double delay;
        double elapsed;
        unsigned repeat;  // more firings after the first, kRepeatForever for ever
        unsigned fired;
        bool once;
        bool firstDone;  // the delay part has passed
        uint64_t addedFrame;
        bool removed;
    };
    struct Update {
        Node* target;
        uint64_t addedFrame;
        bool removed;
    };
    Timer* find(const Node* target, Selector fn, const std::string& key);
    const Timer* find(const Node* target, Selector fn, const std::string& key) const;
    Timer* addTimer(Node* target, Selector fn, const std::string& key, std::function<void(float)> callback,
                    double interval, unsigned repeat, double delay, bool once);
    void fire(Timer& t, float dt);
    void sweep();

    // Timers live in stable storage (a callback may schedule more while it
    // runs); finished ones go back to a free list so a steady game does not
    // allocate.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> freeTimers_;
    std::vector<Update> updates_;
    bool updating_ = false;
    bool needsSweep_ = false;
    uint64_t currentFrame_ = 0;
};

}  // namespace engine
