// The progress-bar actions: they move a ProgressTimer's percentage.
#include "engine/actions/Actions.h"
#include "engine/render/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(double d, float percent) {
    auto* action = new (std::nothrow) ProgressTo();
    if (!action) return nullptr;
    action->initWithDuration(d);
    action->to_ = percent;
    action->autorelease();
    return action;
}

// The start value is read when the action starts, not when it is created, so the bar moves on from
// wherever it stands then. From 20 to 80, t = 0.5 sets 50. A target that is no progress bar gives
// 0, which onUpdate never uses.
void ProgressTo::onStart() {
    ActionInterval::onStart();
    auto* bar = dynamic_cast<ProgressTimer*>(getTarget());
    from_ = bar ? bar->getPercentage() : 0;
}

void ProgressTo::onUpdate(double t) {
    // On anything but a progress bar there is nothing to move.
    if (auto* bar = dynamic_cast<ProgressTimer*>(getTarget()))
        bar->setPercentage(static_cast<float>(from_ + (to_ - from_) * t));
}

ProgressFromTo* ProgressFromTo::create(double d, float fromPercent, float toPercent) {
    auto* action = new (std::nothrow) ProgressFromTo();
    if (!action) return nullptr;
    action->initWithDuration(d);
    action->fixedFrom_ = fromPercent;
    action->to_ = toPercent;
    action->autorelease();
    return action;
}

void ProgressFromTo::onStart() {
    ProgressTo::onStart();
    // Must follow ProgressTo::onStart, which has just stored the bar's current percentage in
    // from_.
    from_ = fixedFrom_;
}

}  // namespace engine
