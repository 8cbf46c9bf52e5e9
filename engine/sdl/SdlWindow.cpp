#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, bool vsync) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_Log("window: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window, vsync);
    if (!renderer) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(renderer)));
}

SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

SdlWindow::~SdlWindow() {
    renderer_.reset();  // its textures and renderer go before the window
    SDL_DestroyWindow(window_);
}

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
