// The particle simulation: emission time, life, the cap and its own random values.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleEmitter.h"

using namespace engine;

namespace {

// The base settings for most emitter tests, which then change single fields. A duration of -1
// emits without end. Lives range from 0.3 to 0.5 s, so half a second after emission stops nothing
// can be left.
ParticleConfig burst(float duration) {
    ParticleConfig c;
    c.maxParticles = 50;
    c.duration = duration;
    c.life = 0.4f;
    c.lifeVariance = 0.1f;
    // At 100 a second a half-second burst asks for 50 particles in all, no more than the cap.
    c.emissionRate = 100;
    c.speed = 100;
    c.speedVariance = 20;
    c.angle = 90;
    c.angleVariance = 30;
    c.startSize = 10;
    c.finishSize = 2;
    c.gravityY = -200;
    return c;
}

// Steps in frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame, so a product
// that lands just under a whole number does not lose one: 0.25 s gives 15 frames and 0.05 s gives
// 3.
void run(ParticleEmitter& e, float seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) e.update(1.0f / 60);
}

}  // namespace

TEST(MediaParticleEmitter, AHalfSecondBurstStopsEmittingThenAndEndsEmpty) {
    ParticleEmitter e;
    e.configure(burst(0.5f));
    EXPECT_TRUE(e.isActive());  // emitting from the start
    run(e, 0.25f);
    EXPECT_GT(e.count(), 0u);
    EXPECT_TRUE(e.isActive());
    // This completes 30 frames, exactly the 0.5 s duration, so the emitter must stop on this frame
    // and not on a later one.
    run(e, 0.25f);
    EXPECT_FALSE(e.isActive());
    size_t atStop = e.count();
    EXPECT_GT(atStop, 0u);  // what is out lives on
    e.update(1.0f / 60);
    EXPECT_LE(e.count(), atStop);  // and nothing new comes
    run(e, 0.5f);                  // longer than the longest life
    EXPECT_EQ(e.count(), 0u);
    EXPECT_FALSE(e.isActive());
    // Runs on long after the end to show that a finished burst does not start again by itself.
    run(e, 2.0f);
    EXPECT_EQ(e.count(), 0u);
}

TEST(MediaParticleEmitter, EndlessSystemsRespectTheCapAndRestartFromTheBeginning) {
    ParticleConfig c = burst(-1);
    // With a fixed life of 5 s no particle dies within the 3 s run, so the count is held at 50 by
    // the cap and not by particles dying off.
    c.life = 5;
    c.lifeVariance = 0;
    ParticleEmitter e;
    e.configure(c);
    run(e, 3.0f);
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.count(), 50u);  // 300 asked for, 50 allowed

    e.stop();
    run(e, 0.1f);
    EXPECT_FALSE(e.isActive());
    // A reset drops the living particles, sets the clock back to 0 and starts emission again, even
    // after stop().
    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.count(), 0u);
    EXPECT_EQ(e.elapsed(), 0);
    // A single step may owe several particles: 0.05 s * 100 = 5.
    e.update(0.05f);
    EXPECT_EQ(e.count(), 5u);  // 100 a second
}

