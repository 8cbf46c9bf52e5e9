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
        if (t && software_)
            addSoftwareQuad(c, t, color);
        else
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

namespace {

SDL_FPoint lerp(const SDL_FPoint& a, const SDL_FPoint& b, float f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

// The point at (s, t) of a quad given bl, br, tr, tl (exact for parallelograms).
SDL_FPoint bilinear(const SDL_FPoint& bl, const SDL_FPoint& br, const SDL_FPoint& tr, const SDL_FPoint& tl, float s,
                    float t) {
    return lerp(lerp(bl, br, s), lerp(tl, tr, s), t);
}

// Cut points 0 = f0 < ... < fn = 1 along an edge whose texture coordinate runs
// from a to b (in texels): inner cuts fall on whole texels, so the pieces meet
// without a seam.
void cutPoints(float a, float b, int n, float* out) {
    out[0] = 0;
    out[n] = 1;
    for (int i = 1; i < n; ++i) {
        const float even = static_cast<float>(i) / n;
        out[i] = std::fabs(b - a) >= n ? (std::round(a + (b - a) * even) - a) / (b - a) : even;
    }
}

}  // namespace

void SdlRenderer::addSoftwareQuad(const Corner (&c)[4], SDL_Texture* texture, const SDL_Color& color) {
    // SDL's software triangle filler multiplies a triangle's doubled area (in
    // quarter pixels) by texel coordinates in 32 bits: a large picture drawn
    // large overflows and reads outside the picture. Such quads are drawn in
    // pieces small enough for that product to stay far below the limit.
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_FPoint e1{c[1].position.x - c[0].position.x, c[1].position.y - c[0].position.y};
    const SDL_FPoint e2{c[3].position.x - c[0].position.x, c[3].position.y - c[0].position.y};
    const double area = std::fabs(static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x);
    const double product = area * 4 * std::max(tw, th);
    constexpr double kSafeProduct = 1 << 28;
    constexpr int kMostPieces = 64;
    const int n = product <= kSafeProduct ? 1 : std::min(kMostPieces, static_cast<int>(std::ceil(std::sqrt(product / kSafeProduct))));

    // The filler also truncates texture coordinates to whole texels; a
    // hundredth of a texel keeps an exact boundary from rounding down (SDL
    // refuses coordinates outside 0..1, so they stay inside).
    const float nudgeU = 0.01f / tw, nudgeV = 0.01f / th;
    float cutS[kMostPieces + 1], cutT[kMostPieces + 1];
    cutPoints(c[0].uv.x * tw, c[1].uv.x * tw, n, cutS);
    cutPoints(c[0].uv.y * th, c[3].uv.y * th, n, cutT);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const float s[4] = {cutS[i], cutS[i + 1], cutS[i + 1], cutS[i]};
            const float t[4] = {cutT[j], cutT[j], cutT[j + 1], cutT[j + 1]};
            Corner piece[4];
            for (int k = 0; k < 4; ++k) {
                piece[k].position = bilinear(c[0].position, c[1].position, c[2].position, c[3].position, s[k], t[k]);
                const SDL_FPoint uv = bilinear(c[0].uv, c[1].uv, c[2].uv, c[3].uv, s[k], t[k]);
                piece[k].uv = {std::clamp(uv.x + nudgeU, 0.0f, 1.0f), std::clamp(uv.y + nudgeV, 0.0f, 1.0f)};
            }
            addQuad(piece, color);
        }
    }
}

void SdlRenderer::flush(SDL_Texture* texture) {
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
