// Launch and lifecycle: what the first and later launches store, the
// language at launch, and going to the background and back.
#include <fstream>

#include "Classes/GameApplication.h"
#include "Classes/GlobalValues.h"
#include "shell_fixture.h"
#include "tests/support/TempFolder.h"

using harrowmere::GameRunner;
using harrowmere::RunnerOptions;

namespace {

size_t count(const GameRunner& game, const std::string& needle) { return game.grep(needle).size(); }

// The hook runs before the launch, so what it stores is what the launch finds, as if an earlier
// run had left it there.
RunnerOptions withStore(std::function<void(GameRunner&)> prepare) {
    RunnerOptions options;
    options.beforeLaunch = std::move(prepare);
    return options;
}

}  // namespace

TEST(Launch, FirstLaunchOnAFreshStoreRunsNoResetPassAndStoresTheStartValues) {
    GameRunner game;
    EXPECT_EQ(count(game, "store SpineDataFlag_"), 0u);
    // The 0.000 prefix ties each store to the launch itself, before the clock has moved, and the
    // count of one rules out a value being stored twice.
    for (const char* line :
         {"0.000 store SpineIndex 1", "0.000 store IsAppOpenFirsTime_Spine false", "0.000 store SpineResetData 1000",
          "0.000 store AdScaleRatio 1", "0.000 store Scale_Ratio 1", "0.000 store Ad_Gravity_Bottom true"})
        EXPECT_EQ(count(game, line), 1u) << line;
    EXPECT_TRUE(game.has("0.000 scene SplashScreen"));

    engine::Settings& store = game.settings();
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 1);
    // The default passed is true, so a missing key would fail; only a stored false passes.
    EXPECT_FALSE(store.getBoolForKey("IsAppOpenFirsTime_Spine", true));
    EXPECT_EQ(store.getIntegerForKey("SpineResetData"), 1000);
    EXPECT_FLOAT_EQ(store.getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_FLOAT_EQ(store.getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(store.getBoolForKey("Ad_Gravity_Bottom"));

    // These globals are filled during the launch, which the runner's constructor has already done
    // by this point.
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
    EXPECT_EQ(LanguageID, 13);
    EXPECT_FLOAT_EQ(POSX, 1.0f);
    EXPECT_FLOAT_EQ(POSY, 1.0f);
    ASSERT_NE(towerPositions, nullptr);
    EXPECT_EQ(game.runtime().director.getAnimationInterval(), 1.0 / 60);
}

TEST(Launch, TheLaunchOrderReachesTheShellBeforeTheSplash) {
    GameRunner game;
    const auto& lines = game.traceLines();
    // Gives the index of the first trace line that contains the text, or -1 when there is none.
    auto at = [&](const std::string& needle) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(needle) != std::string::npos) return static_cast<long>(i);
        return -1L;
    };
    long entry = at("log main");
    long language = at("host AppActivity.call_multilang \"13\"");
    long reset = at("store SpineResetData 1000");
    long adScale = at("store AdScaleRatio 1");
    long tracker = at("host AnalyticsBridge.setTrackerWithTrackingId");
    long splash = at("host AppActivity.hideMore");
    long shown = at("scene SplashScreen");
    // Only the first index needs a check against -1. After it each index must be greater than the
    // one before, so a missing line, with its -1, fails its own comparison.
    ASSERT_GE(entry, 0);
    EXPECT_LT(entry, language);
    EXPECT_LT(language, reset);
    EXPECT_LT(reset, adScale);
    EXPECT_LT(adScale, tracker);
    EXPECT_LT(tracker, splash);
    EXPECT_LT(splash, shown);
}

// The first launch leaves SpineResetData at 1000, so the second makes a single pass, for key 1000.
// Nothing is stored under that key, hence the empty name after SpineDataFlag_. The inner scopes
// end the first runner before the second one opens the same data folder.
TEST(Launch, SecondLaunchRunsOneResetPassForTheFirstKey) {
    engine_test::TempFolder folder("harrowmere-");
    RunnerOptions options;
    options.dataDir = folder.path();
    {
        GameRunner first(options);
        EXPECT_EQ(count(first, "store SpineDataFlag_"), 0u);
    }
    {
        GameRunner second(options);
        EXPECT_EQ(count(second, "store SpineDataFlag_ false"), 1u);  // "1000" holds no string
        EXPECT_EQ(second.settings().getIntegerForKey("SpineResetData"), 1000);
    }
}