TEST(MediaParticleEmitter, ParticlesMoveShrinkAndUseTheirOwnSeededValues) {
    ParticleConfig c = burst(-1);
    // With the variances and gravity at 0, position and size can be worked out by hand.
    c.angleVariance = 0;
    c.speedVariance = 0;
    c.lifeVariance = 0;
    c.gravityY = 0;
    ParticleEmitter e;
    e.configure(c);
    // 0.01 s * 100 a second gives exactly one particle, which stays at index 0 when the next step
    // adds more.
    e.update(0.01f);
    ASSERT_EQ(e.count(), 1u);
    e.update(0.1f);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    // 10 and not 11: the particle moves for the 0.1 s step only, not during the 0.01 s step in
    // which it was born.
    EXPECT_NEAR(p.position.y, 10, 1e-3);  // straight up at 100 a second
    // The size runs evenly from 10 to 2 over the life. A quarter of the way through 0.4 s it is 10
    // - 8 * 0.25 = 8.
    EXPECT_NEAR(p.size, 10 - 8 * (0.1f / 0.4f), 1e-3);

    // The same seed gives the same particles; another seed does not.
    ParticleEmitter a, b, other;
    a.configure(burst(-1));
    b.configure(burst(-1));
    other.configure(burst(-1));
    // The seed has to be set before the first update, since that is when random values are first
    // drawn. The other two keep the default seed.
    other.seed(7);
    run(a, 0.3f);
    run(b, 0.3f);
    run(other, 0.3f);
    // Both counts are checked before index 0 is read.
    ASSERT_EQ(a.count(), b.count());
    ASSERT_GT(a.count(), 0u);
    EXPECT_EQ(a.particles()[0].position, b.particles()[0].position);
    EXPECT_NE(a.particles()[0].position, other.particles()[0].position);
}

TEST(MediaParticleEmitter, AnEmptyConfigNeverEmits) {
    ParticleEmitter e;
    e.configure(ParticleConfig());
    EXPECT_FALSE(e.isActive());
    run(e, 1.0f);
    EXPECT_EQ(e.count(), 0u);
    // A reset must not start an emitter whose config has nothing to emit.
    e.reset();
    EXPECT_FALSE(e.isActive());
}

namespace {

// Parses a fixture file and reads the config from its root map. It returns false if either step
// fails, and error then holds the message of the step that failed. The config is read only once
// the file has parsed.
bool readDefinition(const std::string& name, ParticleConfig& config, std::string& error) {
    Value root;
    if (!Plist::parseFile(std::string(HARROWMERE_TEST_FIXTURES) + "/media/particles/" + name, root, error))
        return false;
    return config.read(root.asValueMap(), error);
}

}  // namespace

TEST(MediaParticleConfig, ReadsTheUsualEmitterKeys) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(readDefinition("HalfSecondBurst.plist", c, error)) << error;
    EXPECT_EQ(c.maxParticles, 60);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    // 60 particles at 100 a second correspond to a mean life of 0.6 s.
    EXPECT_FLOAT_EQ(c.emissionRate, 100);  // maxParticles / life when not given
    EXPECT_FLOAT_EQ(c.gravityY, -300);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
    EXPECT_FLOAT_EQ(c.finishColor.a, 0);
    EXPECT_FLOAT_EQ(c.sourceVarianceX, 20);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.textureFileName, "star.png");

    // The same config object is read into again, so the values of the second file must replace
    // those of the first, mode and duration included.
    ASSERT_TRUE(readDefinition("EndlessSwirl.plist", c, error)) << error;
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.emissionRate, 40);
}

TEST(MediaParticleConfig, TheHalfSecondFileStopsThenAndEndsEmpty) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(readDefinition("HalfSecondBurst.plist", c, error)) << error;
    ParticleEmitter e;
    e.configure(c);
    // 27 frames, three short of the half second. The next call adds those three.
    run(e, 0.45f);
    EXPECT_TRUE(e.isActive());
    run(e, 0.05f);
    EXPECT_FALSE(e.isActive());
    EXPECT_GT(e.count(), 0u);
    run(e, 0.8f);  // the longest life is 0.8 s
    EXPECT_EQ(e.count(), 0u);
}

