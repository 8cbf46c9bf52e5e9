#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Design.h"
#include "engine/render/Texture.h"
#include "engine/sdl/QuadClip.h"
#include "engine/sdl/SdlInputMapper.h"
#include "engine/sdl/SdlTextureSlot.h"

namespace engine::sdl {

namespace {
// Room for stretched copies: a few screens' worth of full-window pictures.
constexpr size_t kMostScaledBytes = 64u << 20;
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync, bool software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = software ? nullptr : SDL_CreateRenderer(window, -1, flags);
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

std::string SdlRenderer::name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

bool SdlRenderer::hasRealVsync() const {
    SDL_RendererInfo info;
    if (software_ || SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && cpuRasteriser().empty();
}

std::string SdlRenderer::cpuRasteriser() const {
    if (name().compare(0, 6, "opengl") != 0) return "";
    // The GL renderer's context is current on this thread after creation.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return "";
    std::string driver(reinterpret_cast<const char*>(text));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader", "lavapipe"})
        if (driver.find(cpu) != std::string::npos) return driver;
    return "";
}

SdlRenderer::~SdlRenderer() {
    // Textures must go before the renderer that made them.
    for (auto& entry : scaled_)
        if (entry.second.copy) SDL_DestroyTexture(entry.second.copy);
    scaled_.clear();
    std::unordered_set<SdlTextureSlot*> slots;
    slots.swap(slots_);
    for (SdlTextureSlot* slot : slots) slot->drop(this);
    if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
    if (scratch_) SDL_DestroyTexture(scratch_);
    SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

void SdlRenderer::drawFrame(const DrawList& list, const Color4B& clear) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The picture keeps its shape; the clear colour fills the bars.
    const SDL_Rect fit = fitDesign(w, h);
    SDL_RenderSetViewport(renderer_, &fit);
    drawQuads(list, fit.w, fit.h);
}

void SdlRenderer::renderToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) {
        rgba.clear();
        return;
    }
    // Every byte is read back below; only a failure leaves the picture to be cleared.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    auto blank = [&rgba] { std::fill(rgba.begin(), rgba.end(), 0); };
    if (!offscreenTarget_ || offscreenWidth_ != width || offscreenHeight_ != height) {
        if (offscreenTarget_) SDL_DestroyTexture(offscreenTarget_);
        offscreenTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        offscreenWidth_ = width;
        offscreenHeight_ = height;
        if (!offscreenTarget_) {
            SDL_Log("renderer: no %dx%d offscreen picture: %s", width, height, SDL_GetError());
            blank();
            return;
        }
        SDL_SetTextureBlendMode(offscreenTarget_, SDL_BLENDMODE_BLEND);
    }
    if (SDL_SetRenderTarget(renderer_, offscreenTarget_) != 0) {
        SDL_Log("renderer: cannot draw offscreen: %s", SDL_GetError());
        blank();
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, nullptr);
    drawQuads(list, width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        SDL_Log("renderer: cannot read the offscreen picture back: %s", SDL_GetError());
        blank();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::drawQuads(const DrawList& list, int targetWidth, int targetHeight) {
    const float sx = targetWidth / kDesignWidth, sy = targetHeight / kDesignHeight;
    SDL_Texture* batch = nullptr;
    vertices_.clear();
    indices_.clear();
    for (const Quad& q : list.quads()) {
        if (q.color.a == 0) continue;
        Corner c[4];
        for (int i = 0; i < 4; ++i) {
            c[i].position = {q.corners[i].x * sx, (kDesignHeight - q.corners[i].y) * sy};
            c[i].uv = {q.uv[i].x, q.uv[i].y};
        }
        if (!overlapsTarget(c, targetWidth, targetHeight)) continue;
        SDL_Texture* t = nullptr;
        if (q.texture) {
            t = textureFor(q.texture);
            if (!t) continue;
        }
        if (t != batch && !vertices_.empty()) flush(batch);
        batch = t;
        const SDL_Color color{q.color.r, q.color.g, q.color.b, q.color.a};
        if (t && software_ && copyUprightQuad(c, t, color, targetWidth, targetHeight)) continue;
        addQuad(c, t, color, targetWidth, targetHeight);
    }
    if (!vertices_.empty()) flush(batch);
    dropUnusedScaledCopies();
    ++frame_;
}

// SDL's software renderer stretches a picture with smoothing into a scratch
// surface on every scaled copy, then blends that; a copy drawn at the same
// size every frame is stretched once here instead. The stretch is SDL's own
// (no blending into an empty target), so the pixels are the same.
SDL_Texture* SdlRenderer::scaledCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    const ScaledKey key{texture, src.x, src.y, src.w, src.h, width, height};
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        scaled_.emplace(key, ScaledCopy{nullptr, frame_});
        return nullptr;
    }
    ScaledCopy& entry = it->second;
    const bool seenBefore = entry.lastFrame != frame_;
    entry.lastFrame = frame_;
    if (entry.copy || !seenBefore) return entry.copy;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (scaledBytes_ + bytes > kMostScaledBytes) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &src, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    entry.copy = copy;
    scaledBytes_ += bytes;
    return copy;
}

void SdlRenderer::dropScaledCopiesWhere(const std::function<bool(const ScaledKey&, const ScaledCopy&)>& drop) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (drop(it->first, it->second)) {
            if (it->second.copy) {
                SDL_DestroyTexture(it->second.copy);
                scaledBytes_ -= static_cast<size_t>(it->first.width) * it->first.height * 4;
            }
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::dropUnusedScaledCopies() {
    // Only what the last two frames drew stays: a stretch that changes every
    // frame (a picture growing) leaves nothing behind.
    dropScaledCopiesWhere([this](const ScaledKey&, const ScaledCopy& copy) { return copy.lastFrame + 1 < frame_; });
}

void SdlRenderer::forgetTexture(SDL_Texture* texture) {
    dropScaledCopiesWhere([texture](const ScaledKey& key, const ScaledCopy&) { return key.texture == texture; });
}

bool SdlRenderer::overlapsTarget(const Corner (&c)[4], int width, int height) {
    float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
    for (const Corner& k : c) {
        x0 = std::min(x0, k.position.x);
        x1 = std::max(x1, k.position.x);
        y0 = std::min(y0, k.position.y);
        y1 = std::max(y1, k.position.y);
    }
    return x1 > 0 && y1 > 0 && x0 < width && y0 < height;
}

void SdlRenderer::addQuad(const Corner (&c)[4], SDL_Texture* texture, const SDL_Color& color, int width, int height) {
    ClipVertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {c[i].position, c[i].uv};
    ClipVertex kept[kMostClippedVertices];
    const int n = clipPolygon(quad, 4, static_cast<float>(width), static_cast<float>(height), kept);
    if (software_ && texture && n >= 3 && !(n == 4 && isUprightRectangle(kept))) {
        if (!vertices_.empty()) flush(texture);  // pending triangles share this texture (see drawQuads)
        drawTurnedQuad(kept, n, texture, color, width, height);
        return;
    }
    // Corners come bl, br, tr, tl; what is left of the quad is drawn as a fan
    // from its first corner, which for a whole quad is the bl-tr diagonal.
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        SDL_Vertex v;
        v.position = kept[i].position;
        v.color = color;
        v.tex_coord = kept[i].uv;
        vertices_.push_back(v);
    }
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    // SDL's software renderer takes two triangles of one call that make an
    // upright rectangle for an upright copy, whatever their texture
    // coordinates say; a turned picture cut to exactly the target goes as
    // one triangle a call.
    if (software_ && n == 4 && isUprightRectangle(kept)) flush(texture, 3);
}

// SDL's software renderer blends each textured triangle through a scratch
// surface of the triangle's bounds, made and cleared per triangle; a turned
// quad is two triangles over the same bounds. Drawn unblended into one kept
// scratch and blended from there once, it costs one blend of its bounds, and
// the triangles land on the same pixels (the scratch is offset by whole pixels).
void SdlRenderer::drawTurnedQuad(const ClipVertex (&kept)[kMostClippedVertices], int n, SDL_Texture* texture,
                                 const SDL_Color& color, int width, int height) {
    float x0 = kept[0].position.x, x1 = x0, y0 = kept[0].position.y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, kept[i].position.x), x1 = std::max(x1, kept[i].position.x);
        y0 = std::min(y0, kept[i].position.y), y1 = std::max(y1, kept[i].position.y);
    }
    const int left = std::max(0, static_cast<int>(std::floor(x0))), top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
    if (right <= left || bottom <= top) return;
    const SDL_Rect bounds{left, top, right - left, bottom - top};
    if (!scratch_ || scratchWidth_ < bounds.w || scratchHeight_ < bounds.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchWidth_ = std::max(scratchWidth_, bounds.w);
        scratchHeight_ = std::max(scratchHeight_, bounds.h);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scratchWidth_,
                                     scratchHeight_);
        if (!scratch_) {
            scratchWidth_ = scratchHeight_ = 0;
            return;
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    SDL_Vertex v[kMostClippedVertices];
    int indices[3 * (kMostClippedVertices - 2)];
    for (int i = 0; i < n; ++i) {
        v[i].position = {kept[i].position.x - static_cast<float>(left), kept[i].position.y - static_cast<float>(top)};
        v[i].color = color;
        v[i].tex_coord = kept[i].uv;
    }
    int count = 0;
    for (int i = 1; i + 1 < n; ++i) indices[count++] = 0, indices[count++] = i, indices[count++] = i + 1;

    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_SetRenderTarget(renderer_, scratch_);
    const SDL_Rect area{0, 0, bounds.w, bounds.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, v, n, indices, count);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderCopy(renderer_, scratch_, &area, &bounds);
}

