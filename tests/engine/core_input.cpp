// Who hears a touch or a key, in which order, and when input is off.

#include "engine/director/Director.h"
#include "tests/engine/core_fixture.h"
#include "tests/support/TestTransition.h"

namespace core_test {
namespace {

// Adds a touch listener to a node that notes "NAME began|moved|ended".
EventListenerTouchOneByOne* listen(Node* node, const std::string& name, std::vector<std::string>& log,
                                   bool claims = true, bool swallow = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The handlers outlive this call, so name and claims are copied into them, while the log is
    // held by reference and must last as long as events can arrive. The returned value is the
    // claim: a listener that returns false here gets no moved or ended for that touch.
    l->onTouchBegan = [&log, name, claims](Touch*, Event*) {
        log.push_back(name + " began");
        return claims;
    };
    l->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
    l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + " ended"); };
    // Priority follows the node's place in the scene, not the moment of this call, so a test may
    // attach listeners in any order and before the scene runs.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

struct InputStage {
    // Members are built in the order written, so the harness is up before Scene::create() and
    // Layer::create() are called. The scene is only built here: a test adds its nodes and
    // listeners first and then calls h.run(scene).
    engine_test::EngineHarness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    std::vector<std::string> log;
    InputStage() { scene->addChild(layer); }
    EventDispatcher& input() { return h.runtime().dispatcher; }
};

TEST(Input, ListenersHearFrontMostFirst) {
    InputStage s;
    Node* back = Node::create();
    Node* front = Node::create();
    Node* under = Node::create();  // a negative child draws before its parent
    s.layer->addChild(front, 5);
    s.layer->addChild(back, 1);
    back->addChild(under, -1);
    // None of the four claims, so a single touch passes through all of them. They are attached in
    // a different order from the one expected, so attachment order can't make the test pass.
    // Drawing goes layer, under, back, front, and hearing is exactly the reverse.
    listen(back, "back", s.log, false);
    listen(under, "under", s.log, false);
    listen(front, "front", s.log, false);
    listen(s.layer, "layer", s.log, false);
    s.h.run(s.scene);
    s.h.down(10, 10);
    EXPECT_EQ(s.log, (std::vector<std::string>{"front began", "back began", "under began", "layer began"}));
}

TEST(Input, NonSwallowingListenersBothHearTheWholeTouch) {
    InputStage s;
    Node* hud = Node::create();
    s.scene->addChild(hud, 10);
    // Both claim without swallowing, so each phase of the touch goes to both, the hud first
    // because its order of 10 puts it in front of the layer.
    listen(hud, "hud", s.log);
    listen(s.layer, "lesson", s.log);
    s.h.run(s.scene);
    s.h.down(1, 1);
    s.h.move(2, 2);
    s.h.up(2, 2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"hud began", "lesson began", "hud moved", "lesson moved", "hud ended",
                                               "lesson ended"}));
}

TEST(Input, ASwallowingClaimStopsTheListenersBehindAndOnlyClaimersHearTheRest) {
    InputStage s;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    s.layer->addChild(c, 1);
    s.layer->addChild(b, 2);
    s.layer->addChild(a, 3);
    listen(a, "a", s.log, false, true);  // swallows, but does not claim: the touch goes on
    listen(b, "b", s.log, true, true);
    listen(c, "c", s.log, true);
    s.h.run(s.scene);
    // The swallow flag counts only together with a claim. a returns false, so b is asked too; b
    // claims and swallows, so c is never asked. The end then goes to b alone.
    s.h.tap(5, 5);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a began", "b began", "b ended"}));
}

TEST(Input, EventsWhileInputIsOffAreDroppedIncludingTheRestOfATouch) {
    InputStage s;
    listen(s.layer, "l", s.log);
    s.h.run(s.scene);
    s.h.down(1, 1);
    s.input().setEnabled(false);
    // This touch was claimed while input was on, yet its move and end are lost and not kept for
    // later. The listener must not count on hearing an end for every began.
    s.h.move(2, 2);
    s.h.up(2, 2);
    s.h.down(3, 3);
    s.input().setEnabled(true);
    s.h.up(3, 3);  // its touch began while off: nobody claimed it
    s.h.tap(4, 4);
    // The first entry is the touch at (1, 1), and the last two are the tap at (4, 4). The touch at
    // (3, 3) leaves nothing, because its began was dropped and its end had no claimer.
    EXPECT_EQ(s.log, (std::vector<std::string>{"l began", "l began", "l ended"}));
    EXPECT_TRUE(s.h.hasLine("input off"));
    EXPECT_TRUE(s.h.hasLine("input on"));
}

