/*
 * Shows a picture as one rectangle in the draw list. The factories and both setters end in
 * setTexture(Texture*), which keeps picture and content size in step; that size then feeds the
 * inherited anchor arithmetic and the rectangle drawn.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Takes over a new sprite: autoreleased on success, deleted on failure. Null is accepted.
Sprite* finish(Sprite* sprite, bool ok) {
    if (sprite && ok) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
TextureCache* cache() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->textures : nullptr;
}
}  // namespace

Sprite* Sprite::create() {
    Sprite* s = new (std::nothrow) Sprite();
    return finish(s, s && s->initWithTexture(nullptr));
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = new (std::nothrow) Sprite();
    return finish(s, s && s->initWithFile(file));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = new (std::nothrow) Sprite();
    return finish(s, s && s->initWithTexture(texture));
}

bool Sprite::initWithFile(const std::string& file) {
    TextureCache* c = cache();
    // Without a Runtime there is no cache; creation still succeeds, with no picture.
    return initWithTexture(c ? c->getTexture(file) : nullptr);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(texture);
    return true;
}

Sprite::~Sprite() = default;

void Sprite::setTexture(const std::string& file) {
    TextureCache* c = cache();
    setTexture(c ? c->getTexture(file) : nullptr);
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // Overwrites a content size set by hand earlier.
    setContentSize(texture ? texture->getContentSize() : Size());
}

const std::string& Sprite::getPictureName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return texture_ ? texture_->getName() : kNone;
}

std::string Sprite::describe() const {
    std::string out = className();
    if (texture_) out += " \"" + texture_->getName() + "\"";
    if (!name_.empty()) out += " name=\"" + name_ + "\"";
    return out;
}

void Sprite::draw(DrawList& list, const Affine& world, float alpha) {
    if (!texture_) return;
    // Adding 0.5 rounds instead of truncating: opacity 128 arrives as about 0.50196 and returns to
    // 128 even if the product falls just below it.
    list.addRect(texture_.get(), Rect(0, 0, contentSize_.width, contentSize_.height), world,
                 Color4B(color_.r, color_.g, color_.b, static_cast<uint8_t>(alpha * 255.0f + 0.5f)), flippedX_,
                 flippedY_);
}

}  // namespace engine
