/*
 * Opens a window together with a renderer that suits the machine, and shows draw lists in it.
 * Opening settles the renderer choice first, because the window's framebuffer hint depends on it,
 * then tries acceleration unless software was chosen, with software as the fallback. The resulting
 * object owns both window and renderer.
 */
#include "engine/sdl/SdlWindow.h"

#include <cstdlib>
#include <cstring>

namespace engine::sdl {

namespace {

// The match is exact and case-sensitive: an unset variable or other text, such as GPU in capitals,
// leaves the choice automatic.
RendererChoice choiceFromEnvironment() {
    const char* asked = std::getenv("HARROWMERE_RENDERER");
    if (asked && std::strcmp(asked, "gpu") == 0) return RendererChoice::Gpu;
    if (asked && std::strcmp(asked, "software") == 0) return RendererChoice::Software;
    return RendererChoice::Automatic;
}

SDL_Window* createWindow(const std::string& title, int width, int height, bool software) {
    // Without this the software renderer presents through OpenGL, which on
    // a machine without a GPU is a second rasteriser on the CPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) SDL_Log("window: cannot open a window: %s", SDL_GetError());
    return window;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, bool vsync,
                                           RendererChoice choice) {
    // A definite choice by the caller wins; the environment is consulted only for Automatic.
    if (choice == RendererChoice::Automatic) choice = choiceFromEnvironment();
    SDL_Window* window = createWindow(title, width, height, choice == RendererChoice::Software);
    if (!window) return nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::string why;
    if (choice != RendererChoice::Software) {
        renderer = SdlRenderer::createForWindow(window, vsync, false);
        const std::string rasteriser = renderer ? renderer->cpuRasteriser() : std::string();
        // An explicit Gpu choice keeps a GL renderer that draws on the CPU; only Automatic swaps
        // it for software.
        if (choice == RendererChoice::Automatic && !rasteriser.empty()) {
            // A fresh window, so nothing of the GL renderer stays behind it.
            renderer.reset();
            SDL_DestroyWindow(window);
            window = createWindow(title, width, height, true);
            if (!window) return nullptr;
            why = " (the accelerated one here, " + rasteriser + ", draws on the CPU)";
        }
    }
    // There is no renderer yet if software was chosen, if the CPU-drawn one was just dropped, or
    // if createForWindow failed above.
    if (!renderer) renderer = SdlRenderer::createForWindow(window, vsync, true);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_Log("renderer: %s%s", renderer->name().c_str(), why.c_str());
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    renderer_.reset();  // its textures and renderer go before the window
    SDL_DestroyWindow(window_);
}

// Measured in window units, not pixels: on a high-DPI display an 800 by 600 window may have a 1600
// by 1200 output, which drawFrame queries for itself.
Size SdlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::show(const DrawList& list) {
    renderer_->drawFrame(list);
    renderer_->present();
}

}  // namespace engine::sdl
