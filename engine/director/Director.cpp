#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

Director* Director::getInstance() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->director : nullptr;
}

Director::Director(ActionManager* actions, Scheduler* scheduler, EventDispatcher* dispatcher)
    : actions_(actions), scheduler_(scheduler), dispatcher_(dispatcher) {}

Director::~Director() { endAll(); }

bool Director::isInTransition() const {
    auto* t = dynamic_cast<TransitionScene*>(running_);
    return t && !t->handedOver_;
}

void Director::runHooks(SceneChange kind, Scene* outgoing, Scene* incoming) {
    if (sceneChangeHook) sceneChangeHook(kind, outgoing, incoming);
    if (sceneHook) sceneHook(incoming);
}

// --- scene requests ---

void Director::runWithScene(Scene* scene) { pushScene(scene); }

bool Director::holdDuringTransition(Pending kind, Scene* scene) {
    if (!isInTransition()) return false;
    // Carried out once the transition has handed over; the last request wins.
    held_ = scene;
    heldKind_ = kind;
    return true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (holdDuringTransition(Pending::Push, scene)) return;
    next_ = scene;
    pending_ = Pending::Push;
    runHooks(SceneChange::Push, running_, scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        if (pending_ == Pending::Push && next_ && next_.get() != scene) {
            // The first scene has not started yet: the later one wins.
            next_ = scene;
            return;
        }
        if (pending_ == Pending::Push) return;
        pushScene(scene);
        return;
    }
    if (scene == next_.get() || (scene == held_.get() && heldKind_ == Pending::Replace)) return;
    if (holdDuringTransition(Pending::Replace, scene)) return;
    next_ = scene;
    pending_ = Pending::Replace;
    runHooks(SceneChange::Replace, running_, scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    if (holdDuringTransition(Pending::Pop, nullptr)) return;
    next_.reset();
    pending_ = Pending::Pop;
    runHooks(SceneChange::Pop, running_, stack_.size() >= 2 ? stack_[stack_.size() - 2].get() : nullptr);
}

void Director::transitionFinished(TransitionScene* transition, Scene* incoming) {
    (void)incoming;
    if (!transition || transition != running_) return;
    handOver_ = transition;
    handOverFrame_ = frame_;
}

// --- applying them ---

void Director::setRunning(Scene* scene) {
    running_ = scene;
    if (!scene) return;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    if (onSceneShown) onSceneShown(scene);
}

void Director::handOver() {
    TransitionScene* t = handOver_;
    handOver_ = nullptr;
    Scene* in = t->in_.get();
    runHooks(SceneChange::Replace, t, in);
    RefPtr<Scene> transition = std::move(stack_.back());  // the stack's reference is ours now
    stack_.back() = in;
    running_ = in;
    t->handedOver_ = true;
    // The incoming scene has been running since the transition started; only
    // the transition and the outgoing scene leave.
    t->onExitTransitionDidStart();
    t->onExit();
    t->cleanup();
    // Freed here, before the incoming scene is announced and a held change is carried out.
    transition.reset();
    if (onSceneShown) onSceneShown(in);
    const Pending kind = heldKind_;
    const RefPtr<Scene> h = std::move(held_);
    heldKind_ = Pending::None;
    if (kind == Pending::Replace)
        replaceScene(h.get());
    else if (kind == Pending::Push)
        pushScene(h.get());
    else if (kind == Pending::Pop)
        popScene();
}

void Director::applySceneChange() {
    if (handOver_ && handOverFrame_ < frame_ && handOver_ == running_) {
        handOver();
        return;  // a replace held during the transition takes effect at the next frame
    }
    if (pending_ == Pending::None) return;
    const Pending kind = pending_;
    pending_ = Pending::None;
    RefPtr<Scene> next = std::move(next_);
    Scene* old = running_;
    Scene* incoming = next.get();
    auto* transition = dynamic_cast<TransitionScene*>(incoming);

    switch (kind) {
        case Pending::Replace:
        case Pending::Push: {
            if (transition) {
                // The outgoing scene keeps running until the transition ends.
                transition->setOutScene(old);
            } else if (old) {
                old->onExitTransitionDidStart();
                old->onExit();
                if (kind == Pending::Replace) old->cleanup();
            }
            if (kind == Pending::Replace && !stack_.empty()) {
                stack_.back() = std::move(next);  // lets the old scene go
            } else {
                stack_.push_back(std::move(next));
            }
            setRunning(incoming);
            break;
        }
        case Pending::Pop: {
            next.reset();
            if (stack_.empty()) break;
            RefPtr<Scene> top = std::move(stack_.back());
            stack_.pop_back();
            top->onExitTransitionDidStart();
            top->onExit();
            top->cleanup();
            top.reset();  // freed before the scene below enters again
            running_ = nullptr;
            if (!stack_.empty()) setRunning(stack_.back().get());
            break;
        }
        case Pending::None:
            break;
    }
}

void Director::endAll() {
    next_.reset();
    held_.reset();
    heldKind_ = Pending::None;
    pending_ = Pending::None;
    handOver_ = nullptr;
    if (running_) {
        running_->onExitTransitionDidStart();
        running_->onExit();
    }
    running_ = nullptr;
    // Every scene left on the stack is cleaned up and freed, top first.
    while (!stack_.empty()) {
        const RefPtr<Scene> s = std::move(stack_.back());
        stack_.pop_back();
        s->cleanup();
    }
}

// --- time ---

void Director::pause() { paused_ = true; }

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    resumedThisFrame_ = true;
}