TEST(Input, AnEventBeingHandedOutStillReachesTheListenersAfterTheOneThatSwitchedInputOff) {
    InputStage s;
    Node* front = Node::create();
    s.layer->addChild(front, 1);
    auto* l = listen(front, "front", s.log, false);
    // Takes the place of the handler that listen() installed. It returns false, so the touch is
    // not held back here and the listener behind is due to hear it.
    l->onTouchBegan = [&](Touch*, Event*) {
        s.log.push_back("front began");
        // Switching off works from the next event on. The touch now being handed out still
        // completes its round, which is why back logs its began.
        s.input().setEnabled(false);
        return false;
    };
    listen(s.layer, "back", s.log);
    s.h.run(s.scene);
    s.h.down(1, 1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"front began", "back began"}));
}

TEST(Input, ACancelReachesAListenerWithoutACancelHandlerAsTheEnd) {
    InputStage s;
    listen(s.layer, "l", s.log);
    s.h.run(s.scene);
    s.h.down(1, 1);
    // listen() sets no cancel handler, so the cancel arrives through onTouchEnded. It comes at all
    // only because the listener claimed the touch.
    s.h.cancel(1, 1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"l began", "l ended"}));
}

TEST(Input, AListenerOutsideTheRunningSceneHearsNothing) {
    InputStage s;
    // No parent holds this node, so the RefPtr keeps it alive while frames run. Its listener is
    // silent because the node is outside the scene, not because the node is gone.
    const RefPtr<Node> loose(Node::create());
    listen(loose.get(), "loose", s.log);
    Node* removed = Node::create();
    s.layer->addChild(removed);
    listen(removed, "removed", s.log);
    s.h.run(s.scene);
    s.layer->removeChild(removed);  // its listener ends with it
    s.h.tap(1, 1);
    EXPECT_TRUE(s.log.empty());
}

TEST(Input, TouchesArriveInDesignCoordinatesWhateverTheView) {
    InputStage s;
    Vec2 at;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        at = t->getLocation();
        return false;
    };
    s.input().addEventListenerWithSceneGraphPriority(l, s.layer);
    s.h.run(s.scene);
    s.input().setViewSize(Size(2048, 1536));
    // Goes to the dispatcher directly, in view pixels. The view is twice the 1024 by 768 design
    // size each way, so x is 1024 / 2 = 512, and y = 0 at the top turns into 768 counted from the
    // bottom.
    s.input().touchBegan(Vec2(1024, 0));  // top centre of the view, in pixels, y down
    EXPECT_FLOAT_EQ(at.x, 512);
    EXPECT_FLOAT_EQ(at.y, 768);
}

TEST(Input, KeyboardListenersGetTheBackKey) {
    InputStage s;
    std::vector<int> keys;
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](int code, Event*) { keys.push_back(code); };
    s.input().addEventListenerWithSceneGraphPriority(k, s.layer);
    s.h.run(s.scene);
    s.h.back();
    s.input().setEnabled(false);
    s.h.back();
    // One entry only: the second back() comes while input is off.
    EXPECT_EQ(keys, std::vector<int>{6});
}

using engine_test::TestTransition;

TEST(Input, InputIsOffFromATransitionsFirstFrameToItsEnd) {
    InputStage s;
    listen(s.layer, "old", s.log);
    s.h.run(s.scene);
    Scene* next = Scene::create();
    Layer* nextLayer = Layer::create();
    next->addChild(nextLayer);
    listen(nextLayer, "new", s.log);
    s.h.director().replaceScene(TestTransition::create(0.5, next));
    s.h.frames(1);  // the transition starts
    EXPECT_FALSE(s.input().isEnabled());
    // The request is remembered, not obeyed at once. The tap below reaches neither the old layer
    // nor the new one, and input comes on when the transition is over.
    s.input().setEnabled(true);  // a screen asks for input: it waits for the end
    s.h.tap(1, 1);
    EXPECT_TRUE(s.log.empty());
    // One frame has gone by already and 0.5 s adds 30 more, which completes the transition. The
    // extra frame after it makes next the running scene.
    s.h.seconds(0.5);  // finished in this frame, hands over in the next
    s.h.frames(1);
    EXPECT_EQ(s.h.director().getRunningScene(), next);
    EXPECT_TRUE(s.input().isEnabled());
    s.h.tap(1, 1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"new began", "new ended"}));
    // Asking for input in the middle must not make the trace show a second switch-off, and the
    // single one has to come before input is on again.
    EXPECT_EQ(s.h.linesWith("input off").size(), 1u);
    EXPECT_LT(s.h.timeOf("input off"), s.h.timeOf("input on"));
}

}  // namespace
}  // namespace core_test
