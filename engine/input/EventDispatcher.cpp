#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new (std::nothrow) EventListenerTouchOneByOne();
    if (l) l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new (std::nothrow) EventListenerKeyboard();
    if (l) l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    for (RefPtr<EventListener>& l : listeners_) {
        if (l->node_) l->node_->listenerEntries_ = 0;
        l.reset();
    }
    listeners_.clear();
}

std::vector<RefPtr<EventListener>>::iterator EventDispatcher::findListener(const EventListener* listener) {
    return std::find_if(listeners_.begin(), listeners_.end(),
                        [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->node_) return;
    if (findListener(listener) != listeners_.end()) {
        // Removed during this dispatch and added again before the sweep: keep the one entry.
        listener->node_ = node;
        listener->removed_ = false;
        listener->addedOrder_ = ++nextOrder_;
        ++node->listenerEntries_;
        return;
    }
    listener->node_ = node;
    listener->removed_ = false;
    listener->addedOrder_ = ++nextOrder_;
    ++node->listenerEntries_;
    listeners_.emplace_back(listener);
    // Room for every listener, so handing out an event never allocates.
    touchOrder_.reserve(listeners_.size());
    keyOrder_.reserve(listeners_.size());
    claimed_.reserve(listeners_.size());
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || listener->removed_) return;
    if (findListener(listener) == listeners_.end()) return;
    listener->removed_ = true;
    if (listener->node_ && listener->node_->listenerEntries_ > 0) --listener->node_->listenerEntries_;
    listener->node_ = nullptr;
    needsSweep_ = true;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    for (const RefPtr<EventListener>& l : listeners_) {
        if (l->node_ != node || l->removed_) continue;
        l->removed_ = true;
        l->node_ = nullptr;
        needsSweep_ = true;
    }
    node->listenerEntries_ = 0;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (const RefPtr<EventListener>& l : listeners_) {
        if (l->removed_) continue;
        if (l->node_) l->node_->listenerEntries_ = 0;
        l->removed_ = true;
        l->node_ = nullptr;
        needsSweep_ = true;
    }
    if (dispatching_ == 0) sweep();
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (const RefPtr<EventListener>& l : listeners_)
        if (!l->removed_) ++n;
    return n;
}

void EventDispatcher::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    auto gone = [](EventListener* l) { return l->removed_; };
    touchOrder_.erase(std::remove_if(touchOrder_.begin(), touchOrder_.end(), gone), touchOrder_.end());
    keyOrder_.erase(std::remove_if(keyOrder_.begin(), keyOrder_.end(), gone), keyOrder_.end());
    claimed_.erase(std::remove_if(claimed_.begin(), claimed_.end(), gone), claimed_.end());
    // Take the removed ones off the list first: releasing one may free what its
    // handlers captured, which may come back here.
    std::vector<RefPtr<EventListener>> doomed;
    size_t keep = 0;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i]->removed_) {
            doomed.push_back(std::move(listeners_[i]));
        } else {
            listeners_[keep++] = std::move(listeners_[i]);
        }
    }
    listeners_.resize(keep);
    for (RefPtr<EventListener>& l : doomed) l.reset();  // in list order
}

// --- the shared switch ---

bool EventDispatcher::isEnabled() const { return enabled_ && !transitionLock_; }

void EventDispatcher::announce(bool wasEnabled) {
    const bool now = isEnabled();
    if (now != wasEnabled && onSwitch) onSwitch(now);
}

void EventDispatcher::setEnabled(bool enabled) {
    const bool was = isEnabled();
    enabled_ = enabled;  // remembered; a transition's lock still holds input off
    announce(was);
}

void EventDispatcher::setTransitionLock(bool locked) {
    const bool was = isEnabled();
    transitionLock_ = locked;
    if (!locked) enabled_ = true;  // the end of a transition switches input on, whatever came before
    announce(was);
}

Vec2 EventDispatcher::viewToDesign(const Vec2& view) const {
    const float w = viewSize_.width > 0 ? viewSize_.width : kDesignWidth;
    const float h = viewSize_.height > 0 ? viewSize_.height : kDesignHeight;
    return Vec2(view.x * kDesignWidth / w, kDesignHeight - view.y * kDesignHeight / h);
}

// --- who hears what ---

void EventDispatcher::walk(Node* node) {
    // Drawing order: negative children, the node, the rest.
    node->sortChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
    node->inputStamp_ = walkStamp_;
    node->inputIndex_ = walkIndex_++;
    for (; i < children.size(); ++i) walk(children[i]);
}

template <class Kind>
void EventDispatcher::collectInOrder(std::vector<Kind*>& out) {
    out.clear();
    Director* director = Director::getInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return;
    ++walkStamp_;
    walkIndex_ = 0;
    walk(scene);
    for (const RefPtr<EventListener>& l : listeners_) {
        if (l->removed_ || !l->node_ || l->node_->inputStamp_ != walkStamp_) continue;
        if (auto* kind = dynamic_cast<Kind*>(l.get())) out.push_back(kind);
    }
    std::sort(out.begin(), out.end(), [](const EventListener* a, const EventListener* b) {
        if (a->node_->inputIndex_ != b->node_->inputIndex_) return a->node_->inputIndex_ > b->node_->inputIndex_;
        return a->addedOrder_ < b->addedOrder_;
    });
}

