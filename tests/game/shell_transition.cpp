// The iris transition: its timings, its mask, and the input lock around it.
#include "engine/input/EventDispatcher.h"
#include "extensions/TransitionRoundFade.h"
#include "shell_fixture.h"

using shelltest::near;

namespace {

// A screen that counts the touches and keys it hears and can start a timer when built.
class CountingLayer : public engine::Layer {
public:
    static CountingLayer* create() { return engine::createWithInit<CountingLayer>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Counts at the start of a touch, so one tap adds one whatever its later movement.
        touches->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesHeard;
            return true;
        };
        // Both listeners are tied to this layer, so the counts show what reaches this screen and
        // not the game as a whole.
        engine::director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](int, engine::Event*) { ++keysHeard; };
        engine::director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }
    const char* className() const override { return "CountingLayer"; }
    // Records the game clock at the moment of firing, so a test can compare it with the
    // transition's start instead of only learning that it fired.
    void startTimer(double seconds) {
        scheduleOnce([this](float) { timerFiredAt = engine::director()->getClock(); }, static_cast<float>(seconds),
                     "probe");
    }
    int touchesHeard = 0;
    int keysHeard = 0;
    // Stays at -1 until the timer fires; clock readings are not negative, so a check for at least
    // 0 tells a late timer from one that never ran.
    double timerFiredAt = -1;
};

// Holds the incoming scene and its counting layer for the tests. Both pointers are null until
// irisTo() runs, and each call to it replaces them.
class Iris : public shelltest::Stage {
protected:
    // Builds the next screen and starts a transition of `seconds` towards it.
    TransitionRoundFade* irisTo(double seconds) {
        incoming = engine::Scene::create();
        next = CountingLayer::create();
        incoming->addChild(next, 0);
        TransitionRoundFade* transition = TransitionRoundFade::create(static_cast<float>(seconds), incoming);
        // Only hands the transition to the director. The tests run one frame afterwards before
        // they read the clock as the start.
        engine::director()->replaceScene(transition);
        return transition;
    }
    // Looks the mask up afresh on each call and gives null once the running scene is no longer a
    // transition, so null also serves as proof that the iris has gone.
    engine::Sprite* mask() const {
        auto* transition = dynamic_cast<engine::TransitionScene*>(game.scene());
        return transition ? dynamic_cast<engine::Sprite*>(transition->getChildByTag(TransitionRoundFade::kMaskTag))
                          : nullptr;
    }
    engine::Scene* incoming = nullptr;
    CountingLayer* next = nullptr;
};

}  // namespace

TEST_F(Iris, OneSecondClosesInHalfSwapsAndOpensInTheOtherHalf) {
    engine::Scene* outgoing = game.scene();
    size_t from = game.mark();
    irisTo(1.0);
    game.frames(1);
    // Read after the first frame, because all later times are measured from here: the swap at
    // start + 0.5 and full opening at start + 1.0.
    const double start = game.clock();
    EXPECT_TRUE(game.has("scene TransitionRoundFade", from));
    EXPECT_TRUE(game.has("transition 1 CountingLayer", from));
    // Input is off while the iris runs (the title screen may already have switched it off itself).
    EXPECT_FALSE(game.runtime().dispatcher.isEnabled());

    engine::Sprite* iris = mask();
    ASSERT_NE(iris, nullptr);
    EXPECT_EQ(iris->getPictureName(), TransitionRoundFade::kMaskPicture);
    EXPECT_EQ(iris->getLocalZOrder(), 2);
    EXPECT_EQ(iris->getPosition(), engine::Vec2(512, 384));
    // Scale 17 is the open iris and scale 1 the closed one; the mask goes 17 to 1 in the first
    // half and back to 17 in the second.
    EXPECT_FLOAT_EQ(iris->getScaleX(), 17.0f);
    EXPECT_FALSE(incoming->isVisible());
    EXPECT_TRUE(outgoing->isVisible());

    // One frame before the middle the iris is not yet closed, so the incoming scene must still be
    // hidden; a swap here would be seen through the opening.
    runUntil(start, 0.5 - shelltest::kFrame);
    EXPECT_FALSE(incoming->isVisible());
    EXPECT_GT(iris->getScaleX(), 1.0f);
    runUntil(start, 0.5);
    EXPECT_TRUE(near(iris->getScaleX(), 1.0f));
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_FALSE(outgoing->isVisible());

    // The iris pointer is still good here because the transition remains the running scene at this
    // moment. After the next frame the mask is only looked up through mask().
    runUntil(start, 1.0);
    EXPECT_TRUE(near(iris->getScaleX(), 17.0f));
    game.frames(1);
    EXPECT_EQ(game.scene(), incoming);
    EXPECT_EQ(mask(), nullptr);
    EXPECT_EQ(incoming->getChildByTag(TransitionRoundFade::kMaskTag), nullptr);
    // The new scene takes over one frame after the iris is fully open, hence the added kFrame; the
    // 1e-3 tolerance is far smaller than a frame.
    EXPECT_NEAR(game.timeOf("scene CountingLayer", from), start + 1.0 + shelltest::kFrame, 1e-3);
    EXPECT_TRUE(game.has("input on", from));
}

