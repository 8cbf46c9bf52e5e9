// The sounds the build makes (sound/): every name the game's code plays has
// its file, and it decodes through the mixer calls the window uses, on SDL's
// dummy device. Lengths, loops and loudness are checked against the table's
// manifest, so a screen that cuts a clip never cuts it short of its end, and
// the spoken rule stays above the music.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/sdl/SdlAudioBackend.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(HARROWMERE_BUILD_ASSETS_DIR) + "/";

// Every ".mp3" name written in the game's code.
std::set<std::string> namesInCode() {
    std::set<std::string> names;
    const std::regex literal("\"([^\"\\n]+\\.mp3)\"");
    for (const char* folder : {"Classes", "platform", "extensions"}) {
        const fs::path root = fs::path(HARROWMERE_SOURCE_DIR) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            for (std::sregex_iterator it(body.begin(), body.end(), literal), end; it != end; ++it)
                names.insert((*it)[1].str());
        }
    }
    return names;
}

struct Entry {
    std::string group;
    double shortest = 0, longest = 0;  // seconds; 0 longest: no limit
    bool loop = false;
};

std::map<std::string, Entry> manifest() {
    std::map<std::string, Entry> out;
    std::ifstream in(fs::path(HARROWMERE_BUILD_ASSETS_DIR).parent_path() / "sound" / "manifest.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream fields(line);
        std::string name, group, shortest, longest, loop;
        std::getline(fields, name, '\t');
        std::getline(fields, group, '\t');
        std::getline(fields, shortest, '\t');
        std::getline(fields, longest, '\t');
        std::getline(fields, loop, '\t');
        out[name] = {group, std::atof(shortest.c_str()), std::atof(longest.c_str()), loop == "1"};
    }
    return out;
}

// A decoded sound as the mixer holds it: 16-bit samples, interleaved.
struct Decoded {
    double seconds = 0;
    double rmsDb = -120;
    int16_t first = 0, last = 0;  // the first and last sample of the left channel
};

Decoded decode(Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Decoded d;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(int16_t);
    if (count < static_cast<size_t>(channels)) return d;
    d.seconds = static_cast<double>(count) / channels / freq;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    d.rmsDb = 20 * std::log10(std::sqrt(sum / count) / 32768.0 + 1e-9);
    d.first = samples[0];
    d.last = samples[count - static_cast<size_t>(channels)];
    return d;
}

class BuiltSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device = new engine::sdl::SdlAudioBackend;  // opens the mixer as the window does
    }
    static void TearDownTestSuite() {
        delete device;
        device = nullptr;
        unsetenv("SDL_AUDIODRIVER");
    }
    static engine::sdl::SdlAudioBackend* device;
};
engine::sdl::SdlAudioBackend* BuiltSounds::device = nullptr;

}  // namespace

TEST_F(BuiltSounds, EveryNameTheCodePlaysHasARecipeAndAFileThatDecodesAsEffectAndAsMusic) {
    ASSERT_TRUE(device->isOpen());
    const auto names = namesInCode();
    ASSERT_GT(names.size(), 100u) << "the scan of the game's code found too few sound names";
    EXPECT_TRUE(names.count("Other Button.mp3") && names.count("Other button.mp3")) << "two names differing in case";
    const auto table = manifest();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(table.count(name)) << "no recipe in sound/sounds.py";
        const std::string path = kAssets + name;
        ASSERT_TRUE(fs::exists(path)) << "not built";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(decode(chunk).seconds, 0.05);
        Mix_FreeChunk(chunk);
        // Music is opened by its extension: the file must really be MP3.
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
        Mix_FreeMusic(music);
    }
}

