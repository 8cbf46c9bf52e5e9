/*
 * Simulates the particles of one emitter. At birth each particle draws random start and end values
 * and turns them into rates of change per second, so update only has to add rate times dt. Gravity
 * mode integrates a velocity, while radius mode recomputes the position from an angle and a
 * radius. Births are paid for from emitCredit_, time saved up between frames. Stopping ends births
 * only; particles already out live on through later updates.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float kDegToRad = kPi / 180.0f;
}  // namespace

void ParticleEmitter::configure(const ParticleConfig& config) {
    config_ = config;
    particles_.clear();
    // update emits only while the count is below maxParticles, so its births fit in this room
    // without moving the vector.
    particles_.reserve(std::max(0, config_.maxParticles));
    reset();
}

void ParticleEmitter::reset() {
    particles_.clear();
    elapsed_ = 0;
    emitCredit_ = 0;
    // Without a positive rate the emitter stays inactive, which keeps update from dividing by zero
    // when it works out the interval.
    active_ = config_.maxParticles > 0 && config_.emissionRate > 0;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCredit_ = 0;
}

// Uniform from -1 up to 1, so a base of 10 with variance 3 gives 7 to 13. Every call advances
// random_, so adding or reordering draws changes all particles that follow.
float ParticleEmitter::spread() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_); }

void ParticleEmitter::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * spread());
    p.position = {c.sourceVarianceX * spread(), c.sourceVarianceY * spread()};

    ParticleColor start{clamp01(c.startColor.r + c.startColorVariance.r * spread()),
                        clamp01(c.startColor.g + c.startColorVariance.g * spread()),
                        clamp01(c.startColor.b + c.startColorVariance.b * spread()),
                        clamp01(c.startColor.a + c.startColorVariance.a * spread())};
    ParticleColor end{clamp01(c.finishColor.r + c.finishColorVariance.r * spread()),
                      clamp01(c.finishColor.g + c.finishColorVariance.g * spread()),
                      clamp01(c.finishColor.b + c.finishColorVariance.b * spread()),
                      clamp01(c.finishColor.a + c.finishColorVariance.a * spread())};
    // A particle can draw a life of zero; dividing by 1 instead keeps its rates finite until the
    // next update removes it.
    float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    // A negative finish size copies the size just drawn, so deltaSize is 0. From 20 to 10 over 2
    // seconds it is -5.
    float endSize = c.finishSize < 0 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = c.startSpin + c.startSpinVariance * spread();
    float endRotation = c.endSpin + c.endSpinVariance * spread();
    p.deltaRotation = (endRotation - p.rotation) / life;

    float direction = (c.angle + c.angleVariance * spread()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * spread();
        p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * spread();
    } else {
        // The radius runs from maxRadius towards minRadius: 100 to 20 over 4 seconds is -20 a
        // second.
        p.radius = c.maxRadius + c.maxRadiusVariance * spread();
        float endRadius = c.minRadius + c.minRadiusVariance * spread();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = direction;
        // The value held is in radians per second, as update adds it straight to an angle in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kDegToRad;
        // Replaces the position drawn from the source variance. Angle 0 puts the particle at
        // (-radius, 0).
        p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    // Age and move what is out first, so a particle's first step is the frame after its birth.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is still aged this
            // frame. Removal is cheap but does not keep the particles in order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (config_.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            float len = p.position.length();
            // At the exact centre there is no outward direction, and dividing by the length would
            // fail.
            if (len > 0) radial = p.position / len;
            // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel =
                radial * p.radialAccel + tangential * p.tangentialAccel + Vec2(config_.gravityX, config_.gravityY);
            p.velocity += accel * dt;
            // Uses the velocity already updated this step; swapping the two lines would change
            // every path.
            p.position += p.velocity * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                   clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_) return;
    float interval = 1.0f / config_.emissionRate;
    emitCredit_ += dt;
    // At 50 a second the interval is 0.02, so a frame of 0.05 emits two and carries about 0.01
    // over.
    while (emitCredit_ >= interval && static_cast<int>(particles_.size()) < config_.maxParticles) {
        emitOne();
        emitCredit_ -= interval;
    }
    // A full system does not save up a burst for when room frees.
    emitCredit_ = std::min(emitCredit_, interval);
    elapsed_ += dt;
    // The small tolerance keeps rounding in the summed frame times from adding an extra frame of
    // emission. A negative duration never stops here.
    if (config_.duration >= 0 && elapsed_ >= config_.duration - 1e-6f) stop();
}

}  // namespace engine
