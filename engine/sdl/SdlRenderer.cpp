#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/sdl/SdlTextureSlot.h"

namespace engine::sdl {

namespace {
constexpr float kDesignWidth = 1024, kDesignHeight = 768;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        SDL_Log("renderer: cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen() {
    // The software renderer draws into target textures of the asked size; its
    // own surface only anchors it, so one pixel is enough.
    SDL_Surface* anchor = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!anchor) {
        SDL_Log("renderer: no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(anchor);
    if (!r) {
        SDL_Log("renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(anchor);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, anchor));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : renderer_(renderer), ownedSurface_(ownedSurface) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // Textures must go before the renderer that made them.
    std::unordered_set<SdlTextureSlot*> slots;
    slots.swap(slots_);
    for (SdlTextureSlot* slot : slots) slot->drop(this);
    if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
    SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

void SdlRenderer::drawFrame(const DrawList& list, const Color4B& clear) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    drawQuads(list, w, h);
}

void SdlRenderer::renderToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.clear();
    if (width <= 0 || height <= 0) return;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    if (!offscreenTarget_ || offscreenWidth_ != width || offscreenHeight_ != height) {
        if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
        offscreenTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        offscreenWidth_ = width;
        offscreenHeight_ = height;
        if (!offscreenTarget_) {
            SDL_Log("renderer: no %dx%d offscreen picture: %s", width, height, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(offscreenTarget_, SDL_BLENDMODE_BLEND);
    }
    if (SDL_SetRenderTarget(renderer_, offscreenTarget_) != 0) {
        SDL_Log("renderer: cannot draw offscreen: %s", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    drawQuads(list, width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
        SDL_Log("renderer: cannot read the offscreen picture back: %s", SDL_GetError());
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::drawQuads(const DrawList& list, int targetWidth, int targetHeight) {
    const float sx = targetWidth / kDesignWidth, sy = targetHeight / kDesignHeight;
    SDL_Texture* batch = nullptr;
    vertices_.clear();
    for (const Quad& q : list.quads()) {
        if (q.color.a == 0) continue;
        SDL_Texture* t = nullptr;
        if (q.texture) {
            t = textureFor(q.texture);
            if (!t) continue;
        }
        if (t != batch && !vertices_.empty()) flush(batch);
        batch = t;
        Corner c[4];
        for (int i = 0; i < 4; ++i) {
            c[i].position = {q.corners[i].x * sx, (kDesignHeight - q.corners[i].y) * sy};
            c[i].uv = {q.uv[i].x, q.uv[i].y};
        }
        const SDL_Color color{q.color.r, q.color.g, q.color.b, q.color.a};
        if (t && software_ && copyUprightQuad(c, t, color)) continue;
        addQuad(c, color);
    }
    if (!vertices_.empty()) flush(batch);
}

void SdlRenderer::addQuad(const Corner (&c)[4], const SDL_Color& color) {
    for (int i = 0; i < 4; ++i) {
        SDL_Vertex v;
        v.position = c[i].position;
        v.color = color;
        v.tex_coord = c[i].uv;
        vertices_.push_back(v);
    }
}

bool SdlRenderer::copyUprightQuad(const Corner (&c)[4], SDL_Texture* texture, const SDL_Color& color) {
    // Most sprites are neither turned nor skewed; the software renderer blits
    // those several times faster than it fills triangles. It also must not see
    // them as triangles: SDL 2.26 turns such a pair back into a blit itself,
    // with a source rectangle that, for a large picture drawn at its own size,
    // reaches past the picture's pixels.
    constexpr float kTolerance = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) < kTolerance; };
    const Corner &bl = c[0], &br = c[1], &tr = c[2], &tl = c[3];
    if (!same(bl.position.y, br.position.y) || !same(tl.position.y, tr.position.y) ||
        !same(bl.position.x, tl.position.x) || !same(br.position.x, tr.position.x))
        return false;
    if (!same(bl.uv.x, tl.uv.x) || !same(br.uv.x, tr.uv.x) || !same(bl.uv.y, br.uv.y) || !same(tl.uv.y, tr.uv.y))
        return false;
    const float w = br.position.x - bl.position.x, h = bl.position.y - tl.position.y;
    if (same(w, 0) || same(h, 0)) return true;  // nothing to draw

    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(bl.uv.x, br.uv.x), u1 = std::max(bl.uv.x, br.uv.x);
    const float v0 = std::min(bl.uv.y, tl.uv.y), v1 = std::max(bl.uv.y, tl.uv.y);
    SDL_Rect src;
    src.x = static_cast<int>(std::lround(u0 * tw));
    src.y = static_cast<int>(std::lround(v0 * th));
    src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return false;
    const SDL_FRect dst{std::min(bl.position.x, br.position.x), std::min(bl.position.y, tl.position.y), std::fabs(w),
                        std::fabs(h)};
    // Left to right should run up u and top to bottom up v; anything else is a flip.
    int flip = SDL_FLIP_NONE;
    if ((w > 0) != (br.uv.x > bl.uv.x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((h > 0) != (tl.uv.y < bl.uv.y)) flip |= SDL_FLIP_VERTICAL;

    if (!vertices_.empty()) flush(texture);  // pending triangles share this texture (see drawQuads)
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlRenderer::flush(SDL_Texture* texture) {
    // Triangles carry their tint in their vertices; a tint left on the
    // texture by a blit would apply twice.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    const size_t quads = vertices_.size() / 4;
    // Corners come bl, br, tr, tl: two triangles share the bl-tr diagonal.
    while (indices_.size() < quads * 6) {
        const int base = static_cast<int>(indices_.size() / 6) * 4;
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(quads * 6));
    vertices_.clear();
}

SDL_Texture* SdlRenderer::textureFor(Texture* texture) {
    SdlTextureSlot* slot = SdlTextureSlot::of(texture);
    if (!slot) return nullptr;
    bool found = false;
    SDL_Texture* t = slot->find(this, found);
    if (found) return t;
    t = upload(texture);
    slot->put(this, t);
    return t;
}

SDL_Texture* SdlRenderer::upload(Texture* texture) {
    SDL_Texture* t = nullptr;
    const std::vector<uint8_t>* pixels = texture->isPlaceholder() ? nullptr : &texture->getPixels();
    const int pw = texture->pixelWidth(), ph = texture->pixelHeight();
    if (pixels && pw > 0 && ph > 0 && pixels->size() >= static_cast<size_t>(pw) * ph * 4) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pw, ph);
        if (t) SDL_UpdateTexture(t, nullptr, pixels->data(), pw * 4);
    } else {
        // A missing picture, or a file that would not decode: a labelled box
        // of the picture's size stands in for it.
        const Size& size = texture->getContentSize();
        SDL_Surface* box = placeholders_.paint(texture->getName(), static_cast<int>(std::ceil(size.width)),
                                               static_cast<int>(std::ceil(size.height)));
        if (box) {
            t = SDL_CreateTextureFromSurface(renderer_, box);
            SDL_FreeSurface(box);
        }
    }
    if (!t) {
        SDL_Log("renderer: cannot upload picture %s: %s", texture->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace engine::sdl
