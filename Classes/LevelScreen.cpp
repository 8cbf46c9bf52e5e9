#include "Classes/LevelScreen.h"

#include "engine/base/Ref.h"

// Stands in for the level map until the map itself is built: an empty screen.
engine::Scene* LevelScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LevelScreen* layer = create()) scene->addChild(layer, 0);
    return scene;
}

LevelScreen* LevelScreen::create() { return engine::createZeroFilled<LevelScreen>(); }

bool LevelScreen::init() { return engine::Layer::init(); }
