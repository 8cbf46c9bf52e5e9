#pragma once
// What a particle definition file says: counts, life, emission time, motion
// (gravity or radius mode), sizes, colours, spin and the texture. Read from
// a property list dictionary with the usual emitter keys.

#include <string>

#include "engine/files/Value.h"

namespace engine {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    static constexpr int kMaxParticles = 100000;  // far above any system a screen shows

    int maxParticles = 0;
    float duration = -1;     // seconds of emission; -1 emits for ever
    float emissionRate = 0;  // particles a second (maxParticles / life when the file gives none)
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;                                 // -1 keeps the start size
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;  // degrees
    ParticleColor startColor, startColorVariance, finishColor, finishColorVariance;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float sourceX = 0, sourceY = 0;  // where the file puts the emitter
    Mode mode = Mode::Gravity;
    // gravity mode
    float gravityX = 0, gravityY = 0;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    // radius mode
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees
    std::string textureFileName;

    // Fills the config from a definition dictionary; false (with a reason)
    // when it cannot describe a system (no particles, no life).
    bool read(const ValueMap& dict, std::string& error);
};

}  // namespace engine
