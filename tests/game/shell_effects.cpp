// The toolkit's shortcuts and the jelly effects: what they build, how long
// they last and where they leave the sprite.
#include <fstream>

#include "Classes/GlobalValues.h"
#include "Classes/MyEffect.h"
#include "Classes/Toolkit.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell_fixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using shelltest::kFrame;
using shelltest::near;

namespace {

// Runs the toolkit's functions on real sprites and compares scale, position, opacity and running
// actions at chosen frames. Timelines are measured from the frame an effect started in, so tests
// run one frame and subtract kFrame before calling runUntil.
class Toolkit : public shelltest::Stage {
protected:
    // Frames until the node runs no action, as seconds from the frame it started in.
    double secondsUntilDone(Node* node, double limit = 5.0) {
        int frames = 0;
        // The limit keeps an endless action from hanging the test: with the default of 5 s the
        // loop gives up after 300 frames and returns 5.0, which then fails the comparison with the
        // expected total.
        while (node->getNumberOfRunningActions() > 0 && frames < limit * 60) {
            game.frames(1);
            ++frames;
        }
        return frames * kFrame;
    }
};

}  // namespace

// --- the sprite factory and the shortcuts ---

TEST_F(Toolkit, TheFactoryPlacesAddsAndScalesOnlyUnderALayer) {
    // The three forms must agree on position and scale; they differ in how the point is passed and
    // in the z order, which is 0 unless given. The later calls use a sprite and a plain node as
    // parent, and those children keep scale 1.
    Sprite* onLayer = createSprite(stage, "Common_caution-mark.png", Vec2(100, 200));
    Sprite* twoNumbers = createSprite(stage, "Common_caution-mark.png", 100, 200);
    Sprite* ordered = createSprite(stage, "Common_caution-mark.png", Vec2(100, 200), 7);
    Sprite* onSprite = createSprite(onLayer, "RoundBlinkHand.png", Vec2(5, 6));
    Node* plain = Node::create();
    stage->addChild(plain);
    Sprite* onNode = createSprite(plain, "RoundBlinkHand.png", Vec2(5, 6));

    for (Sprite* s : {onLayer, twoNumbers, ordered}) {
        EXPECT_EQ(s->getParent(), stage);
        EXPECT_EQ(s->getPosition(), Vec2(100, 200));
        EXPECT_FLOAT_EQ(s->getScaleX(), POSX);
        EXPECT_FLOAT_EQ(s->getScaleY(), POSY);
        EXPECT_EQ(s->getPictureName(), "Common_caution-mark.png");
    }
    EXPECT_EQ(onLayer->getLocalZOrder(), 0);
    EXPECT_EQ(twoNumbers->getLocalZOrder(), 0);
    EXPECT_EQ(ordered->getLocalZOrder(), 7);
    EXPECT_EQ(onSprite->getParent(), onLayer);
    EXPECT_EQ(onNode->getParent(), plain);
    for (Sprite* s : {onSprite, onNode}) {
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
    }
    // Without a parent the sprite is still made, and left to the caller.
    Sprite* orphan = createSprite(nullptr, "RoundBlinkHand.png", Vec2(1, 2));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->getParent(), nullptr);
}

TEST_F(Toolkit, TwoTapSoundsInOneFramePlayTwoCopies) {
    size_t from = game.mark();
    // No frame runs between the two calls, so the second must start a play of its own even though
    // the first has only just begun.
    TapSound();
    TapSound();
    std::vector<std::string> plays = game.grep("sound.play \"Tap button.mp3\"", from);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0], plays[1]);  // two ids
    EXPECT_NE(plays[0].find("loop=0"), std::string::npos);
}

