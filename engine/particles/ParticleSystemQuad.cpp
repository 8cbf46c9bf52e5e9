/*
 * Turns a particle emitter's state into drawable quads inside the scene tree. The node is filled
 * from a definition file or from a config in memory, and the emitter then holds the simulation:
 * update advances it, draw reads it, and stop and reset pass straight through to it. Nothing moves
 * until onEnter has asked for per-frame updates. The texture is looked up at the first draw that
 * has a particle to show, and the node keeps it from then on.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
const char* kTag = "particles";

template <class Init>
ParticleSystemQuad* make(ParticleSystemQuad* node, Init init) {
    if (!node) return nullptr;
    if (!init(node)) {
        // The node has not been given to the autorelease pool yet, so a failed init has to delete
        // it here.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return make(new (std::nothrow) ParticleSystemQuad(),
                [&](ParticleSystemQuad* n) { return n->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config) {
    return make(new (std::nothrow) ParticleSystemQuad(),
                [&](ParticleSystemQuad* n) { return n->initWithConfig(config); });
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    // Stored before the file is read, so getFile and describe still name the file when loading
    // fails.
    file_ = plistFile;
    std::string error;
    ValueMap dict = files().getValueMapFromFile(plistFile, &error);
    ParticleConfig config;
    std::string reason;
    if (dict.empty()) {
        // An unreadable burst is not worth stopping a screen for: it just shows nothing.
        log(kTag, plistFile + ": " + (error.empty() ? std::string("no particle definition") : error));
        emitter_.configure(ParticleConfig());
        return true;
    }
    if (!config.read(dict, reason)) {
        log(kTag, plistFile + ": " + reason);
        emitter_.configure(ParticleConfig());
        return true;
    }
    emitter_.configure(config);
    // The definition's source point becomes the node's position, because the emitter simulates
    // around its own origin. initWithConfig leaves the position alone.
    setPosition(config.sourceX, config.sourceY);
    return true;
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) return false;
    emitter_.configure(config);
    return true;
}

void ParticleSystemQuad::stopSystem() { emitter_.stop(); }

void ParticleSystemQuad::resetSystem() { emitter_.reset(); }

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::update(float dt) { emitter_.update(dt); }

void ParticleSystemQuad::draw(DrawList& list, const Affine& world, float alpha) {
    if (emitter_.count() == 0) return;
    if (!textureLoaded_) {
        // Set before the lookup, so a config without a texture name is not examined again each
        // frame; the quads then carry a null texture and draw as flat colour.
        textureLoaded_ = true;
        const std::string& name = emitter_.config().textureFileName;
        if (!name.empty()) texture_ = textures().getTexture(name);
    }
    for (const Particle& p : emitter_.particles()) {
        float half = p.size / 2;
        // Clockwise turn, as node rotations go.
        float r = -p.rotation * kPi / 180.0f;
        // With rotation 90, r is -pi/2, c is 0 and s is -1, so the corner (half, half) lands at
        // (half, -half): top right turns to bottom right, which is clockwise.
        float c = std::cos(r), s = std::sin(r);
        const Vec2 local[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        Quad q;
        q.texture = texture_.get();
        for (int i = 0; i < 4; ++i) {
            Vec2 v(local[i].x * c - local[i].y * s + p.position.x, local[i].x * s + local[i].y * c + p.position.y);
            q.corners[i] = world.apply(v);
        }
        // v runs down the picture while corners run bl, br, tr, tl with y up, so the bottom
        // corners take v = 1.
        q.uv[0] = {0, 1};
        q.uv[1] = {1, 1};
        q.uv[2] = {1, 0};
        q.uv[3] = {0, 0};
        auto channel = [](float node, float v) {
            return static_cast<uint8_t>(std::clamp(node * v + 0.5f, 0.0f, 255.0f));
        };
        // Node colour (0..255) times particle colour (a fraction), rounded by the added 0.5: 255 *
        // 0.5 + 0.5 gives 128. The clamp keeps values beyond the byte range from being cast.
        q.color = Color4B(channel(color_.r, p.color.r), channel(color_.g, p.color.g), channel(color_.b, p.color.b),
                          channel(255.0f * alpha, p.color.a));
        list.add(q);
    }
}

}  // namespace engine
