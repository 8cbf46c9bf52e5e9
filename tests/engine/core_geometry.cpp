// Transforms, bounding boxes, hit tests and drawing order.

#include "engine/render/DrawList.h"
#include "tests/engine/core_fixture.h"

namespace core_test {
namespace {

void expectPoint(const Vec2& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.getMinX(), x, 1e-3);
    EXPECT_NEAR(r.getMinY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(Geometry, BoundingBoxIsTheBoxAroundTheTransformedContent) {
    engine_test::EngineHarness h;
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 100);
    expectRect(n->getBoundingBox(), 150, 75, 100, 50);
    n->setScale(2, 0.5f);
    expectRect(n->getBoundingBox(), 100, 87.5f, 200, 25);
    n->setScale(1);
    n->setRotation(90);  // clockwise: the long side now stands up
    expectRect(n->getBoundingBox(), 175, 50, 50, 100);
    n->setVisible(false);
    n->setOpacity(0);
    EXPECT_TRUE(n->getBoundingBox().containsPoint(Vec2(200, 149)));  // hidden pictures still answer
}

TEST(Geometry, PointsOnTheEdgeAreInsideAndAFlatBoxHoldsNothing) {
    Rect r(10, 10, 20, 20);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
    EXPECT_TRUE(r.containsPoint(Vec2(30, 30)));
    EXPECT_FALSE(r.containsPoint(Vec2(30.01f, 20)));
    EXPECT_FALSE(Rect(10, 10, 0, 20).containsPoint(Vec2(10, 15)));
    engine_test::EngineHarness h;
    Node* n = Node::create();
    n->setContentSize(Size(64, 64));
    n->setPosition(100, 100);
    n->setScale(0);
    EXPECT_FALSE(n->getBoundingBox().containsPoint(Vec2(100, 100)));
}

TEST(Geometry, RotationIsClockwiseAboutTheAnchor) {
    engine_test::EngineHarness h;
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setAnchorPoint(Vec2(0, 0));
    n->setRotation(90);
    // The node's +x axis now points down the parent's y.
    expectPoint(n->getNodeToParentTransform().apply(Vec2(10, 0)), 0, -10);
}

TEST(Geometry, NodeSpaceGoesThroughTheWholeChainSceneIncluded) {
    engine_test::EngineHarness h;
    Scene* scene = Scene::create();
    scene->setScaleY(0.9f);  // squeezed about its top centre
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(512, 384);
    parent->setScale(2, 0.5f);
    parent->setRotation(30);
    layer->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    h.run(scene);

    // The scene's top edge stays put; the layer's centre moves up by 10% of its distance to the top.
    expectPoint(layer->convertToWorldSpace(Vec2(512, 768)), 512, 768);
    expectPoint(layer->convertToWorldSpace(Vec2(512, 384)), 512, 768 - 384 * 0.9f);
    // The parent's anchor lands at its position in the layer.
    expectPoint(parent->convertToWorldSpace(Vec2(100, 50)), 512, 768 - 384 * 0.9f);
    // And back again through the inverse, at any point.
    for (Vec2 p : {Vec2(0, 0), Vec2(37, -12), Vec2(200, 100)}) {
        Vec2 world = child->convertToWorldSpace(p);
        expectPoint(child->convertToNodeSpace(world), p.x, p.y);
    }
    // A point one unit along the parent's x: scaled by 2, turned 30 degrees clockwise, squeezed.
    Vec2 a = parent->convertToWorldSpace(Vec2(100, 50));
    Vec2 b = parent->convertToWorldSpace(Vec2(101, 50));
    EXPECT_NEAR(b.x - a.x, 2 * std::cos(kPi / 6), 1e-3);
    EXPECT_NEAR(b.y - a.y, -2 * std::sin(kPi / 6) * 0.9f, 1e-3);
}

TEST(Geometry, ScenesAndLayersAreWindowSizedWithTheirOriginAtTheirPosition) {
    engine_test::EngineHarness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    EXPECT_EQ(scene->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    expectPoint(layer->getNodeToParentTransform().apply(Vec2(0, 0)), 0, 0);
    layer->setScale(0.5f);  // about its centre
    expectPoint(layer->getNodeToParentTransform().apply(Vec2(512, 384)), 512, 384);
    expectPoint(layer->getNodeToParentTransform().apply(Vec2(0, 0)), 256, 192);
}

// Drawing order, read from the quads of placeholder sprites.
std::vector<std::string> drawn(Node* root) {
    DrawList list;
    buildDrawList(root, list);
    std::vector<std::string> names;
    for (const Quad& q : list.quads()) names.push_back(q.texture ? q.texture->getName() : "colour");
    return names;
}

TEST(Geometry, ChildrenDrawByStackingOrderThenArrivalNegativesBeforeTheParent) {
    engine_test::EngineHarness h;
    Sprite* parent = Sprite::create("parent");
    Sprite* a = Sprite::create("a");
    Sprite* b = Sprite::create("b");
    Sprite* c = Sprite::create("c");
    Sprite* d = Sprite::create("d");
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    EXPECT_EQ(drawn(parent), (std::vector<std::string>{"d", "parent", "b", "a", "c"}));
    a->setLocalZOrder(1);  // the order it has: nothing changes
    EXPECT_EQ(drawn(parent), (std::vector<std::string>{"d", "parent", "b", "a", "c"}));
    b->setLocalZOrder(1);  // a new order is a new arrival: last among its equals
    EXPECT_EQ(drawn(parent), (std::vector<std::string>{"d", "parent", "a", "c", "b"}));
    c->setVisible(false);
    EXPECT_EQ(drawn(parent), (std::vector<std::string>{"d", "parent", "a", "b"}));
}

TEST(Geometry, OpacityIsTheNodesOwnAndNotPassedDown) {
    engine_test::EngineHarness h;
    Sprite* parent = Sprite::create("parent");
    Sprite* child = Sprite::create("child");
    parent->addChild(child);
    parent->setOpacity(0);
    DrawList list;
    buildDrawList(parent, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.quads()[0].color.a, 0);
    EXPECT_EQ(list.quads()[1].color.a, 255);
}

TEST(Geometry, AQuadCarriesTheFullTransform) {
    engine_test::EngineHarness h;
    h.runtime().textures.catalogue().set("box", Size(100, 50));
    Sprite* s = Sprite::create("box");
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    parent->addChild(s);
    s->setPosition(50, 25);
    DrawList list;
    buildDrawList(parent, list);
    ASSERT_EQ(list.size(), 1u);
    expectPoint(list.quads()[0].corners[0], 10, 20);    // bottom left
    expectPoint(list.quads()[0].corners[2], 210, 120);  // top right
}

}  // namespace
}  // namespace core_test