// The bound is inclusive and the passes start at 1000: 1003 gives the keys 1000, 1001, 1002 and
// 1003, four passes in that order. Key 1002 is left out on purpose to show that a gap gives an
// empty name and does not end the run. Afterwards the bound is back at 1000.
TEST(Launch, StoredResetBoundRunsOnePassPerNumberedKey) {
    GameRunner game(withStore([](GameRunner& g) {
        g.setting("SpineResetData", "int", "1003");
        g.setting("1000", "string", "Boy");
        g.setting("1001", "string", "Girl");
        g.setting("1003", "string", "Dad");
    }));
    std::vector<std::string> passes = game.grep("store SpineDataFlag_");
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_NE(passes[0].find("SpineDataFlag_Boy false"), std::string::npos);
    EXPECT_NE(passes[1].find("SpineDataFlag_Girl false"), std::string::npos);
    EXPECT_NE(passes[2].find("SpineDataFlag_ false"), std::string::npos);
    EXPECT_NE(passes[3].find("SpineDataFlag_Dad false"), std::string::npos);
    EXPECT_EQ(game.settings().getIntegerForKey("SpineResetData"), 1000);
}

// 2147483647 is the largest 32-bit int. Without the cap, counting up from 1000 would take over two
// billion passes before the splash appeared.
TEST(Launch, HugeResetBoundStopsAfterAThousandPasses) {
    GameRunner game(withStore([](GameRunner& g) { g.setting("SpineResetData", "int", "2147483647"); }));
    EXPECT_EQ(count(game, "store SpineDataFlag_"), 1000u);
    EXPECT_EQ(game.settings().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_TRUE(game.has("scene SplashScreen"));
}

// Both values differ from 1 beforehand, so reading 1 afterwards shows that the launch wrote them.
// The last check looks at the scene after one second, to see that the old 0.9 did not reach the
// scale on screen either.
TEST(Launch, ViewScaleLeftFromTheLastRunIsOverwritten) {
    GameRunner game(withStore([](GameRunner& g) {
        g.setting("Scale_Ratio", "float", "0.9");
        g.setting("AdScaleRatio", "float", "0.7");
    }));
    EXPECT_FLOAT_EQ(game.settings().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_FLOAT_EQ(game.settings().getFloatForKey("AdScaleRatio"), 1.0f);
    game.wait(1.0);
    EXPECT_FLOAT_EQ(game.scene()->getScaleY(), 1.0f);
}

TEST(Launch, AnalyticsGetsTheBuildsPropertyIdentifier) {
    GameRunner game;
    auto calls = game.hostCalls("setTrackerWithTrackingId");
    // The assert on the count guards calls[0], and the one on has_value guards reading the
    // optional argument. Only the length of the identifier is checked, not its text.
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].argument.has_value());
    EXPECT_EQ(calls[0].argument->size(), 13u);
}

// --- background and foreground ---

TEST(Lifecycle, AnOrdinaryTripToTheBackgroundSendsNoResumeNotice) {
    GameRunner game;
    game.wait(0.5);
    // The mark limits the checks below to lines traced from here on, so nothing from the launch
    // can satisfy them.
    size_t from = game.mark();
    game.pause();
    EXPECT_TRUE(game.has("store isResumeOnLangChange false", from));
    EXPECT_TRUE(game.has("sound.pauseAll", from));
    EXPECT_TRUE(game.has("music.pause", from));
    EXPECT_TRUE(game.runtime().director.isPaused());
    game.resume();
    EXPECT_TRUE(game.has("store isResumeOnLangChange true", from));
    EXPECT_TRUE(game.has("sound.resumeAll", from));
    EXPECT_TRUE(game.has("music.resume", from));
    EXPECT_FALSE(game.runtime().director.isPaused());
    // In the second trip, pause stores false over the true that the first resume left, so this
    // resume again finds false and sends no notice.
    game.pause();
    game.resume();
    EXPECT_TRUE(game.hostCalls("appResumeCallback").empty());
    EXPECT_TRUE(game.settings().getBoolForKey("isResumeOnLangChange"));
}

// Without a pause in between, nothing sets the flag back. The first resume sends nothing and
// leaves it true; the second finds it true, sends the notice once and stores false. The default of
// true in the last check makes sure that the false was really stored.
TEST(Lifecycle, ASecondForegroundNoticeSendsTheResumeNotice) {
    GameRunner game;
    game.resume();
    EXPECT_TRUE(game.hostCalls("appResumeCallback").empty());
    EXPECT_TRUE(game.settings().getBoolForKey("isResumeOnLangChange"));
    game.resume();
    auto calls = game.hostCalls("appResumeCallback");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].simpleClass, "AndroidJNI");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_FALSE(game.settings().getBoolForKey("isResumeOnLangChange", true));
}

TEST(Lifecycle, TimeInTheBackgroundDoesNotCountForTheSplash) {
    GameRunner game;
    game.wait(0.5);
    game.pause();
    game.wait(2.0);
    EXPECT_EQ(game.screenName(), "SplashScreen");
    game.resume();
    game.wait(0.6);
    EXPECT_EQ(game.screenName(), "MainScreen");
}
