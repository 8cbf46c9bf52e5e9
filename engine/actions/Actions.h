#pragma once
// Every action the screens use: interval actions, instant actions,
// composites and easings. "To" actions read their start value when they
// start. "By" moves and jumps stack: each step adds its own change since its
// last step to wherever the node stands now.

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class ProgressTimer;

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double d);
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double d, const Vec2& to);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    Vec2 from_, to_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double d, const Vec2& delta);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    Vec2 delta_, applied_;
    Vec2 start_, previous_;  // where it would stand alone, and where it put the node last
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double d, const Vec2& delta, float height, int jumps);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    Vec2 delta_, applied_;
    Vec2 start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(double d, const Vec2& to, float height, int jumps);

protected:
    void onStart() override;
    Vec2 to_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double d, float s);
    static ScaleTo* create(double d, float sx, float sy);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double d, float s);
    static ScaleBy* create(double d, float sx, float sy);

protected:
    void onStart() override;
    float byX_ = 1, byY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double d, float degrees);  // the short way round
protected:
    void onStart() override;
    void onUpdate(double t) override;
    float from_ = 0, to_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double d, float degrees);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    float from_ = 0, by_ = 0;
};

// Opacity moved by a fade is the exact value truncated toward zero.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double d, int opacity);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    int from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double d);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double d);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(double d, uint8_t r, uint8_t g, uint8_t b);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    Color3B from_, to_;
};

// A list of pictures shown one after another on a sprite, `delayPerFrame`
// seconds each, `loops` times; the picture changes at each frame boundary and
// the last one stays.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);
    const std::vector<std::string>& getFiles() const { return files_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    void addSpriteFrameWithFile(const std::string& file) { files_.push_back(file); }
    void setDelayPerUnit(float d) { delay_ = d; }
    void setLoops(unsigned loops) { loops_ = loops; }

private:
    std::vector<std::string> files_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

// For a progress bar target (Node::setPercentage): percentage from its current
// value (or `from`) to `to`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(double d, float percent);

protected:
    void onStart() override;
    void onUpdate(double t) override;
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(double d, float fromPercent, float toPercent);

protected:
    void onStart() override;
    float fixedFrom_ = 0;
};

// --- instant actions ---
class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& p);

protected:
    void execute() override;
    Vec2 p_;
};

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);

protected:
    void execute() override;
    bool flipped_ = false;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

protected:
    void execute() override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);

protected:
    void execute() override;
    std::function<void()> fn_;
};

// Calls back with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);

protected:
    void execute() override;
    std::function<void(Node*)> fn_;
};

// --- composites ---
// Steps in order; several steps may start and end inside one frame, each in
// order, each seeing its own end.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

protected:
    void onStart() override;
    void onUpdate(double t) override;
    void onStop() override;
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::vector<double> starts_;  // start time of each step
    int current_ = -1;            // index of the step now running
};

// Together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

protected:
    void onStart() override;
    void onUpdate(double t) override;
    void onStop() override;
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

// N times (an unsigned 32-bit count; 4294967294 is practically for ever).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void step(double dt) override;
    bool isDone() const override { return !firstStep_ && done_ >= times_; }

protected:
    void onStart() override;
    void onUpdate(double t) override;
    void onStop() override;
    void advanceTo(double t);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;  // completed passes
    double passStart_ = 0;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    void step(double dt) override;
    bool isDone() const override { return false; }

protected:
    void onStart() override;
    void onUpdate(double t) override;
    void onStop() override;
    RefPtr<ActionInterval> inner_;
    double passStart_ = 0;
};

// --- easings: wrap any interval action and bend its progress ---
class ActionEase : public ActionInterval {
public:
    ActionInterval* getInner() const { return inner_.get(); }
    bool initWithActionPublic(ActionInterval* inner) { return initWithAction(inner); }

protected:
    bool initWithAction(ActionInterval* inner);
    void onStart() override;
    void onUpdate(double t) override;
    void onStop() override;
    virtual double ease(double t) const = 0;
    RefPtr<ActionInterval> inner_;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);

protected:
    double ease(double t) const override;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    double ease(double t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    double ease(double t) const override;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);

protected:
    double ease(double t) const override;
    float period_ = 0.3f;
};

// The easing functions themselves, for tests and for custom use.
namespace easing {
double sineOut(double p);
double backIn(double p);
double backOut(double p);
double elasticOut(double p, double period = 0.3);
}  // namespace easing

}  // namespace engine
