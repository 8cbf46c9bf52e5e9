#pragma once
// A node of the scene tree: transform, look, children, and the actions,
// timers and listeners that live on it.
//
// Node to parent: move by the position, rotate (degrees, clockwise) and scale
// about the anchor point. Layers and scenes ignore the anchor for placement.
// Opacity is the node's own (0..255, stored exactly as set) and is not passed
// down to children. Children draw in order of local stacking order, then of
// arrival; negative orders draw before the parent.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Node;
class Scene;

// Timers are identified by their node and their callback: a member function
// of the node (a "selector") or a named function.
using Selector = void (Node::*)(float);

template <class T>
Selector selector(void (T::*fn)(float)) {
    return static_cast<Selector>(fn);
}

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removing a child stops its actions, timers and listeners (cleanup) and releases it.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }
    Node* getParent() const { return parent_; }
    RefPtrView<Node> getChildren() const { return RefPtrView<Node>(children_); }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Scene* getScene() const;  // the scene this node belongs to, or null

    // --- stacking ---
    // A new order counts as a new arrival (last among equals); the same order changes nothing.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }
    void sortChildren();  // children in drawing order (called by drawing and input)

    // --- transform ---
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // Uniform scale; when x and y differ it answers the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;  // through the whole chain, scene included
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const class Touch* touch) const;
    // Axis-aligned box around the transformed content rectangle, in the parent's coordinates.
    virtual Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(int opacity);  // clamped to 0..255, stored exactly
    int getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // A short label for tree dumps (class, picture or name).
    virtual std::string describe() const;
    virtual const char* className() const { return "Node"; }

    // --- life ---
    // Called when the node becomes part of the running scene (or of a scene a
    // transition brings in) and when it leaves it.
    virtual void onEnter();
    virtual void onExit();
    // Passed down the tree: a transition has finished bringing the scene in, or
    // has started taking it out (the scene still runs until the transition ends).
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    bool isRunning() const { return running_; }
    // Stops every action (running stop hooks), every timer and every listener of this node.
    virtual void cleanup();

    // --- actions ---
    Action* runAction(Action* action);
    // Starts the action as if `alreadyElapsed` seconds of it had passed.
    Action* runActionWithElapsed(Action* action, double alreadyElapsed);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    // One-shot: scheduling one that is still pending changes nothing.
    void scheduleOnce(Selector fn, float delay);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    // Repeating: fires every `interval` after `delay`, `repeat` more times after the first
    // (kRepeatForever for ever). Re-scheduling one changes only its interval.
    void schedule(Selector fn, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(Selector fn);
    void unschedule(const std::string& key);
    bool isScheduled(Selector fn) const;
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    void unscheduleAllCallbacks();  // every timer, the per-frame update with them
    virtual void update(float dt) { (void)dt; }

    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    // Drawing: the renderer walks visible nodes; a node may add its own quads.
    // `worldAlpha` is the node's own opacity as 0..1 (opacity is not inherited).
    virtual void draw(class DrawList& list, const Affine& worldTransform, float worldAlpha) {
        (void)list;
        (void)worldTransform;
        (void)worldAlpha;
    }
    // Adds this node and its visible descendants to the list in drawing order:
    // negative orders, this node, the rest. Nodes that draw other trees (a
    // transition) override it.
    virtual void visit(class DrawList& list, const Affine& parentWorld);

    // Progress bars override these; the progress actions drive them.
    virtual void setPercentage(float percent) { (void)percent; }
    virtual float getPercentage() const { return 0; }

protected:
    Node();
    void markTransformDirty() {}
    void setRunningRecursive(bool running);
    void visitChildren(class DrawList& list, const Affine& world, bool negative);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    bool childrenDirty_ = false;
    int opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;

private:
    friend class EventDispatcher;
    friend class ActionManager;
    // Bookkeeping of the engine's managers, so that a node with no actions or
    // listeners costs them nothing.
    unsigned actionEntries_ = 0;
    unsigned listenerEntries_ = 0;
    uint64_t inputStamp_ = 0;  // walk in which the dispatcher last saw this node
    uint32_t inputIndex_ = 0;  // its place in that walk's drawing order
};

}  // namespace engine
