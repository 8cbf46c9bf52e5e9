// Real sound on SDL_mixer, run on SDL's dummy sound device (no speakers
// needed), and the silent fallback when there is no device at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/SdlAudioBackend.h"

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

namespace {
// Collects SDL's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&oldFn_, &oldData_);
        SDL_LogSetOutputFunction(&LogCapture::collect, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(oldFn_, oldData_); }
    int linesNaming(const std::string& text) const {
        int n = 0;
        for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }

private:
    static void collect(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(self)->lines_.emplace_back(message);
    }
    SDL_LogOutputFunction oldFn_ = nullptr;
    void* oldData_ = nullptr;
    std::vector<std::string> lines_;
};
}  // namespace

// A sound that is not there or does not decode is named in the log once,
// however often the game asks for it; music that cannot play likewise.
TEST_F(DummyDevice, MissingAndBrokenSoundsAreLoggedOnceByName) {
    engine_test::TempFolder folder;
    {
        std::ofstream broken(folder / "broken.mp3");
        broken << "not a sound at all";
    }
    engine::Runtime runtime;
    runtime.files.addSearchPath(folder / "");
    SdlAudioBackend* mixer = engine::sdl::installDesktopSound(runtime);
    ASSERT_TRUE(mixer->isOpen());

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        runtime.audio.playEffect("absent effect.mp3");
        runtime.audio.playEffect("broken.mp3");
        runtime.audio.playBackgroundMusic("absent track.mp3");
        runtime.audio.playBackgroundMusic("broken.mp3");
    }
    runtime.audio.playEffect("");  // an empty name is the game's way of playing nothing
    EXPECT_EQ(log.linesNaming("absent effect.mp3"), 1);
    EXPECT_EQ(log.linesNaming("absent track.mp3"), 1);
    EXPECT_EQ(log.linesNaming("broken.mp3"), 2) << "once as an effect, once as music";
    EXPECT_EQ(log.linesNaming("\"\""), 0);
    EXPECT_FALSE(mixer->isMusicPlaying());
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