TEST_F(Toolkit, ThePulsesGoUpAndEndAtTheDesignScale) {
    Sprite* eased = sprite();
    Sprite* plain = sprite();
    // Starting from 0.8 shows that the pulses end at a fixed 1.0 and do not return to the scale
    // they found.
    eased->setScale(0.8f);
    plain->setScale(0.8f);
    TapEffect(eased);
    ScaleInOutEffectOnce(plain);
    game.wait(0.2);
    EXPECT_TRUE(near(plain->getScaleX(), 1.1f, 0.02f));
    // Starts above any scale the pulse reaches, so the first sample replaces it. The 12 frames
    // that follow bring the total to 0.4 s, by when both pulses must be over.
    float lowestEased = 10;
    for (int i = 0; i < 12; ++i) {
        game.frames(1);
        lowestEased = std::min(lowestEased, eased->getScaleX());
    }
    EXPECT_LT(lowestEased, 1.0f);  // the back-out easing dips below its end before settling
    EXPECT_EQ(eased->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    for (Sprite* s : {eased, plain}) {
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
    }
}

TEST_F(Toolkit, BusyMarksComeBackAfterTheirTime) {
    Sprite* s = sprite();
    markBusyFor(s, 0.5f);
    EXPECT_EQ(s->getOpacity(), kBusy);
    EXPECT_FALSE(isReady(s));
    // Runs 29 of the 30 frames, so the mark must still hold. The next wait goes one frame past the
    // end, which leaves room for rounding.
    game.wait(0.5 - kFrame);
    EXPECT_EQ(s->getOpacity(), kBusy);
    game.wait(2 * kFrame);
    EXPECT_TRUE(isReady(s));
    EXPECT_FALSE(isReady(nullptr));
}

TEST_F(Toolkit, AnEndlessPulseGoesOnUntilStopped) {
    Sprite* s = sprite();
    // Each half of the pulse takes 0.3 s: 1.2 at 0.3 s, back to 1.0 at 0.6 s. The returned action
    // is the handle a caller needs to stop this pulse alone.
    Action* pulse = runEndlessPulse(s, 1.2f, 1.0f, 1.0f, 0.3f);
    ASSERT_NE(pulse, nullptr);
    game.wait(0.3);
    EXPECT_TRUE(near(s->getScaleX(), 1.2f, 0.01f));
    game.wait(0.3);
    EXPECT_TRUE(near(s->getScaleX(), 1.0f, 0.01f));
    game.wait(6.0);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    s->stopAction(pulse);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(Toolkit, HitsUsesTheBoundingBoxEvenOfAHiddenPicture) {
    Sprite* s = sprite("Shell_Test_Box.png", Vec2(300, 300));  // not in the catalogue: 64 by 64
    s->setVisible(false);
    // The 64-unit box is centred on 300 and so spans 268 to 332 on both axes. The edge counts as
    // inside, which makes 332 a hit and 333 a miss.
    EXPECT_TRUE(hits(s, Vec2(300, 300)));
    EXPECT_TRUE(hits(s, Vec2(332, 332)));  // on the edge
    EXPECT_FALSE(hits(s, Vec2(333, 300)));
    // Scale 0 shrinks the box to a single point. With inclusive edges that point would still
    // contain the centre, so an empty box has to be refused explicitly.
    s->setScale(0);
    EXPECT_FALSE(hits(s, Vec2(300, 300)));
    EXPECT_FALSE(hits(nullptr, Vec2(300, 300)));
}

TEST_F(Toolkit, RandomFractionsFollowTheDictatedValues) {
    // One value is used up per call, in this order. Each result is the value's share of the 32-bit
    // range: the largest gives 1 and 2147483648, half the range, gives 0.5 in float precision.
    game.dictateRandom({0, 4294967295u, 2147483648u});
    EXPECT_FLOAT_EQ(randomFraction(), 0.0f);
    EXPECT_FLOAT_EQ(randomFraction(), 1.0f);
    EXPECT_FLOAT_EQ(randomFraction(), 0.5f);
}

TEST_F(Toolkit, HidingThenShowingASlotRestoresFullOpacity) {
    engine::files().addSearchPath(std::string(HARROWMERE_TEST_FIXTURES) + "/media/skeletons/");
    SkeletonAnimation* walker = SkeletonAnimation::createWithJsonFile("Walker.json", "Walker.atlas", 1.0f);
    ASSERT_NE(walker, nullptr);
    stage->addChild(walker);
    Slot* apple = walker->findSlot("Apple");
    ASSERT_NE(apple, nullptr);
    // Confirms the starting point: since the slot begins below full opacity, the 1.0 checked later
    // shows that ShowSlot sets full alpha and does not bring back the file's own value.
    EXPECT_LT(apple->color.a, 1.0f);  // the file draws it half transparent
    HideSlot(walker, "Apple");
    EXPECT_EQ(apple->color.a, 0.0f);
    ShowSlot(walker, "Apple");
    EXPECT_EQ(apple->color.a, 1.0f);
    HideSlot(walker, "NoSuchSlot");  // tolerated: a log line and nothing else
    EXPECT_EQ(walker->findSlot("Body")->color.a, 1.0f);

    // Marked after the missing-slot call, whose log line would otherwise be counted among the
    // clips.
    size_t from = game.mark();
    PrintAllAnimation(walker);
    std::vector<std::string> lines = game.grep("log ", from);
    std::vector<ClipInfo> clips = walker->getAnimations();
    ASSERT_EQ(lines.size(), clips.size());
    ASSERT_FALSE(clips.empty());
    // A line holds the name, a comma and the duration with the six decimals of %f, in quotes: a
    // clip "walk" of 1.5 s reads "walk,1.500000".
    EXPECT_NE(lines[0].find("\"" + clips[0].name + "," + engine::format("%f", clips[0].duration) + "\""),
              std::string::npos)
        << lines[0];
}

TEST_F(Toolkit, AClipListOfASkeletonWithoutClipsWritesNothing) {
    engine_test::TempFolder scratch("hm-skeleton-");
    const std::string& folder = scratch.path();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // skeleton is loaded. One bone and an empty animation table make a skeleton that loads but has
    // no clips.
    std::ofstream(folder + "/Still.json")
        << R"({"skeleton":{},"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{}})";
    std::ofstream(folder + "/Still.atlas") << "\nStill.png\nsize: 4,4\n";
    engine::files().addSearchPath(folder + "/");
    SkeletonAnimation* still = SkeletonAnimation::createWithJsonFile("Still.json", "Still.atlas", 1.0f);
    ASSERT_NE(still, nullptr);
    size_t from = game.mark();
    PrintAllAnimation(still);
    // The mark counts trace lines, so an unchanged mark means nothing at all was written.
    EXPECT_EQ(game.mark(), from);
}

