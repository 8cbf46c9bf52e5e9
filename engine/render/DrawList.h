#pragma once
// What a frame draws: a list of textured quads, each with its full
// transform, colour and opacity, in drawing order. Built by walking the
// running scene; a renderer backend draws it into a window, into an
// offscreen picture, or nowhere.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class Node;
class Texture;

struct Quad {
    Texture* texture = nullptr;  // null: a flat colour
    Vec2 corners[4];             // window design coordinates (y up): bl, br, tr, tl
    Vec2 uv[4];                  // texture coordinates (0..1, v down): matching corners
    Color4B color;               // tint and alpha (alpha = node opacity)
};

class DrawList {
public:
    void clear() { quads_.clear(); }
    void add(const Quad& q) { quads_.push_back(q); }
    // A quad covering `rect` of a node's content under `world`.
    void addRect(Texture* texture, const Rect& rect, const Affine& world, const Color4B& color, bool flipX = false,
                 bool flipY = false);
    const std::vector<Quad>& quads() const { return quads_; }
    size_t size() const { return quads_.size(); }

private:
    std::vector<Quad> quads_;
};

// Walks a node and its visible descendants in drawing order (negative orders
// before the parent), each node's draw() adding its quads.
void buildDrawList(Node* root, DrawList& list);
void buildDrawList(Node* root, const Affine& parentWorld, DrawList& list);

// A renderer draws a list into a target of a given pixel size.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the list into an RGBA picture (top row first) of the given size,
    // the design space (kDesignSize) stretched to fit.
    virtual void renderToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) = 0;
};
void setOffscreenRenderer(Renderer* renderer);  // installed by the desktop face
// What puts offscreen drawing in place when something asks for pixels and no
// renderer is installed yet: the headless runner sets its renderer up only
// then. An empty function removes it.
void setOffscreenSetup(std::function<void()> setup);
// The installed renderer, after the setup has run if none was installed.
Renderer* offscreenRenderer();

// Saves RGBA pixels (top row first) as a PNG without an alpha channel.
bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
