#pragma once
// Free helpers most screens use to build and animate their scenes. They keep
// no state of their own.

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

// Creates a sprite from the picture, places it (unchanged), scales it by
// (POSX, POSY) only when the parent is a layer, adds it at order 0 (or `z`).
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z);
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float x, float y);

// Plays an effect at pitch 1, pan 0, gain 1, as every sound of the game;
// answers the id a later stopSound takes.
unsigned playEffect(const std::string& file, bool loop = false);
// Plays "Tap button.mp3" once.
void TapSound();
// Stops one effect by the id its play returned (the screens keep their loops' ids).
void stopSound(unsigned id);
// Plays the clip on `node` for exactly `seconds` once `wait` has passed (at once when 0):
// a spoken line or a scream that starts after its cue and is cut to its length.
void playSoundAfter(engine::Node* node, double wait, const std::string& file, float seconds);
// A pulse up to 1.1 x (POSX, POSY) and back, 0.2 s each way, back-out eased
// over the pair (TapEffect) or plain (ScaleInOutEffectOnce). Absolute targets.
void TapEffect(engine::Node* node);
void ScaleInOutEffectOnce(engine::Node* node);
// A slot's alpha on a skeleton (a missing slot is left alone); 0 / 1 by name.
void setSlotAlpha(engine::SkeletonAnimation* skeleton, const std::string& slot, float alpha);
void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slot);
void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slot);
// One debug line "%s,%f" per clip: name and length.
void PrintAllAnimation(engine::SkeletonAnimation* skeleton);

// --- skeletons ---
// A skeleton from NAME.json and NAME.atlas at scale 1, as every character is loaded.
engine::SkeletonAnimation* loadSkeleton(const std::string& name);
// The track is empty or has nothing queued behind its clip: the idle loops queue the next one then.
bool queueRunsDry(engine::SkeletonAnimation* skeleton, int track);
// The idle draw every screen makes: a number 1..10; a rare idle when it divides by 3.
unsigned drawIdleNumber();
inline bool drawsRareIdle() { return drawIdleNumber() % 3 == 0; }
// The lessons' idle choice: the common clip, or on a rare draw the rare one, and where
// a rarer one is given (not null), that one on an even second draw.
const char* drawIdleClip(const char* common, const char* rare, const char* rareOnEvenDraw);

// --- shapes that repeat across the screens ---
// Everything near the left and right edges stands 3 x I5_Width further out
// (the squeezed screens' edge pictures, buttons and characters).
float edgeShift();
// Opacity doubles as state on many nodes: 255 ready, 254 busy (used, open).
constexpr int kReady = 255;
constexpr int kBusy = 254;
inline bool isReady(const engine::Node* node) { return node && node->getOpacity() == kReady; }
// Marks a node busy now and ready again after `seconds` (a delay then an
// instant fade-in back to 255), as the screens' tap locks do.
void markBusyFor(engine::Node* node, float seconds);
// Busy now and fading back to ready over `seconds`: the fade holds 254 until
// its very end, so the node takes no tap until then.
void fadeBackToReady(engine::Node* node, float seconds);
// An endless pulse: scale to `peak` in `half` s, back to (restX, restY) in
// `half` s, for ever. Returns the action so callers may stop it.
engine::Action* runEndlessPulse(engine::Node* node, float peak, float restX, float restY, float half = 0.3f);
// The same with a peak of its own on each axis, for the narrowed pictures
// that keep their narrowing while they pulse.
engine::Action* runEndlessPulse(engine::Node* node, float peakX, float peakY, float restX, float restY, float half);
// A node running no action: not moving, pulsing or waiting out a step (tap locks).
inline bool runsNoAction(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }
// Hit test in the parent's coordinates (node bounding box).
bool hits(const engine::Node* node, const engine::Vec2& point);
// A uniform random fraction 0..1 from the game's 32-bit source, as the
// screens compute it: float(value) / 4294967295 in single precision.
float randomFraction();
// Frames shown one after another, `perFrame` s each, for ever (flames, water).
void runEndlessFrames(engine::Node* sprite, const std::vector<std::string>& frames, float perFrame);
// A bird of the title screen and the level map: it flaps for good and, after
// `delay` s, flies left across the window in `travel` s at its own height,
// then starts again from x = 1200.
void flyBirdAcross(engine::Sprite* bird, double delay, float travel);

// The one touch listener every screen sets up: its touches go to the screen's
// onTouchesBegan/Moved/Ended, in scene-graph order, never swallowed.
template <class Screen>
void listenToTouches(Screen* screen) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->onTouchesBegan(t, e); };
    listener->onTouchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchesMoved(t, e); };
    listener->onTouchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchesEnded(t, e); };
    engine::director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
}
