/*
 * Takes the game's sound and music calls, writes each as a trace line and passes it to a backend
 * if one is set. The trace line comes first and does not depend on the backend, so a run without
 * sound leaves the same lines. File names are resolved to full paths just before playing, and
 * volumes are kept here so that a backend set later can receive them.
 */
#include "engine/audio/Audio.h"

#include <cmath>
#include <cstdlib>

#include "engine/files/FileUtils.h"
#include "engine/runtime/Trace.h"

namespace engine {

namespace {

float clampVolume(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return v > 1 ? 1.0f : v;
}

// Volumes are floats; the trace shows the decimal the game wrote (0.9, not 0.899999976).
std::string volumeText(float v) { return Trace::number(std::strtod(shortestFloat(v).c_str(), nullptr)); }

const char* loopFlag(bool loop) { return loop ? "loop=1" : "loop=0"; }

}  // namespace

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // Volumes may have been set before there was a backend, so a new one is given the stored
    // values. Null is accepted and leaves only the trace.
    if (backend_) {
        backend_->setEffectsVolume(effectsVolume_);
        backend_->setMusicVolume(musicVolume_);
    }
}

void Audio::record(const std::string& line) {
    if (trace_) trace_->write(line);
}

std::string Audio::fullPath(const std::string& file) const {
    // An empty result tells callers there is nothing to play.
    if (file.empty() || !files_) return "";
    return files_->fullPathForFilename(file);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = nextId_++;
    // After 4294967295 the counter wraps to 0 and is moved to 1, since stopEffect() does not pass
    // id 0 on to the backend.
    if (nextId_ == 0) nextId_ = 1;  // ids stay non-zero even after wrapping round
    lastId_ = id;
    record("sound.play " + Trace::quote(file) + " id=" + std::to_string(id) + " " + loopFlag(loop));
    if (backend_) {
        std::string path = fullPath(file);
        if (!path.empty())
            backend_->playEffect(id, path, loop, pitch, pan, gain);
        else if (!file.empty())
            backend_->fileMissing(file);
    }
    // The id is used up and returned even when no backend is set or the file is not found.
    return id;
}

void Audio::stopEffect(unsigned id) {
    record("sound.stop id=" + std::to_string(id));
    if (backend_ && id != 0) backend_->stopEffect(id);
}

void Audio::stopAllEffects() {
    record("sound.stopAll");
    if (backend_) backend_->stopAllEffects();
}

void Audio::pauseAllEffects() {
    record("sound.pauseAll");
    if (backend_) backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    record("sound.resumeAll");
    if (backend_) backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("sound.volume " + volumeText(effectsVolume_));
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    record("music.play " + Trace::quote(file) + " " + loopFlag(loop));
    if (!backend_) return;
    std::string path = fullPath(file);
    if (path.empty()) {
        // A name that cannot be resolved still ends the current music, so an empty name acts as a
        // stop; only a non-empty one is reported missing.
        backend_->stopMusic();
        if (!file.empty()) backend_->fileMissing(file);
    } else {
        backend_->playMusic(path, loop);
    }
}

void Audio::stopBackgroundMusic() {
    record("music.stop");
    if (backend_) backend_->stopMusic();
}

void Audio::pauseBackgroundMusic() {
    record("music.pause");
    if (backend_) backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
    record("music.resume");
    if (backend_) backend_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
    // The clamped value is what gets stored, traced and sent: 1.5 becomes 1.
    musicVolume_ = clampVolume(volume);
    record("music.volume " + volumeText(musicVolume_));
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

}  // namespace engine
