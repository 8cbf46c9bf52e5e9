// Timers and per-frame updates: when they fire, in which order, and when time does not count.

#include "tests/engine/core_fixture.h"

namespace core_test {
namespace {

// Expected moments are written as multiples of this length, 60 to the second, because a timer can
// fire only on a frame.
constexpr double kFrame = engine::kFrameSeconds;

// A node whose member callbacks note the clock when they run.
class Ticker : public Node {
public:
    // The new node belongs to the release pool, so the caller has to add it to a parent or hold it
    // in a RefPtr before the pool is drained.
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    std::vector<double> once, repeat;
    // Null until a test points it at its own vector, and note() does nothing while it is null. The
    // vector must outlive the frames in which callbacks run.
    std::vector<std::string>* order = nullptr;
    void onOnce(float) {
        once.push_back(clock());
        note("once");
    }
    void onRepeat(float) {
        repeat.push_back(clock());
        note("repeat");
    }
    void onOther(float) { note("other"); }
    // Runs only after scheduleUpdate(), unlike the callbacks above, which are passed to schedule()
    // or scheduleOnce() by selector.
    void update(float) override { note("update"); }
    void note(const char* what) {
        if (order) order->push_back(what);
    }
    static double clock() { return Director::getInstance()->getClock(); }
};

// The Stage constructor has already run the scene for a frame, so the ticker joins a running scene
// and its timers count from the next frame.
struct TimerStage : Stage {
    Ticker* t = nullptr;
    TimerStage() {
        t = Ticker::create();
        scene->addChild(t);
    }
};

TEST(Scheduler, AOneShotFiresAtTheFirstFrameItsDelayHasPassed) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->scheduleOnce(selector(&Ticker::onOnce), 1.0f);
    s.h.seconds(2);
    ASSERT_EQ(s.t->once.size(), 1u);
    EXPECT_NEAR(s.t->once[0] - start, 60 * kFrame, 1e-9);
}

TEST(Scheduler, AOneShotWithNoDelayFiresAtTheNextFrame) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->scheduleOnce(selector(&Ticker::onOnce), 0);
    // No delay still means waiting for a frame: the callback is not run inside scheduleOnce(). The
    // two further frames show that it does not fire again.
    s.h.frames(3);
    ASSERT_EQ(s.t->once.size(), 1u);
    EXPECT_NEAR(s.t->once[0] - start, kFrame, 1e-9);
}

TEST(Scheduler, SchedulingAPendingOneShotAgainKeepsItsFirstMoment) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->scheduleOnce(selector(&Ticker::onOnce), 1.0f);
    s.h.seconds(0.2);
    // Had this call replaced the pending timer, the firing would come at 0.2 + 1.0 = 1.2 s. It is
    // expected at 1.0 s, and only once.
    s.t->scheduleOnce(selector(&Ticker::onOnce), 1.0f);
    s.h.seconds(3);
    ASSERT_EQ(s.t->once.size(), 1u);
    EXPECT_NEAR(s.t->once[0] - start, 1.0, 1e-9);
    // Once it has fired, scheduling it again sets up a new one.
    s.t->scheduleOnce(selector(&Ticker::onOnce), 0.5f);
    s.h.seconds(1);
    EXPECT_EQ(s.t->once.size(), 2u);
}

TEST(Scheduler, ARepeatingTimerCountsAgainFromTheFrameItFired) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->schedule(selector(&Ticker::onRepeat), 0.11f);  // 6.6 frames: each period runs to 7 frames
    s.h.frames(21);
    ASSERT_EQ(s.t->repeat.size(), 3u);
    // Each period starts from zero at the firing, and the 0.4 frame of overshoot is dropped:
    // frames 7, 14 and 21. Carrying it over would put the third firing at frame 20, since 3 * 6.6
    // = 19.8.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(s.t->repeat[i] - start, 7.0 * (i + 1) * kFrame, 1e-9);
}