void EventDispatcher::collectTouchListeners() { collectInOrder(touchOrder_); }

void EventDispatcher::collectKeyboardListeners() { collectInOrder(keyOrder_); }

// --- touches ---

void EventDispatcher::touchBegan(const Vec2& view) {
    // A new finger ends whatever touch came before, heard or not.
    claimed_.clear();
    touchActive_ = false;
    if (!isEnabled()) return;  // dropped, not queued
    touchActive_ = true;
    touch_.begin(++nextTouchId_, viewToDesign(view), view);
    collectTouchListeners();
    ++dispatching_;
    // Switching input off from a handler does not stop this event: it was already being handed out.
    for (size_t i = 0; i < touchOrder_.size(); ++i) {
        EventListenerTouchOneByOne* l = touchOrder_[i];
        if (l->removed_ || !l->enabled_ || !l->node_ || !l->node_->isRunning()) continue;
        if (!l->onTouchBegan) continue;
        // The handler may remove (and free) both: they live to its end, the listener going first.
        const RefPtr<Node> nodeAlive(l->node_);
        const RefPtr<EventListener> listenerAlive(l);
        const bool claims = l->onTouchBegan(&touch_, nullptr);
        const bool swallow = l->swallow_;
        if (claims && !l->removed_) claimed_.push_back(l);
        if (claims && swallow) break;
    }
    --dispatching_;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::touchMoved(const Vec2& view) {
    if (!isEnabled() || !touchActive_) return;
    touch_.moveTo(viewToDesign(view), view);
    ++dispatching_;
    for (size_t i = 0; i < claimed_.size(); ++i) {
        EventListenerTouchOneByOne* l = claimed_[i];
        if (l->removed_ || !l->node_ || !l->onTouchMoved) continue;
        // The handler may remove (and free) both: they live to its end, the listener going first.
        const RefPtr<Node> nodeAlive(l->node_);
        const RefPtr<EventListener> listenerAlive(l);
        l->onTouchMoved(&touch_, nullptr);
    }
    --dispatching_;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::finishTouch(bool cancelled) {
    ++dispatching_;
    for (size_t i = 0; i < claimed_.size(); ++i) {
        EventListenerTouchOneByOne* l = claimed_[i];
        if (l->removed_ || !l->node_) continue;
        // A listener without a cancel handler hears the cancel as the touch's end.
        auto& handler = cancelled && l->onTouchCancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (!handler) continue;
        // The handler may remove (and free) both: they live to its end, the listener going first.
        const RefPtr<Node> nodeAlive(l->node_);
        const RefPtr<EventListener> listenerAlive(l);
        handler(&touch_, nullptr);
    }
    claimed_.clear();
    touchActive_ = false;
    --dispatching_;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::touchEnded(const Vec2& view) {
    if (!isEnabled() || !touchActive_) return;
    touch_.moveTo(viewToDesign(view), view);
    finishTouch(false);
}

void EventDispatcher::touchCancelled(const Vec2& view) {
    if (!isEnabled() || !touchActive_) return;
    touch_.moveTo(viewToDesign(view), view);
    finishTouch(true);
}

// --- keys ---

void EventDispatcher::keyPressed(int keyCode) {
    if (!isEnabled()) return;
    collectKeyboardListeners();
    ++dispatching_;
    for (size_t i = 0; i < keyOrder_.size(); ++i) {
        EventListenerKeyboard* l = keyOrder_[i];
        if (l->removed_ || !l->enabled_ || !l->node_ || !l->node_->isRunning() || !l->onKeyPressed) continue;
        // The handler may remove (and free) both: they live to its end, the listener going first.
        const RefPtr<Node> nodeAlive(l->node_);
        const RefPtr<EventListener> listenerAlive(l);
        l->onKeyPressed(keyCode, nullptr);
    }
    --dispatching_;
    if (dispatching_ == 0) sweep();
}

void EventDispatcher::keyReleased(int keyCode) {
    if (!isEnabled()) return;
    collectKeyboardListeners();
    ++dispatching_;
    for (size_t i = 0; i < keyOrder_.size(); ++i) {
        EventListenerKeyboard* l = keyOrder_[i];
        if (l->removed_ || !l->enabled_ || !l->node_ || !l->node_->isRunning() || !l->onKeyReleased) continue;
        // The handler may remove (and free) both: they live to its end, the listener going first.
        const RefPtr<Node> nodeAlive(l->node_);
        const RefPtr<EventListener> listenerAlive(l);
        l->onKeyReleased(keyCode, nullptr);
    }
    --dispatching_;
    if (dispatching_ == 0) sweep();
}

}  // namespace engine
