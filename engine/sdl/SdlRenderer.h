#pragma once
// Draws an engine draw list with SDL: textured triangles (two per quad),
// tinted and faded by each quad's colour, alpha-blended, the design space
// (y up) stretched per axis onto the target (y down).
//
// One renderer draws into a window; another, made with createOffscreen(),
// draws into memory with SDL's software renderer and needs no display, which
// is what screenshots and render textures use (install it with
// engine::setOffscreenRenderer). Pictures are uploaded on first use and kept
// with the picture until either goes away.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "engine/sdl/QuadClip.h"
#include "engine/sdl/SdlPlaceholderPainter.h"

namespace engine::sdl {

class SdlTextureSlot;

class SdlRenderer : public Renderer {
public:
    // A renderer for the window: SDL's accelerated one (falling back to
    // software) or, when `software`, SDL's software renderer; null with a
    // log line when SDL refuses.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync = true, bool software = false);
    // A software renderer drawing into memory only.
    static std::unique_ptr<SdlRenderer> createOffscreen();
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the current target and draws the list stretched over all of it.
    void drawFrame(const DrawList& list, const Color4B& clear = Color4B(0, 0, 0, 255));
    void present() { SDL_RenderPresent(renderer_); }

    // Draws into an offscreen picture of that size (cleared to transparent
    // black) and reads it back as RGBA rows, top row first.
    void renderToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }
    // SDL's name for it ("software", "opengl", ...).
    std::string name() const;
    // Whether presenting waits for the display's refresh (asked for, granted,
    // and on a real GPU), so the loop need not pace frames itself.
    bool hasRealVsync() const;
    // For an OpenGL renderer whose driver rasterises on the CPU (llvmpipe,
    // softpipe, SwiftShader, ...), the driver's name; otherwise "".
    std::string cpuRasteriser() const;
    size_t uploadedTextureCount() const { return slots_.size(); }

    // Bookkeeping between the renderer and the pictures' slots.
    void adoptSlot(SdlTextureSlot* slot) { slots_.insert(slot); }
    void forgetSlot(SdlTextureSlot* slot) { slots_.erase(slot); }
    // A texture of this renderer's is about to be destroyed: drop its scaled copies.
    void forgetTexture(SDL_Texture* texture);
    size_t scaledCopyCount() const { return scaled_.size(); }

private:
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface);
    SDL_Texture* textureFor(Texture* texture);
    SDL_Texture* upload(Texture* texture);
    struct Corner {
        SDL_FPoint position;  // target pixels
        SDL_FPoint uv;
    };
    void drawQuads(const DrawList& list, int targetWidth, int targetHeight);
    static bool isUprightRectangle(const ClipVertex (&v)[kMostClippedVertices]);
    static bool overlapsTarget(const Corner (&c)[4], int width, int height);
    void addQuad(const Corner (&c)[4], SDL_Texture* texture, const SDL_Color& color, int width, int height);
    bool copyUprightQuad(const Corner (&c)[4], SDL_Texture* texture, const SDL_Color& color, int width, int height);
    void drawTurnedQuad(const ClipVertex (&kept)[kMostClippedVertices], int n, SDL_Texture* texture,
                        const SDL_Color& color, int width, int height);
    // Draws the pending triangles, `perCall` indices a call (0: all in one).
    void flush(SDL_Texture* texture, int perCall = 0);
    // A part of a texture stretched once to a size it is drawn at frame after
    // frame; null until the same stretch has been asked for on two frames.
    SDL_Texture* scaledCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height);
    void dropUnusedScaledCopies();

    struct ScaledKey {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        bool operator==(const ScaledKey& o) const {
            return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h && width == o.width &&
                   height == o.height;
        }
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct ScaledCopy {
        SDL_Texture* copy = nullptr;
        unsigned long lastFrame = 0;
    };
    void dropScaledCopiesWhere(const std::function<bool(const ScaledKey&, const ScaledCopy&)>& drop);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* ownedSurface_ = nullptr;  // the software renderer's own (tiny) surface
    bool software_ = false;                // SDL's software renderer, window or offscreen
    SDL_Texture* offscreenTarget_ = nullptr;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
    SDL_Texture* scratch_ = nullptr;  // where turned quads are drawn before they are blended
    int scratchWidth_ = 0, scratchHeight_ = 0;
    std::unordered_set<SdlTextureSlot*> slots_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SdlPlaceholderPainter placeholders_;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_;
    size_t scaledBytes_ = 0;
    unsigned long frame_ = 0;
};

}  // namespace engine::sdl