// Spoken lines long enough to be said at a child's pace, every clip within
// the time its screen gives it, and every loop starting and ending at rest so
// it joins without a click.
TEST_F(BuiltSounds, LengthsFitTheirUseAndLoopsJoinWithoutAClick) {
    ASSERT_TRUE(device->isOpen());
    const auto table = manifest();
    ASSERT_FALSE(table.empty()) << "the sound build wrote no manifest";
    constexpr double kDecoderSlack = 0.03;  // a frame of MP3 padding at most
    constexpr int kAtRest = 600;            // about -35 dBFS
    for (const auto& [name, entry] : table) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets + name).c_str());
        ASSERT_NE(chunk, nullptr);
        const Decoded d = decode(chunk);
        Mix_FreeChunk(chunk);
        EXPECT_GE(d.seconds, entry.shortest);
        if (entry.longest > 0) {
            EXPECT_LE(d.seconds, entry.longest + kDecoderSlack);
        }
        if (entry.loop) {
            EXPECT_LT(std::abs(d.first), kAtRest);
            EXPECT_LT(std::abs(d.last), kAtRest);
        }
        EXPECT_GT(d.rmsDb, -45) << "nearly silent";
    }
}

TEST_F(BuiltSounds, SpokenLinesStandAboveMusicEffectsAndBeds) {
    ASSERT_TRUE(device->isOpen());
    std::map<std::string, std::vector<double>> loudness;  // group -> RMS of each file
    for (const auto& [name, entry] : manifest()) {
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets + name).c_str());
        ASSERT_NE(chunk, nullptr) << name;
        loudness[entry.group].push_back(decode(chunk).rmsDb);
        Mix_FreeChunk(chunk);
    }
    ASSERT_FALSE(loudness["speech"].empty());
    double quietestLine = 0;
    for (double db : loudness["speech"]) quietestLine = std::min(quietestLine, db);
    const std::map<std::string, double> margin = {{"music", 8}, {"ambience", 10}, {"bed", 6}, {"effect", 2}};
    for (const auto& [group, below] : margin) {
        for (double db : loudness[group])
            EXPECT_LE(db, quietestLine - below) << group << " is too loud beside the quietest spoken line";
    }
}

// What a child hears: the level map's music and morning birds, then a rule
// line, mixed by the window's backend on SDL's disk device (which writes
// the mix to a file at the speed a sound card would take it).
TEST(BuiltSoundsOnADevice, TheRuleIsHeardClearlyOverTheMusicAndTheBirds) {
    const std::string out =
        (fs::temp_directory_path() / ("hm_disk_audio_" + std::to_string(getpid()) + ".raw")).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        engine::sdl::SdlAudioBackend audio;
        ASSERT_TRUE(audio.isOpen());
        audio.playMusic(kAssets + "level screen.mp3", true);
        audio.playEffect(1, kAssets + "Morning ambiance.mp3", true, 1, 0, 1);
        SDL_Delay(700);
        audio.playEffect(2, kAssets + "kids should stay away from gas stove.mp3", false, 1, 0, 1);
        SDL_Delay(1800);
        EXPECT_TRUE(audio.isEffectPlaying(2)) << "the line is longer than that";
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(out, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    fs::remove(out);
    // 16-bit little-endian stereo at 44.1 kHz, as the mixer asked for.
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>((static_cast<uint8_t>(bytes[2 * i + 1]) << 8) | static_cast<uint8_t>(bytes[2 * i]));
    auto rmsDb = [&](double from, double to) {
        const size_t a = static_cast<size_t>(from * 44100) * 2, b = static_cast<size_t>(to * 44100) * 2;
        if (b > samples.size() || a >= b) return -120.0;
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        return 20 * std::log10(std::sqrt(sum / static_cast<double>(b - a)) / 32768.0 + 1e-9);
    };
    const double beds = rmsDb(0.15, 0.65), withRule = rmsDb(0.9, 2.3);
    EXPECT_GT(beds, -50) << "the music and the birds are heard";
    EXPECT_GT(withRule, beds + 6) << "the spoken rule stands out (beds " << beds << " dB, with the rule " << withRule
                                  << " dB)";
}
