#include "Classes/MainScreen.h"

// An empty title screen until the real one is built.
engine::Scene* MainScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MainScreen* layer = create()) scene->addChild(layer, 0);
    return scene;
}

MainScreen* MainScreen::create() { return engine::createZeroFilled<MainScreen>(); }

bool MainScreen::init() { return engine::Layer::init(); }
