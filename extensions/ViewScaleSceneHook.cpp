#include "extensions/ViewScaleSceneHook.h"


#include "Classes/GlobalValues.h"
#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "platform/demoClass.h"

namespace {

// The squeeze animation on a scene, so a new squeeze can replace a running one.
constexpr int kSqueezeTag = 0x5CA1E;
constexpr double kSqueezeSeconds = 0.5;

void flushFloat(const char* key, float value) {
    engine::settings().setFloatForKey(key, value);
    engine::settings().flush();
}

}  // namespace

void viewScaleAfterReplace(engine::Scene* outgoing, engine::Scene* incoming) {
    if (outgoing) {
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (!incoming) return;
    incoming->setScaleY(1.0f);
    // The launch always stores 1.0; a store without the key must not flatten the scene.
    incoming->setScaleY(engine::settings().getFloatForKey("Scale_Ratio", 1.0f));
}

void viewScaleAfterPushOrPop(engine::Scene* previousTop, engine::Scene* newTop) {
    engine::Settings& store = engine::settings();
    if (!store.getBoolForKey("AdView", false)) return;
    if (previousTop) {
        previousTop->stopAllActions();
        previousTop->setScaleY(1.0f);
    }
    if (newTop && store.getBoolForKey("isAdLoaded", false))
        newTop->setScaleY(store.getFloatForKey("AdScaleRatio", 1.0f));
}

void installViewScaleSceneHook() {
    engine::director()->sceneChangeHook = [](engine::SceneChange kind, engine::Scene* outgoing,
                                             engine::Scene* incoming) {
        if (kind == engine::SceneChange::Replace)
            viewScaleAfterReplace(outgoing, incoming);
        else
            viewScaleAfterPushOrPop(outgoing, incoming);
    };
}

void demoClass::ScaleMyView_Global() {
    engine::Scene* scene = engine::director()->getRunningScene();
    if (!scene) return;
    engine::Settings& store = engine::settings();
    float target = ScalePixels / 100.0f;
    // The shell only ever keeps the banner at the bottom; a top banner would
    // keep the bottom edge in place instead, with the same share of the height.
    bool gravityBottom = store.getBoolForKey("Ad_Gravity_Bottom", true);
    scene->setAnchorPoint(gravityBottom ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
    engine::log("", engine::format("Scale : %f", target));
    if (scene->getScaleY() == target) return;
    scene->stopActionByTag(kSqueezeTag);
    scene->setScaleY(1.0f);
    engine::ScaleTo* squeeze = engine::ScaleTo::create(kSqueezeSeconds, 1.0f, target);
    squeeze->setTag(kSqueezeTag);
    scene->runAction(squeeze);
    flushFloat("Scale_Ratio", target);
}
