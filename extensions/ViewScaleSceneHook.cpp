/*
 * Resets and reapplies the vertical scale of scenes as they change, reading the stored settings
 * anew each time. Replacements take one path and all other kinds of change the other.
 */
#include "extensions/ViewScaleSceneHook.h"

#include "engine/runtime/Runtime.h"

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
    // Without this setting neither scene is touched, not even the old one's scale.
    if (!store.getBoolForKey("AdView", false)) return;
    if (previousTop) {
        previousTop->stopAllActions();
        previousTop->setScaleY(1.0f);
    }
    // The previous scene has been reset by now whatever this flag says; without it the new top
    // keeps the scale it has.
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
