/*
 * Builds the window-sized nodes: plain layers, coloured layers and scenes. Each create()
 * allocates, runs init and hands the node to the release pool, or deletes it and returns null if
 * init fails. The init methods set size and anchor, which later placement and scaling rely on.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Design.h"
#include "engine/render/DrawList.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new (std::nothrow) Layer();
    if (layer && layer->init()) {
        // The caller gets no reference of its own, so the node must be retained, for instance by a
        // parent, to outlive the next pool drain.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    // Window-sized, origin at its position, scaled and turned about its centre.
    setContentSize(kDesignSize);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) { return create(color, kDesignSize.width, kDesignSize.height); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the full design size and would overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawList& list, const Affine& world, float alpha) {
    const Color3B& c = getColor();
    // Opacity comes from the alpha passed in, not from the node's own value. Adding 0.5 rounds to
    // nearest: 0.5 gives 128. Alpha must stay within 0..1 to fit a byte.
    list.addRect(nullptr, Rect(0, 0, contentSize_.width, contentSize_.height), world,
                 Color4B(c.r, c.g, c.b, static_cast<uint8_t>(alpha * 255.0f + 0.5f)));
}

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    // The top centre, so a vertical squeeze keeps the top edge in place.
    setContentSize(kDesignSize);
    setAnchorPoint(Vec2(0.5f, 1.0f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

std::string Scene::traceName() const {
    // The first child that is a Layer, in child order, names the scene; other nodes are skipped.
    for (Node* child : getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer->screenName();
    return className();
}

}  // namespace engine
