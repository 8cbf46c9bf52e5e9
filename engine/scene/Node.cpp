/*
 * Holds nodes in a tree where a parent owns its children through counted references and each child
 * points back with a plain pointer. addChild and removeChild change the tree and, while it is
 * running, also call the enter and exit hooks, which spread down the subtree. Actions, timers and
 * listeners are kept by the current Runtime's managers; cleanup takes them out, and the destructor
 * does so for a node that missed it. For drawing, visit combines transforms from parent to child,
 * after sorting the children if an add or a new stacking order marked the list dirty.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"

namespace engine {

namespace {
// Shared by all nodes and only counted up, so no two nodes hold the same arrival number and a
// later arrival compares greater.
uint64_t gNextArrival = 1;

// Null while there is no current Runtime, as with the two helpers below; callers test for it, so
// nodes can still be built and freed then.
ActionManager* actionManager() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->actions : nullptr;
}
Scheduler* scheduler() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->scheduler : nullptr;
}
EventDispatcher* dispatcher() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->dispatcher : nullptr;
}
}  // namespace

Node::Node() : orderOfArrival_(gNextArrival++) {}

Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::~Node() {
    // A node freed without a cleanup (it was never in a scene, or was removed
    // without one) must leave nothing behind in the managers.
    if (ActionManager* am = actionManager()) {
        if (actionEntries_) am->dropTarget(this);
    }
    if (Scheduler* s = scheduler()) s->unscheduleAll(this);
    if (EventDispatcher* d = dispatcher()) {
        if (listenerEntries_) d->removeEventListenersForTarget(this);
    }
    for (RefPtr<Node>& child : children_) {  // in order
        // A child that someone else still holds outlives this node, so its back pointer must be
        // cleared before the reference goes.
        child->parent_ = nullptr;
        child.reset();
    }
    children_.clear();
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The other overloads all go through this virtual one, so overriding it catches each add. The
    // tag is stored afterwards: under a running parent, the child's onEnter still sees the old
    // tag.
    addChild(child, localZOrder);
    if (child) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child) child->name_ = name;
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this || child->parent_) return;  // a node has one parent
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // A fresh number puts a child that is removed and added again last among its equals, not back
    // in its old place.
    child->orderOfArrival_ = gNextArrival++;
    children_.emplace_back(child);
    childrenDirty_ = true;
    // Under a parent that is not running the child waits; the parent's own onEnter will reach it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Indexing with the size read anew each turn keeps the walk valid when a hook adds a child and
    // the vector reallocates.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto isChild = [child](const RefPtr<Node>& c) { return c.get() == child; };
    auto it = std::find_if(children_.begin(), children_.end(), isChild);
    if (it == children_.end()) return;
    // The exit hooks and cleanup run while the child is still linked, so they can use getParent
    // and getScene.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // With cleanup false, this step leaves actions, timers and listeners registered, so the node
    // can be added again with them.
    if (cleanup) child->cleanup();
    // The hooks above may have changed the children; look again.
    it = std::find_if(children_.begin(), children_.end(), isChild);
    if (it == children_.end()) return;
    const RefPtr<Node> removed = std::move(*it);  // let go last, once the link is cut
    children_.erase(it);
    child->parent_ = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Tests the live list each turn, so children added by an exit hook are removed too. Taking the
// last one leaves erase nothing to shift.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back().get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children only and answers the first match in the list's current order, so with
// duplicate tags the answer may change after a sort.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // A detached subtree ends at a root that is not a Scene, and the cast then answers null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- stacking ---

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    orderOfArrival_ = gNextArrival++;
    // Only marks the parent; the sort waits for the next sortChildren, so many changes cost one
    // sort.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    // std::sort does not keep equal elements in place, so arrival must settle ties. Order/arrival
    // pairs 0/5, -1/7, 0/6 become -1/7, 0/5, 0/6.
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// --- transform ---

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

Affine Node::getNodeToParentTransform() const {
    // Clockwise rotation in a y-up space, then scale, both about the anchor.
    const double radians = static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    Affine t;
    // (a, b) is where the node's x axis lands and (c, d) its y axis, each stretched by its own
    // scale. At 90 degrees and scale 1, a = 0 and b = -1: the x axis points down, a clockwise
    // quarter turn.
    t.a = static_cast<float>(c * scaleX_);
    t.b = static_cast<float>(-s * scaleX_);
    t.c = static_cast<float>(s * scaleY_);
    t.d = static_cast<float>(c * scaleY_);
    const float ax = anchorPoint_.x * contentSize_.width;
    const float ay = anchorPoint_.y * contentSize_.height;
    float px = position_.x, py = position_.y;
    // At scale 1 without rotation this cancels the subtraction below, leaving tx and ty equal to
    // the position. Rotation and scale still act about the anchor.
    if (ignoreAnchor_) {  // the origin sits at the position
        px += ax;
        py += ay;
    }
    // Chosen so that the anchor lands exactly on (px, py). With width 100, anchor x 0.5, position
    // x 200 and scale 2, ax is 50 and tx is 200 - 100 = 100; the anchor then maps to 2 * 50 + 100
    // = 200.
    t.tx = px - (t.a * ax + t.c * ay);
    t.ty = py - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Ancestors are put on the left, so the node's own transform acts on a point first. Nothing is
    // cached: each call climbs the whole chain.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Affine Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // Covers this node's content size alone; children reaching beyond it do not widen the box.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

std::string Node::describe() const {
    std::string out = className();
    if (!name_.empty()) out += " \"" + name_ + "\"";
    return out;
}

// --- life ---

void Node::onEnter() {
    // Set before the children are walked: a child added by a hook during the walk enters at once
    // through addChild and, being absent from the copy, does not enter twice.
    running_ = true;
    if (actionEntries_) {
        if (ActionManager* am = actionManager()) am->targetEntered(this);
    }
    // A child's hook may change the list; walk a copy, each child let go right after its hook.
    std::vector<RefPtr<Node>> children = children_;
    for (RefPtr<Node>& slot : children) {
        const RefPtr<Node> child = std::move(slot);
        // Skips a child that an earlier sibling's hook has removed from this node.
        if (child->parent_ == this) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added by a hook during the walk does not enter a node that is
    // leaving. Actions, timers and listeners are left to cleanup.
    running_ = false;
    std::vector<RefPtr<Node>> children = children_;
    for (RefPtr<Node>& slot : children) {
        const RefPtr<Node> child = std::move(slot);
        if (child->parent_ == this) child->onExit();
    }
}

// Changes the flag through the whole subtree without calling any enter or exit hook.
void Node::setRunningRecursive(bool running) {
    running_ = running;
    for (Node* child : getChildren()) child->setRunningRecursive(running);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (listenerEntries_) {
        if (EventDispatcher* d = dispatcher()) d->removeEventListenersForTarget(this);
    }
    std::vector<RefPtr<Node>> children = children_;
    for (RefPtr<Node>& slot : children) {
        const RefPtr<Node> child = std::move(slot);
        // No parent check here, unlike in onEnter and onExit: a child detached during the walk is
        // still cleaned up.
        child->cleanup();
    }
}

// --- actions ---

Action* Node::runAction(Action* action) { return runActionWithElapsed(action, 0); }

Action* Node::runActionWithElapsed(Action* action, double alreadyElapsed) {
    if (!action) return nullptr;
    if (ActionManager* am = actionManager()) am->addAction(action, this, alreadyElapsed);
    // Answered even when there was no manager to add it to, so a non-null result does not prove
    // that the action runs.
    return action;
}

void Node::stopAllActions() {
    if (!actionEntries_) return;
    if (ActionManager* am = actionManager()) am->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (ActionManager* am = actionManager()) am->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* am = actionManager()) am->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* am = actionManager();
    return am ? am->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    ActionManager* am = actionManager();
    return am && actionEntries_ ? am->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers ---

void Node::scheduleOnce(Selector fn, float delay) {
    // The timer methods pass this node to the scheduler as the target. Without a Runtime, requests
    // are dropped and isScheduled answers false.
    if (Scheduler* s = scheduler()) s->scheduleOnce(this, fn, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    if (Scheduler* s = scheduler()) s->scheduleOnce(this, std::move(fn), key, delay);
}

void Node::schedule(Selector fn, float interval, unsigned repeat, float delay) {
    if (Scheduler* s = scheduler()) s->schedule(this, fn, interval, repeat, delay);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    if (Scheduler* s = scheduler()) s->schedule(this, std::move(fn), key, interval, kRepeatForever, 0);
}

void Node::unschedule(Selector fn) {
    if (Scheduler* s = scheduler()) s->unschedule(this, fn);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* s = scheduler()) s->unschedule(this, key);
}

bool Node::isScheduled(Selector fn) const {
    Scheduler* s = scheduler();
    return s && s->isScheduled(this, fn);
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* s = scheduler();
    return s && s->isScheduled(this, key);
}

void Node::scheduleUpdate() {
    if (Scheduler* s = scheduler()) s->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (Scheduler* s = scheduler()) s->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* s = scheduler()) s->unscheduleAll(this);
}

// --- drawing ---

void Node::visitChildren(DrawList& list, const Affine& world, bool negative) {
    for (Node* child : getChildren()) {
        // One sorted list serves both passes: with orders -1, 0 and 2, the negative pass visits -1
        // and the other 0 and 2. The walk uses the live list, so visiting must not add or remove
        // children.
        if ((child->localZOrder_ < 0) != negative) continue;
        child->visit(list, world);
    }
}

void Node::visit(DrawList& list, const Affine& parentWorld) {
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    // The parent's result is handed down, which spares each node the climb in
    // getNodeToWorldTransform.
    const Affine world = parentWorld.concat(getNodeToParentTransform());
    sortChildren();
    visitChildren(list, world, true);
    draw(list, world, static_cast<float>(opacity_) / 255.0f);
    visitChildren(list, world, false);
}

}  // namespace engine
