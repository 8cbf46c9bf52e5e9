#pragma once
// The first scene: "Splash.png" for one second, then the title screen.

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class SplashScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashScreen* create();
    bool init() override;
    const char* className() const override { return "SplashScreen"; }
    void RunMyScene(float dt);

private:
    engine::Sprite* splash_ = nullptr;
    engine::Vec2 unusedPoint_;
};
