/*
 * Plays a sound and a particle burst some time after a request. The request leaves its flag and
 * position in members and starts a one-shot timer, whose callback reads them only when it fires,
 * so the layer holds one pending burst at a time. Bursts become children of this layer; cancelling
 * stops the timer, not a burst already added.
 */
#include "Classes/ParticleSetup.h"

#include "Classes/GlobalValues.h"
#include "Classes/Toolkit.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr const char* kStepSound = "Tool Complate Particle.mp3";
constexpr const char* kStepBurst = "ToolCompleteParticle.plist";
constexpr const char* kLessonSound = "cheer.mp3";
constexpr const char* kLessonBurst = "PhaseCompleteParticle.plist";
constexpr float kStepBurstSeconds = 0.5f;

// The step burst emits for half a second whatever its file says.
engine::ParticleSystemQuad* createStepBurst() {
    engine::ValueMap definition = engine::files().getValueMapFromFile(kStepBurst);
    engine::ParticleConfig config;
    std::string error;
    // If the definition can't be read, the burst comes straight from the file and keeps the file's
    // own duration.
    if (!config.read(definition, error)) return engine::ParticleSystemQuad::create(kStepBurst);
    config.duration = kStepBurstSeconds;
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::createWithConfig(config);
    if (burst) burst->setName(kStepBurst);
    return burst;
}

}  // namespace

ParticleSetup* ParticleSetup::create() { return engine::createZeroFilled<ParticleSetup>(); }

bool ParticleSetup::init() { return engine::Layer::init(); }

// The position is used as given, in this layer's coordinates, so the caller applies POSX and POSY.
void ParticleSetup::ResetParticle(bool lessonComplete, const engine::Vec2& position, float delay) {
    lessonComplete_ = lessonComplete;
    position_ = position;
    // A burst already pending keeps its moment and takes these values.
    scheduleOnce(engine::selector(&ParticleSetup::ResetTimer), delay);
}

void ParticleSetup::CancelPending() { unschedule(engine::selector(&ParticleSetup::ResetTimer)); }

void ParticleSetup::ResetTimer(float dt) {
    (void)dt;
    engine::ParticleSystemQuad* burst = nullptr;
    if (!lessonComplete_) {
        // Played before the burst is built, so it is heard even if creation fails.
        playEffect(kStepSound);
        burst = createStepBurst();
        if (!burst) return;
        burst->setScale(POSX, POSY);
        burst->setPosition(position_);
    } else {
        playEffect(kLessonSound);
        burst = engine::ParticleSystemQuad::create(kLessonBurst);
        if (!burst) return;
        burst->setScale(POSX, POSY);
        engine::Size win = engine::director()->getWinSize();
        // The stored position is ignored here: a 1024 by 768 window gives (512, 768).
        burst->setPosition(win.width / 2, win.height);
    }
    addChild(burst, 0);
}