TEST(Scheduler, AnIntervalOfZeroFiresEveryFrameAndARepeatCountLimitsIt) {
    TimerStage s;
    s.t->schedule(selector(&Ticker::onRepeat), 0, 2, 0);  // the first firing and two more
    s.h.frames(10);
    EXPECT_EQ(s.t->repeat.size(), 3u);
    // The timer is removed after its last firing, so its selector no longer counts as scheduled.
    EXPECT_FALSE(s.t->isScheduled(selector(&Ticker::onRepeat)));
}

TEST(Scheduler, ADelayComesBeforeTheFirstFiring) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->schedule(selector(&Ticker::onRepeat), 0.5f, Node::kRepeatForever, 1.0f);
    // The extra 0.05 s leaves room after the firing at 2.0 s without reaching the one due at 2.5
    // s.
    s.h.seconds(2.05);
    ASSERT_EQ(s.t->repeat.size(), 3u);
    EXPECT_NEAR(s.t->repeat[0] - start, 1.0, 1e-9);
    EXPECT_NEAR(s.t->repeat[1] - start, 1.5, 1e-9);
    EXPECT_NEAR(s.t->repeat[2] - start, 2.0, 1e-9);
}

TEST(Scheduler, ReschedulingARepeatingTimerChangesOnlyItsInterval) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->schedule(selector(&Ticker::onRepeat), 1.0f);
    s.h.seconds(0.5);
    s.t->schedule(selector(&Ticker::onRepeat), 0.25f);  // its count so far (0.5 s) stays
    // The 0.5 s already counted is past the new interval of 0.25 s, so the timer fires on the very
    // next frame, the 31st. Counting then restarts, and 15 frames later it fires again.
    s.h.frames(1);
    ASSERT_EQ(s.t->repeat.size(), 1u);
    EXPECT_NEAR(s.t->repeat[0] - start, 31 * kFrame, 1e-9);
    s.h.seconds(0.25);
    EXPECT_EQ(s.t->repeat.size(), 2u);
}

TEST(Scheduler, InsideAFrameActionsThenUpdatesThenTimersInTheOrderScheduled) {
    TimerStage s;
    std::vector<std::string> order;
    s.t->order = &order;
    // The timer is scheduled before the update and still runs after it. Order of scheduling
    // decides only among timers, as between other and repeat.
    s.t->schedule(selector(&Ticker::onOther), 0);
    s.t->scheduleUpdate();
    s.t->schedule(selector(&Ticker::onRepeat), 0);
    // The delay ends each round of the repeated sequence, so the call happens once in the tested
    // frame.
    s.t->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([&] { order.push_back("action"); }), DelayTime::create(1.0))));
    s.h.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "other", "repeat"}));
}

TEST(Scheduler, OneShotsDueTogetherRunInTheOrderScheduled) {
    TimerStage s;
    std::vector<std::string> order;
    s.t->order = &order;
    s.t->scheduleOnce(selector(&Ticker::onOther), 1.0f);
    s.t->scheduleOnce(selector(&Ticker::onOnce), 1.0f);
    s.h.seconds(1);
    EXPECT_EQ(order, (std::vector<std::string>{"other", "once"}));
}

TEST(Scheduler, ATimerScheduledDuringAFrameFirstCountsAtTheNext) {
    TimerStage s;
    // Actions run before timers within a frame, so this timer already exists when the timers of
    // the same frame are handled. It must still wait, even with a delay of 0.
    s.t->runAction(CallFunc::create([&] { s.t->scheduleOnce(selector(&Ticker::onOnce), 0); }));
    s.h.frames(1);
    EXPECT_TRUE(s.t->once.empty());
    s.h.frames(1);
    EXPECT_EQ(s.t->once.size(), 1u);
}

