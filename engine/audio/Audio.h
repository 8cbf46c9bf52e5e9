#pragma once
// Sound effects and one music track. Effect ids are unique and non-zero for
// the run; stopping an unknown or finished id does nothing; an empty file
// name answers an id and plays nothing; a missing file is silent (and new
// music that is missing still stops the track it replaces). Volumes are
// kept between 0 and 1.

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                            float gain) = 0;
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
    // A sound the game asked for that is on none of the search paths.
    virtual void fileMissing(const std::string& file) {}
};

class Trace;
class FileUtils;

// What the game calls. Every call becomes a trace line (docs/runner-format.md)
// and is passed to the backend (none in a plain headless run).
class Audio {
public:
    explicit Audio(Trace* trace, const FileUtils* files = nullptr) : trace_(trace), files_(files) {}
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    // Where sound files are looked up; without it every file counts as missing.
    void setFiles(const FileUtils* files) { files_ = files; }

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

    unsigned lastEffectId() const { return lastId_; }  // 0 before the first play

private:
    void record(const std::string& line);
    std::string fullPath(const std::string& file) const;

    Trace* trace_;
    const FileUtils* files_;
    std::unique_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1, lastId_ = 0;
    float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace engine
