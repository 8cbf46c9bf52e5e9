#pragma once
// Layers and scenes: window-sized nodes whose origin sits at their position
// (they ignore the anchor for placement) but which scale and rotate about it.
// A layer's anchor is its centre; a scene's is its top centre (0.5, 1.0).

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }
    // A screen layer reports its own class name for traces ("scene NAME").
    virtual const char* screenName() const { return className(); }
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* className() const override { return "LayerColor"; }
    void draw(DrawList& list, const Affine& world, float alpha) override;
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    // The name in "scene NAME" trace lines: the class of its first screen layer.
    virtual std::string traceName() const;
};

// A new scene holding one new screen layer (made by T::create) at order 0:
// the scene factory every screen class has.
template <class T>
Scene* createSceneWithLayer() {
    Scene* scene = Scene::create();
    if (T* layer = T::create()) scene->addChild(layer, 0);
    return scene;
}

}  // namespace engine
