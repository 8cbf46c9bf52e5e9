/*
 * These helpers create a node, set its place and size, add it to the parent and return it for
 * further changes. addPicture and addSkeleton convert design points to device units, while the
 * plain picture, the shadow and the skeleton inside a picture take their point as given. The timed
 * helpers build engine actions.
 */
#include "Classes/LessonKit.h"

#include "engine/actions/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"

engine::Sprite* addPicture(engine::Node* parent, const PictureAt& row) {
    engine::Sprite* picture = createSprite(parent, row.picture, designPoint(row.at), row.order);
    // This comes after createSprite because it replaces the scale set there.
    if (picture && row.scale > 0) picture->setScale(row.scale);
    return picture;
}

engine::Sprite* addPlainPicture(engine::Node* parent, const std::string& picture, const engine::Vec2& at, int z) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

namespace {

// The place comes from `at`, not from row.at, so each caller decides whether the point is
// converted first.
engine::SkeletonAnimation* placeSkeleton(engine::Node* parent, const SkeletonAt& row, const engine::Vec2& at) {
    engine::SkeletonAnimation* skeleton = loadSkeleton(row.name);
    skeleton->setPosition(at);
    skeleton->setScale(row.scale);
    parent->addChild(skeleton, row.order);
    return skeleton;
}

}  // namespace

engine::SkeletonAnimation* addSkeleton(engine::Node* parent, const SkeletonAt& row) {
    return placeSkeleton(parent, row, designPoint(row.at));
}

engine::SkeletonAnimation* addSkeleton(engine::Node* parent, const SkeletonAt& row, int track, const char* clip) {
    engine::SkeletonAnimation* skeleton = addSkeleton(parent, row);
    skeleton->setAnimation(track, clip, true);
    return skeleton;
}

engine::SkeletonAnimation* addSkeletonInside(engine::Node* picture, const SkeletonAt& row) {
    return placeSkeleton(picture, row, row.at);
}

engine::Sprite* addShadow(engine::Node* character, const char* picture, const engine::Vec2& at, float sx, float sy) {
    engine::Sprite* shadow = createSprite(character, picture, at, -1);
    shadow->setScale(sx, sy);
    return shadow;
}

engine::Layer* addClosedPopup(engine::Node* parent, int order) {
    engine::Layer* popup = engine::Layer::create();
    parent->addChild(popup, order);
    popup->setScale(0);
    return popup;
}

// Open this one with setVisible(true); a pop-up from addClosedPopup needs its scale raised
// instead.
engine::Layer* addHiddenPopup(engine::Node* parent, int order) {
    engine::Layer* popup = engine::Layer::create();
    parent->addChild(popup, order);
    popup->setVisible(false);
    return popup;
}

// The order matters: setAnimation replaces what the track holds, while addAnimation queues behind
// it, so swapping them would lose the loop.
void playOnceThenLoop(engine::SkeletonAnimation* skeleton, int track, const char* once, const char* loop) {
    skeleton->setAnimation(track, once, false);
    skeleton->addAnimation(track, loop, true, 0);
}

// The sequence is only built here; it does nothing until a node runs it or another sequence
// includes it.
engine::Sequence* after(double seconds, engine::FiniteTimeAction* step) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), step);
}

// The wait is an action of `node`, so stopping that node's actions before the time is up drops the
// step.
void runAfter(engine::Node* node, double seconds, std::function<void()> step) {
    node->runAction(after(seconds, engine::CallFunc::create(std::move(step))));
}