void Director::mainLoop(double frameSeconds) {
    ++frame_;
    clock_ += frameSeconds;  // traces keep moving, paused or not
    // Time spent in the background does not count: the first frame back has length 0.
    const double dt = resumedThisFrame_ ? 0.0 : frameSeconds;
    resumedThisFrame_ = false;
    actions_->beginFrame(frame_);
    scheduler_->beginFrame(frame_);
    if (!paused_) {
        actions_->update(dt, frame_);
        scheduler_->update(dt, frame_);
    }
    applySceneChange();
    if (drawHook) drawHook(running_);
}

// --- transitions ---

bool TransitionScene::initWithDuration(double seconds, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    duration_ = seconds;
    in_ = incoming;
    return true;
}

TransitionScene::~TransitionScene() {
    // The incoming scene is let go before the outgoing one (members would go the other way).
    in_.reset();
    out_.reset();
}

void TransitionScene::setOutScene(Scene* out) { out_ = out; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (Director* d = Director::getInstance()) d->getEventDispatcher()->setTransitionLock(true);
    if (out_) out_->onExitTransitionDidStart();
    // From now on the incoming scene's timers and actions run.
    if (in_) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (Director* d = Director::getInstance()) d->getEventDispatcher()->setTransitionLock(false);
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_) {
        if (handedOver_) {
            in_->onEnterTransitionDidFinish();
        } else if (in_->isRunning()) {
            in_->onExit();  // the run ends before the hand-over
        }
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    if (in_ && !handedOver_) in_->cleanup();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    if (in_) {
        in_->setVisible(true);
        in_->setPosition(Vec2(0, 0));
        in_->setScale(1.0f);
        in_->setRotation(0.0f);
    }
    if (Director* d = Director::getInstance()) d->transitionFinished(this, in_.get());
}

void TransitionScene::hideOutShowIn() {
    if (out_) out_->setVisible(false);
    if (in_) in_->setVisible(true);
}

void TransitionScene::visit(DrawList& list, const Affine& parentWorld) {
    if (!visible_) return;
    const Affine world = parentWorld.concat(getNodeToParentTransform());
    if (out_) out_->visit(list, world);
    if (in_) in_->visit(list, world);
    sortChildren();
    visitChildren(list, world, true);
    draw(list, world, static_cast<float>(opacity_) / 255.0f);
    visitChildren(list, world, false);
}

}  // namespace engine
