/*
 * Runs the iris as a single action sequence on a mask sprite that is added when the transition
 * enters and removed by its tag when it exits. The sequence itself drives the transition: its
 * callbacks swap the scenes halfway and finish at the end.
 */
#include "extensions/TransitionRoundFade.h"

#include <new>

#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Sprite.h"

namespace {
// At 17 the mask's hole is wider than the window's diagonal; at 1 it is a dot.
constexpr float kOpenScale = 17.0f;
constexpr float kClosedScale = 1.0f;
}  // namespace

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* incoming) {
    return create(duration, incoming, engine::Color4B(0, 0, 0, 0));
}

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* incoming,
                                                 const engine::Color4B& colour) {
    TransitionRoundFade* transition = new (std::nothrow) TransitionRoundFade();
    if (!transition) return nullptr;
    if (transition->initWithDuration(duration, incoming, colour)) {
        transition->autorelease();
        return transition;
    }
    // Initialisation failed before autorelease, so the object is still owned here.
    delete transition;
    return nullptr;
}

bool TransitionRoundFade::initWithDuration(float duration, engine::Scene* incoming, const engine::Color4B& colour) {
    if (!engine::TransitionScene::initWithDuration(duration, incoming)) return false;
    colour_ = engine::Color4B(colour.r, colour.g, colour.b, 0);
    return true;
}

bool TransitionRoundFade::initWithDuration(float duration, engine::Scene* incoming) {
    return initWithDuration(duration, incoming, engine::Color4B(0, 0, 0, 0));
}

void TransitionRoundFade::onEnter() {
    engine::TransitionScene::onEnter();

    engine::Size win = engine::director()->getWinSize();
    engine::Sprite* mask = engine::Sprite::create(kMaskPicture);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setScale(kOpenScale);
    // The incoming scene stays hidden until the callback at the midpoint shows it.
    if (in_) in_->setVisible(false);
    addChild(mask, 2, kMaskTag);

    const double half = getDuration() / 2;
    // Each scaling takes half the duration, so 1 second gives 0.5 to close and 0.5 to open. The
    // swap sits between them, when the hole is smallest, and finish comes last so that the opening
    // is seen in full.
    mask->runAction(engine::Sequence::create(
        engine::ScaleTo::create(half, kClosedScale), engine::CallFunc::create([this] { hideOutShowIn(); }),
        engine::ScaleTo::create(half, kOpenScale), engine::CallFunc::create([this] { finish(); })));
}

void TransitionRoundFade::onExit() {
    engine::TransitionScene::onExit();
    removeChildByTag(kMaskTag, true);
}
