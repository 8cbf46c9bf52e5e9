/*
 * Captures nodes into a pixel buffer and shows that buffer as a node. The calls go in order: begin
 * empties the queue, drawNode appends quads, and end renders them into pixels_ in one go. The
 * texture is derived from pixels_ on demand, so end discards it whenever the pixels change.
 */
#include "engine/render/RenderTexture.h"

#include <new>

#include "engine/base/Design.h"
namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (!rt) return nullptr;
    if (rt->initWithSize(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

// Empties the queue alone; the previous picture stays readable until end replaces it.
void RenderTexture::begin() { queued_.clear(); }

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    Affine parentWorld;
    // The walk starts from the parent's world transform, so a nested node lands where it stands in
    // the window; a node without a parent starts from the identity.
    if (Node* parent = node->getParent()) parentWorld = parent->getNodeToWorldTransform();
    buildDrawList(node, parentWorld, queued_);
}

void RenderTexture::end() {
    // Cleared before the renderer is looked up, so a missing renderer yields a blank picture and
    // not the previous capture.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    texture_.reset();
    Renderer* renderer = offscreenRenderer();
    if (!renderer) return;
    // Renderers stretch the design space over their target; scale
    // the quads so that one design unit lands on one pixel of this picture.
    const float sx = kDesignWidth / width_, sy = kDesignHeight / height_;
    DrawList scaled;
    // Works on copies, leaving the queue as it was. For a picture half as wide as the design space
    // sx is 2: a corner at x = 100 moves to 200, and the renderer's stretch brings it back to
    // pixel 100.
    for (Quad q : queued_.quads()) {
        for (Vec2& c : q.corners) c = Vec2(c.x * sx, c.y * sy);
        scaled.add(q);
    }
    renderer->renderToPixels(scaled, width_, height_, pixels_);
    // saveToFile and getTexture rely on width * height * 4 bytes, so a buffer of another size is
    // replaced by a blank one.
    if (pixels_.size() != static_cast<size_t>(width_) * height_ * 4)
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

bool RenderTexture::saveToFile(const std::string& fullPath) const {
    return savePng(fullPath, width_, height_, pixels_);
}

Texture* RenderTexture::getTexture() {
    if (!texture_) texture_ = Texture::createFromPixels("RenderTexture", width_, height_, pixels_);
    return texture_.get();
}

void RenderTexture::draw(DrawList& list, const Affine& world, float alpha) {
    Texture* picture = getTexture();
    if (!picture) return;
    const Color3B& c = getColor();
    list.addRect(picture, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), world,
                 Color4B(c.r, c.g, c.b, static_cast<uint8_t>(alpha * 255.0f + 0.5f)));
}

}  // namespace engine