TEST_F(Toolkit, SlotSwitchesAndTheClipListToleranceOfMissingThings) {
    // The callers always pass a skeleton and a slot it has; nothing breaks when they do not.
    HideSlot(nullptr, "Head");
    ShowSlot(nullptr, "Head");
    size_t from = game.mark();
    PrintAllAnimation(nullptr);
    EXPECT_EQ(game.mark(), from);
}

// --- the jelly effects ---

TEST_F(Toolkit, BouncingJellySquashesJumpsAndLandsWhereItStood) {
    Sprite* s = sprite("Common_caution-mark.png", Vec2(300, 300));
    MyEffect::BouncingJelly(s, 0.2f, 0.2f);
    game.frames(1);
    const double start = game.clock() - kFrame;
    // The whole run takes 1.2 s: a wait of 0.2, a squash seen at 0.3, the jump from 0.6 to its
    // landing at 1.0, then 0.2 to settle from the narrow shape.
    runUntil(start, 0.2);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);  // still waiting
    runUntil(start, 0.3);
    EXPECT_GT(s->getScaleX(), 1.0f);
    EXPECT_LT(s->getScaleY(), 1.0f);
    runUntil(start, 0.6);
    EXPECT_TRUE(near(s->getPositionY(), 300));
    runUntil(start, 0.8);
    EXPECT_TRUE(near(s->getPositionY(), 325, 0.5f));  // the top of the 25-unit jump
    runUntil(start, 1.0);
    EXPECT_TRUE(near(s->getPositionY(), 300));
    EXPECT_TRUE(near(s->getScaleX(), 0.85f));
    runUntil(start, 1.2);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->getPosition(), Vec2(300, 300));
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
}

