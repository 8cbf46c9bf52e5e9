#pragma once
// Touch and keyboard listeners attached to nodes. Listeners hear events
// front-most first (the reverse of drawing order); a listener whose node is
// not in the running scene hears nothing. One shared switch turns all input
// off and on (the last call wins); events that arrive while it is off are
// dropped, including the rest of a touch that began before.

#include <functional>
#include <vector>

#include "engine/base/Design.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class Event;  // opaque; handlers ignore it

class EventListener : public Ref {
public:
    Node* getNode() const { return node_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
    uint64_t addedOrder_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;  // falls back to onTouchEnded

private:
    friend class EventDispatcher;
    bool swallow_ = false;
};

enum class KeyCode : int { Back = 6, Menu = 15 };

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

class EventDispatcher {
public:
    ~EventDispatcher();
    // The listener is retained and lives as long as its node's listeners do.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();

    // The shared switch. While a transition runs, calls are remembered and
    // input stays off until it ends.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setTransitionLock(bool locked);  // the director's; unlocking switches input on
    bool isTransitionLocked() const { return transitionLock_; }

    // View size in pixels for view-to-design conversion (the design size headless).
    void setViewSize(const Size& pixels) { viewSize_ = pixels; }
    Vec2 viewToDesign(const Vec2& view) const;

    // Touches in view coordinates (pixels, y down).
    void touchBegan(const Vec2& view);
    void touchMoved(const Vec2& view);
    void touchEnded(const Vec2& view);
    void touchCancelled(const Vec2& view);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);

    // Observers of the switch, for traces ("input on|off").
    std::function<void(bool)> onSwitch;
    size_t listenerCount() const;

private:
    std::vector<RefPtr<EventListener>>::iterator findListener(const EventListener* listener);
    void collectTouchListeners();
    void collectKeyboardListeners();
    // The live listeners of one kind on nodes of the running scene, front-most node first.
    template <class Kind>
    void collectInOrder(std::vector<Kind*>& out);
    void walk(Node* node);
    void sweep();
    void announce(bool wasEnabled);
    void finishTouch(bool cancelled);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<EventListenerTouchOneByOne*> touchOrder_;
    std::vector<EventListenerKeyboard*> keyOrder_;
    std::vector<EventListenerTouchOneByOne*> claimed_;
    Touch touch_;
    bool touchActive_ = false;
    bool enabled_ = true;
    bool transitionLock_ = false;
    int dispatching_ = 0;
    uint64_t nextOrder_ = 0;
    int nextTouchId_ = 0;
    uint64_t walkStamp_ = 0;
    uint32_t walkIndex_ = 0;
    bool needsSweep_ = false;
    Size viewSize_ = kDesignSize;
};

}  // namespace engine
