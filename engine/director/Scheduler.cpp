/*
 * Calls nodes back once a frame or after a time. Scheduling appends to updates_ or timers_;
 * update() walks the per-frame updates first, then the timers, skipping nodes that are not running
 * and entries added in the same frame. Removal only marks an entry, and sweep() takes it out, at
 * once outside update() or at its end, so the walk's indices stay valid. Targets are plain
 * pointers that hold no reference, so a node must be unscheduled before it is freed.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

namespace {
constexpr double kTol = Action::kTimeTolerance;
}

Scheduler::~Scheduler() = default;

// Sees live timers only, so one marked as removed can be scheduled anew before the sweep. Selector
// timers carry an empty key and keyed timers a null selector, which keeps the two kinds apart.
Scheduler::Timer* Scheduler::find(const Node* target, Selector fn, const std::string& key) {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->selector == fn && t->key == key) return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, Selector fn, const std::string& key) const {
    for (const auto& t : timers_)
        if (!t->removed && t->target == target && t->selector == fn && t->key == key) return t.get();
    return nullptr;
}

Scheduler::Timer* Scheduler::addTimer(Node* target, Selector fn, const std::string& key,
                                      std::function<void(float)> callback, double interval, unsigned repeat,
                                      double delay, bool once) {
    std::unique_ptr<Timer> timer;
    // A recycled timer still holds values from its last use, so the fields are all assigned again
    // below.
    if (!freeTimers_.empty()) {
        timer = std::move(freeTimers_.back());
        freeTimers_.pop_back();
    } else {
        timer.reset(new Timer());
    }
    Timer& t = *timer;
    t.target = target;
    t.selector = fn;
    t.key = key;
    t.fn = std::move(callback);
    t.interval = interval < 0 ? 0 : interval;
    t.delay = delay < 0 ? 0 : delay;
    t.elapsed = 0;
    t.repeat = repeat;
    t.fired = 0;
    t.once = once;
    // False makes the first wait last delay instead of interval. Interval 1 with delay 3 fires at
    // about 3, 4 and 5 seconds; without a delay it fires at about 1, 2 and 3.
    t.firstDone = !once && t.delay <= 0;
    // Lets update() skip the timer during the frame that added it.
    t.addedFrame = currentFrame_;
    t.removed = false;
    timers_.push_back(std::move(timer));
    return timers_.back().get();
}

void Scheduler::scheduleOnce(Node* target, Selector fn, double delay) {
    if (!target || !fn) return;
    if (find(target, fn, std::string())) return;  // still pending: it keeps its first moment
    addTimer(target, fn, std::string(), nullptr, 0, 0, delay, true);
}

void Scheduler::scheduleOnce(Node* target, std::function<void(float)> fn, const std::string& key, double delay) {
    if (!target || !fn) return;
    // A pending timer with this key wins, and the new callback is dropped.
    if (find(target, nullptr, key)) return;
    addTimer(target, nullptr, key, std::move(fn), 0, 0, delay, true);
}

void Scheduler::schedule(Node* target, Selector fn, double interval, unsigned repeat, double delay) {
    if (!target || !fn) return;
    if (Timer* t = find(target, fn, std::string())) {
        // Time already counted stays, so a shorter interval can come due at the next update().
        t->interval = interval < 0 ? 0 : interval;  // only the interval changes
        return;
    }
    addTimer(target, fn, std::string(), nullptr, interval, repeat, delay, false);
}

void Scheduler::schedule(Node* target, std::function<void(float)> fn, const std::string& key, double interval,
                         unsigned repeat, double delay) {
    if (!target || !fn) return;
    if (Timer* t = find(target, nullptr, key)) {
        // The first callback, repeat count and delay stay in force; the fn passed now is not
        // stored.
        t->interval = interval < 0 ? 0 : interval;
        return;
    }
    addTimer(target, nullptr, key, std::move(fn), interval, repeat, delay, false);
}

void Scheduler::unschedule(Node* target, Selector fn) {
    if (Timer* t = find(target, fn, std::string())) {
        t->removed = true;
        needsSweep_ = true;
    }
    // During update() the sweep has to wait, since removing entries would shift those still to be
    // visited.
    if (!updating_) sweep();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, nullptr, key)) {
        t->removed = true;
        needsSweep_ = true;
    }
    if (!updating_) sweep();
}

bool Scheduler::isScheduled(const Node* target, Selector fn) const {
    return find(target, fn, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    // One live update per node; a second request keeps the first one's place in the order.
    for (const Update& u : updates_)
        if (u.target == target && !u.removed) return;
    updates_.push_back(Update{target, currentFrame_, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_)
        if (u.target == target && !u.removed) {
            u.removed = true;
            needsSweep_ = true;
        }
    if (!updating_) sweep();
}

// Drops both kinds of entry for the node, whatever their selector or key.
void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target && !t->removed) {
            t->removed = true;
            needsSweep_ = true;
        }
    for (Update& u : updates_)
        if (u.target == target && !u.removed) {
            u.removed = true;
            needsSweep_ = true;
        }
    if (!updating_) sweep();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : timers_)
        if (!t->removed) ++n;
    return n;
}

void Scheduler::fire(Timer& t, float dt) {
    Node* node = t.target;
    const RefPtr<Node> nodeAlive(node);  // the callback may remove (and free) its own node
    if (t.selector) {
        (node->*(t.selector))(dt);
    } else if (t.fn) {
        // The function runs from inside the Timer. If it unschedules itself, the timer is only
        // marked, so the function is not destroyed during its own call.
        t.fn(dt);
    }
}

void Scheduler::update(double dt, uint64_t frame) {
    currentFrame_ = frame;
    updating_ = true;

    // Per-frame updates, in the order they were scheduled.
    const size_t updateCount = updates_.size();
    // The count is taken before the loop, so updates added by callbacks wait for a later frame.
    for (size_t i = 0; i < updateCount; ++i) {
        // A copy, because a callback that schedules an update may make the vector move its
        // elements.
        Update u = updates_[i];
        if (u.removed || u.addedFrame == frame || !u.target->isRunning()) continue;
        const RefPtr<Node> node(u.target);  // the update may remove (and free) its own node
        node->update(static_cast<float>(dt));
    }

    // Timers, in the order they were scheduled.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& t = *timers_[i];  // stable: the vector holds pointers
        // Time does not add up while the node is not running; the timer later goes on from where
        // it stood.
        if (t.removed || t.addedFrame == frame || !t.target->isRunning()) continue;
        t.elapsed += dt;
        if (t.once) {
            // The tolerance lets a timer fire on the frame meant for it when the summed frame
            // times fall a rounding error short.
            if (t.elapsed >= t.delay - kTol) {
                // Off the list before the call, so the callback may schedule it anew.
                t.removed = true;
                needsSweep_ = true;
                fire(t, static_cast<float>(t.elapsed));
            }
            continue;
        }
        const double due = t.firstDone ? t.interval : t.delay;
        if (t.elapsed < due - kTol) continue;
        const float sinceLast = static_cast<float>(t.elapsed);
        // The overshoot is not carried over, and a long frame fires the timer once: an interval of
        // 0.5 with frames of 0.3 fires at 0.6 and 1.2.
        t.elapsed = 0;  // counts again from this frame
        t.firstDone = true;
        ++t.fired;
        // repeat counts the calls after the first: with 2, the third call makes fired 3 and is the
        // last. Marking comes before the call, so the callback can schedule the same timer anew.
        if (t.repeat != Node::kRepeatForever && t.fired > t.repeat) {
            t.removed = true;
            needsSweep_ = true;
        }
        fire(t, sinceLast);
    }

    updating_ = false;
    if (needsSweep_) sweep();
}

// Moves removed timers to the free list and closes the gaps in place, so the others keep the order
// they were scheduled in.
void Scheduler::sweep() {
    needsSweep_ = false;
    // Marks where the timers freed by this sweep begin; the last loop clears from here on.
    const size_t freeStart = freeTimers_.size();
    size_t keep = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->removed) {
            freeTimers_.push_back(std::move(timers_[i]));
        } else {
            if (keep != i) timers_[keep] = std::move(timers_[i]);
            ++keep;
        }
    }
    // Cuts off the slots left empty by the moves.
    timers_.resize(keep);
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.removed; }),
                   updates_.end());
    // Dropping a callback may free what it captured, which may come back here;
    // the lists are consistent by now.
    for (size_t i = freeStart; i < freeTimers_.size(); ++i) {
        // Done last because a captured object's destructor may unschedule something and enter
        // sweep() again.
        freeTimers_[i]->fn = nullptr;
        freeTimers_[i]->target = nullptr;
    }
}

}  // namespace engine
