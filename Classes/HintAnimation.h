#pragma once
// The hint layer every lesson adds once: a bobbing caution mark over the
// danger, a pointing hand that slides or blinks. Pictures not in use are
// parked far outside the window.

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class HintAnimation : public engine::Layer {
public:
    static HintAnimation* create();
    bool init() override;
    const char* className() const override { return "HintAnimation"; }

    void ShowArrowHint(const engine::Vec2& position, float rotation, float delay, int direction);
    void HideArrowHint();
    void OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeat, float moveTime);
    void BlinkHint(const engine::Vec2& position, float delay, int times);
    void HideHint();

    // Read directly by lessons.
    engine::Vec2 unusedPoint;
    engine::Sprite* IndicationHand = nullptr;  // "Common_Indication_Hand.png"
    engine::Sprite* BlinkHand = nullptr;       // "RoundBlinkHand.png", kept parked
    engine::Sprite* TapHand = nullptr;         // copy of the pointing hand, kept invisible
    engine::Sprite* CautionMark = nullptr;     // "Common_caution-mark.png"
    int HandRotation = 0;
};