TEST_F(Iris, AShortOneTakesPointThreeEachWay) {
    irisTo(0.6);
    game.frames(1);
    const double start = game.clock();
    // Half of 0.6 is 0.3, so the swap is bracketed between the frame before 0.3 and 0.3 itself.
    runUntil(start, 0.3 - shelltest::kFrame);
    EXPECT_FALSE(incoming->isVisible());
    runUntil(start, 0.3);
    EXPECT_TRUE(incoming->isVisible());
    runUntil(start, 0.6);
    game.frames(1);
    EXPECT_EQ(game.scene(), incoming);
}

TEST_F(Iris, TapsAndBackDuringTheTransitionReachNoScreen) {
    auto* old = CountingLayer::create();
    stage->addChild(old, 1);
    irisTo(0.6);
    game.frames(1);
    // The waits add up to 0.5 s of the 0.6 s transition, so input is tried both before and after
    // the swap at 0.3 s.
    for (int i = 0; i < 5; ++i) {
        game.tap(512, 384);
        game.back();
        game.wait(0.1);
    }
    EXPECT_EQ(old->touchesHeard, 0);
    EXPECT_EQ(old->keysHeard, 0);
    EXPECT_EQ(next->touchesHeard, 0);
    EXPECT_EQ(next->keysHeard, 0);
    // Carries the clock past 0.6 s. The counts of exactly one below show that input works again
    // and that none of the earlier taps or keys were kept and delivered late.
    game.wait(0.2);
    ASSERT_EQ(game.scene(), incoming);
    game.tap(512, 384);
    game.back();
    EXPECT_EQ(next->touchesHeard, 1);
    EXPECT_EQ(next->keysHeard, 1);
}

TEST_F(Iris, AnInputLockMadeBeforeTheChangeEndsWithTheTransition) {
    // The lock exists before the transition starts. The end of the transition switches input on
    // regardless, rather than restoring the state it found.
    engine::director()->getEventDispatcher()->setEnabled(false);
    irisTo(0.6);
    game.wait(0.7);
    ASSERT_EQ(game.scene(), incoming);
    EXPECT_TRUE(engine::director()->getEventDispatcher()->isEnabled());
    game.tap(100, 100);
    EXPECT_EQ(next->touchesHeard, 1);
}

TEST_F(Iris, TheIncomingScreenRunsFromTheStartOfTheTransition) {
    irisTo(1.0);
    next->startTimer(1.0);  // as a screen does while it is built
    game.frames(1);
    const double start = game.clock();
    game.wait(1.2);
    ASSERT_GE(next->timerFiredAt, 0);
    // A timer that started only at the handover would be due near start + 2.0, after the 1.2 s
    // wait, and would leave timerFiredAt at -1. The margin of one and a half frames allows for the
    // timer starting before the first frame.
    EXPECT_NEAR(next->timerFiredAt, start + 1.0, 1.5 * shelltest::kFrame);
}
