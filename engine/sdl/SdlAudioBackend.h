#pragma once
// Real sound for the desktop face, with SDL_mixer: effects on mixer channels
// (loop, gain as channel volume, pan as left/right balance) and one music
// track. Pitch is not supported by the mixer and is ignored. A missing or
// undecodable file is silent and logged once by name; with no sound device
// the backend logs one line and stays silent.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Whether a sound device was opened (false: every call does nothing).
    bool isOpen() const { return open_; }

    void playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float v) override;
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void fileMissing(const std::string& file) override;

    // For tests: whether the effect with this id is still sounding, and
    // whether a music track is loaded and playing.
    bool isEffectPlaying(unsigned id) const;
    bool isMusicPlaying() const;

private:
    Mix_Chunk* chunkFor(const std::string& fullPath);
    void applyVolume(int channel);

    struct Channel {
        unsigned id = 0;  // the effect that last started on it
        float gain = 1;
    };
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file did not load
    std::unordered_set<std::string> reported_;            // missing or broken files already logged
    std::unordered_map<unsigned, int> channelOf_;
    std::vector<Channel> channels_;
    Mix_Music* music_ = nullptr;
    float effectsVolume_ = 1, musicVolume_ = 1;
};

}  // namespace engine::sdl
