// The host-shell bridge against a real Java virtual machine: the game's calls
// reach the Java methods by class, name and signature with the exact argument;
// a shell that lacks a method is skipped with no exception left pending; the
// native methods of AndroidJNI, looked up by the JVM under their JNI names,
// reach the game; and many calls leak no local reference (-Xcheck:jni).

#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/GameRunner.h"
#include "engine/jni/JniHostShell.h"
#include "engine/runtime/Runtime.h"
#include "platform/NativeMethods.h"
#include "platform/demoClass.h"

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;
const std::string kPackage = HARROWMERE_JAVA_PACKAGE;

// The game's part that the exported natives call into lives in this
// executable; keep it linked even though only the JVM's lookups reach it.
[[maybe_unused]] void (*const kKeepNatives[])() = {&native::saveShareCallback, &native::isAdColonyAdAvailable,
                                                   &native::AdColonyVideoShown};
[[maybe_unused]] void (*const kKeepScale)(const char*) = &native::ScaleMyView;

std::string jstr(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// What the test shell has recorded since the last drain.
std::vector<std::string> drainCalls() {
    jclass recorder = gEnv->FindClass((kPackage + "/Recorder").c_str());
    jmethodID drain = gEnv->GetStaticMethodID(recorder, "drain", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(gEnv->CallStaticObjectMethod(recorder, drain));
    std::vector<std::string> out;
    if (gEnv->ExceptionCheck()) {
        gEnv->ExceptionDescribe();
        gEnv->ExceptionClear();
        return out;
    }
    for (jsize i = 0, n = gEnv->GetArrayLength(array); i < n; ++i) {
        auto s = static_cast<jstring>(gEnv->GetObjectArrayElement(array, i));
        out.push_back(jstr(gEnv, s));
        gEnv->DeleteLocalRef(s);
    }
    gEnv->DeleteLocalRef(array);
    gEnv->DeleteLocalRef(recorder);
    return out;
}

bool contains(const std::vector<std::string>& calls, const std::string& call) {
    for (const auto& c : calls)
        if (c == call) return true;
    return false;
}

// Calls a static method of the shell's AndroidJNI, as the host shell would call the game.
void callFromJava(const char* method, const char* signature, const char* argument = nullptr) {
    jclass cls = gEnv->FindClass((kPackage + "/AndroidJNI").c_str());
    ASSERT_NE(cls, nullptr);
    jmethodID id = gEnv->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    jstring text = argument ? gEnv->NewStringUTF(argument) : nullptr;
    if (text)
        gEnv->CallStaticVoidMethod(cls, id, text);
    else
        gEnv->CallStaticVoidMethod(cls, id);
    const bool thrown = gEnv->ExceptionCheck();
    if (text) gEnv->DeleteLocalRef(text);
    ASSERT_FALSE(thrown) << method;
    gEnv->DeleteLocalRef(cls);
}

// HostCallLoop.run(n): n rounds of the game's host calls inside one native frame.
void JNICALL hostCallLoop(JNIEnv*, jclass, jint times) {
    for (jint i = 0; i < times; ++i) {
        demoClass::QIRPromotion_HideMoreButton();
        demoClass::My_LanguageCodeIs(13);
        GoogleAnalytics::sendScreen("Harrowmere : Loop");
        demoClass::appResumeCallback();
    }
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static std::string classPath = std::string("-Djava.class.path=") + HARROWMERE_JNI_CLASSES;
        static std::string library = std::string("-Dharrowmere.jni.library=") + HARROWMERE_JNI_LIBRARY;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>(library.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-XX:+DisplayVMOutputToStderr"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);

        jclass bridge = gEnv->FindClass((kPackage + "/AndroidJNI").c_str());
        ASSERT_NE(bridge, nullptr);
        gEnv->CallStaticVoidMethod(bridge, gEnv->GetStaticMethodID(bridge, "load", "()V"));
        if (gEnv->ExceptionCheck()) gEnv->ExceptionDescribe();
        ASSERT_FALSE(gEnv->ExceptionCheck()) << "the JNI library did not load";
        gEnv->DeleteLocalRef(bridge);

        jclass loop = gEnv->FindClass((kPackage + "/HostCallLoop").c_str());
        JNINativeMethod run{const_cast<char*>("run"), const_cast<char*>("(I)V"),
                            reinterpret_cast<void*>(&hostCallLoop)};
        ASSERT_EQ(gEnv->RegisterNatives(loop, &run, 1), JNI_OK);
        gEnv->DeleteLocalRef(loop);
    }
    // The JVM is left to the process's end: a JVM cannot be made twice in one process.
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// A game launched headless whose host shell is the JVM's.
class JniBridge : public ::testing::Test {
protected:
    void launch(const std::string& overridePackage = "") {
        harrowmere::RunnerOptions options;
        options.beforeLaunch = [overridePackage](harrowmere::GameRunner& runner) {
            auto shell = std::make_unique<engine::JniHostShell>(gVm);
            shell->setAlertPackage(kPackage);
            if (!overridePackage.empty()) shell->setPackageOverride(kPackage + "/", overridePackage + "/");
            runner.runtime().host.setBackend(std::move(shell));
        };
        drainCalls();
        game = std::make_unique<harrowmere::GameRunner>(options);
    }
    std::unique_ptr<harrowmere::GameRunner> game;
};

TEST_F(JniBridge, LaunchAndScreensReachTheShellWithTheirArguments) {
    launch();
    game->wait(3.5);  // splash, then the title screen's notices at 2 s
    auto calls = drainCalls();
    for (const char* expected :
         {"AppActivity.call_multilang(13)", "AnalyticsBridge.setTrackerWithTrackingId(" HARROWMERE_TEST_ANALYTICS ")",
          "AppActivity.hideMore()", "AnalyticsBridge.sendScreen(Harrowmere : MainScreen)",
          "AppActivity.mainScreenFalse()", "AppActivity.mainScreenTrue()", "AppActivity.showMore()"})
        EXPECT_TRUE(contains(calls, expected)) << expected;
    EXPECT_FALSE(gEnv->ExceptionCheck());
}

// Every row of the game's call table, made directly, with what Java receives.
TEST_F(JniBridge, EveryHostCallReachesItsJavaMethod) {
    launch();
    drainCalls();
    struct Row {
        void (*call)();
        const char* received;
    };
    const Row rows[] = {
        {[] { demoClass::QIRPromotion_ShowMoreButton(); }, "AppActivity.showMore()"},
        {[] { demoClass::QIRPromotion_HideMoreButton(); }, "AppActivity.hideMore()"},
        {[] { demoClass::QIRPromotion_ShowHomeScreenPopup(true); }, "AppActivity.mainScreenTrue()"},
        {[] { demoClass::QIRPromotion_ShowHomeScreenPopup(false); }, "AppActivity.mainScreenFalse()"},
        {[] { demoClass::getInstance(); }, "AppActivity.getInstance()"},
        {[] { demoClass::My_LanguageCodeIs(5); }, "AppActivity.call_multilang(13)"},
        {[] { demoClass::Open_Share_Sheet(); }, "AndroidJNI.SaveImageAndroidJNI(Image_Save.png)"},
        {[] { demoClass::appResumeCallback(); }, "AndroidJNI.appResumeCallback()"},
        {[] { demoClass::taskbarRemoveCallback(); }, "AndroidJNI.taskbarRemoveCallback()"},
        {[] { demoClass::ShowFullScreenAd(); }, "EngineActivity.showInterstitialAd()"},
        {[] { GoogleAnalytics::setTrackerWithTrackingId("HM-12345678-9"); },
         "AnalyticsBridge.setTrackerWithTrackingId(HM-12345678-9)"},
        {[] { GoogleAnalytics::sendScreen("Harrowmere : Phase7"); }, "AnalyticsBridge.sendScreen(Harrowmere : Phase7)"},
    };
    for (const Row& row : rows) {
        row.call();
        auto calls = drainCalls();
        ASSERT_EQ(calls.size(), 1u) << row.received;
        EXPECT_EQ(calls[0], row.received);
        EXPECT_FALSE(gEnv->ExceptionCheck()) << row.received;
    }
}

TEST_F(JniBridge, AShellWithoutTheMethodsIsSkippedWithNoPendingException) {
    launch("org/harrowmere/bare");  // classes without the methods, analytics with other signatures, no AndroidJNI
    game->wait(3.5);
    demoClass::Open_Share_Sheet();
    demoClass::QIRPromotion_ShowMoreButton();
    EXPECT_FALSE(gEnv->ExceptionCheck());
    EXPECT_TRUE(drainCalls().empty());
    EXPECT_TRUE(game->has("log GoogleAnalyticsJni \"Failed to find static method of setTrackerWithTrackingId\""));
    EXPECT_TRUE(game->has("log GoogleAnalyticsJni \"Failed to find static method of sendScreen\""));
    EXPECT_EQ(game->screenName(), "MainScreen") << "the game goes on";
}

TEST_F(JniBridge, NativeMethodsCalledFromJavaReachTheGame) {
    launch();
    game->wait(3.5);
    drainCalls();

    size_t from = game->mark();
    callFromJava("isAdColonyAdAvailable", "()V");
    EXPECT_TRUE(contains(drainCalls(), "EngineActivity.showDialog(AdColony ad Available,AdColony ad Available)"));
    EXPECT_TRUE(game->has("store isAdColonyAdAvailable true", from));

    from = game->mark();
    callFromJava("AdColonyVideoShown", "()V");
    EXPECT_TRUE(contains(drainCalls(), "EngineActivity.showDialog(AdColony Video Compelte,AdColony Video Compelte)"));
    EXPECT_TRUE(game->has("store isAdColonyAdAvailable false", from));

    from = game->mark();
    callFromJava("saveShareCallback", "()V");
    EXPECT_TRUE(game->has("log - \"Sharing Done\"", from) || game->has("\"Sharing Done\"", from));

    callFromJava("ScaleMyView", "(Ljava/lang/String;)V", "89");
    game->wait(0.6);
    EXPECT_NEAR(game->scene()->getScaleY(), 0.9f, 1e-4);
    EXPECT_TRUE(game->has("store Scale_Ratio 0.9", from));
}

TEST_F(JniBridge, AThousandCallsLeakNoLocalReference) {
    launch();
    drainCalls();
    // -Xcheck:jni warns on standard error once a native frame holds more local
    // references than its capacity; catch what it says during the loop.
    char path[] = "/tmp/hm-jni-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    fflush(stderr);
    int saved = dup(2);
    dup2(fd, 2);

    jclass loop = gEnv->FindClass((kPackage + "/HostCallLoop").c_str());
    gEnv->CallStaticVoidMethod(loop, gEnv->GetStaticMethodID(loop, "run", "(I)V"), 250);  // 4 calls a round
    const bool thrown = gEnv->ExceptionCheck();
    gEnv->DeleteLocalRef(loop);

    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(fd);
    std::ifstream in(path);
    std::stringstream said;
    said << in.rdbuf();
    std::remove(path);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(said.str().find("WARNING"), std::string::npos) << said.str();
    EXPECT_EQ(drainCalls().size(), 1000u);
}

}  // namespace
