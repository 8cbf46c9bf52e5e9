#pragma once
// A resizable desktop window with its renderer. Whatever its size, it shows
// the whole design space stretched per axis.

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine::sdl {

// Which renderer draws the window. Automatic takes the GPU's, unless what
// SDL calls accelerated is itself a rasteriser on the CPU (no GPU, as on many
// school and family computers): then SDL's software renderer, presenting
// straight to the window, costs a fraction of it. HARROWMERE_RENDERER=gpu or
// software forces one when the option is left at Automatic.
enum class RendererChoice { Automatic, Gpu, Software };

class SdlWindow {
public:
    // Opens the window (SDL video must be started); null with a log line when
    // there is no display.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, bool vsync = true,
                                           RendererChoice choice = RendererChoice::Automatic);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderer& renderer() const { return *renderer_; }
    // The size in the pixels that mouse positions use.
    Size size() const;

    // Draws the list over the whole window and shows it.
    void show(const DrawList& list);

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine::sdl
