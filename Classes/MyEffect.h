#pragma once
// Squash-and-stretch touch feedback. Each runs one sequence on the sprite at
// once (other actions go on) and ends at (POSX, POSY), or 1 for SimpleJelly.

#include "engine/scene/Node.h"

class MyEffect {
public:
    MyEffect() = delete;
    static void BouncingJelly(engine::Node* sprite, float d, float delay);
    static void SmartJelly(engine::Node* sprite, float returnTime, float squashTime);
    static void SimpleJelly(engine::Node* sprite, float d, float unused);
    static void ShakingJelly(engine::Node* sprite, float d, float delay);
};
