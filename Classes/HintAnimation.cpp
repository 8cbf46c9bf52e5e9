/*
 * Four sprites are built once in init, and the hints are then shown by moving, scaling and fading
 * them with actions. A show call first stops the actions of the sprite it uses, so the latest call
 * wins. The slide and the blink share IndicationHand and therefore replace each other, while the
 * arrow hint uses CautionMark and can run beside either. HideHint ends them all and leaves the
 * sprites ready for the next call.
 */
#include "Classes/HintAnimation.h"

#include "Classes/GlobalValues.h"
#include "Classes/Toolkit.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// Pictures not in use wait far outside the window.
const Vec2 kParkedAtBuild(1000000, 1000000);
const Vec2 kParked(10000, 10000);
const Vec2 kParkedAfterHide(10000, 100000);

constexpr float kBob = 15;
constexpr double kBobHalf = 0.3;
// One bob takes 0.6 s, so this many of them last about 80 years.
constexpr unsigned kPracticallyForEver = 4294967294u;

// The offset is added without POSX or POSY. Direction 6 gives (15, -15); a number outside 0 to 6
// gives no offset, so the mark appears but stands still.
Vec2 bobOffset(int direction) {
    switch (direction) {
        case 0:
            return {0, -kBob};
        case 1:
            return {0, kBob};
        case 2:
            return {kBob, 0};
        case 3:
            return {-kBob, 0};
        case 4:
            return {-kBob, -kBob};
        case 5:
            return {kBob, kBob};
        case 6:
            return {kBob, -kBob};
        default:
            return {0, 0};
    }
}

}  // namespace

HintAnimation* HintAnimation::create() { return createZeroFilled<HintAnimation>(); }

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    // The mean of both factors keeps the hand's proportions: 1.0 and 0.8 give 0.9 on both axes.
    const float handScale = (POSX + POSY) / 2;

    IndicationHand = Sprite::create("Common_Indication_Hand.png");
    IndicationHand->setScale(handScale);
    IndicationHand->setPosition(kParkedAtBuild);
    addChild(IndicationHand, 0);
    IndicationHand->setOpacity(0);

    BlinkHand = Sprite::create("RoundBlinkHand.png");
    BlinkHand->setScale(handScale);
    BlinkHand->setPosition(kParkedAtBuild);
    addChild(BlinkHand, 0);
    BlinkHand->setOpacity(0);

    TapHand = Sprite::createWithTexture(IndicationHand->getTexture());
    TapHand->setAnchorPoint(Vec2(0, 1));
    TapHand->setScale(handScale);
    addChild(TapHand, 0);
    // No position has been set for this hand, so it is invisibility, not parking, that hides it
    // here.
    TapHand->setVisible(false);

    CautionMark = createSprite(this, "Common_caution-mark.png", kParked, 20);
    HandRotation = 0;
    return true;
}

// The position is used as given, and the mark moves there only after the delay. At (300, 400) with
// direction 1 it goes to (300, 415) and back, 0.3 s each way.
void HintAnimation::ShowArrowHint(const Vec2& position, float rotation, float delay, int direction) {
    CautionMark->stopAllActions();
    const Vec2 offset = bobOffset(direction);
    CautionMark->setRotation(rotation);
    CautionMark->runAction(Sequence::create(DelayTime::create(delay), Place::create(position),
                                            Repeat::create(Sequence::create(MoveTo::create(kBobHalf, position + offset),
                                                                            MoveTo::create(kBobHalf, position)),
                                                           kPracticallyForEver)));
}

void HintAnimation::HideArrowHint() {
    CautionMark->stopAllActions();
    CautionMark->setPosition(kParked);
}

// Both ends are shifted right by 50 design units, so x1 = 200 starts at 250 when POSX is 1; y is
// taken as given. HandRotation is read here, so a lesson must set it before the call.
void HintAnimation::OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeat,
                                        float moveTime) {
    const Vec2 start(x1 + 50 * POSX, y1);
    const Vec2 end(x2 + 50 * POSX, y2);
    IndicationHand->setVisible(true);
    IndicationHand->stopAllActions();
    IndicationHand->setRotation(HandRotation);
    IndicationHand->setPosition(start);
    // Read as unsigned: the lessons' -1 means practically for ever.
    const unsigned times = static_cast<unsigned>(repeat);
    // Each round hides the hand before placing it back at the start, so the return is not seen.
    // With moveTime 1 and repeat 3, the hand is parked 3.6 s after the delay.
    IndicationHand->runAction(
        Sequence::create(DelayTime::create(delay), CallFuncN::create([](Node* hand) { hand->setOpacity(255); }),
                         Repeat::create(Sequence::create(MoveTo::create(moveTime, end), Hide::create(),
                                                         Place::create(start), DelayTime::create(0.2), Show::create()),
                                        times),
                         Place::create(kParked)));
}

void HintAnimation::BlinkHint(const Vec2& position, float delay, int times) {
    // Scale 0 keeps the hand unseen during the delay even if a slide left it opaque; the callback
    // below restores the size.
    IndicationHand->setScale(0);
    IndicationHand->stopAllActions();
    IndicationHand->setRotation(HandRotation);
    IndicationHand->setVisible(true);
    IndicationHand->setPosition(position);
    // Read as unsigned, as the slide does: -1 blinks until the hint is hidden.
    const unsigned count = static_cast<unsigned>(times);
    const float sx = POSX, sy = POSY;
    // One blink lasts 1.2 s, so three end 3.6 s after the delay, with the hand faded out but still
    // at its position.
    IndicationHand->runAction(Sequence::create(
        DelayTime::create(delay), CallFuncN::create([sx, sy](Node* hand) { hand->setScale(sx, sy); }),
        Repeat::create(
            Sequence::create(FadeIn::create(0.3), DelayTime::create(0.5), FadeOut::create(0.2), DelayTime::create(0.2)),
            count)));
}

void HintAnimation::HideHint() {
    for (Sprite* hand : {IndicationHand, BlinkHand}) {
        // Actions stop first, since a move or fade still running would overwrite the position and
        // opacity set next.
        hand->stopAllActions();
        hand->setPosition(kParkedAfterHide);
        hand->setOpacity(0);
    }
    CautionMark->stopAllActions();
    CautionMark->setPosition(kParked);
    CautionMark->setAnchorPoint(Vec2(0.5f, 0.5f));
    TapHand->stopAllActions();
    TapHand->setPosition(kParked);
}
