#include "tests/support/FuzzTargets.h"

#include <map>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/storage/Settings.h"

#if __has_include("app/runner/Script.h")
#include "app/runner/Script.h"
#define FUZZ_HAS_SCRIPT 1
#endif

namespace fuzztargets {

namespace {

std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A broken file must give an error, never a crash; a good one is written out
// and must read back (what the game writes, it can read).
void plistText(const std::string& xml) {
    engine::Value value;
    std::string error;
    if (!engine::Plist::parse(xml, value, error)) return;
    engine::Value again;
    if (!engine::Plist::parse(engine::Plist::write(value), again, error)) __builtin_trap();
}

}  // namespace

void plist(const uint8_t* data, size_t size) { plistText(text(data, size)); }

void skeleton(const uint8_t* data, size_t size) {
    const std::string all = text(data, size);
    // The same bytes are tried as an atlas and as a skeleton.
    engine::Atlas atlas;
    std::string error;
    if (atlas.parse(all, error)) atlas.findRegion("head");

    engine::SkeletonData skeletonData;
    if (!skeletonData.parse(all, 0.5f, error)) return;
    engine::SkeletonPose pose;
    pose.reset(&skeletonData);
    engine::AnimationState state;
    for (const engine::AnimationClip& clip : skeletonData.animations) {
        state.setAnimation(0, &clip, true);
        state.addAnimation(1, &clip, false, 0.1f);
        for (float t : {0.0f, 0.05f, clip.duration * 0.5f, clip.duration, clip.duration + 1}) {
            pose.setBonesToSetupPose();
            pose.setSlotsToSetupPose();
            pose.applyClip(clip, t);
            state.update(0.1);
            state.apply(pose);
            pose.updateWorldTransforms();
        }
        engine::Rect box;
        pose.bounds(box);
    }
    state.clearTracks();
}

void particles(const uint8_t* data, size_t size) {
    engine::Value value;
    std::string error;
    if (!engine::Plist::parse(text(data, size), value, error) || value.getType() != engine::Value::Type::Map) return;
    engine::ParticleConfig config;
    if (!config.read(value.asValueMap(), error)) return;
    engine::ParticleEmitter emitter;
    emitter.configure(config);
    for (int i = 0; i < 30; ++i) emitter.update(1.0f / 30);
    emitter.stop();
    emitter.update(0.5f);
    emitter.reset();
    emitter.update(1.0f / 60);
}

void settings(const uint8_t* data, size_t size) {
    std::map<std::string, engine::Settings::Entry> entries;
    std::string error;
    engine::Settings::parseFile(text(data, size), entries, error);
}

void script(const uint8_t* data, size_t size) {
#if FUZZ_HAS_SCRIPT
    std::vector<harrowmere::ScriptStep> steps;
    harrowmere::ScriptError error;
    if (!harrowmere::parseScript(text(data, size), steps, error)) harrowmere::describeScriptError(error);
#endif
}

const std::vector<Target>& all() {
    static const std::vector<Target> targets = {
        {"plist", plist}, {"skeleton", skeleton}, {"particles", particles}, {"settings", settings}, {"script", script},
    };
    return targets;
}

}  // namespace fuzztargets