TEST(MediaParticleConfig, RadiusModeCirclesInward) {
    ParticleConfig c;
    std::string error;
    ASSERT_TRUE(readDefinition("EndlessSwirl.plist", c, error)) << error;
    ParticleEmitter e;
    e.configure(c);
    // 0.03 s * 40 a second is 1.2, so one particle is out and the fraction is not.
    e.update(0.03f);
    ASSERT_EQ(e.count(), 1u);
    // In radius mode a particle starts on the circle, here 100 from the centre, instead of at the
    // source.
    EXPECT_NEAR(e.particles()[0].position.length(), 100, 1e-3);
    e.update(1.0f);
    // The radius shrinks evenly from 100 to 0 over the life, so 1 s of 2 s leaves 50. The angle
    // does not matter here, since length() ignores it.
    EXPECT_NEAR(e.particles()[0].position.length(), 50, 1e-3);  // halfway through its 2 s life
    EXPECT_FLOAT_EQ(e.particles()[0].size, 8);                  // -1: keeps its start size
}

TEST(MediaParticleConfig, UnusableDefinitionsAreRefused) {
    ParticleConfig c;
    std::string error;
    EXPECT_FALSE(readDefinition("Broken.plist", c, error));
    // This file fails while parsing, and the message names the file. The next one parses but is
    // refused by read(), whose message names the key.
    EXPECT_NE(error.find("Broken.plist"), std::string::npos);
    // Cleared so that text from the first failure cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(readDefinition("NoParticles.plist", c, error));
    EXPECT_NE(error.find("maxParticles"), std::string::npos);
}

// Found by the fuzzer: a count far out of range overflowed its cast to int,
// and a huge one in range made the emitter reserve more memory than exists.
TEST(MediaParticleConfig, OutOfRangeCountsAreRefusedNotCast) {
    // One definition and what should come of it. For rows that are not usable, count and mode are
    // not checked.
    struct Case {
        Value maxParticles, emitterType;
        bool usable;
        int count;
        ParticleConfig::Mode mode;
    };
    // The limit itself is accepted and one more is refused. A fraction is cut off, so 40.7 gives
    // 40, and the text "300" is read as a number. An emitterType that is huge or NaN falls back to
    // Gravity instead of making the file unusable.
    const Case cases[] = {
        {Value(6.14891e18), Value(0), false, 0, ParticleConfig::Mode::Gravity},
        {Value(int64_t{6148914691236517202}), Value(0), false, 0, ParticleConfig::Mode::Gravity},
        {Value(2147483647), Value(0), false, 0, ParticleConfig::Mode::Gravity},
        {Value(ParticleConfig::kMaxParticles + 1), Value(0), false, 0, ParticleConfig::Mode::Gravity},
        {Value(-1e30), Value(1), false, 0, ParticleConfig::Mode::Radius},
        {Value(std::nan("")), Value(0), false, 0, ParticleConfig::Mode::Gravity},
        {Value(40.7), Value(1e30), true, 40, ParticleConfig::Mode::Gravity},
        {Value("300"), Value(1.0), true, 300, ParticleConfig::Mode::Radius},
        {Value(ParticleConfig::kMaxParticles), Value(std::nan("")), true, ParticleConfig::kMaxParticles,
         ParticleConfig::Mode::Gravity},
    };
    for (const Case& c : cases) {
        // Adds the tried count to any failure message, as all rows share the same checks.
        SCOPED_TRACE(c.maxParticles.asString());
        // A life of 1 s and no emission rate, so the rate equals the count: 40 particles give 40 a
        // second and about 4 in the 0.1 s step below.
        engine::ValueMap d{
            {"maxParticles", c.maxParticles}, {"emitterType", c.emitterType}, {"particleLifespan", Value(1.0)}};
        ParticleConfig config;
        std::string error;
        ASSERT_EQ(config.read(d, error), c.usable) << error;
        if (!c.usable) {
            EXPECT_NE(error.find("maxParticles"), std::string::npos);
            continue;
        }
        EXPECT_EQ(config.maxParticles, c.count);
        EXPECT_EQ(config.mode, c.mode);
        ParticleEmitter e;
        // Usable counts are also put through an emitter, up to the largest one allowed, to show
        // that its storage can really be set up.
        e.configure(config);
        e.update(0.1f);
        EXPECT_GT(e.count(), 0u);
    }
}
