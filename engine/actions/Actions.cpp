/*
 * Creates the actions that change a node over time and drives them by progress, where 0 is the
 * start and 1 the end. Factories set the duration and autorelease the new action; start values
 * that come from the node are read in onStart(), so a restarted action works from the node as it
 * then stands. Composites and easings hold inner actions and take them through start(), update()
 * and stop() in that order. Easings can send progress below 0 or above 1, so the interpolation
 * here does not clamp it. Composites check isStopped() along the way, because an inner action may
 * run game code that stops them.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Slack for comparing added-up times. Ten steps of 0.1 sum to slightly under 1.0, so tests for an
// end subtract this instead of demanding exact arrival.
constexpr double kTol = Action::kTimeTolerance;

// Hands a new action to the release pool; the node or composite that runs it keeps it.
template <class T>
T* pooled(T* action, double duration) {
    // A failed nothrow allocation passes through as null, so callers test the result before they
    // set fields on it.
    if (!action) return nullptr;
    action->setDuration(duration < 0 ? 0 : duration);
    action->autorelease();
    return action;
}

// Extrapolates when t leaves 0..1, which lets an easing overshoot: lerp(0, 100, 1.1) is 110.
double lerp(double from, double to, double t) { return from + (to - from) * t; }

// Time already behind a step when a composite starts it (an easing may run the clock backwards).
double behind(double t) { return t > 0 ? t : 0; }
}  // namespace

// --- interval actions ---

DelayTime* DelayTime::create(double d) { return pooled(new (std::nothrow) DelayTime(), d); }

MoveTo* MoveTo::create(double d, const Vec2& to) {
    MoveTo* a = pooled(new (std::nothrow) MoveTo(), d);
    if (a) a->to_ = to;
    return a;
}
void MoveTo::onStart() { from_ = getTarget()->getPosition(); }
// Writes an absolute position, so a change made by anything else between two updates is
// overwritten, unlike in MoveBy.
void MoveTo::onUpdate(double t) {
    getTarget()->setPosition(
        Vec2(static_cast<float>(lerp(from_.x, to_.x, t)), static_cast<float>(lerp(from_.y, to_.y, t))));
}

MoveBy* MoveBy::create(double d, const Vec2& delta) {
    MoveBy* a = pooled(new (std::nothrow) MoveBy(), d);
    if (a) a->delta_ = delta;
    return a;
}
void MoveBy::onStart() {
    start_ = previous_ = getTarget()->getPosition();
    applied_ = Vec2();
}
void MoveBy::onUpdate(double t) {
    // Whatever moved the node since our last step (another move, the game) is kept.
    Node* node = getTarget();
    // Moves the base by whatever others added since our last write. With a delta of 100 from x =
    // 0, half way puts the node at 50; if the game then shifts it to 70, start_ becomes 20, and
    // progress 0.6 gives 20 + 60 = 80.
    start_ += node->getPosition() - previous_;
    applied_ = Vec2(static_cast<float>(delta_.x * t), static_cast<float>(delta_.y * t));
    Vec2 now = start_ + applied_;
    node->setPosition(now);
    // Must equal what was just written, or the next update would count our own step as someone
    // else's move.
    previous_ = now;
}

JumpBy* JumpBy::create(double d, const Vec2& delta, float height, int jumps) {
    JumpBy* a = pooled(new (std::nothrow) JumpBy(), d);
    if (a) {
        a->delta_ = delta;
        a->height_ = height;
        a->jumps_ = jumps;
    }
    return a;
}
void JumpBy::onStart() {
    start_ = previous_ = getTarget()->getPosition();
    applied_ = Vec2();
}
void JumpBy::onUpdate(double t) {
    Node* node = getTarget();
    start_ += node->getPosition() - previous_;
    // Each jump is a parabola of the given height on top of the straight move.
    double frac = std::fmod(t * jumps_, 1.0);
    // fmod keeps the sign of its input, so progress below 0 gives a negative remainder; adding 1
    // brings it back into the range of one jump.
    if (frac < 0) frac += 1.0;
    // 4 * frac * (1 - frac) is 0 at both ends of a jump and 1 in the middle. With two jumps, t =
    // 0.25 gives frac = 0.5, the full height; t = 1 gives frac = 0, so the node lands exactly on
    // delta_.
    const double y = height_ * 4.0 * frac * (1.0 - frac) + delta_.y * t;
    const double x = delta_.x * t;
    applied_ = Vec2(static_cast<float>(x), static_cast<float>(y));
    Vec2 now = start_ + applied_;
    node->setPosition(now);
    previous_ = now;
}

JumpTo* JumpTo::create(double d, const Vec2& to, float height, int jumps) {
    JumpTo* a = pooled(new (std::nothrow) JumpTo(), d);
    if (a) {
        a->to_ = to;
        a->height_ = height;
        a->jumps_ = jumps;
    }
    return a;
}
void JumpTo::onStart() {
    JumpBy::onStart();
    // The jump is worked out afresh at each start from where the node stands. From x = 10 to x =
    // 50 the delta is 40; if it is repeated, the next pass finds the node already there and jumps
    // on the spot.
    delta_ = to_ - getTarget()->getPosition();
}

ScaleTo* ScaleTo::create(double d, float s) { return create(d, s, s); }
ScaleTo* ScaleTo::create(double d, float sx, float sy) {
    ScaleTo* a = pooled(new (std::nothrow) ScaleTo(), d);
    if (a) {
        a->toX_ = sx;
        a->toY_ = sy;
    }
    return a;
}
void ScaleTo::onStart() {
    fromX_ = getTarget()->getScaleX();
    fromY_ = getTarget()->getScaleY();
}
void ScaleTo::onUpdate(double t) {
    Node* node = getTarget();
    node->setScaleX(static_cast<float>(lerp(fromX_, toX_, t)));
    node->setScaleY(static_cast<float>(lerp(fromY_, toY_, t)));
}

ScaleBy* ScaleBy::create(double d, float s) { return create(d, s, s); }
ScaleBy* ScaleBy::create(double d, float sx, float sy) {
    ScaleBy* a = pooled(new (std::nothrow) ScaleBy(), d);
    if (a) {
        a->byX_ = sx;
        a->byY_ = sy;
    }
    return a;
}
void ScaleBy::onStart() {
    // The base start must run first, because the targets are products of the scales it reads. A
    // scale of 2 with a factor of 1.5 goes to 3, and a repeated pass goes on from 3 to 4.5.
    ScaleTo::onStart();
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

RotateTo* RotateTo::create(double d, float degrees) {
    RotateTo* a = pooled(new (std::nothrow) RotateTo(), d);
    if (a) a->to_ = degrees;
    return a;
}
void RotateTo::onStart() {
    // Start from the current angle within one turn, and go the short way round.
    float start = getTarget()->getRotation();
    // Drops whole turns but keeps the sign: 725 becomes 5, and -370 becomes -10.
    start = std::fmod(start, 360.0f);
    from_ = start;
    diff_ = std::fmod(to_ - from_, 360.0f);
    // Brings the difference into -180..180. From 350 to 10 it is -340, which becomes 20, so the
    // node turns forward and ends at 370, the same direction as 10.
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::onUpdate(double t) { getTarget()->setRotation(static_cast<float>(from_ + diff_ * t)); }

RotateBy* RotateBy::create(double d, float degrees) {
    RotateBy* a = pooled(new (std::nothrow) RotateBy(), d);
    if (a) a->by_ = degrees;
    return a;
}
// The angle is not reduced to one turn and no short way is sought, so a change of 720 really spins
// the node twice.
void RotateBy::onStart() { from_ = getTarget()->getRotation(); }
void RotateBy::onUpdate(double t) { getTarget()->setRotation(static_cast<float>(from_ + by_ * t)); }

FadeTo* FadeTo::create(double d, int opacity) {
    FadeTo* a = pooled(new (std::nothrow) FadeTo(), d);
    if (a) a->to_ = std::clamp(opacity, 0, 255);
    return a;
}
void FadeTo::onStart() { from_ = getTarget()->getOpacity(); }
void FadeTo::onUpdate(double t) {
    // Toward zero from the exact value: 254 -> 255 shows 254 until the end.
    getTarget()->setOpacity(static_cast<int>(lerp(from_, to_, t)));
}

FadeIn* FadeIn::create(double d) {
    FadeIn* a = pooled(new (std::nothrow) FadeIn(), d);
    // Only the goal is set. The fade begins at the node's current opacity, so a node already at
    // 255 shows no change.
    if (a) a->to_ = 255;
    return a;
}

FadeOut* FadeOut::create(double d) {
    FadeOut* a = pooled(new (std::nothrow) FadeOut(), d);
    if (a) a->to_ = 0;
    return a;
}

TintTo* TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
    TintTo* a = pooled(new (std::nothrow) TintTo(), d);
    if (a) a->to_ = Color3B(r, g, b);
    return a;
}
void TintTo::onStart() { from_ = getTarget()->getColor(); }
void TintTo::onUpdate(double t) {
    auto channel = [t](uint8_t from, uint8_t to) {
        // Clamped before narrowing, because an overshooting easing can leave the byte range: from
        // 200 to 255 at progress 1.1 gives 260, which would wrap to 4 as a uint8_t.
        return static_cast<uint8_t>(std::clamp(static_cast<int>(lerp(from, to, t)), 0, 255));
    };
    getTarget()->setColor(Color3B(channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)));
}

// --- frame animation ---

Animation* Animation::create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    Animation* a = new (std::nothrow) Animation();
    if (!a) return nullptr;
    a->files_ = files;
    a->delay_ = delayPerFrame;
    a->loops_ = loops;
    a->autorelease();
    return a;
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    // The length is worked out once, here. Files, delay or loops changed on the animation later do
    // not alter the duration of this action, though onUpdate() does read the current files and
    // loops.
    const double d =
        static_cast<double>(animation->getDelayPerUnit()) * animation->getFiles().size() * animation->getLoops();
    Animate* a = pooled(new (std::nothrow) Animate(), d);
    if (a) a->animation_ = animation;
    return a;
}
// No index equals -1, so the first update after each start sets its picture even if the last run
// ended on the same one.
void Animate::onStart() { shown_ = -1; }
void Animate::onUpdate(double t) {
    const auto& files = animation_->getFiles();
    if (files.empty()) return;
    // Counts pictures over all loops, at least one loop, so that total - 1 is never negative in
    // the clamp below.
    const double total = static_cast<double>(files.size()) * std::max(1u, animation_->getLoops());
    // The picture changes at each frame boundary; the last one stays.
    double k = std::floor(t * total + kTol);
    // At progress 1 the floor equals total, one past the end. With 4 files and 2 loops, t = 0.625
    // gives k = 5 and picture 1, while t = 1 gives 8, clamped to 7, which is picture 3.
    k = std::clamp(k, 0.0, total - 1);
    const int index = static_cast<int>(static_cast<long long>(k) % static_cast<long long>(files.size()));
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setTexture(files[static_cast<size_t>(index)]);
}

// --- progress bars ---

ProgressTo* ProgressTo::create(double d, float percent) {
    ProgressTo* a = pooled(new (std::nothrow) ProgressTo(), d);
    if (a) a->to_ = percent;
    return a;
}
void ProgressTo::onStart() { from_ = getTarget()->getPercentage(); }
void ProgressTo::onUpdate(double t) { getTarget()->setPercentage(static_cast<float>(lerp(from_, to_, t))); }

ProgressFromTo* ProgressFromTo::create(double d, float fromPercent, float toPercent) {
    ProgressFromTo* a = pooled(new (std::nothrow) ProgressFromTo(), d);
    if (a) {
        a->fixedFrom_ = fromPercent;
        a->to_ = toPercent;
    }
    return a;
}
// Leaves out the base start on purpose of the fixed value: the bar's current percentage is not
// read, and each repeat begins at the same place.
void ProgressFromTo::onStart() { from_ = fixedFrom_; }

// --- instant actions ---

Show* Show::create() { return pooled(new (std::nothrow) Show(), 0); }
void Show::execute() { getTarget()->setVisible(true); }

Hide* Hide::create() { return pooled(new (std::nothrow) Hide(), 0); }
void Hide::execute() { getTarget()->setVisible(false); }

Place* Place::create(const Vec2& p) {
    Place* a = pooled(new (std::nothrow) Place(), 0);
    if (a) a->p_ = p;
    return a;
}
void Place::execute() { getTarget()->setPosition(p_); }

FlipX* FlipX::create(bool flipped) {
    FlipX* a = pooled(new (std::nothrow) FlipX(), 0);
    if (a) a->flipped_ = flipped;
    return a;
}
void FlipX::execute() {
    // A target that is not a Sprite is left as it is.
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) sprite->setFlippedX(flipped_);
}

RemoveSelf* RemoveSelf::create() { return pooled(new (std::nothrow) RemoveSelf(), 0); }
void RemoveSelf::execute() { getTarget()->removeFromParent(true); }

CallFunc* CallFunc::create(std::function<void()> fn) {
    CallFunc* a = pooled(new (std::nothrow) CallFunc(), 0);
    if (a) a->fn_ = std::move(fn);
    return a;
}
void CallFunc::execute() {
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    CallFuncN* a = pooled(new (std::nothrow) CallFuncN(), 0);
    if (a) a->fn_ = std::move(fn);
    return a;
}
void CallFuncN::execute() {
    if (fn_) fn_(getTarget());
}

// --- sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps) {
    Sequence* a = new (std::nothrow) Sequence();
    if (!a) return nullptr;
    double total = 0;
    for (FiniteTimeAction* step : steps) {
        if (!step) continue;
        a->steps_.push_back(step);
        // Start times are the running sum of the durations: steps of 1, 0 and 2 seconds start at
        // 0, 1 and 1, with a total of 3. Null steps are skipped and take no slot, so both lists
        // keep matching indexes.
        a->starts_.push_back(total);
        total += step->getDuration();
    }
    return pooled(a, total);
}

void Sequence::onStart() { current_ = -1; }

void Sequence::onUpdate(double p) {
    if (steps_.empty()) return;
    const double t = p * duration_;
    const int last = static_cast<int>(steps_.size()) - 1;
    // The first step starts with the first update, not in onStart(). Until then current_ stays -1,
    // which tells onStop() that there is no step to stop.
    if (current_ < 0) {
        current_ = 0;
        steps_[0]->start(getTarget(), behind(t - starts_[0]));
        if (isStopped()) return;
    }
    // Several steps may end inside one frame: each reaches its own end, in order.
    for (;;) {
        FiniteTimeAction* step = steps_[static_cast<size_t>(current_)].get();
        const double start = starts_[static_cast<size_t>(current_)];
        const double d = step->getDuration();
        const double end = start + d;
        // With steps of 0.5, 0 and 1 seconds and t = 0.7, the first two end here in turn, and the
        // third starts 0.2 seconds in and is updated to 0.2. The last step never ends here;
        // onStop() stops it.
        if (current_ < last && t >= end - kTol) {
            step->update(1.0);
            if (isStopped()) return;
            step->stop();
            if (isStopped()) return;
            // Moves on before the next start, so that if this start stops the sequence, onStop()
            // finds the new step and not the one already stopped.
            ++current_;
            steps_[static_cast<size_t>(current_)]->start(getTarget(),
                                                         behind(t - starts_[static_cast<size_t>(current_)]));
            if (isStopped()) return;
            continue;
        }
        // In this step: its progress may lie outside 0..1 under an easing.
        double local = d > 0 ? (t - start) / d : 1.0;
        // Snaps a time just short of the end to exactly 1. A time beyond the end is let through,
        // so the last step can overshoot under an easing.
        if (t >= end - kTol && t <= end) local = 1.0;
        step->update(local);
        return;
    }
}

void Sequence::onStop() {
    if (current_ >= 0) steps_[static_cast<size_t>(current_)]->stop();
}

// --- spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) {
    Spawn* a = new (std::nothrow) Spawn();
    if (!a) return nullptr;
    double longest = 0;
    for (FiniteTimeAction* part : parts) {
        if (!part) continue;
        a->parts_.push_back(part);
        longest = std::max(longest, part->getDuration());
    }
    a->finished_.assign(a->parts_.size(), false);
    return pooled(a, longest);
}

void Spawn::onStart() {
    // The flags are cleared at every start, because a repeat runs the same object again.
    std::fill(finished_.begin(), finished_.end(), false);
    for (const RefPtr<FiniteTimeAction>& part : parts_) {
        part->start(getTarget(), startElapsed_);
        if (isStopped()) return;
    }
}

void Spawn::onUpdate(double p) {
    const double t = p * duration_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = parts_[i].get();
        const double d = part->getDuration();
        // Parts as long as the whole are not ended here, since an easing may take them past 1 and
        // back; onStop() stops them. In a spawn of 1 and 3 seconds, t = 1.5 finishes the first and
        // puts the second at 0.5.
        const bool longest = d >= duration_ - kTol;
        if (!longest && t >= d - kTol) {
            // A shorter part ends and stays at its end.
            part->update(1.0);
            if (isStopped()) return;
            part->stop();
            // Keeps later updates and onStop() away from a part that has already been stopped.
            finished_[i] = true;
        } else {
            double local = d > 0 ? t / d : 1.0;
            if (t >= d - kTol && t <= d) local = 1.0;
            part->update(local);
        }
        if (isStopped()) return;
    }
}

void Spawn::onStop() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i]) parts_[i]->stop();
}

// --- repeats ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    Repeat* a = new (std::nothrow) Repeat();
    if (!a) return nullptr;
    a->inner_ = action;
    a->times_ = times;
    return pooled(a, action->getDuration() * static_cast<double>(times));
}

void Repeat::onStart() {
    done_ = 0;
    passStart_ = 0;
    if (times_ > 0) inner_->start(getTarget(), startElapsed_);
}

void Repeat::step(double dt) {
    // isDone() needs this cleared, so a repeat of 0 times is done after its first step and not
    // before.
    firstStep_ = false;
    elapsed_ += dt;
    advanceTo(elapsed_);
}

// Turns progress back into seconds, so a repeat inside a composite or easing shares advanceTo()
// with one that is stepped directly.
void Repeat::onUpdate(double t) { advanceTo(t * duration_); }

void Repeat::advanceTo(double t) {
    const double d = inner_->getDuration();
    while (done_ < times_) {
        const double local = t - passStart_;
        // Time left over carries into the next pass. With passes of 0.5 seconds and t = 1.2, two
        // passes end, passStart_ becomes 1.0 and the third is updated to 0.2 / 0.5 = 0.4.
        if (local >= d - kTol) {
            // This pass ends; the next one starts afresh (re-reading its "to" values).
            inner_->update(1.0);
            if (isStopped()) return;
            inner_->stop();
            ++done_;
            passStart_ += d;
            if (done_ >= times_ || isStopped()) return;
            inner_->start(getTarget(), behind(t - passStart_));
            if (isStopped()) return;
            // Zero-length passes all fall in this step: a repeat of duration 0 is done at once.
            continue;
        }
        inner_->update(d > 0 ? local / d : 1.0);
        return;
    }
}

void Repeat::onStop() { inner_->stop(); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    RepeatForever* a = new (std::nothrow) RepeatForever();
    if (!a) return nullptr;
    a->inner_ = action;
    // The duration it reports is that of one pass, although isDone() never becomes true.
    return pooled(a, action->getDuration());
}

void RepeatForever::onStart() {
    passStart_ = 0;
    inner_->start(getTarget(), startElapsed_);
}

void RepeatForever::step(double dt) {
    firstStep_ = false;
    elapsed_ += dt;
    const double d = inner_->getDuration();
    for (;;) {
        const double local = elapsed_ - passStart_;
        if (local >= d - kTol) {
            inner_->update(1.0);
            if (isStopped()) return;
            inner_->stop();
            passStart_ += d;
            if (isStopped()) return;
            inner_->start(getTarget(), elapsed_ - passStart_);
            // A pass of no length would end again at once and keep this loop going for ever, so
            // such an action gets one pass per step.
            if (isStopped() || d <= kTol) return;
            continue;
        }
        inner_->update(d > 0 ? local / d : 1.0);
        return;
    }
}

// Passes advance only in step(); progress handed in as a fraction is ignored.
void RepeatForever::onUpdate(double t) { (void)t; }

void RepeatForever::onStop() { inner_->stop(); }

// --- easings ---

namespace easing {
double sineOut(double p) { return std::sin(p * M_PI / 2); }
double backIn(double p) {
    const double s = 1.70158;
    // Dips below 0 before it rises: p = 0.5 gives about -0.088, so a move first backs away from
    // its goal.
    return p * p * ((s + 1) * p - s);
}
double backOut(double p) {
    const double s = 1.70158;
    const double q = p - 1;
    // The mirror of backIn: p = 0.5 gives about 1.088, past the goal, before settling at 1.
    return q * q * ((s + 1) * q + s) + 1;
}
double elasticOut(double p, double period) {
    // The ends are returned exactly, because the formula only comes near: with a period of 0.3 it
    // gives about 1.0005 at p = 1.
    if (p == 0 || p == 1) return p;
    const double s = period / 4;
    return std::pow(2.0, -10 * p) * std::sin((p - s) * 2 * M_PI / period) + 1;
}
}  // namespace easing

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    duration_ = inner->getDuration();
    return true;
}

void ActionEase::onStart() { inner_->start(getTarget(), startElapsed_); }
// Only progress is bent. The duration is the inner action's own, and the elapsed time passed on in
// onStart() is not eased.
void ActionEase::onUpdate(double t) { inner_->update(ease(t)); }
void ActionEase::onStop() { inner_->stop(); }

namespace {
template <class T>
T* makeEase(ActionInterval* inner) {
    T* a = new (std::nothrow) T();
    if (!a) return nullptr;
    if (!a->initWithActionPublic(inner)) {
        // Not yet in the release pool at this point, so a refused object can be deleted directly.
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}
}  // namespace

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return makeEase<EaseSineOut>(inner); }
double EaseSineOut::ease(double t) const { return easing::sineOut(t); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return makeEase<EaseBackIn>(inner); }
double EaseBackIn::ease(double t) const { return easing::backIn(t); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return makeEase<EaseBackOut>(inner); }
double EaseBackOut::ease(double t) const { return easing::backOut(t); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    EaseElasticOut* a = makeEase<EaseElasticOut>(inner);
    if (a) a->period_ = period;
    return a;
}
double EaseElasticOut::ease(double t) const { return easing::elasticOut(t, period_); }

}  // namespace engine
