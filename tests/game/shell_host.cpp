// The bridge to the host shell: every call with its class, method, signature
// and argument, the skipped calls, and the native methods the shell calls.
#include "Classes/GameApplication.h"
#include "Classes/GlobalValues.h"
#include "platform/NativeMethods.h"
#include "platform/demoClass.h"
#include "shell_fixture.h"

using harrowmere::GameRunner;
using harrowmere::HostCall;
using harrowmere::RunnerOptions;

namespace {

// The size check comes first because the sizes are unsigned: with a longer tail the subtraction
// would wrap round to a huge position and compare would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(HostShell, EveryCallNamesItsClassMethodSignatureAndArgument) {
    // The JNI form of a method without parameters that returns an object: "()L", the class path
    // with slashes, then ";".
    const std::string activityReturn = "()L" + demoClass::javaClass("AppActivity") + ";";
    struct Case {
        const char* what;
        // Held as a function so that nothing is called while the table is built; the loop makes
        // the calls once a game is running.
        std::function<void()> call;
        const char* simpleClass;
        const char* method;
        std::string signature;
        // Empty means the method takes no argument, which is not the same as passing an empty
        // string.
        std::optional<std::string> argument;
    } cases[] = {
        {"show more", [] { demoClass::QIRPromotion_ShowMoreButton(); }, "AppActivity", "showMore", activityReturn, {}},
        {"hide more", [] { demoClass::QIRPromotion_HideMoreButton(); }, "AppActivity", "hideMore", activityReturn, {}},
        {"home popup on",
         [] { demoClass::QIRPromotion_ShowHomeScreenPopup(true); },
         "AppActivity",
         "mainScreenTrue",
         activityReturn,
         {}},
        {"home popup off",
         [] { demoClass::QIRPromotion_ShowHomeScreenPopup(false); },
         "AppActivity",
         "mainScreenFalse",
         activityReturn,
         {}},
        {"instance", [] { demoClass::getInstance(); }, "AppActivity", "getInstance", activityReturn, {}},
        {"language 5", [] { demoClass::My_LanguageCodeIs(5); }, "AppActivity", "call_multilang",
         "(Ljava/lang/String;)V", std::string("13")},
        {"share", [] { demoClass::Open_Share_Sheet(); }, "AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
         std::string("Image_Save.png")},
        {"resume", [] { demoClass::appResumeCallback(); }, "AndroidJNI", "appResumeCallback", "()V", {}},
        {"taskbar", [] { demoClass::taskbarRemoveCallback(); }, "AndroidJNI", "taskbarRemoveCallback", "()V", {}},
        {"full-screen ad", [] { demoClass::ShowFullScreenAd(); }, "EngineActivity", "showInterstitialAd", "()V", {}},
        {"tracker", [] { GoogleAnalytics::setTrackerWithTrackingId("HM-12345678-9"); }, "AnalyticsBridge",
         "setTrackerWithTrackingId", "(Ljava/lang/String;)V", std::string("HM-12345678-9")},
        {"screen", [] { GoogleAnalytics::sendScreen("Harrowmere : Phase2"); }, "AnalyticsBridge", "sendScreen",
         "(Ljava/lang/String;)V", std::string("Harrowmere : Phase2")},
    };
    GameRunner game;
    for (const Case& c : cases) {
        size_t before = game.hostCalls().size();
        c.call();
        // Exactly one new entry per call. The assertion also makes sure that back() below is this
        // call and not an older one.
        ASSERT_EQ(game.hostCalls().size(), before + 1) << c.what;
        const HostCall& call = game.hostCalls().back();
        EXPECT_EQ(call.simpleClass, c.simpleClass) << c.what;
        EXPECT_TRUE(endsWith(call.classPath, std::string("/") + c.simpleClass)) << call.classPath;
        EXPECT_EQ(call.method, c.method) << c.what;
        EXPECT_EQ(call.signature, c.signature) << c.what;
        // The argument is compared as it reaches the shell, so conversions count: language 5 has
        // to arrive as the string "13".
        EXPECT_EQ(call.argument, c.argument) << c.what;
        EXPECT_TRUE(call.found) << c.what;
        std::string line = std::string("host ") + c.simpleClass + "." + c.method +
                           (c.argument ? " \"" + *c.argument + "\"" : std::string());
        // Looks only at the last three trace lines. Some calls write a log line beside the host
        // line, and an older line with the same text must not pass.
        EXPECT_TRUE(game.has(line, game.mark() - 3)) << line;
    }
    // Every class lives in the one package of the shell.
    std::string package = demoClass::javaClass("X");
    package.pop_back();
    // Runs over the whole list, so the calls made during launch are checked along with those from
    // the table.
    for (const HostCall& call : game.hostCalls()) EXPECT_EQ(call.classPath, package + call.simpleClass);
}

TEST(HostShell, TheTwoSetUpStepsCallNothing) {
    GameRunner game;
    // Taken after launch, so the start-up's own calls do not count.
    size_t before = game.hostCalls().size();
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadQIRPromotion();
    EXPECT_EQ(game.hostCalls().size(), before);
}

