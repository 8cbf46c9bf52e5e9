#include "platform/demoClass.h"

#include "Classes/GameApplication.h"
#include "engine/runtime/Runtime.h"

#ifndef HARROWMERE_JAVA_PACKAGE
#define HARROWMERE_JAVA_PACKAGE "org/harrowmere/app"
#endif

namespace {

constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kNoArgsToVoid = "()V";

// The activity's promotion calls return the activity itself; the result is dropped.
std::string returnsActivity() { return "()L" + demoClass::javaClass("AppActivity") + ";"; }

bool callActivity(const char* method) {
    return engine::host().callStaticVoid(demoClass::javaClass("AppActivity"), method, returnsActivity());
}

}  // namespace

std::string demoClass::javaClass(const char* simpleName) {
    return std::string(HARROWMERE_JAVA_PACKAGE) + "/" + simpleName;
}

void demoClass::QIRPromotion_ShowMoreButton() { callActivity("showMore"); }

void demoClass::QIRPromotion_HideMoreButton() { callActivity("hideMore"); }

void demoClass::QIRPromotion_ShowHomeScreenPopup(bool showing) {
    callActivity(showing ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::getInstance() { callActivity("getInstance"); }

void demoClass::My_LanguageCodeIs(int ignored) {
    (void)ignored;
    // The game speaks English whatever the device says, so the shell always hears "13".
    engine::host().callStaticString(javaClass("AppActivity"), "call_multilang", kStringToVoid,
                                    engine::format("%d", 13));
}

void demoClass::Open_Share_Sheet() {
    engine::host().callStaticString(javaClass("AndroidJNI"), "SaveImageAndroidJNI", kStringToVoid, "Image_Save.png");
}

void demoClass::appResumeCallback() {
    engine::host().callStaticVoid(javaClass("AndroidJNI"), "appResumeCallback", kNoArgsToVoid);
}

void demoClass::ShowFullScreenAd() {
    if (GameApplication* app = GameApplication::getInstance()) app->ShowFullScreenAd();
}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::LoadQIRPromotion() {}

void demoClass::taskbarRemoveCallback() {
    engine::host().callStaticVoid(javaClass("AndroidJNI"), "taskbarRemoveCallback", kNoArgsToVoid);
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    if (!engine::host().callStaticString(demoClass::javaClass("AnalyticsBridge"), "setTrackerWithTrackingId",
                                         kStringToVoid, id))
        engine::log("GoogleAnalyticsJni", "Failed to find static method of setTrackerWithTrackingId");
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    engine::log("GoogleAnalyticsJni", "called");
    if (!engine::host().callStaticString(demoClass::javaClass("AnalyticsBridge"), "sendScreen", kStringToVoid, name))
        engine::log("GoogleAnalyticsJni", "Failed to find static method of sendScreen");
}
