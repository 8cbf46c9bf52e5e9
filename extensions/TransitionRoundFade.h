#pragma once
// The iris transition: a circular mask shrinks over the outgoing scene, the
// scenes swap behind it, and it grows back over the incoming one.

#include "engine/base/Types.h"
#include "engine/director/Director.h"

class TransitionRoundFade : public engine::TransitionScene {
public:
    static constexpr int kMaskTag = static_cast<int>(0xFADEFADE);
    static constexpr const char* kMaskPicture = "IrisMask.png";

    static TransitionRoundFade* create(float duration, engine::Scene* incoming);
    static TransitionRoundFade* create(float duration, engine::Scene* incoming, const engine::Color4B& colour);
    bool initWithDuration(float duration, engine::Scene* incoming, const engine::Color4B& colour);
    bool initWithDuration(float duration, engine::Scene* incoming);
    const char* className() const override { return "TransitionRoundFade"; }
    void onEnter() override;
    void onExit() override;

private:
    engine::Color4B colour_{0, 0, 0, 0};
};
