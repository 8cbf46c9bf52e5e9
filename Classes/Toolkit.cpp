/*
 * Builds sprites and skeletons, runs the small actions that screens repeat, and answers their
 * questions about taps, idle clips and random draws. What a helper changes stays on the node
 * passed in, mostly as running actions or as opacity 255 or 254, so stopping a node's actions also
 * ends what was started on it here. The createSprite overloads all lead into the one with a z
 * order, and TapEffect and ScaleInOutEffectOnce share one pulse.
 */
#include "Classes/Toolkit.h"

#include "Classes/CustomActions.h"
#include "Classes/GlobalValues.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

constexpr double kPulseHalf = 0.2;
constexpr float kPulsePeak = 1.1f;

// Builds a new 0.4 s sequence per call. It ends at (POSX, POSY) whatever scale the node had, so a
// node that rests at another scale does not get its own back.
engine::Sequence* pulse() {
    return engine::Sequence::create(engine::ScaleTo::create(kPulseHalf, kPulsePeak * POSX, kPulsePeak * POSY),
                                    engine::ScaleTo::create(kPulseHalf, POSX, POSY));
}

}  // namespace

void setSlotAlpha(engine::SkeletonAnimation* skeleton, const std::string& slotName, float alpha) {
    if (!skeleton) return;
    if (engine::Slot* slot = skeleton->findSlot(slotName)) slot->color.a = alpha;
}

float edgeShift() { return 3.0f * I5_Width; }

unsigned playEffect(const std::string& file, bool loop) {
    return engine::audio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    // Only screens and the toolkit's layers work in design units; a child of a sprite keeps scale 1.
    if (dynamic_cast<engine::Layer*>(parent)) sprite->setScale(POSX, POSY);
    // With a null parent the layer test above fails too, so the sprite comes back unscaled and
    // attached to nothing.
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position) {
    return createSprite(parent, file, position, 0);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y) {
    return createSprite(parent, file, engine::Vec2(x, y), 0);
}

void TapSound() { playEffect("Tap button.mp3"); }

void stopSound(unsigned id) { engine::audio().stopEffect(id); }

void playSoundAfter(engine::Node* node, double wait, const std::string& file, float seconds) {
    auto* sound = SoundAction::create(file, seconds, 0);
    if (wait > 0)
        node->runAction(engine::Sequence::create(engine::DelayTime::create(wait), sound));
    else
        node->runAction(sound);
}

void TapEffect(engine::Node* node) {
    if (node) node->runAction(engine::EaseBackOut::create(pulse()));
}

void ScaleInOutEffectOnce(engine::Node* node) {
    if (node) node->runAction(pulse());
}

void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slot) { setSlotAlpha(skeleton, slot, 0.0f); }

void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slot) { setSlotAlpha(skeleton, slot, 1.0f); }

void PrintAllAnimation(engine::SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    for (const engine::ClipInfo& clip : skeleton->getAnimations())
        engine::log("", engine::format("%s,%f", clip.name.c_str(), clip.duration));
}

void markBusyFor(engine::Node* node, float seconds) {
    if (!node) return;
    node->setOpacity(kBusy);
    // The timer is an action on the node itself: stopping the node's actions before it ends leaves
    // the opacity at 254, and the node stays busy.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeIn::create(0)));
}

void fadeBackToReady(engine::Node* node, float seconds) {
    node->setOpacity(kBusy);
    node->runAction(engine::FadeTo::create(seconds, kReady));
}

engine::Action* runEndlessPulse(engine::Node* node, float peak, float restX, float restY, float half) {
    return runEndlessPulse(node, peak, peak, restX, restY, half);
}

engine::Action* runEndlessPulse(engine::Node* node, float peakX, float peakY, float restX, float restY, float half) {
    if (!node) return nullptr;
    return node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(half, peakX, peakY), engine::ScaleTo::create(half, restX, restY))));
}

bool hits(const engine::Node* node, const engine::Vec2& point) {
    // Visibility plays no part, so a hidden node is still hit; callers test isVisible where that
    // matters.
    return node && node->getBoundingBox().containsPoint(point);
}

float randomFraction() { return engine::Runtime::current()->random.nextFraction(); }

void runEndlessFrames(engine::Node* sprite, const std::vector<std::string>& frames, float perFrame) {
    sprite->runAction(
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, perFrame))));
}

engine::SkeletonAnimation* loadSkeleton(const std::string& name) {
    return engine::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.0f);
}

bool queueRunsDry(engine::SkeletonAnimation* skeleton, int track) {
    const engine::TrackEntry* current = skeleton->getCurrent(track);
    return !current || !current->getNext();
}

unsigned drawIdleNumber() { return engine::random32() % 10 + 1; }

const char* drawIdleClip(const char* common, const char* rare, const char* rareOnEvenDraw) {
    // Of the numbers 1 to 10, 3, 6 and 9 are rare, so the common clip wins about seven draws in
    // ten. With a rarer clip given, the second draw halves the rest: about 15 percent each.
    if (!drawsRareIdle()) return common;
    if (rareOnEvenDraw && engine::random32() % 2 == 0) return rareOnEvenDraw;
    return rare;
}

void flyBirdAcross(engine::Sprite* bird, double delay, float travel) {
    using namespace engine;
    Animation* flap = Animation::create(
        {"Comm_Bird_1.png", "Comm_Bird_2.png", "Comm_Bird_3.png", "Comm_Bird_4.png", "Comm_Bird_5.png"}, 0.1f,
        4294967295u);
    bird->runAction(Animate::create(flap));
    // Read once, so the bird must already stand at its height when this is called.
    const float height = bird->getPositionY();
    // The wait is inside the loop and comes back before each flight. The first flight starts where
    // the bird stands, later ones at x = 1200, and all take `travel` seconds: from x = 550 the
    // first covers 650 units, half of the later 1300, at half the speed.
    bird->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(delay), MoveTo::create(travel, Vec2(-100, height)),
                                               Hide::create(), Place::create(Vec2(1200, height)), Show::create())));
}
