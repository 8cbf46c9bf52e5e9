#pragma once
// A particle system node made from a particle definition file (a property
// list). It emits from the moment it is made and steps in its per-frame
// update; it can be stopped, restarted from its beginning, shown and hidden.
// A finished system stays in the tree, empty and inactive. A missing or
// malformed file writes a log line and gives an empty, inactive system.
// Each particle draws as one quad of the file's texture.

#include <string>

#include "engine/base/Ref.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystemQuad : public Node {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    // A system from a config in memory (tests, effects made in code).
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);
    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    void stopSystem();   // no more emission; what is out lives its life
    void resetSystem();  // from the beginning: no particles, emitting again
    bool isActive() const { return emitter_.isActive(); }
    size_t getParticleCount() const { return emitter_.count(); }
    float getDuration() const { return emitter_.config().duration; }
    const ParticleEmitter& getEmitter() const { return emitter_; }
    // Reseeds the system's own generator (never the game's random source).
    void setSeed(uint32_t seed) { emitter_.seed(seed); }
    const std::string& getFile() const { return file_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const Affine& world, float alpha) override;
    const char* className() const override { return "ParticleSystemQuad"; }
    std::string describe() const override { return file_; }

protected:
    ParticleSystemQuad() = default;

private:
    std::string file_;
    ParticleEmitter emitter_;
    RefPtr<Texture> texture_;
    bool textureLoaded_ = false;
};

}  // namespace engine
