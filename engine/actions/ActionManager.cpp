/*
 * Holds actions grouped by target node and advances them once per frame. addAction appends an
 * entry, which starts at once on a running node or later through targetEntered; update then steps
 * started entries and stops those that are done. Hooks and steps may call back into the manager,
 * so removal happens in two stages: markRemoved flags an entry, and sweep later erases it and
 * releases the action. While updating_ is set no sweep runs, which keeps the indexes held by
 * update valid.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

// Releases the actions without running their stop hooks, and zeroes the entry count on nodes that
// are still attached.
ActionManager::~ActionManager() {
    for (Target& t : targets_) {
        for (Entry& e : t.actions) e.action.reset();
        if (!t.removed && t.node) t.node->actionEntries_ = 0;
    }
    targets_.clear();
}

// Skips removed targets, so a node whose old target still awaits the sweep gets a new one from
// addAction.
int ActionManager::findTargetIndex(const Node* node) const {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].node == node && !targets_[i].removed) return static_cast<int>(i);
    return -1;
}

ActionManager::Target* ActionManager::findTarget(const Node* node) {
    int i = findTargetIndex(node);
    return i < 0 ? nullptr : &targets_[static_cast<size_t>(i)];
}

const ActionManager::Target* ActionManager::findTarget(const Node* node) const {
    int i = findTargetIndex(node);
    return i < 0 ? nullptr : &targets_[static_cast<size_t>(i)];
}

void ActionManager::addAction(Action* action, Node* target, double alreadyElapsed) {
    if (!action || !target) return;
    int ti = findTargetIndex(target);
    if (ti < 0) {
        targets_.push_back(Target{target, {}, false});
        ti = static_cast<int>(targets_.size() - 1);
    }
    Target& t = targets_[static_cast<size_t>(ti)];
    // There is no check for duplicates: adding the same action twice gives two entries.
    t.actions.push_back(Entry{RefPtr<Action>(action), false, alreadyElapsed, currentFrame_, false});
    ++target->actionEntries_;
    // A node in the running scene starts its action at once; others wait for it.
    if (target->isRunning()) startEntry(static_cast<size_t>(ti), t.actions.size() - 1);
}

void ActionManager::startEntry(size_t ti, size_t ei) {
    Entry& e = targets_[ti].actions[ei];
    if (e.started || e.removed) return;
    // Set before the action starts, so a start hook that leads back here for the same entry
    // returns early.
    e.started = true;
    // For example, an action started while currentFrame_ is 10 is passed over by the rest of
    // update 10 and gets its first step in update 11.
    e.addedFrame = currentFrame_;            // first advances at the next frame
    const RefPtr<Action> action = e.action;  // the start may remove (and free) it
    Node* node = targets_[ti].node;
    action->start(node, e.pendingElapsed);  // may add or remove actions: entries may move
}

void ActionManager::targetEntered(Node* target) {
    int ti = findTargetIndex(target);
    if (ti < 0) return;
    // The size is read again on each pass, so actions appended by a start hook are reached too;
    // startEntry ignores those already started.
    for (size_t ei = 0; ei < targets_[static_cast<size_t>(ti)].actions.size(); ++ei) {
        startEntry(static_cast<size_t>(ti), ei);
        // The start hook may have added or removed targets, so the old index cannot be reused.
        ti = findTargetIndex(target);
        if (ti < 0) return;
    }
}

// Only flags the entry and lowers the node's count, once per entry. The entry keeps its place and
// its reference to the action until the sweep.
void ActionManager::markRemoved(Target& target, Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    if (target.node && target.node->actionEntries_ > 0) --target.node->actionEntries_;
    needsSweep_ = true;
}

// Removes the first live entry that holds the action, on whichever target it is found. The stop
// hook is skipped if that entry never started.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (size_t ti = 0; ti < targets_.size(); ++ti) {
        Target& t = targets_[ti];
        if (t.removed) continue;
        for (Entry& e : t.actions) {
            if (e.action.get() != action || e.removed) continue;
            bool started = e.started;
            markRemoved(t, e);
            if (started) action->stop();
            if (!updating_) sweep();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    int ti = findTargetIndex(target);
    if (ti < 0) return;
    // Mark first, then run the stop hooks: a hook may run or stop actions itself.
    size_t count = targets_[static_cast<size_t>(ti)].actions.size();
    // The count is taken once, so actions that a stop hook appends past it are left in place.
    for (size_t ei = 0; ei < count; ++ei) {
        ti = findTargetIndex(target);
        if (ti < 0) break;
        Target& t = targets_[static_cast<size_t>(ti)];
        if (ei >= t.actions.size()) break;
        Entry& e = t.actions[ei];
        if (e.removed) continue;
        bool started = e.started;
        const RefPtr<Action> action = e.action;  // the stop hook may free it
        markRemoved(t, e);
        if (started) action->stop();
    }
    if (!updating_) sweep();
}

// Detaches the node from the manager without running stop hooks.
void ActionManager::dropTarget(Node* target) {
    int ti = findTargetIndex(target);
    if (ti < 0) return;
    Target& t = targets_[static_cast<size_t>(ti)];
    // Must come before node is cleared, because markRemoved reaches the node's count through it.
    for (Entry& e : t.actions) markRemoved(t, e);
    t.removed = true;
    t.node = nullptr;
    target->actionEntries_ = 0;
    needsSweep_ = true;
    if (!updating_) sweep();
}

// If several actions share the tag, only the first in the order they were added is removed.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Target* t = findTarget(target);
    if (!t) return nullptr;
    for (const Entry& e : t->actions)
        if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

// Counts entries still waiting to start, and leaves out finished ones that have not been removed
// yet.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* t = findTarget(target);
    if (!t) return 0;
    size_t n = 0;
    for (const Entry& e : t->actions)
        if (!e.removed && !(e.started && e.action->isDone())) ++n;
    return n;
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (const Target& t : targets_)
        for (const Entry& e : t.actions)
            if (!e.removed) ++n;
    return n;
}

void ActionManager::update(double dt, uint64_t frame) {
    currentFrame_ = frame;
    updating_ = true;
    // Both counts are fixed before their loops, so targets and actions added during this update
    // are first visited in the next one.
    const size_t targetCount = targets_.size();
    for (size_t ti = 0; ti < targetCount; ++ti) {
        if (targets_[ti].removed) continue;
        Node* node = targets_[ti].node;
        if (!node->isRunning()) continue;    // not in the running scene: time does not count
        const RefPtr<Node> nodeAlive(node);  // an action may remove (and free) its own node
        const size_t entryCount = targets_[ti].actions.size();
        for (size_t ei = 0; ei < entryCount; ++ei) {
            if (targets_[ti].removed) break;
            Entry& e = targets_[ti].actions[ei];
            if (e.removed || !e.started || e.addedFrame == frame) continue;
            // A raw pointer is enough here: the entry keeps its reference even if the step removes
            // the action, since nothing is swept until the loops end.
            Action* action = e.action.get();
            action->step(dt);
            // The step may have moved the vectors; look the entry up again.
            if (targets_[ti].removed) break;
            Entry& after = targets_[ti].actions[ei];
            if (!after.removed && action->isDone()) {
                // Marked before the stop hook, so a hook that removes this same action finds no
                // live entry and does not remove it twice.
                markRemoved(targets_[ti], after);
                action->stop();
            }
        }
    }
    updating_ = false;
    if (needsSweep_) sweep();
}

// Erases flagged entries, then targets that are removed or empty. A nested call returns at once
// and leaves its work to the outer loop, which repeats while needsSweep_ is set again.
void ActionManager::sweep() {
    if (sweeping_) return;
    sweeping_ = true;
    while (needsSweep_) {
        needsSweep_ = false;
        for (Target& t : targets_) {
            auto& list = t.actions;
            // References are moved out first, so no action is destroyed while the lists are being
            // compacted.
            for (Entry& e : list)
                if (e.removed) toRelease_.push_back(std::move(e.action));
            list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.removed; }), list.end());
        }
        targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                      [](const Target& t) { return t.removed || t.actions.empty(); }),
                       targets_.end());
        // Releasing may free objects whose destructors come back here.
        for (RefPtr<Action>& action : toRelease_) action.reset();
        toRelease_.clear();
    }
    sweeping_ = false;
}

}  // namespace engine
