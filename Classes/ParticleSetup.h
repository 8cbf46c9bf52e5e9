#pragma once
// The completion-particle layer every lesson adds once: a small burst where a
// step is done, or the big lesson-complete burst with cheering at the top.

#include "engine/scene/Layer.h"

class ParticleSetup : public engine::Layer {
public:
    static ParticleSetup* create();
    bool init() override;
    const char* className() const override { return "ParticleSetup"; }

    // Stores the flag and position and plays the burst after the delay; a call
    // while one is pending keeps the first moment and takes the later values.
    void ResetParticle(bool lessonComplete, const engine::Vec2& position, float delay);
    void ResetTimer(float dt);
    // Cancels a burst still pending (the lesson is being left).
    void CancelPending();

private:
    engine::Vec2 unusedPoint_;
    bool lessonComplete_ = false;
    engine::Vec2 position_;
};
