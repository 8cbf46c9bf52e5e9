#pragma once
// Shared set-up for the shell's game tests: a launched game and, for the
// toolkit's pieces, a bare stage scene that stands in for a screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/runner/GameRunner.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace shelltest {

constexpr double kFrame = engine::kFrameSeconds;

// The launched game, moved past the splash onto an empty stage of our own,
// so the toolkit's pieces run in a scene with nothing else in it.
class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        game.wait(1.0);
        engine::Scene* scene = engine::Scene::create();
        stage = engine::Layer::create();
        scene->addChild(stage, 0);
        engine::director()->replaceScene(scene);
        game.frames(1);
        ASSERT_EQ(game.scene(), scene);
    }

    // A sprite on the stage, placed and scaled.
    engine::Sprite* sprite(const std::string& picture = "Common_caution-mark.png", engine::Vec2 at = {300, 300}) {
        engine::Sprite* s = engine::Sprite::create(picture);
        s->setPosition(at);
        stage->addChild(s, 0);
        return s;
    }

    // Advances to `seconds` after `from` (a clock value), in whole frames.
    void runUntil(double from, double seconds) {
        while (game.clock() < from + seconds - 1e-6) game.frames(1);
    }

    harrowmere::GameRunner game;
    engine::Layer* stage = nullptr;
};

inline ::testing::AssertionResult near(float actual, float expected, float tolerance = 1e-3f) {
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace shelltest
