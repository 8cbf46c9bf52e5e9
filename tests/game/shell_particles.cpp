// The completion bursts: a small one where a step is done, the big one with
// cheering at the top when the lesson is done.
#include "Classes/GlobalValues.h"
#include "Classes/ParticleSetup.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "shell_fixture.h"

using namespace engine;
using shelltest::kFrame;

namespace {

// Puts a fresh ParticleSetup on the stage for each test. The base SetUp has to come first because
// stage is used right after it.
class Bursts : public shelltest::Stage {
protected:
    void SetUp() override {
        shelltest::Stage::SetUp();
        particles = ParticleSetup::create();
        ASSERT_NE(particles, nullptr);
        stage->addChild(particles, 100);
    }
    // Searches only below particles, so other particle systems in the scene are not counted.
    std::vector<ParticleSystemQuad*> bursts() const { return game.findAll<ParticleSystemQuad>(particles); }
    // Falls back to the node's name when the system reports no file.
    static std::string file(const ParticleSystemQuad* p) { return p->getFile().empty() ? p->getName() : p->getFile(); }
    ParticleSetup* particles = nullptr;
};

}  // namespace

TEST_F(Bursts, AStepBurstPlaysAtItsPointAfterTheDelay) {
    size_t from = game.mark();
    particles->ResetParticle(false, Vec2(300, 200), 0.5f);
    game.frames(1);
    // The delay is measured from one frame before the clock's reading after the first frame. The
    // checks then stand one frame before the due moment, where there must be neither burst nor
    // sound, and at that moment, where both must be there.
    const double t0 = game.clock() - kFrame;
    runUntil(t0, 0.5 - kFrame);
    EXPECT_TRUE(bursts().empty());
    EXPECT_FALSE(game.has("sound.play", from));
    runUntil(t0, 0.5);
    EXPECT_NEAR(game.timeOf("sound.play \"Tool Complate Particle.mp3\" id=", from), t0 + 0.5,
                1e-3);  // the trace has three decimals
    EXPECT_TRUE(game.has("loop=0", from));
    auto all = bursts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(file(all[0]), "ToolCompleteParticle.plist");
    EXPECT_EQ(all[0]->getParent(), particles);
    EXPECT_EQ(all[0]->getPosition(), Vec2(300, 200));
    // The step burst's duration is 0.5 here, while the lesson burst in the next test runs longer
    // than that.
    EXPECT_FLOAT_EQ(all[0]->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(all[0]->getScaleX(), POSX);
    EXPECT_FLOAT_EQ(all[0]->getScaleY(), POSY);
    // A few frames have to run before the system has emitted particles that can be counted.
    game.frames(3);
    EXPECT_GT(all[0]->getParticleCount(), 0u);
}

// The first argument picks the kind of burst. With true the given point (300, 200) is ignored and
// the burst sits at (512, 768).
TEST_F(Bursts, TheLessonBurstCheersAtTheTopCentreWhateverThePoint) {
    size_t from = game.mark();
    particles->ResetParticle(true, Vec2(300, 200), 1.0f);
    game.wait(1.0 + kFrame);
    EXPECT_TRUE(game.has("sound.play \"cheer.mp3\"", from));
    EXPECT_FALSE(game.has("Tool Complate Particle.mp3", from));
    auto all = bursts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(file(all[0]), "PhaseCompleteParticle.plist");
    EXPECT_EQ(all[0]->getPosition(), Vec2(512, 768));
    EXPECT_GT(all[0]->getDuration(), 0.5f);  // its own, from the file
}

// The second call comes at 0.2 s with a delay of 1.0 s. The burst still plays at 1.0 s and not at
// 1.2 s, but as the lesson burst the second call asked for. One sound and one burst show that the
// calls were merged and not queued.
TEST_F(Bursts, ASecondCallWhilePendingKeepsTheFirstMomentAndTakesTheNewValues) {
    size_t from = game.mark();
    particles->ResetParticle(false, Vec2(300, 200), 1.0f);
    game.frames(1);
    const double t0 = game.clock() - kFrame;
    runUntil(t0, 0.2);
    particles->ResetParticle(true, Vec2(700, 100), 1.0f);
    game.wait(2.0);
    EXPECT_EQ(game.grep("sound.play", from).size(), 1u);
    EXPECT_NEAR(game.timeOf("sound.play \"cheer.mp3\"", from), t0 + 1.0, 1e-3);
    auto all = bursts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(file(all[0]), "PhaseCompleteParticle.plist");
}

// After 3 s the first burst has stopped but is still a child of particles. Comparing the pointers
// shows that the second call added a new system and did not restart the old one.
TEST_F(Bursts, ALaterCallMakesANewBurstAndTheOldOnesStay) {
    particles->ResetParticle(false, Vec2(100, 100), 0.1f);
    game.wait(3.0);
    auto first = bursts();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0]->isActive());
    particles->ResetParticle(false, Vec2(200, 100), 0.1f);
    game.wait(0.2);
    auto all = bursts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], first[0]);
    EXPECT_EQ(all[1]->getPosition(), Vec2(200, 100));
}

// The cancel comes at 0.2 s, before the 0.5 s are up, and the further second of waiting goes well
// past the due moment. The last call shows that a cancel does not block later bursts.
TEST_F(Bursts, CancellingAPendingBurstPlaysNothing) {
    size_t from = game.mark();
    particles->ResetParticle(true, Vec2(0, 0), 0.5f);
    game.wait(0.2);
    particles->CancelPending();
    game.wait(1.0);
    EXPECT_TRUE(bursts().empty());
    EXPECT_FALSE(game.has("sound.play", from));
    particles->CancelPending();  // nothing pending: nothing happens
    particles->ResetParticle(false, Vec2(10, 10), 0.1f);
    game.wait(0.2);
    EXPECT_EQ(bursts().size(), 1u);
}
