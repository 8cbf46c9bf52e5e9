#pragma once
// The horizontally scrolling level map with ten places, one per lesson. A
// wide landscape on its own layer scrolls under the finger; a tap on a place
// or its number badge opens that lesson. The home button's opacity is the
// map's ready mark: 254 during its first second, when touches are ignored.

#include <cstdint>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create();
    bool init() override;
    ~LevelScreen() override = default;
    const char* className() const override { return "LevelScreen"; }

    void update(float dt) override {}
    void onKeyReleased(int keyCode, engine::Event* event);

    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    void CreatePlayArea();
    void CreateAnim();
    void Start_Vocal(float dt);
    void Shoadd(float dt);
    void EnabledKeyBack(float dt);
    void Touch_Disable();
    void Tap_Sound();
    void Callhome(float dt);
    void Navigation(float dt);

    // The scroll range of the map layer in x (y stays 0).
    static float leftEndX();   // -3 x I5_Width: the landscape's left end in view
    static float rightEndX();  // 3 x I5_Width - 727: its right end in view

    // Members in the order the map declares them; plain references into the tree.
    engine::Vec2 touchPoint;
    engine::Sprite* Sky = nullptr;
    engine::Sprite* MapPicture = nullptr;  // also carries the tree-tap debounce
    engine::Sprite* Clouds[3] = {};
    engine::Sprite* Birds[3] = {};
    engine::Sprite* Spots[10][5] = {};  // row k: spot k's picture, then its props
    engine::Sprite* Badges[10] = {};
    engine::SkeletonAnimation* Characters[16] = {};
    engine::Sprite* CharacterShadows[16] = {};
    engine::Layer* MapLayer = nullptr;
    float DragDistance = 0;
    engine::Vec2 DragStart;
    engine::Vec2 TouchEnd;
    int32_t GrabOffset = 0;
    engine::Sprite* Trees[30] = {};
    engine::Sprite* HomeButton = nullptr;

private:
    bool isWaiting() const;
    bool onABadge(const engine::Vec2& mapPoint) const;
    // The gesture in progress began with a leaf burst: its end opens no spot.
    bool TreeGesture = false;
    void leaveFor(engine::Scene* next);
};
