#pragma once
// A transition scene for engine tests that works as the game's iris does: the
// outgoing scene alone for the first half, the incoming one alone for the
// second, and finished after its duration.

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

namespace engine_test {

class TestTransition : public engine::TransitionScene {
public:
    static TestTransition* create(double duration, engine::Scene* in) {
        auto* t = new TestTransition();
        if (!t->initWithDuration(duration, in)) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }
    const char* className() const override { return "TestTransition"; }
    void onEnter() override {
        engine::TransitionScene::onEnter();
        using namespace engine;
        getInScene()->setVisible(false);
        const double half = getDuration() / 2;
        runAction(Sequence::create(DelayTime::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                   DelayTime::create(half), CallFunc::create([this] { finish(); })));
    }
};

}  // namespace engine_test
