/*
 * Turns raw fuzz bytes into text or an in-memory file, hands them to a reader, and puts what was
 * accepted to further use. Rejected input simply returns, since an error is a proper answer. Where
 * a result must keep a rule, such as reading back what was written, a breach calls __builtin_trap
 * so that the fuzzer sees it as a crash. The table at the end pairs the targets with their names
 * for callers that pick one at run time.
 */
#include "tests/support/FuzzTargets.h"

#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/storage/Settings.h"

#include "app/runner/Script.h"
#include "engine/sdl/SdlPictureDecoder.h"

namespace fuzztargets {

namespace {

// The explicit size keeps zero bytes inside the input; building from the pointer alone would stop
// at the first one.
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

// The readers take file paths: the bytes go into an in-memory file.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
        // One write may take only part of the bytes, so the loop goes on from done. A failed write
        // ends it with a shorter file, and ok() still holds because it tests only the descriptor.
        for (size_t done = 0; fd_ >= 0 && done < size;) {
            const ssize_t n = ::write(fd_, data + done, size - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
    }
    ~MemoryFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // Opening this path starts reading at the beginning, although fd_ itself stands at the end
    // after the writes. The path is good only while this object lives, as the destructor closes
    // the descriptor.
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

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
    // The pose and the state below are given pointers into skeletonData, which is declared before
    // them and so is destroyed after them.
    pose.reset(&skeletonData);
    engine::AnimationState state;
    for (const engine::AnimationClip& clip : skeletonData.animations) {
        // The state outlives one pass of the loop, so a later clip is set while the tracks still
        // hold what earlier passes left there.
        state.setAnimation(0, &clip, true);
        state.addAnimation(1, &clip, false, 0.1f);
        // Samples the start, the middle, the exact end and a second beyond it: a clip of 2 s is
        // posed at 0, 0.05, 1, 2 and 3. For a clip shorter than 0.05 s the second sample is
        // already past the end.
        for (float t : {0.0f, 0.05f, clip.duration * 0.5f, clip.duration, clip.duration + 1}) {
            // Back to the setup pose first, so that a sample does not build on the one before.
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
    // The type is checked before asValueMap below, because a list or a plain string can also be a
    // valid root.
    if (!engine::Plist::parse(text(data, size), value, error) || value.getType() != engine::Value::Type::Map) return;
    engine::ParticleConfig config;
    if (!config.read(value.asValueMap(), error)) return;
    engine::ParticleEmitter emitter;
    emitter.configure(config);
    // Thirty steps of 1/30 s make one simulated second. After that the emitter is also run stopped
    // for half a second, then for a frame after a reset.
    for (int i = 0; i < 30; ++i) emitter.update(1.0f / 30);
    emitter.stop();
    emitter.update(0.5f);
    emitter.reset();
    emitter.update(1.0f / 60);
}

void settings(const uint8_t* data, size_t size) {
    std::map<std::string, engine::Settings::Entry> entries;
    std::string error;
    if (!engine::Settings::parseFile(text(data, size), entries, error)) return;
    // What the store writes, it reads back the same.
    std::map<std::string, engine::Settings::Entry> again;
    if (!engine::Settings::parseFile(engine::Settings::formatFile(entries), again, error)) __builtin_trap();
    // Equal sizes, together with every key being found again below, mean that neither side has an
    // entry the other lacks.
    if (again.size() != entries.size()) __builtin_trap();
    for (const auto& [key, entry] : entries) {
        auto it = again.find(key);
        if (it == again.end() || it->second.type != entry.type || it->second.text != entry.text) __builtin_trap();
    }
}

void pictures(const uint8_t* data, size_t size) {
    // Built on the first call and kept for later inputs, so one decoder serves the whole run.
    static engine::sdl::SdlPictureDecoder decoder;
    MemoryFile file(data, size);
    if (!file.ok()) return;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!decoder.decode(file.path(), rgba, width, height)) return;
    // A decoded picture is the size its header claims, within the limit, with every pixel there.
    engine::Size claimed;
    if (!engine::readPictureSize(file.path(), claimed) || !engine::pictureSizeAllowed(claimed)) __builtin_trap();
    if (width != static_cast<int>(claimed.width) || height != static_cast<int>(claimed.height)) __builtin_trap();
    // Four bytes a pixel: a 2 by 3 picture must give 24. Both sides are widened before
    // multiplying, so the product is not worked out in int.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) __builtin_trap();
}

void catalogue(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    if (!file.ok()) return;
    // A new catalogue for each input, so the entries checked below come from these bytes alone.
    engine::PictureCatalogue catalogue;
    catalogue.loadFile(file.path());
    // Every size taken is one a picture may have.
    for (const auto& [name, found] : catalogue.entries())
        if (name.empty() || !engine::pictureSizeAllowed(found)) __builtin_trap();
}

void script(const uint8_t* data, size_t size) {
    std::vector<harrowmere::ScriptStep> steps;
    harrowmere::ScriptError error;
    // A refused script also has its error described, which puts the message code through the same
    // odd input. Accepted steps are parsed but not run.
    if (!harrowmere::parseScript(text(data, size), steps, error)) harrowmere::describeScriptError(error);
}

const std::vector<Target>& all() {
    // Built once on the first call, so the returned reference stays good for later callers.
    static const std::vector<Target> targets = {
        {"plist", plist},   {"skeleton", skeleton}, {"particles", particles}, {"settings", settings},
        {"script", script}, {"pictures", pictures}, {"catalogue", catalogue},
    };
    return targets;
}

}  // namespace fuzztargets
