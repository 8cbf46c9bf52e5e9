/*
 * Turns a property list dictionary into emitter settings. Each value is looked up by key with a
 * fallback for a missing one, then the particle count and life are checked, and last the emission
 * rate is settled, since deriving it divides by the life. On failure the config keeps what was
 * read so far, so the return value decides whether it may be used.
 */
#include "engine/particles/ParticleConfig.h"

namespace engine {

namespace {

float get(const ValueMap& d, const char* key, float fallback) {
    auto it = d.find(key);
    return it == d.end() ? fallback : it->second.asFloat();
}

// Whole numbers saturate: a huge or broken count must not overflow the cast.
int getInt(const ValueMap& d, const char* key, int fallback) {
    auto it = d.find(key);
    return it == d.end() ? fallback : it->second.asInt();
}

// The prefix "startColor" reads "startColorRed" and its three siblings. Each channel falls back on
// its own, so a file that gives only red keeps the fallback for the others.
ParticleColor color(const ValueMap& d, const std::string& prefix, const ParticleColor& fallback) {
    return {get(d, (prefix + "Red").c_str(), fallback.r), get(d, (prefix + "Green").c_str(), fallback.g),
            get(d, (prefix + "Blue").c_str(), fallback.b), get(d, (prefix + "Alpha").c_str(), fallback.a)};
}

}  // namespace

// Starting again from the defaults keeps a second read from inheriting a texture name or anything
// else from the first.
bool ParticleConfig::read(const ValueMap& d, std::string& error) {
    *this = ParticleConfig();
    maxParticles = getInt(d, "maxParticles", 0);
    duration = get(d, "duration", -1);
    life = get(d, "particleLifespan", 0);
    lifeVariance = get(d, "particleLifespanVariance", 0);
    angle = get(d, "angle", 0);
    angleVariance = get(d, "angleVariance", 0);
    startSize = get(d, "startParticleSize", 0);
    startSizeVariance = get(d, "startParticleSizeVariance", 0);
    // Zero is a real finish size, shrinking to nothing, so a missing key needs the negative marker
    // that the emitter tests for.
    finishSize = get(d, "finishParticleSize", -1);
    finishSizeVariance = get(d, "finishParticleSizeVariance", 0);
    startSpin = get(d, "rotationStart", 0);
    startSpinVariance = get(d, "rotationStartVariance", 0);
    endSpin = get(d, "rotationEnd", 0);
    endSpinVariance = get(d, "rotationEndVariance", 0);
    // ParticleColor defaults to 1 in each channel, which as a variance would scatter colours over
    // the whole range; a missing variance has to be zero.
    const ParticleColor none{0, 0, 0, 0};
    startColor = color(d, "startColor", ParticleColor());
    startColorVariance = color(d, "startColorVariance", none);
    finishColor = color(d, "finishColor", ParticleColor());
    finishColorVariance = color(d, "finishColorVariance", none);
    sourceX = get(d, "sourcePositionx", 0);
    sourceY = get(d, "sourcePositiony", 0);
    sourceVarianceX = get(d, "sourcePositionVariancex", 0);
    sourceVarianceY = get(d, "sourcePositionVariancey", 0);
    // Any value but 1, or no value, means gravity mode.
    mode = getInt(d, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
    gravityX = get(d, "gravityx", 0);
    gravityY = get(d, "gravityy", 0);
    speed = get(d, "speed", 0);
    speedVariance = get(d, "speedVariance", 0);
    radialAccel = get(d, "radialAcceleration", 0);
    radialAccelVariance = get(d, "radialAccelVariance", 0);
    tangentialAccel = get(d, "tangentialAcceleration", 0);
    tangentialAccelVariance = get(d, "tangentialAccelVariance", 0);
    maxRadius = get(d, "maxRadius", 0);
    maxRadiusVariance = get(d, "maxRadiusVariance", 0);
    minRadius = get(d, "minRadius", 0);
    minRadiusVariance = get(d, "minRadiusVariance", 0);
    rotatePerSecond = get(d, "rotatePerSecond", 0);
    rotatePerSecondVariance = get(d, "rotatePerSecondVariance", 0);
    auto tex = d.find("textureFileName");
    if (tex != d.end()) textureFileName = tex->second.asString();

    if (maxParticles <= 0) {
        error = "\"maxParticles\" is missing or not above 0";
        return false;
    }
    // The emitter keeps room for every particle up front; a broken count
    // would ask for more memory than any device has.
    if (maxParticles > kMaxParticles) {
        error = "\"maxParticles\" " + std::to_string(maxParticles) + " is above " + std::to_string(kMaxParticles);
        return false;
    }
    // A zero life with a positive variance passes, because the emitter can still draw lifetimes
    // above zero from it.
    if (life <= 0 && lifeVariance <= 0) {
        error = "\"particleLifespan\" is missing or not above 0";
        return false;
    }
    emissionRate = get(d, "emissionRate", 0);
    // 100 particles living 2 seconds give 50 a second, about enough to keep the system full. With
    // life 0 and variance 4 the variance divides instead, giving 25.
    if (emissionRate <= 0) emissionRate = maxParticles / (life > 0 ? life : lifeVariance);
    return true;
}

}  // namespace engine
