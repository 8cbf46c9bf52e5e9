// Real sound on SDL_mixer, run on SDL's dummy sound device (no speakers
// needed), and the silent fallback when there is no device at all.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "SdlTestSupport.h"

using engine::sdl::SdlAudioBackend;

namespace {

class DummyDevice : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

const std::string kBeep = sdltest::fixture("beep.wav");

}  // namespace

TEST_F(DummyDevice, EffectsPlayAndStopById) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playEffect(1, kBeep, true, 1.0f, -0.5f, 0.8f);
    audio.playEffect(2, kBeep, true, 1.5f, 1.0f, 1.0f);  // pitch is ignored, not refused
    EXPECT_TRUE(audio.isEffectPlaying(1));
    EXPECT_TRUE(audio.isEffectPlaying(2));

    audio.stopEffect(1);
    EXPECT_FALSE(audio.isEffectPlaying(1));
    EXPECT_TRUE(audio.isEffectPlaying(2)) << "stopping one effect leaves the others";
    audio.stopEffect(1);    // already stopped
    audio.stopEffect(999);  // never played
    EXPECT_TRUE(audio.isEffectPlaying(2));

    audio.pauseAllEffects();
    audio.setEffectsVolume(0.25f);
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(2));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(2));
}

// Once an effect's channel is taken by a later one, stopping the old id
// must not cut the new sound.
TEST_F(DummyDevice, StoppingAFinishedIdSparesTheSoundThatTookItsChannel) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playEffect(1, kBeep, true, 1, 0, 1);
    audio.stopEffect(1);
    audio.playEffect(2, kBeep, true, 1, 0, 1);  // the freed channel is reused
    audio.stopEffect(1);
    EXPECT_TRUE(audio.isEffectPlaying(2));
}

TEST_F(DummyDevice, ManyEffectsAtOnceGetChannels) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    for (unsigned id = 1; id <= 80; ++id) audio.playEffect(id, kBeep, true, 1, 0, 1);
    EXPECT_TRUE(audio.isEffectPlaying(1));
    EXPECT_TRUE(audio.isEffectPlaying(80));
}

TEST_F(DummyDevice, MissingFilesAndEmptyNamesAreSilent) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    audio.playEffect(1, sdltest::fixture("no_such_sound.mp3"), false, 1, 0, 1);
    audio.playEffect(2, "", false, 1, 0, 1);
    EXPECT_FALSE(audio.isEffectPlaying(1));
    EXPECT_FALSE(audio.isEffectPlaying(2));
    audio.stopEffect(1);

    audio.playMusic(kBeep, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playMusic(sdltest::fixture("no_such_music.mp3"), true);
    EXPECT_FALSE(audio.isMusicPlaying()) << "a missing track still replaces the one playing";
}

TEST_F(DummyDevice, MusicPausesResumesAndStops) {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.isOpen());
    audio.setMusicVolume(0.5f);
    audio.playMusic(kBeep, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

// The game's calls, by sound name, reach the mixer through the engine's
// audio front, as the desktop face installs it.
TEST_F(DummyDevice, GameCallsReachTheMixerThroughTheAudioFront) {
    engine::Runtime runtime;
    runtime.files.addSearchPath(sdltest::fixtureFolder());
    SdlAudioBackend* mixer = engine::sdl::installDesktopSound(runtime);
    ASSERT_TRUE(mixer->isOpen());

    const unsigned id = runtime.audio.playEffect("beep.wav", true);
    EXPECT_TRUE(mixer->isEffectPlaying(id));
    runtime.audio.stopEffect(id);
    EXPECT_FALSE(mixer->isEffectPlaying(id));
    runtime.audio.playBackgroundMusic("beep.wav");
    EXPECT_TRUE(mixer->isMusicPlaying());
    runtime.audio.stopBackgroundMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    runtime.audio.playEffect("no_such_sound.mp3");  // silent, no crash
}

// No sound device: one log line, then every call is a quiet no-op.
TEST(NoSoundDevice, EveryCallIsSilent) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        SdlAudioBackend audio;
        EXPECT_FALSE(audio.isOpen());
        audio.playEffect(1, kBeep, true, 1, 0, 1);
        EXPECT_FALSE(audio.isEffectPlaying(1));
        audio.stopEffect(1);
        audio.stopAllEffects();
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        audio.setEffectsVolume(0.5f);
        audio.playMusic(kBeep, true);
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.pauseMusic();
        audio.resumeMusic();
        audio.setMusicVolume(0.5f);
        audio.stopMusic();
    }
    unsetenv("SDL_AUDIODRIVER");
}
