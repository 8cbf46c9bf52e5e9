/*
 * Shows one centred picture and hands over by a one-shot timer started in init, which replaces the
 * whole scene; no input is listened for, so a tap does not shorten the wait.
 */
#include "Classes/SplashScreen.h"

#include "Classes/GlobalValues.h"
#include "Classes/MainScreen.h"
#include "engine/runtime/Runtime.h"
#include "platform/demoClass.h"

namespace {
constexpr float kSplashSeconds = 1.0f;
}

engine::Scene* SplashScreen::createScene() { return engine::createSceneWithLayer<SplashScreen>(); }

SplashScreen* SplashScreen::create() { return engine::createZeroFilled<SplashScreen>(); }

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIRPromotion_HideMoreButton();

    engine::Size win = engine::director()->getWinSize();
    splash_ = engine::Sprite::create("Splash.png");
    splash_->setPosition(win.width / 2, win.height / 2);
    // Each axis takes its own factor, so the picture may be stretched.
    splash_->setScale(POSX, POSY);
    addChild(splash_, 0);

    scheduleOnce(engine::selector(&SplashScreen::RunMyScene), kSplashSeconds);
    return true;
}

void SplashScreen::RunMyScene(float dt) {
    (void)dt;
    engine::director()->replaceScene(MainScreen::createScene());
}