bool SdlRenderer::isUprightRectangle(const ClipVertex (&v)[kMostClippedVertices]) {
    auto edgeUpright = [](const ClipVertex& a, const ClipVertex& b) {
        return std::fabs(a.position.x - b.position.x) < 1e-3f || std::fabs(a.position.y - b.position.y) < 1e-3f;
    };
    for (int i = 0; i < 4; ++i)
        if (!edgeUpright(v[i], v[(i + 1) % 4])) return false;
    return true;
}

bool SdlRenderer::copyUprightQuad(const Corner (&c)[4], SDL_Texture* texture, const SDL_Color& color, int width,
                                  int height) {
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
    const int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
    const int sw = static_cast<int>(std::lround(u1 * tw)) - sx, sh = static_cast<int>(std::lround(v1 * th)) - sy;
    if (sw <= 0 || sh <= 0) return false;
    // Left to right should run up u and top to bottom up v; anything else is a flip.
    const bool flipX = (w > 0) != (br.uv.x > bl.uv.x);
    const bool flipY = (h > 0) != (tl.uv.y < bl.uv.y);
    const float dx = std::min(bl.position.x, br.position.x), dy = std::min(bl.position.y, tl.position.y);

    // Only what lies on the target reaches SDL, as whole source texels.
    CopySpan across[3], down[3];
    const int nx = clipCopySpan(sx, sw, dx, std::fabs(w), flipX, width, across);
    const int ny = clipCopySpan(sy, sh, dy, std::fabs(h), flipY, height, down);

    if (!vertices_.empty()) flush(texture);  // pending triangles share this texture (see drawQuads)
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const SDL_Rect src{across[i].src, down[j].src, across[i].srcLength, down[j].srcLength};
            const SDL_Rect dst{across[i].dst, down[j].dst, across[i].dstLength, down[j].dstLength};
            SDL_Texture* stretched = nullptr;
            if (software_ && flip == SDL_FLIP_NONE && (src.w != dst.w || src.h != dst.h))
                stretched = scaledCopy(texture, src, dst.w, dst.h);
            if (stretched) {
                SDL_SetTextureColorMod(stretched, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(stretched, color.a);
                SDL_RenderCopy(renderer_, stretched, nullptr, &dst);
            } else if (flip == SDL_FLIP_NONE)
                SDL_RenderCopy(renderer_, texture, &src, &dst);
            else
                SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    return true;
}

void SdlRenderer::flush(SDL_Texture* texture, int perCall) {
    // Triangles carry their tint in their vertices; a tint left on the
    // texture by a blit would apply twice.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    const int total = static_cast<int>(indices_.size());
    const int step = perCall > 0 ? perCall : total;
    for (int at = 0; at < total; at += step)
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data() + at, std::min(step, total - at));
    vertices_.clear();
    indices_.clear();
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
