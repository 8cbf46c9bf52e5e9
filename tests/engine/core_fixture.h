#pragma once
// A running scene with one plain node in it, and a custom action that
// writes down what happens to it: the small stage most engine tests need.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

namespace core_test {

using namespace engine;

struct Stage {
    engine_test::EngineHarness h;
    Scene* scene = nullptr;
    Node* node = nullptr;
    Stage() {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        h.run(scene);  // frame 1: the scene now runs
    }
    // Frames until the node has no running action (gives up at `limit`).
    int framesUntilIdle(Node* n, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            h.frames(1);
            if (n->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }
};

// A custom timed action that logs its hooks: "start NAME e=ELAPSED", "stop NAME".
class Probe : public ActionInterval {
public:
    static Probe* create(double d, std::vector<std::string>* log, const std::string& name) {
        Probe* p = new Probe();
        p->initWithDuration(d);
        p->log_ = log;
        p->name_ = name;
        p->autorelease();
        return p;
    }
    double lastProgress = -1;
    int updates = 0;

protected:
    void onStart() override {
        ActionInterval::onStart();
        log_->push_back("start " + name_ + " e=" + Trace::number(startElapsed_));
    }
    void onUpdate(double p) override {
        lastProgress = p;
        ++updates;
    }
    void onStop() override { log_->push_back("stop " + name_); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

}  // namespace core_test
