/*
 * Calls a static Java method that takes no arguments and returns nothing.
 */
#include "extensions/FullScreenAd.h"

#include "engine/runtime/Runtime.h"
#include "platform/demoClass.h"

void requestFullScreenAd() {
    engine::host().callStaticVoid(demoClass::javaClass("EngineActivity"), "showInterstitialAd", "()V");
}