TEST_F(Toolkit, SmartJellyFlattensAtOnceAndSpringsBack) {
    Sprite* s = sprite();
    MyEffect::SmartJelly(s, 0.25f, 0);
    game.frames(1);
    // Flattened at once: the first frame shows 0.4 of the height plus one
    // frame of the spring back (no frame goes from 1 down to 0.4 gradually).
    const float firstFrame = 0.4f + 0.6f * static_cast<float>(engine::easing::backOut(kFrame / 0.25));
    EXPECT_TRUE(near(s->getScaleY(), firstFrame));
    // Does not depend on the easing function, so a mistake shared by the effect and the expected
    // value above would still be noticed.
    EXPECT_LT(s->getScaleY(), 0.6f);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
    float highest = 0;
    // With the frame already run this makes 16, one more than the 15 frames of 0.25 s, so the
    // effect must have finished.
    for (int i = 0; i < 15; ++i) {
        game.frames(1);
        highest = std::max(highest, s->getScaleY());
    }
    EXPECT_GT(highest, 1.0f);  // it overshoots its height before settling
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
}

TEST_F(Toolkit, JellyTotalsAndEndScales) {
    struct Case {
        const char* name;
        std::function<void(Node*)> run;
        // The expected length in seconds. For bouncing and shaking it equals five steps of the
        // first value plus the second as a delay: 5 x 0.2 + 0.2 = 1.2. Smart is the plain sum, 0.3
        // + 0.2 = 0.5, and simple is 5 x 0.2 alone.
        double total;
    } cases[] = {
        {"bouncing 0.2 0.2", [](Node* n) { MyEffect::BouncingJelly(n, 0.2f, 0.2f); }, 1.2},
        {"smart 0.25 0", [](Node* n) { MyEffect::SmartJelly(n, 0.25f, 0); }, 0.25},
        {"smart 0.3 0.2", [](Node* n) { MyEffect::SmartJelly(n, 0.3f, 0.2f); }, 0.5},
        {"simple 0.2", [](Node* n) { MyEffect::SimpleJelly(n, 0.2f, 0); }, 1.0},
        {"simple 0.2, second float ignored", [](Node* n) { MyEffect::SimpleJelly(n, 0.2f, 7.5f); }, 1.0},
        {"shaking 0.1 0.1", [](Node* n) { MyEffect::ShakingJelly(n, 0.1f, 0.1f); }, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = sprite();
        // Half size at the start, so ending at 1.0 cannot be a mere return to the old scale.
        s->setScale(0.5f);
        c.run(s);
        double took = secondsUntilDone(s);
        // Time is counted in whole frames, so rounding may add one; the half frame on top absorbs
        // floating-point error.
        EXPECT_NEAR(took, c.total, 1.5 * kFrame);
        EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(s->getScaleY(), 1.0f);
        s->removeFromParent();
    }
}

TEST_F(Toolkit, TwoEffectsTogetherRunAndTheLaterOneWinsEachFrame) {
    Sprite* s = sprite();
    // The order of these two calls is what is tested: both write the scale in every frame, and the
    // one started last must have the final say.
    MyEffect::SimpleJelly(s, 0.2f, 0);
    MyEffect::ShakingJelly(s, 0.1f, 0);
    EXPECT_EQ(s->getNumberOfRunningActions(), 2u);
    // At each of its step ends the sprite stands exactly where the later effect says.
    const Vec2 shakingEnds[] = {{1.2f, 1.2f}, {1.0f, 1.2f}, {1.2f, 1.0f}, {1.0f, 1.2f}, {1.0f, 1.0f}};
    game.frames(1);
    const double t0 = game.clock() - kFrame;
    for (int step = 0; step < 5; ++step) {
        runUntil(t0, 0.1 * (step + 1));
        EXPECT_TRUE(near(s->getScaleX(), shakingEnds[step].x)) << step;
        EXPECT_TRUE(near(s->getScaleY(), shakingEnds[step].y)) << step;
    }
    // Shaking ends after 5 x 0.1 = 0.5 s, while the other effect needs 5 x 0.2 = 1.0 s and
    // finishes in the wait below.
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);  // the longer one still runs
    game.wait(0.5);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.0f);
}
