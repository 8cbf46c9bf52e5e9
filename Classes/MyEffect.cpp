/*
 * Builds wobbles from scale steps with absolute targets, so repeated taps can't make a sprite grow
 * tap by tap; a null sprite is skipped. A sprite that rested at another scale doesn't get it back
 * afterwards.
 */
#include "Classes/MyEffect.h"

#include "Classes/GlobalValues.h"
#include "engine/actions/Actions.h"

using engine::DelayTime;
using engine::ScaleTo;
using engine::Sequence;

// Lasts delay + 5d, the hop counting double: d = 0.1 and delay = 0.2 give 0.7 s. The hop's zero
// offset lands the sprite where it took off.
void MyEffect::BouncingJelly(engine::Node* sprite, float d, float delay) {
    if (!sprite) return;
    sprite->runAction(Sequence::create(
        DelayTime::create(delay), ScaleTo::create(d, 1.2f * POSX, 0.9f * POSY), ScaleTo::create(d, 0.85f * POSX, POSY),
        engine::JumpBy::create(2 * d, engine::Vec2(0, 0), 25 * POSY, 1), ScaleTo::create(d, POSX, POSY)));
}

// The return time is the first argument although the squash runs first; the back ease overshoots
// before settling.
void MyEffect::SmartJelly(engine::Node* sprite, float returnTime, float squashTime) {
    if (!sprite) return;
    sprite->runAction(Sequence::create(ScaleTo::create(squashTime, POSX, 0.4f * POSY),
                                       engine::EaseBackOut::create(ScaleTo::create(returnTime, POSX, POSY))));
}

void MyEffect::SimpleJelly(engine::Node* sprite, float d, float unused) {
    (void)unused;
    if (!sprite) return;
    sprite->runAction(Sequence::create(ScaleTo::create(d, 1.2f), ScaleTo::create(d, 1.0f, 1.2f),
                                       ScaleTo::create(d, 1.2f, 1.0f), ScaleTo::create(d, 1.0f, 1.2f),
                                       ScaleTo::create(d, 1.0f)));
}

void MyEffect::ShakingJelly(engine::Node* sprite, float d, float delay) {
    if (!sprite) return;
    // Averaging the factors keeps the first swell uniform: POSX 2 and POSY 1 give 1.2 * 3 / 2 =
    // 1.8.
    sprite->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(d, 1.2f * (POSX + POSY) / 2),
                                       ScaleTo::create(d, POSX, 1.2f * POSY), ScaleTo::create(d, 1.2f * POSX, POSY),
                                       ScaleTo::create(d, POSX, 1.2f * POSY), ScaleTo::create(d, POSX, POSY)));
}