TEST(HostShell, MissingAnalyticsMethodsAreSkippedWithTheirLogLines) {
    RunnerOptions options;
    // The method has to go before launch, because the launch itself sets the tracker and would
    // find it.
    options.beforeLaunch = [](GameRunner& g) { g.removeHostMethod("AnalyticsBridge", "setTrackerWithTrackingId"); };
    GameRunner game(options);
    EXPECT_TRUE(game.has("log GoogleAnalyticsJni \"Failed to find static method of setTrackerWithTrackingId\""));
    EXPECT_FALSE(game.has("host AnalyticsBridge.setTrackerWithTrackingId"));

    // Removed while the game runs: the next sendScreen must notice, so a method found earlier
    // cannot simply be taken for granted.
    game.removeHostMethod("AnalyticsBridge", "sendScreen");
    size_t from = game.mark();
    GoogleAnalytics::sendScreen("Harrowmere : MainScreen");
    // Copies the lines after the mark. The cast is there because iterator offsets are signed while
    // the mark is not.
    std::vector<std::string> lines(game.traceLines().begin() + static_cast<long>(from), game.traceLines().end());
    ASSERT_EQ(lines.size(), 2u);
    // "called" is written before the lookup, so it appears even when the method is missing, and
    // the failure line follows it.
    EXPECT_NE(lines[0].find("log GoogleAnalyticsJni \"called\""), std::string::npos);
    EXPECT_NE(lines[1].find("log GoogleAnalyticsJni \"Failed to find static method of sendScreen\""),
              std::string::npos);
}

TEST(HostShell, SendScreenLogsItsCallEveryTime) {
    GameRunner game;
    size_t from = game.mark();
    GoogleAnalytics::sendScreen("Harrowmere : LevelScreen");
    GoogleAnalytics::sendScreen("Harrowmere : LevelScreen");
    // The same screen twice in a row gives two log lines and two host lines; repeats are not
    // merged.
    EXPECT_EQ(game.grep("log GoogleAnalyticsJni \"called\"", from).size(), 2u);
    EXPECT_EQ(game.grep("host AnalyticsBridge.sendScreen \"Harrowmere : LevelScreen\"", from).size(), 2u);
    EXPECT_FALSE(game.has("Failed", from));
}

TEST(HostShell, WithNoShellMethodsAtAllTheGameRunsAndOnlyAnalyticsSpeaks) {
    RunnerOptions options;
    options.beforeLaunch = [](GameRunner& g) { g.removeAllHostMethods(); };
    GameRunner game(options);
    // Long enough to get past the splash, so both the start-up calls and those of the main screen
    // meet a shell without methods.
    game.wait(1.5);
    EXPECT_EQ(game.screenName(), "MainScreen");
    EXPECT_FALSE(game.has(" host "));
    // Other bridge calls skip a missing method silently, so every failure line found here must
    // carry the analytics tag.
    for (const std::string& line : game.grep("Failed to find"))
        EXPECT_NE(line.find("log GoogleAnalyticsJni"), std::string::npos) << line;
    // A skipped call is still recorded, with found set to false. That separates a call that was
    // tried from one that was never made.
    for (const HostCall& call : game.hostCalls()) EXPECT_FALSE(call.found);
}

// --- the native methods ---

TEST(NativeMethods, ShareFinishedClearsTheLatchAndSaysSo) {
    GameRunner game;
    // Sets the global latch by hand, as if a share were under way, so that the callback has
    // something to clear.
    isShare = true;
    size_t from = game.mark();
    game.native("saveShareCallback");
    EXPECT_FALSE(isShare);
    EXPECT_TRUE(game.has("log - \"Sharing Done\"", from));
    // Already clear: only the log line again.
    from = game.mark();
    game.native("saveShareCallback");
    EXPECT_FALSE(isShare);
    // Exactly one new line shows that the second callback logs and does nothing else that leaves a
    // trace.
    ASSERT_EQ(game.mark() - from, 1u);
    EXPECT_TRUE(game.has("log - \"Sharing Done\"", from));
}

TEST(NativeMethods, VideoAdvertisementNoticesShowAlertsAndStoreTheFlag) {
    GameRunner game;
    size_t from = game.mark();
    game.native("isAdColonyAdAvailable");
    // Sent twice without a frame between: each notice shows its own alert and stores the flag
    // again, even though the value is unchanged.
    game.native("isAdColonyAdAvailable");
    EXPECT_EQ(game.grep("alert \"AdColony ad Available\" \"AdColony ad Available\"", from).size(), 2u);
    EXPECT_EQ(game.grep("store isAdColonyAdAvailable true", from).size(), 2u);
    EXPECT_TRUE(game.settings().getBoolForKey("isAdColonyAdAvailable"));
    game.native("AdColonyVideoShown");
    EXPECT_TRUE(game.has("alert \"AdColony Video Compelte\" \"AdColony Video Compelte\"", from));
    EXPECT_TRUE(game.has("store isAdColonyAdAvailable false", from));
    // The default passed here is true, so only a stored false can satisfy the check; a missing key
    // would fail it.
    EXPECT_FALSE(game.settings().getBoolForKey("isAdColonyAdAvailable", true));
}