TEST(Scheduler, NothingAdvancesWhilePausedAndTheFrameBackCountsZero) {
    TimerStage s;
    const double start = s.h.clock();
    s.t->scheduleOnce(selector(&Ticker::onOnce), 0.5f);
    s.t->runAction(MoveBy::create(0.5, Vec2(30, 0)));
    // Ten of the 30 frames in 0.5 s, so the move stands at a third of its 30 units.
    s.h.frames(10);
    s.h.pause();
    s.h.seconds(5);
    EXPECT_TRUE(s.t->once.empty());
    EXPECT_NEAR(s.t->getPositionX(), 10, 1e-3);
    EXPECT_GT(s.h.clock() - start, 5.0);  // the clock itself moves on
    s.h.resume();
    s.h.frames(1);  // length 0
    EXPECT_NEAR(s.t->getPositionX(), 10, 1e-3);
    // 10 + 19 = 29 counted frames, one short of the 30 needed. The frame of length 0 adds nothing,
    // so the next one fires the timer and ends the move.
    s.h.frames(19);
    EXPECT_TRUE(s.t->once.empty());
    s.h.frames(1);
    EXPECT_EQ(s.t->once.size(), 1u);
    EXPECT_NEAR(s.t->getPositionX(), 30, 1e-3);
}

TEST(Scheduler, TimersSetBeforeTheSceneRunsCountFromItsStart) {
    engine_test::EngineHarness h;
    h.seconds(1);                                // the clock is not at 0
    const RefPtr<Scene> scene(Scene::create());  // kept over frames before it runs
    Ticker* t = Ticker::create();
    scene->addChild(t);
    t->scheduleOnce(selector(&Ticker::onOnce), 1.0f);
    t->runAction(MoveBy::create(1.0, Vec2(60, 0)));
    h.seconds(1);  // built but not running yet: nothing counts
    EXPECT_FLOAT_EQ(t->getPositionX(), 0);
    h.run(scene.get());
    // Read after run(), which has already used a frame. The one-shot fires a full second after
    // this moment, so neither the time before the run nor that first frame was counted.
    const double started = h.clock();
    h.seconds(2);
    ASSERT_EQ(t->once.size(), 1u);
    EXPECT_NEAR(t->once[0] - started, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(t->getPositionX(), 60);
}

TEST(Scheduler, CancellingAllTimersTakesThePerFrameUpdateWithThem) {
    TimerStage s;
    std::vector<std::string> order;
    s.t->order = &order;
    s.t->scheduleUpdate();
    s.t->schedule(selector(&Ticker::onRepeat), 0);
    s.h.frames(1);
    s.t->unscheduleUpdate();
    s.h.frames(1);
    s.t->unscheduleAllCallbacks();
    s.h.frames(1);
    // The first frame gives update and repeat, the second only repeat because the update was taken
    // off, and the third nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"update", "repeat", "repeat"}));
}

TEST(Scheduler, NamedTimersAreTheirOwn) {
    TimerStage s;
    int a = 0, b = 0;
    s.t->scheduleOnce([&](float) { ++a; }, 0.1f, "a");
    s.t->schedule([&](float) { ++b; }, 0.1f, "b");
    // The name identifies the timer, so a different function under "a" does not replace the
    // pending one. Adding 100 would make a replacement show up in the count.
    s.t->scheduleOnce([&](float) { a += 100; }, 0.1f, "a");  // still pending: nothing changes
    // 0.55 s is 33 frames and 0.1 s is 6, so b fires at frames 6, 12, 18, 24 and 30.
    s.h.seconds(0.55);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    s.t->unschedule("b");
    s.h.seconds(0.5);
    EXPECT_EQ(b, 5);
}

TEST(Scheduler, ATimerMayRemoveItsOwnNode) {
    TimerStage s;
    s.t->scheduleOnce([&](float) { s.t->removeFromParent(); }, 0.1f, "leave");
    s.t->schedule(selector(&Ticker::onRepeat), 0);
    // Counted with both timers already set, so the drop measured below comes from the node
    // leaving. After that s.t points to a freed node and must not be used.
    const long before = liveRefCount();
    s.h.seconds(0.5);
    // The child that remains is the plain node from Stage.
    EXPECT_EQ(s.scene->getChildrenCount(), 1u);
    EXPECT_LT(liveRefCount(), before);  // freed, and its other timer with it
}

}  // namespace
}  // namespace core_test
