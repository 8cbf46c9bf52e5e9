#pragma once
// The scene manager and the frame loop.
//
// Order inside a frame: the clock advances; all actions step; per-frame
// updates; timers; a requested scene change takes effect (then the scene
// hook runs); drawing; the release pool is drained. Design resolution
// kDesignSize with exact fit: the window size the game reads is always that.

#include <functional>
#include <vector>

#include "engine/base/Design.h"
#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {

class ActionManager;
class Scheduler;
class EventDispatcher;
class TransitionScene;
class DrawList;

// Which scene-manager call a scene-change hook follows.
enum class SceneChange { Replace, Push, Pop };

class Director {
public:
    static Director* getInstance();  // the current runtime's director

    Director(ActionManager* actions, Scheduler* scheduler, EventDispatcher* dispatcher);
    ~Director();

    ActionManager* getActionManager() const { return actions_; }
    Scheduler* getScheduler() const { return scheduler_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }

    Size getWinSize() const { return kDesignSize; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    void setDesignResolutionExactFit(float width, float height) {
        (void)width;
        (void)height;
    }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }

    // --- scenes ---
    void runWithScene(Scene* scene);  // the first scene (through push)
    void replaceScene(Scene* scene);  // takes effect at the end of the frame
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }
    bool isSceneChangePending() const {
        return pending_ != Pending::None || handOver_ != nullptr || heldKind_ != Pending::None;
    }
    bool isInTransition() const;  // a transition scene runs and has not handed over yet
    size_t sceneStackSize() const { return stack_.size(); }

    // Hooks at the end of each replace, push and pop request (when it is
    // accepted: replacing with the scene already pending, or while a transition
    // runs, waits). At that moment getRunningScene() is still the outgoing
    // scene. A transition handing over counts as a replace of the transition
    // by its incoming scene, a held replace runs its hook when carried out.
    std::function<void(SceneChange kind, Scene* outgoing, Scene* incoming)> sceneChangeHook;
    // The same moment, with the incoming scene only (the new top for a pop).
    std::function<void(Scene*)> sceneHook;
    // Observers for traces: a scene became the running scene.
    std::function<void(Scene*)> onSceneShown;

    // --- time ---
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    double getClock() const { return clock_; }  // seconds since launch
    uint64_t getFrameNumber() const { return frame_; }
    // Runs one frame of the given length (the first after resume counts 0).
    void mainLoop(double frameSeconds);
    // Renderer for the drawing step (null: nothing is drawn).
    std::function<void(Scene*)> drawHook;

    // Called by transitions when they finish.
    void transitionFinished(TransitionScene* transition, Scene* incoming);
    void endAll();  // leaves and frees every scene (at exit)

private:
    enum class Pending { None, Replace, Push, Pop };
    void applySceneChange();
    bool holdDuringTransition(Pending kind, Scene* scene);
    void handOver();
    void setRunning(Scene* scene);
    void runHooks(SceneChange kind, Scene* outgoing, Scene* incoming);

    ActionManager* actions_;
    Scheduler* scheduler_;
    EventDispatcher* dispatcher_;
    std::vector<RefPtr<Scene>> stack_;
    Scene* running_ = nullptr;             // the top of the stack, or null
    RefPtr<Scene> next_;                   // while pending
    RefPtr<Scene> held_;                   // a replace or push asked for while a transition runs
    Pending heldKind_ = Pending::None;     // which change is held (a pop holds no scene)
    TransitionScene* handOver_ = nullptr;  // finished transition, hands over at the next frame
    uint64_t handOverFrame_ = 0;
    Pending pending_ = Pending::None;
    bool paused_ = false;
    bool resumedThisFrame_ = false;
    bool displayStats_ = false;
    double animationInterval_ = kFrameSeconds;
    double clock_ = 0;
    uint64_t frame_ = 0;
};

// Holds an incoming and an outgoing scene and a duration. When it starts it
// switches input off, tells the outgoing scene it is leaving and starts the
// incoming scene; the outgoing one keeps running until the transition ends.
// It draws the outgoing scene, then the incoming one, then its own children.
class TransitionScene : public Scene {
public:
    bool initWithDuration(double seconds, Scene* incoming);
    ~TransitionScene() override;
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    double getDuration() const { return duration_; }
    const char* className() const override { return "TransitionScene"; }
    std::string traceName() const override { return className(); }

    void onEnter() override;  // subclasses call this first
    void onExit() override;
    void cleanup() override;
    // Draws the outgoing scene, the incoming one, then its own children, all
    // under its own transform.
    void visit(DrawList& list, const Affine& parentWorld) override;
    // Resets the incoming scene's position, scale and rotation, and asks the
    // director to hand over at the end of the frame.
    void finish();
    // Outgoing hidden, incoming shown.
    void hideOutShowIn();

protected:
    friend class Director;
    void setOutScene(Scene* out);
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_ = 0;
    bool finished_ = false;
    bool handedOver_ = false;
};

}  // namespace engine
