#pragma once
// The horizontally scrolling level map with ten places, one per lesson.

#include "engine/scene/Layer.h"

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create();
    bool init() override;
    const char* className() const override { return "LevelScreen"; }
};
