// Scene changes, transitions and ownership: what runs when, and that everything is freed.

#include "engine/render/DrawList.h"
#include "tests/engine/core_fixture.h"
#include "tests/support/TestTransition.h"

namespace core_test {
namespace {

// A layer that gives its scene a recognisable name in the trace: a scene holding the layer "First"
// is logged as "scene First".
class NamedLayer : public Layer {
public:
    static NamedLayer* create(const char* name) {
        auto* l = new NamedLayer();
        l->init();
        l->name = name;
        // The new object goes to the release pool, so the layer lives on only if something such as
        // addChild retains it before the pool drains.
        l->autorelease();
        return l;
    }
    const char* screenName() const override { return name; }
    // Holds the pointer and not a copy of the text, so the text must outlive the layer. The tests
    // pass string literals.
    const char* name = "";
};

// The layer handed out through layerOut is borrowed: the scene owns it, and the pointer is good
// only as long as the scene lives. The scene itself must reach the director, or be retained,
// before the pool drains.
Scene* screen(const char* name, Layer** layerOut = nullptr) {
    Scene* s = Scene::create();
    NamedLayer* l = NamedLayer::create(name);
    s->addChild(l);
    if (layerOut) *layerOut = l;
    return s;
}

using engine_test::TestTransition;

TEST(Director, AReplaceTakesEffectAtTheEndOfTheFrameAndIsTraced) {
    engine_test::EngineHarness h;
    h.run(screen("First"));
    EXPECT_EQ(h.lines(), (std::vector<std::string>{"0.017 scene First"}));
    Scene* second = screen("Second");
    h.director().replaceScene(second);
    // The request is only noted here. The old scene stays the running one until the next frame has
    // ended, so code after a replace still runs against it.
    EXPECT_NE(h.runningScene(), second);
    h.frames(1);
    EXPECT_EQ(h.runningScene(), second);
    EXPECT_EQ(h.lines().back(), "0.033 scene Second");
}

TEST(Director, ALeavingSceneStopsItsActionsWithTheirHooksAndIsFreed) {
    std::vector<std::string> log;  // outlives the harness: stop hooks run when it ends
    engine_test::EngineHarness h;
    Layer* layer = nullptr;
    h.run(screen("First", &layer));
    layer->runAction(Probe::create(5, &log, "voice"));
    layer->scheduleOnce([&](float) { log.push_back("timer"); }, 0.5f, "t");
    h.director().replaceScene(screen("Second"));
    // Leaving the stage stops the layer's action, which fires its stop hook, long before the 5 s
    // are over.
    h.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start voice e=0", "stop voice"}));
    // The timer was due at 0.5 s; a full second passes to show that it went with its scene.
    h.seconds(1);
    EXPECT_EQ(log.size(), 2u);  // the timer ended with its scene
}

TEST(Director, ASceneReplacedAThousandTimesFreesEverything) {
    engine_test::EngineHarness h;
    h.run(screen("Start"));
    h.frames(2);
    // Taken after the start scene has settled, with one scene and one layer alive. The end of the
    // test returns to an equal scene, so the two counts can be compared.
    const long baseline = liveRefCount();
    for (int i = 0; i < 1000; ++i) {
        Layer* layer = nullptr;
        Scene* s = screen("Round", &layer);
        for (int k = 0; k < 5; ++k) {
            Sprite* sprite = Sprite::create("p.png");
            layer->addChild(sprite, k);
            // An endless action, a timer and a touch listener on each sprite: none of them ends by
            // itself, so leaving the scene has to clear all three.
            sprite->runAction(
                RepeatForever::create(Sequence::create(MoveBy::create(0.1, Vec2(1, 0)), FadeOut::create(0.1))));
            sprite->schedule([](float) {}, 0.05f, "tick");
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [](Touch*, Event*) { return true; };
            h.runtime().dispatcher.addEventListenerWithSceneGraphPriority(l, sprite);
        }
        h.director().replaceScene(i % 3 == 0 ? static_cast<Scene*>(TestTransition::create(0.05, s)) : s);
        // A transition of 0.05 s needs 3 frames and one more for the hand-over, so it gets 6; a
        // plain replace gets 2. Otherwise the next replace would be held back by a running
        // transition.
        h.frames(i % 3 == 0 ? 6 : 2);
        if (i % 7 == 0) h.tap(5, 5);
    }
    h.director().replaceScene(screen("Start"));
    h.frames(2);
    // Cached textures are counted objects too and may outlive the sprites that used them, so the
    // cache is emptied before counting.
    h.runtime().textures.removeAllTextures();
    EXPECT_EQ(liveRefCount(), baseline);
    EXPECT_EQ(h.runtime().actions.totalActions(), 0u);
    EXPECT_EQ(h.runtime().scheduler.timerCount(), 0u);
    EXPECT_EQ(h.runtime().dispatcher.listenerCount(), 0u);
}

TEST(Director, ATransitionStartsTheIncomingSceneAtOnceAndKeepsTheOutgoingRunning) {
    engine_test::EngineHarness h;
    Layer* oldLayer = nullptr;
    Layer* newLayer = nullptr;
    Scene* oldScene = screen("Old", &oldLayer);
    h.run(oldScene);
    oldLayer->runAction(MoveBy::create(10, Vec2(60, 0)));
    Scene* next = screen("New", &newLayer);
    double timerAt = -1;
    // The timer is set before the scene runs. It has to count from the moment the transition
    // brings the scene on, not from the hand-over a second later.
    newLayer->scheduleOnce([&](float) { timerAt = h.clock(); }, 1.0f, "one");  // set while it is built
    h.director().replaceScene(TestTransition::create(1.0, next));
    h.frames(1);
    const double started = h.clock();
    EXPECT_EQ(h.lines().back(), "0.033 scene TestTransition");
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(oldScene->isRunning());
    // Keeps the old scene alive past the hand-over so that it can still be examined; the count of
    // 1 below shows that nobody else holds it.
    oldScene->retain();
    h.seconds(1.0);                                              // the transition finishes in the last of these frames
    EXPECT_NEAR(timerAt - started, 1.0, 1e-9);                   // it fell due with the end of the transition
    // The move covers 6 units a second and has run for 61 frames, the one that started the
    // transition and the 60 after it: 6.1 units.
    EXPECT_NEAR(oldLayer->getPositionX(), 6.0 * 61 / 60, 1e-3);  // the old layer kept moving
    EXPECT_EQ(h.runningScene()->traceName(), "TestTransition");
    h.frames(1);  // hand-over
    EXPECT_EQ(h.runningScene(), next);
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_EQ(oldScene->getReferenceCount(), 1u);  // only our own reference is left
    oldScene->release();
    EXPECT_EQ(h.lines().back(), Trace::clock(h.clock()) + " scene New");
}

TEST(Director, AReplaceAskedForDuringATransitionWaitsForTheHandOver) {
    engine_test::EngineHarness h;
    h.run(screen("Old"));
    Scene* next = screen("Next");
    h.director().replaceScene(TestTransition::create(0.5, next));
    h.frames(2);
    h.director().replaceScene(screen("Later"));
    // The guard ends the loop if the hand-over never comes, so a failure shows up in the check
    // below instead of as a hang.
    for (int guard = 0; h.runningScene() != next && guard < 100; ++guard) {
        ASSERT_EQ(h.runningScene()->traceName(), "TestTransition");
        h.frames(1);
    }
    EXPECT_EQ(h.runningScene(), next);
    h.frames(1);
    EXPECT_EQ(h.runningScene()->traceName(), "Later");
    // Old, TestTransition, Next and Later, one line each: the held request does not swallow the
    // scene it waited for.
    EXPECT_EQ(h.linesWith("scene").size(), 4u);
}

// Any scene change asked for while a transition runs waits for the hand-over, a push or a
// pop as much as a replace, and is carried out at the frame after it.
struct HeldCase {
    const char* name;
    SceneChange kind;
    const char* runningAfter;  // the scene running once it is carried out
    size_t stackAfter;
};

class HeldChange : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldChange, WaitsForTheHandOver) {
    engine_test::EngineHarness h;
    h.run(screen("Below"));
    // A second scene on the stack gives the pop something to return to and makes the three kinds
    // differ in depth.
    h.director().pushScene(screen("Old"));
    h.frames(1);
    Scene* next = screen("Next");
    h.director().replaceScene(TestTransition::create(0.5, next));
    h.frames(2);
    ASSERT_TRUE(h.director().isInTransition());
    std::vector<std::string> hooks;
    // Set after the transition was asked for, so whatever it records comes from the held change.
    // The incoming scene may be null, which is written as "-".
    h.director().sceneChangeHook = [&](SceneChange, Scene*, Scene* in) { hooks.push_back(in ? in->traceName() : "-"); };
    switch (GetParam().kind) {
        case SceneChange::Replace:
            h.director().replaceScene(screen("Later"));
            break;
        case SceneChange::Push:
            h.director().pushScene(screen("Later"));
            break;
        case SceneChange::Pop:
            h.director().popScene();
            break;
    }
    EXPECT_TRUE(hooks.empty());  // held: nothing is asked of the director yet
    EXPECT_TRUE(h.director().isSceneChangePending());
    for (int guard = 0; h.runningScene() != next && guard < 100; ++guard) {
        ASSERT_EQ(h.runningScene()->traceName(), "TestTransition");
        // The depth must not change early either: a push or pop applied to the stack at once would
        // show here as 3 or 1.
        ASSERT_EQ(h.director().sceneStackSize(), 2u);
        h.frames(1);
    }
    // The loop can also end by its guard, so the hand-over is confirmed before the next frame is
    // counted.
    ASSERT_EQ(h.runningScene(), next);
    h.frames(1);
    EXPECT_EQ(h.runningScene()->traceName(), GetParam().runningAfter);
    EXPECT_EQ(h.director().sceneStackSize(), GetParam().stackAfter);
    EXPECT_FALSE(h.director().isSceneChangePending());
}

// Starting from a depth of 2, a replace keeps it, a push makes it 3, and a pop makes it 1 and
// brings back the scene below.
INSTANTIATE_TEST_SUITE_P(Kinds, HeldChange,
                         ::testing::Values(HeldCase{"replace", SceneChange::Replace, "Later", 2},
                                           HeldCase{"push", SceneChange::Push, "Later", 3},
                                           HeldCase{"pop", SceneChange::Pop, "Below", 1}),
                         [](const ::testing::TestParamInfo<HeldCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(Director, TheSceneHookFollowsEachRequestAndTheHandOver) {
    engine_test::EngineHarness h;
    std::vector<std::string> calls;
    h.director().sceneChangeHook = [&](SceneChange kind, Scene* out, Scene* in) {
        calls.push_back(std::string(kind == SceneChange::Push  ? "push "
                                    : kind == SceneChange::Pop ? "pop "
                                                               : "replace ") +
                        (out ? out->traceName() : "-") + " -> " + (in ? in->traceName() : "-"));
    };
    h.run(screen("Splash"));
    h.director().replaceScene(screen("Title"));
    h.frames(1);
    h.director().replaceScene(TestTransition::create(0.2, screen("Map")));
    h.frames(1);
    h.seconds(0.2);
    h.frames(1);
    // The first scene counts as a push with nothing going out. A transition makes two calls: one
    // when it replaces the old scene, and one when it hands over to the scene it carried.
    EXPECT_EQ(calls, (std::vector<std::string>{"push - -> Splash", "replace Splash -> Title",
                                               "replace Title -> TestTransition", "replace TestTransition -> Map"}));
}

TEST(Director, ATransitionDrawsOutgoingIncomingThenItsChildrenUnderItsTransform) {
    engine_test::EngineHarness h;
    Scene* oldScene = Scene::create();
    oldScene->addChild(Sprite::create("old"));
    h.run(oldScene);
    Scene* next = Scene::create();
    next->addChild(Sprite::create("new"));
    auto* t = TestTransition::create(1.0, next);
    h.director().replaceScene(t);
    h.frames(1);
    // Makes the incoming scene count for drawing whatever the transition has done with its
    // visibility so far.
    next->setVisible(true);
    t->addChild(Sprite::create("mask"), 2);
    t->setScaleY(0.5f);  // a view squeeze on the transition squeezes both scenes
    DrawList list;
    buildDrawList(h.runningScene(), list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.quads()[0].texture->getName(), "old");
    EXPECT_EQ(list.quads()[1].texture->getName(), "new");
    EXPECT_EQ(list.quads()[2].texture->getName(), "mask");
    // A 64-unit placeholder at the origin, squeezed to half height about the top edge.
    EXPECT_NEAR(list.quads()[0].corners[2].y, 768 - (768 - 32) * 0.5f, 1e-3);
}

TEST(Director, PushAndPopKeepTheSceneBelow) {
    engine_test::EngineHarness h;
    Layer* bottomLayer = nullptr;
    Scene* bottom = screen("Bottom", &bottomLayer);
    h.run(bottom);
    h.director().pushScene(screen("Top"));
    h.frames(1);
    // The lower scene is stopped but stays on the stack, which keeps it and its layer alive for
    // the pop.
    EXPECT_FALSE(bottom->isRunning());
    EXPECT_EQ(h.director().sceneStackSize(), 2u);
    h.director().popScene();
    h.frames(1);
    EXPECT_EQ(h.runningScene(), bottom);
    EXPECT_TRUE(bottomLayer->isRunning());
}

TEST(Director, FactoriesHandTheirObjectToThePoolUntilSomethingKeepsIt) {
    engine_test::EngineHarness h;
    const long before = liveRefCount();
    Node* kept = Node::create();
    Node::create();  // nobody keeps this one
    Node* parent = Node::create();
    parent->addChild(kept);
    parent->retain();
    ReleasePool::instance().drain();
    // Three nodes were made. The drain frees the one nobody keeps; parent lives by its own retain
    // and kept lives by parent, so two are left.
    EXPECT_EQ(liveRefCount(), before + 2);
    parent->removeChild(kept);  // removing a child releases it
    EXPECT_EQ(liveRefCount(), before + 1);
    parent->release();
    EXPECT_EQ(liveRefCount(), before);
}

// Its init(int) would hide the base overloads of the same name, so the using line brings them
// back. A negative argument makes init fail.
struct Zeroed : Node {
    using Node::init;
    int value;
    bool initialised = false;
    bool init(int v) {
        value = v;
        initialised = true;
        return v >= 0;
    }
};

TEST(Director, TheScreenFactoryPatternDestroysAFailedObject) {
    engine_test::EngineHarness h;
    const long before = liveRefCount();
    Zeroed* ok = createZeroFilled<Zeroed>(3);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->value, 3);
    EXPECT_EQ(createZeroFilled<Zeroed>(-1), nullptr);
    // Counted before the pool drains: the failed object is already gone, not merely waiting in the
    // pool, and just the good one is alive.
    EXPECT_EQ(liveRefCount(), before + 1);
    ReleasePool::instance().drain();
    EXPECT_EQ(liveRefCount(), before);
}

}  // namespace
}  // namespace core_test
