#include "platform/demoClass.h"

#include "engine/actions/Actions.h"
#include "engine/runtime/Runtime.h"
#include "platform/Application.h"
#include "platform/NativeValues.h"

#ifndef HARROWMERE_JAVA_PACKAGE
#define HARROWMERE_JAVA_PACKAGE "org/harrowmere/app"
#endif

namespace {

constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kNoArgsToVoid = "()V";

// The squeeze animation on a scene, so a new squeeze can replace a running one.
constexpr int kSqueezeTag = 0x5CA1E;
constexpr double kSqueezeSeconds = 0.5;

void flushFloat(const char* key, float value) {
    engine::settings().setFloatForKey(key, value);
    engine::settings().flush();
}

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
    if (Application* app = Application::getInstance()) app->ShowFullScreenAd();
}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::LoadQIRPromotion() {}

// The squeeze under a bottom banner, at once on the running scene (the
// scene-change hook in extensions/ carries it to the scenes that follow).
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
