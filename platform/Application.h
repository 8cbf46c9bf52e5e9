#pragma once
// What the native side asks of the one application object. The game's
// application derives from it, so the native side never names the game's classes.

class Application {
public:
    // The application object alive now, or null.
    static Application* getInstance();
    virtual void ShowFullScreenAd() = 0;

protected:
    Application();
    virtual ~Application();
};
