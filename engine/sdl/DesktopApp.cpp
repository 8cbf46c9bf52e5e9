#include "engine/sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInputMapper.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace engine::sdl {

namespace {
constexpr double kLongestFrame = 0.1;

// Puts the desktop services in place for the loop and takes back exactly
// what it installed, so the runtime outlives the window cleanly.
class DesktopServices {
public:
    DesktopServices(Runtime& runtime, bool sound) : runtime_(runtime) {
        if (!pictureDecoder()) {
            decoder_ = std::make_unique<SdlPictureDecoder>();
            setPictureDecoder(decoder_.get());
        }
        if (!offscreenRenderer()) {
            offscreen_ = SdlRenderer::createOffscreen();
            if (offscreen_) setOffscreenRenderer(offscreen_.get());
        }
        if (sound) {
            installDesktopSound(runtime_);
            ownsSound_ = true;
        }
    }
    ~DesktopServices() {
        if (ownsSound_) runtime_.audio.setBackend(nullptr);
        if (offscreen_ && offscreenRenderer() == offscreen_.get()) setOffscreenRenderer(nullptr);
        if (decoder_ && pictureDecoder() == decoder_.get()) setPictureDecoder(nullptr);
    }

private:
    Runtime& runtime_;
    std::unique_ptr<SdlPictureDecoder> decoder_;
    std::unique_ptr<SdlRenderer> offscreen_;
    bool ownsSound_ = false;
};
}  // namespace

SdlAudioBackend* installDesktopSound(Runtime& runtime) {
    auto backend = std::make_unique<SdlAudioBackend>();
    SdlAudioBackend* mixer = backend.get();
    runtime.audio.setBackend(std::move(backend));
    return mixer;
}

int runDesktop(Runtime& runtime, const DesktopHooks& hooks, const DesktopOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("desktop: no display (%s)", SDL_GetError());
        return 1;
    }
    {
        std::unique_ptr<SdlWindow> window = SdlWindow::open(options.title, options.width, options.height, options.vsync);
        if (!window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 1;
        }
        DesktopServices services(runtime, options.sound);
        SdlInputMapper input(runtime.dispatcher, hooks);
        const Size view = window->size();
        input.setViewSize(static_cast<int>(view.width), static_cast<int>(view.height));

        if (hooks.onLaunch) hooks.onLaunch();

        DrawList list;
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double frameLength = runtime.director.getAnimationInterval();
        bool running = true;
        for (long frame = 0; running; ++frame) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (!input.handle(event)) running = false;
            if (!running) break;

            runtime.stepFrame(frameLength);
            list.clear();
            if (Scene* scene = runtime.director.getRunningScene()) buildDrawList(scene, list);
            window->show(list);
            if (options.maxFrames > 0 && frame + 1 >= options.maxFrames) break;

            // Without vsync (or with a lax one) wait out the rest of the frame;
            // in the background, just wait for the window to come back.
            const double interval = runtime.director.getAnimationInterval();
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
            if (input.isPaused())
                SDL_WaitEventTimeout(nullptr, 100);
            else if (spent < interval)
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));

            const Uint64 now = SDL_GetPerformanceCounter();
            frameLength = std::min(kLongestFrame, static_cast<double>(now - last) / ticksPerSecond);
            last = now;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace engine::sdl
