#include "platform/NativeMethods.h"

#include <cerrno>
#include <cstdlib>

#include "engine/runtime/Runtime.h"
#include "platform/NativeValues.h"
#include "platform/demoClass.h"

namespace native {

void saveShareCallback() {
    isShare = false;
    isSharePending = false;
    engine::log("", "Sharing Done");
}

void isAdColonyAdAvailable() {
    engine::host().showAlert("AdColony ad Available", "AdColony ad Available");
    engine::settings().setBoolForKey("isAdColonyAdAvailable", true);
    engine::settings().flush();
}

void AdColonyVideoShown() {
    engine::host().showAlert("AdColony Video Compelte", "AdColony Video Compelte");
    engine::settings().setBoolForKey("isAdColonyAdAvailable", false);
    engine::settings().flush();
}

long readViewScaleNumber(const char* text) {
    // strtol saturates instead of overflowing; a missing text reads as empty,
    // and a negative share of the height would flip the scene, so it is 0.
    if (!text) return 0;
    errno = 0;
    long n = std::strtol(text, nullptr, 10);
    return n < 0 ? 0 : n;
}

void ScaleMyView(const char* text) {
    long n = readViewScaleNumber(text);
    ScalePixels = static_cast<float>(n) + 1.0f;
    if (engine::director()->getRunningScene())
        demoClass::ScaleMyView_Global();
    else
        demoClass::taskbarRemoveCallback();
    engine::log("", engine::format("%ld View Scale", n));
}

}  // namespace native
