#include "Classes/GameApplication.h"

#include <string>

#include "Classes/GlobalValues.h"
#include "Classes/SplashScreen.h"
#include "engine/runtime/Runtime.h"
#include "extensions/FullScreenAd.h"
#include "extensions/ViewScaleSceneHook.h"
#include "platform/demoClass.h"

#ifndef HARROWMERE_ANALYTICS_ID
#error "HARROWMERE_ANALYTICS_ID is a setting of the build (see CMakeLists.txt)"
#endif

namespace {

// Two-letter codes in alphabetical order; a language id is a position here.
constexpr const char* kLanguageCodes[] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh",
};
constexpr int kEnglish = 13;

// A stored "SpineResetData" from elsewhere could be huge; the launch must not hang on it.
constexpr int kFirstSpineKey = 1000;
constexpr int kMostSpineResetPasses = 1000;

void storeBool(const char* key, bool value) {
    engine::settings().setBoolForKey(key, value);
    engine::settings().flush();
}
void storeInt(const char* key, int value) {
    engine::settings().setIntegerForKey(key, value);
    engine::settings().flush();
}
void storeFloat(const char* key, float value) {
    engine::settings().setFloatForKey(key, value);
    engine::settings().flush();
}

void resetSkeletonFlags() {
    engine::Settings& store = engine::settings();
    long long counter = kFirstSpineKey;
    for (int pass = 0; pass < kMostSpineResetPasses; ++pass) {
        if (store.getIntegerForKey("SpineResetData", 0) < counter) break;
        std::string name = store.getStringForKey(std::to_string(counter), "");
        store.setBoolForKey("SpineDataFlag_" + name, false);
        store.flush();
        ++counter;
    }
    storeInt("SpineIndex", 1);
    storeBool("IsAppOpenFirsTime_Spine", false);
    storeInt("SpineResetData", kFirstSpineKey);
}

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

GameApplication* GameApplication::getInstance() { return static_cast<GameApplication*>(Application::getInstance()); }

// Called once when the engine loads the game; the application object lives
// until the process ends.
GameApplication* harrowmereNativeMain() {
    engine::log("main", "harrowmereNativeMain: creating the application");
    if (GameApplication* existing = GameApplication::getInstance()) return existing;
    return new GameApplication();
}

int GameApplication::getCurrentLanguageID() const {
    for (int id = 0; id < static_cast<int>(sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0])); ++id)
        if (deviceLanguage_ == kLanguageCodes[id]) return id;
    return kEnglish;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::director();
    engine::Settings& store = engine::settings();

    // A stored choice lasts until the first text lookup; otherwise English whatever the device says.
    if (store.getBoolForKey("IsLocalAppLanguage", false)) {
        LanguageID = store.getIntegerForKey("MyMultiLanguageID", 0);
    } else {
        getCurrentLanguageID();
        LanguageID = kEnglish;
    }
    demoClass::My_LanguageCodeIs(kEnglish);

    resetSkeletonFlags();

    holdTranslationTable(engine::files().getValueMapFromFile("MultiLanguage.plist"));

    storeFloat("AdScaleRatio", 1.0f);
    storeFloat("Scale_Ratio", 1.0f);
    storeBool("Ad_Gravity_Bottom", true);

    GoogleAnalytics::setTrackerWithTrackingId(HARROWMERE_ANALYTICS_ID);

    isIphone5 = true;
    I5_Width = 44;
    BtnScaleY = 0.8f;

    director->setDisplayStats(false);
    director->setAnimationInterval(engine::kFrameSeconds);
    director->setDesignResolutionExactFit(engine::kDesignWidth, engine::kDesignHeight);

    installViewScaleSceneHook();
    director->runWithScene(SplashScreen::createScene());

    demoClass::Initialize_AdmobBanner();
    demoClass::LoadQIRPromotion();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    storeBool("isResumeOnLangChange", false);
    engine::director()->pause();
    engine::audio().pauseAllEffects();
    engine::audio().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    // The shell's resume notice goes out only when the key is already true on the way back.
    if (!engine::settings().getBoolForKey("isResumeOnLangChange", false)) {
        storeBool("isResumeOnLangChange", true);
    } else {
        storeBool("isResumeOnLangChange", false);
        demoClass::appResumeCallback();
    }
    engine::log("", "applicationWillEnterForeground");
    engine::director()->resume();
    engine::audio().resumeAllEffects();
    engine::audio().resumeBackgroundMusic();
    // Back from the share sheet: whether or not the shell calls back, the title takes taps again.
    if (isSharePending) {
        isSharePending = false;
        isShare = false;
        engine::log("", "Sharing ended on return to the game");
    }
}

void GameApplication::ShowFullScreenAd() { requestFullScreenAd(); }
