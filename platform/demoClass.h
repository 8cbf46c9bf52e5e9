#pragma once
// The game's calls into the host shell. Every call is fire and forget.

#include <string>

class demoClass {
public:
    demoClass() = delete;
    static void QIRPromotion_ShowMoreButton();
    static void QIRPromotion_HideMoreButton();
    static void QIRPromotion_ShowHomeScreenPopup(bool showing);
    static void getInstance();
    static void My_LanguageCodeIs(int ignored);  // always sends "13"
    static void Open_Share_Sheet();
    static void appResumeCallback();
    static void ShowFullScreenAd();
    static void Initialize_AdmobBanner();
    static void LoadQIRPromotion();
    static void ScaleMyView_Global();
    static void taskbarRemoveCallback();

    // The Java class paths of the host shell's classes.
    static std::string javaClass(const char* simpleName);
};

class GoogleAnalytics {
public:
    GoogleAnalytics() = delete;
    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& name);
};
