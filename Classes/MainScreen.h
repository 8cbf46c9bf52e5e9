#pragma once
// The animated title screen.

#include "engine/scene/Layer.h"

class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();
    bool init() override;
    const char* className() const override { return "MainScreen"; }
};
