#pragma once
// Steps every running action once a frame: nodes in the order their first
// action arrived, a node's actions in the order they were run. Actions of a
// node that is not in the running scene wait; they start when it enters.
// Steady state does no heap allocation.

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, double alreadyElapsed = 0);
    void removeAction(Action* action);              // stops it (stop hook) and drops it
    void removeAllActionsFromTarget(Node* target);  // stop hooks run
    // The target is being freed: its actions are dropped without their hooks.
    void dropTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The target entered the running scene: start its waiting actions.
    void targetEntered(Node* target);
    // The frame now in progress: actions added from here on first advance in the next.
    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    void update(double dt, uint64_t frame);
    size_t totalActions() const;

private:
    struct Entry {
        RefPtr<Action> action;
        bool started;
        double pendingElapsed;
        uint64_t addedFrame;
        bool removed;
    };
    struct Target {
        Node* node;  // not owned: a node being freed drops its entries (dropTarget)
        std::vector<Entry> actions;
        bool removed;
    };
    Target* findTarget(const Node* node);
    const Target* findTarget(const Node* node) const;
    int findTargetIndex(const Node* node) const;
    void startEntry(size_t targetIndex, size_t entryIndex);
    void markRemoved(Target& target, Entry& entry);
    void sweep();

    std::vector<Target> targets_;
    std::vector<RefPtr<Action>> toRelease_;  // actions dropped by a sweep, let go after it
    bool updating_ = false;
    bool sweeping_ = false;
    bool needsSweep_ = false;
    uint64_t currentFrame_ = 0;
};

}  // namespace engine
