#pragma once
// The one application object: launch sequence, background and foreground.

#include <string>

#include "platform/Application.h"

struct RenderSurfaceAttributes {
    int red, green, blue, alpha, depth, stencil;
};

class GameApplication : public Application {
public:
    GameApplication();
    ~GameApplication() override;
    static GameApplication* getInstance();

    RenderSurfaceAttributes renderSurfaceAttributes() const { return {8, 8, 8, 8, 24, 8}; }
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // The device's two-letter language code as the platform reports it ("en" by default).
    void setDeviceLanguageCode(const std::string& code) { deviceLanguage_ = code; }
    int getCurrentLanguageID() const;
    int getCurrentLanguage() const { return getCurrentLanguageID(); }
    const std::string& getCurrentLanguageCode() const { return deviceLanguage_; }
    void ShowFullScreenAd() override;

private:
    std::string deviceLanguage_ = "en";
};

// The native start-up hook: one log line under "main", then the one application object.
GameApplication* harrowmereNativeMain();
