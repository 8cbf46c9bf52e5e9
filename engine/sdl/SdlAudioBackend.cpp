/*
 * Plays effects and one music track through SDL_mixer, falling silent when no device opens. The
 * constructor settles open_, and calls that would touch the device check it first or find an empty
 * id table. An effect's file is loaded once into chunks_, then started on a free mixer channel.
 * channels_ is indexed by mixer channel number and holds the id and gain last given to that
 * channel, while channelOf_ leads from id to channel. Finished sounds are not reported back, so
 * these entries outlive the sound until the channel is reused or stopped.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// The mixer opens music by its file name's extension and, for MP3, accepts
// any bytes at first; a file named ".mp3" must start as MP3 does (a tag or a
// frame header) to be played as one.
bool holdsWhatItsNameSays(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || SDL_strcasecmp(path.c_str() + dot, ".mp3") != 0) return true;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    unsigned char head[3] = {0, 0, 0};
    const size_t got = SDL_RWread(file, head, 1, sizeof head);
    SDL_RWclose(file);
    if (got < 3) return false;
    // Either an "ID3" tag or the frame sync, eleven set bits: FF FB passes because FB & E0 is E0,
    // while a WAV's "RIF" fails both tests.
    return (head[0] == 'I' && head[1] == 'D' && head[2] == '3') || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
}

// Maps 0..1 onto the mixer's whole steps up to MIX_MAX_VOLUME (128), so 0.5 gives 64 and 0.3 gives
// 38; values outside the range are clamped.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("audio: no sound device (%s), playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("audio: cannot open the sound device (%s), playing silently", Mix_GetError());
        // Undone here because the destructor returns at once when open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by what the mixer answers rather than by what was asked, so every channel number it
    // hands out is a valid index.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    // Playback stops before the chunks and music are freed, since the mixer reads from them while
    // they sound; the device is closed after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache owns the chunks until the destructor, so several channels may play the same one at
// once.
Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& fullPath) {
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second;
    // A file that does not load is remembered as silent, not retried per play.
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) SDL_Log("audio: cannot load the sound \"%s\" (%s)", fullPath.c_str(), Mix_GetError());
    chunks_.emplace(fullPath, chunk);
    return chunk;
}

void SdlAudioBackend::applyVolume(int channel) {
    // The effect's own gain is kept apart from the master volume, so either can change without
    // losing the other: gain 0.5 under master 0.5 sets the channel to 32 of 128.
    Mix_Volume(channel, mixerVolume(channels_[static_cast<size_t>(channel)].gain * effectsVolume_));
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                                 float gain) {
    (void)pitch;  // the mixer cannot change pitch
    if (!open_ || fullPath.empty()) return;
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return;

    // Paused channels still count as playing, so an effect started during a pause does not take
    // over one of them.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && static_cast<int>(channels_.size()) < kMostChannels) {
        const int before = static_cast<int>(channels_.size());
        // Grows before the slot reference below is taken, because resizing the vector may move its
        // elements.
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(before * 2, kMostChannels))));
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0) return;  // every channel busy: this one goes unheard

    Channel& slot = channels_[static_cast<size_t>(channel)];
    // Whatever the channel played before has ended; its id is dropped so that stopping it later
    // cannot reach the new sound. Id 0 marks a channel with no effect.
    if (slot.id) channelOf_.erase(slot.id);
    slot.id = id;
    slot.gain = gain;
    channelOf_[id] = channel;

    // Volume and balance are set before the sound starts, so its first
    // samples already have them.
    applyVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0, and the centre leaves both full.
    const auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1)));
    const auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        channelOf_.erase(id);
        slot.id = 0;
    }
}

void SdlAudioBackend::stopEffect(unsigned id) {
    auto it = channelOf_.find(id);
    // Unknown ids end here, which also covers a closed device, as nothing is ever entered in the
    // map then.
    if (it == channelOf_.end()) return;
    const int channel = it->second;
    channelOf_.erase(it);
    Channel& slot = channels_[static_cast<size_t>(channel)];
    if (slot.id != id) return;
    slot.id = 0;
    Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channelOf_.clear();
    for (Channel& c : channels_) c.id = 0;
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float v) {
    // Remembered even without a device; with one, channels already sounding are brought to the new
    // level from their stored gains.
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (!open_) return;
    for (size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i));
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    auto it = channelOf_.find(id);
    if (it == channelOf_.end()) return false;
    // The id stays in the table after a sound runs out, so the mixer has to confirm that the
    // channel is still active.
    return channels_[static_cast<size_t>(it->second)].id == id && Mix_Playing(it->second);
}

void SdlAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    if (!open_) return;
    stopMusic();  // a new track replaces the old, even when the new one is missing
    if (fullPath.empty()) return;
    if (holdsWhatItsNameSays(fullPath)) {
        music_ = Mix_LoadMUS(fullPath.c_str());
    } else {
        // Mix_GetError reads the same error text that SDL sets, so this becomes the reason given
        // in the log line below.
        SDL_SetError("not the kind of file its name says");
    }
    if (music_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
        // Music takes a number of plays, where Mix_PlayChannel takes repeats after the first;
        // hence 1 here and 0 there for a single play.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) == 0) return;
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    // Loud, but once per track: a lesson restarts its music on every visit.
    if (reported_.insert(fullPath).second)
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "audio: cannot play the music \"%s\" (%s)", fullPath.c_str(),
                     Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudioBackend::fileMissing(const std::string& file) {
    if (reported_.insert(file).second) SDL_Log("audio: no sound file \"%s\"", file.c_str());
}

// The mixer reports paused music as playing, so the pause is tested separately.
bool SdlAudioBackend::isMusicPlaying() const { return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

}  // namespace engine::sdl
