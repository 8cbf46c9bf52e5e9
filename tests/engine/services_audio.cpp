/*
 * Checks the two outputs of Audio: the trace, which gets a line for each call, and the sound
 * backend, which gets just the calls whose file can be found. The first two tests give Audio a
 * trace alone and compare its lines and effect ids. The last one adds search paths and a fake
 * backend, then compares what the backend heard with what the trace shows. The fake writes into a
 * list owned by the test, so the list has to outlive the Audio that owns the fake.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/files/FileUtils.h"
#include "services_support.h"

using engine::Audio;
using engine_test::TempFolder;
using services_test::RecordedTrace;
using services_test::writeFile;

namespace {

// Writes down what reaches the sound device.
class FakeBackend : public engine::AudioBackend {
public:
    // The list is borrowed, not owned. The test declares it before its Audio, so it is destroyed
    // after the backend that points to it.
    explicit FakeBackend(std::vector<std::string>* calls) : calls_(calls) {}
    // The three float arguments are ignored, so a change in how they are passed would go unnoticed
    // here.
    void playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        calls_->push_back("effect " + std::to_string(id) + " " + path + (loop ? " loop" : ""));
    }
    void stopEffect(unsigned id) override { calls_->push_back("stop " + std::to_string(id)); }
    void stopAllEffects() override { calls_->push_back("stopAll"); }
    void pauseAllEffects() override { calls_->push_back("pauseAll"); }
    void resumeAllEffects() override { calls_->push_back("resumeAll"); }
    // std::to_string writes six decimals, so full volume reads "1.000000" here while the trace
    // writes the same value as "1".
    void setEffectsVolume(float v) override { calls_->push_back("effects volume " + std::to_string(v)); }
    void playMusic(const std::string& path, bool loop) override {
        calls_->push_back("music " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { calls_->push_back("music stop"); }
    void pauseMusic() override { calls_->push_back("music pause"); }
    void resumeMusic() override { calls_->push_back("music resume"); }
    void setMusicVolume(float v) override { calls_->push_back("music volume " + std::to_string(v)); }

private:
    std::vector<std::string>* calls_;
};

}  // namespace

TEST(ServicesAudio, EveryCallIsTraced) {
    RecordedTrace rec;
    // With neither a FileUtils nor a backend, playing still hands out ids and writes trace lines.
    Audio audio(&rec.trace);
    unsigned first = audio.playEffect("Other button.mp3");
    // The quotes in the name must come out escaped in the trace, otherwise the end of the quoted
    // name would be unclear.
    unsigned second = audio.playEffect("Water \"splash\".mp3", true);
    audio.stopEffect(first);
    // No effect has this id, yet the call is traced like the others.
    audio.stopEffect(9999);
    audio.stopAllEffects();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.setEffectsVolume(0.0f);
    audio.setEffectsVolume(0.9f);
    audio.playBackgroundMusic("Oakhollow_Level Screen 5, 6.mp3");
    audio.playBackgroundMusic("level screen.mp3", false);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{
                             "sound.play \"Other button.mp3\" id=" + std::to_string(first) + " loop=0",
                             "sound.play \"Water \\\"splash\\\".mp3\" id=" + std::to_string(second) + " loop=1",
                             "sound.stop id=" + std::to_string(first),
                             "sound.stop id=9999",
                             "sound.stopAll",
                             "sound.pauseAll",
                             "sound.resumeAll",
                             "sound.volume 0",
                             "sound.volume 0.9",
                             "music.play \"Oakhollow_Level Screen 5, 6.mp3\" loop=1",
                             "music.play \"level screen.mp3\" loop=0",
                             "music.pause",
                             "music.resume",
                             "music.stop",
                             "music.volume 1",
                         }));
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.9f);
}

TEST(ServicesAudio, IdsAreUniqueAndNonZeroEvenForEmptyNames) {
    RecordedTrace rec;
    Audio audio(&rec.trace);
    // Zero means that no effect has been played yet, which is why no effect may be given that id.
    EXPECT_EQ(audio.lastEffectId(), 0u);
    std::set<unsigned> ids;
    // Odd rounds play an empty name and even rounds a real one, and both kinds must use up an id.
    for (int i = 0; i < 100; ++i) ids.insert(audio.playEffect(i % 2 ? "" : "tap.mp3"));
    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.count(0), 0u);
    // The set is sorted, so its last element is the highest id. The newest effect must hold it,
    // which means ids do not fall back to lower values.
    EXPECT_EQ(audio.lastEffectId(), *ids.rbegin());
    // Index 1 is the second call, made with i = 1 and so with an empty name. Its id of 2 shows
    // that counting starts at 1.
    EXPECT_EQ(rec.lines[1], "sound.play \"\" id=2 loop=0") << "an empty name is still traced";
}

TEST(ServicesAudio, OnlyFilesOnTheSearchPathReachTheBackend) {
    TempFolder assets;
    writeFile(assets / "tap.mp3", "x");
    writeFile(assets / "title.mp3", "x");
    engine::FileUtils files;
    files.setSearchPaths({assets.path()});
    RecordedTrace rec;
    std::vector<std::string> calls;
    Audio audio(&rec.trace, &files);
    // Audio takes ownership of the fake, so the test reads the results through the list and keeps
    // no pointer to the backend.
    audio.setBackend(std::make_unique<FakeBackend>(&calls));
    calls.clear();  // the backend is told the volumes when it arrives

    unsigned found = audio.playEffect("tap.mp3", true);
    audio.playEffect("absent.mp3");
    audio.playEffect("");
    audio.playBackgroundMusic("title.mp3");
    audio.playBackgroundMusic("absent music.mp3");
    // Volumes are held within 0 to 1: 7 reaches the backend as 1 and -1 as 0.
    audio.setEffectsVolume(7.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    // Neither the absent effect nor the empty name leaves an entry, and the found files arrive as
    // full paths.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "effect " + std::to_string(found) + " " + assets / "tap.mp3" + " loop",
                         "music " + assets / "title.mp3" + " loop",
                         "music stop",  // missing music is silent: the old track does not play on
                         "effects volume 1.000000",
                         "music volume 0.000000",
                     }));
    // The trace counts three plays although one reached the backend, so a missing file still shows
    // up as a request.
    EXPECT_EQ(rec.startingWith("sound.play").size(), 3u);
    // The trace holds the limited volume, not the -1 that was passed in.
    EXPECT_EQ(rec.lines.back(), "music.volume 0");
}
