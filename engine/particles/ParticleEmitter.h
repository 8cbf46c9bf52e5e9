#pragma once
// The particle simulation behind a particle system node, in the emitter's
// own coordinates (the emitter at the origin). Random values come from a
// generator of its own, seeded, so a system never draws on the game's source.
// Emission runs for the config's duration (for ever at -1); particles
// already out live their life after emission stops.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Types.h"
#include "engine/particles/ParticleConfig.h"

namespace engine {

struct Particle {
    Vec2 position;
    Vec2 velocity;  // gravity mode
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode (radians)
    ParticleColor color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise as nodes turn
    float timeToLive = 0;
};

class ParticleEmitter {
public:
    static constexpr uint32_t kDefaultSeed = 0x5eed;

    // Takes a config and starts emitting (an emitter with no particles allowed stays inactive).
    void configure(const ParticleConfig& config);
    void update(float dt);
    void stop();   // no more emission; particles out keep living
    void reset();  // back to the beginning: no particles, emitting again
    void seed(uint32_t s) { random_.seed(s); }

    bool isActive() const { return active_; }
    size_t count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }
    float elapsed() const { return elapsed_; }

private:
    float spread();  // uniform in -1..1
    void emitOne();

    ParticleConfig config_;
    std::vector<Particle> particles_;  // reserved to maxParticles: stepping allocates nothing
    std::mt19937 random_{kDefaultSeed};
    bool active_ = false;
    float elapsed_ = 0;
    float emitCredit_ = 0;  // seconds of emission not yet turned into particles
};

}  // namespace engine
