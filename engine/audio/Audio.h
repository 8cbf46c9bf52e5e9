#pragma once
// Sound effects and one music track. Effect ids are unique and non-zero for
// the run; stopping an unknown or finished id does nothing; an empty file
// name answers an id and plays nothing; a missing file is silent.

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
};

class Trace;

// What the game calls. Every call becomes a trace line (sim.md) and is
// passed to the backend (none in a plain headless run).
class Audio {
public:
    explicit Audio(Trace* trace) : trace_(trace) {}
    void setBackend(std::unique_ptr<AudioBackend> backend);

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    unsigned lastEffectId() const { return nextId_ - 1; }

private:
    Trace* trace_;
    std::unique_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace engine
