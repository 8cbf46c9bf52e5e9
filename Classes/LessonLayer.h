#pragma once
// The frame all ten lessons share: factories, start-up order, music, the
// particle, hint and HUD layers, the 1 s start steps, the touch listener,
// the squeeze, the input switches and the Back key. A lesson class derives
// from LessonLayer, gives its row of the frame table, and builds its scene.
//
// Build order (init): analytics name, isShare cleared, host notices, music
// (where the row puts it), WhichLevel, ParticleSetup, HintAnimation and
// UILayer, buildScene(), the 1 s start steps, the touch listener, the squeeze,
// the per-frame update. Touch handlers keep the touch in touchPoint (layer
// coordinates) and then call the lesson's hooks.

#include <string>

#include "Classes/HintAnimation.h"
#include "Classes/ParticleSetup.h"
#include "Classes/UILayer.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"

// One row of the frame table.
struct LessonFrame {
    enum class MusicStep { BeforeWhichLevel, AfterWhichLevel, AfterLayers };
    int number;              // WhichLevel while it runs
    const char* className;   // "Phase7"; also the analytics name's tail
    const char* musicTrack;  // looping, from its beginning
    MusicStep musicStep;
    int hudOrder;             // 100, or 1000 in lesson 6
    bool squeeze;             // 0.8 horizontally about x = 512 (lessons 4 to 11)
    bool scheduleStartVocal;  // lesson 9 has no 1 s start step
    bool driveUpdate;         // per-frame update (lessons 2, 5, 9)
    const char* tapSound;
};

class LessonLayer : public engine::Layer {
public:
    bool init() override;
    const char* className() const override { return frame().className; }

    // The frame's shared operations.
    void Touch_Enable(float dt = 0);
    void Touch_Disable();
    // Input off now and on again after `seconds`, so a tap cannot land mid-reaction.
    void lockInputFor(float seconds);
    void Tap_Sound();
    void Entry_Sound();
    virtual void Start_Vocal(float dt);
    void EnabledKeyBack(float dt);
    void onKeyReleased(int keyCode, engine::Event* event);

    // Convert the touch into the layer's coordinates, keep it in touchPoint,
    // then hand over to the lesson's own handling.
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // The lesson is being left (menu, next or Back): its pending steps and the
    // timelines on the layer are stopped, so none of them starts a pop-up or a
    // sound over the next screen.
    void onExitTransitionDidStart() override;

    // Members every lesson has.
    engine::Vec2 touchPoint;
    UILayer* HUD = nullptr;
    ParticleSetup* Particles = nullptr;
    HintAnimation* Hint = nullptr;

    // Stretches a full-screen picture to 1.26 horizontally when the layer is
    // squeezed (lessons 4 to 11); safe to call from buildScene.
    void widenFullScreenPicture(engine::Node* picture) const;
    bool isSqueezed() const;
    // The lesson's close: the next button shows at `nextAt` after `nextAfter`
    // seconds, and the lesson-complete burst at `burstAt` after `burstAfter`.
    void closeLesson(const engine::Vec2& nextAt, int nextAfter, const engine::Vec2& burstAt, float burstAfter);

protected:
    virtual const LessonFrame& frame() const = 0;
    // Step 5's extras right after the track starts (lesson 3 stops all effects,
    // lesson 4 plays its singing, lesson 5 its ambience, lesson 6 sets the volume).
    virtual void afterMusicStarted() {}
    // Step 10: the lesson's scene and the timers it starts at build.
    virtual void buildScene() {}
    // The lesson's tap tests, drag and drop handling.
    virtual void lessonTouchBegan() {}
    virtual void lessonTouchMoved() {}
    virtual void lessonTouchEnded() {}
    // Drop handling that a lesson runs only once the touch's log line is written.
    virtual void lessonTouchEndedAfterLog() {}
    // The per-frame update is Node::update; lessons whose row drives it override it.

private:
    void startMusic();
};

// The allocation and scene factories every lesson class uses.
template <class T>
T* createLesson() {
    return engine::createZeroFilled<T>();
}
// A lesson class's scene; a class derived from a lesson (as tests make) gets
// its own object, not its base's.
template <class T>
engine::Scene* createLessonScene() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = createLesson<T>()) scene->addChild(layer, 0);
    return scene;
}

// The scene of lesson N (2 to 11); any other number gives lesson 2.
engine::Scene* createLessonSceneFor(int number);
