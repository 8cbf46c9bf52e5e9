#include "engine/sdl/DesktopApp.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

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

// ALSA writes its errors straight to standard error from inside SDL's sound
// driver. Loading it first and giving it a handler that drops them keeps a
// machine without a sound card quiet; SDL later opens the same library.
void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&dropAlsaError);
    // Kept open: the handler must outlive every later use of the library.
}

// Opens the sound device on a thread of its own, so a machine whose device
// is slow to answer (or missing) shows its first frame as soon as any other;
// the backend goes to the runtime on the first frame after it is ready. The
// game's first sound comes a second later, after the splash.
class SoundOpener {
public:
    explicit SoundOpener(bool quiet)
        : thread_([this, quiet] {
              if (quiet) silenceAlsa();
              backend_ = std::make_unique<SdlAudioBackend>();
              SDL_TLSCleanup();  // SDL's per-thread error text, which SDL frees only for its own threads
              ready_ = true;
          }) {}
    ~SoundOpener() {
        if (thread_.joinable()) thread_.join();
    }
    // Hands the backend over once it is open; answers whether it has been.
    bool handOver(Runtime& runtime, const std::function<void(bool)>& opened) {
        if (!ready_ || !thread_.joinable()) return !thread_.joinable();
        thread_.join();
        const bool device = backend_->isOpen();
        runtime.audio.setBackend(std::move(backend_));
        if (opened) opened(device);
        return true;
    }

private:
    std::unique_ptr<SdlAudioBackend> backend_;
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

// Puts the desktop services in place for the loop and takes back exactly
// what it installed, so the runtime outlives the window cleanly.
class DesktopServices {
public:
    DesktopServices(Runtime& runtime, const DesktopOptions& options) : runtime_(runtime), options_(options) {
        if (!pictureDecoder()) {
            decoder_ = std::make_unique<SdlPictureDecoder>();
            setPictureDecoder(decoder_.get());
        }
        if (!offscreenRenderer()) {
            offscreen_ = SdlRenderer::createOffscreen();
            if (offscreen_) setOffscreenRenderer(offscreen_.get());
        }
        if (options.sound) sound_ = std::make_unique<SoundOpener>(options.quietSoundLibrary);
    }
    ~DesktopServices() {
        if (sound_) {
            sound_.reset();
            runtime_.audio.setBackend(nullptr);
        }
        if (offscreen_ && offscreenRenderer() == offscreen_.get()) setOffscreenRenderer(nullptr);
        if (decoder_ && pictureDecoder() == decoder_.get()) setPictureDecoder(nullptr);
    }
    // Called every frame: installs the sound backend once it is open.
    void poll() {
        if (sound_ && !soundInstalled_) soundInstalled_ = sound_->handOver(runtime_, options_.onSoundOpened);
    }

private:
    Runtime& runtime_;
    const DesktopOptions& options_;
    std::unique_ptr<SdlPictureDecoder> decoder_;
    std::unique_ptr<SdlRenderer> offscreen_;
    std::unique_ptr<SoundOpener> sound_;
    bool soundInstalled_ = false;
};

// Frames on a fixed grid of the animation interval: each waits for its own
// deadline, so short sleeps do not add up to a faster rate; a loop that fell
// more than a frame behind starts the grid again from now.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    void wait(double interval) {
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        const auto now = Clock::now();
        next_ += step;
        if (next_ < now - step || next_ > now + 2 * step) next_ = now;
        std::this_thread::sleep_until(next_);
    }
    void restart() { next_ = Clock::now(); }

private:
    Clock::time_point next_ = Clock::now();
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
        std::unique_ptr<SdlWindow> window =
            SdlWindow::open(options.title, options.width, options.height, options.vsync, options.renderer);
        if (!window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return 1;
        }
        DesktopServices services(runtime, options);
        SdlInputMapper input(runtime.dispatcher, hooks);
        SDL_Window* sdlWindow = window->sdlWindow();
        auto setFullscreen = [&input, sdlWindow](bool on) {
            SDL_SetWindowFullscreen(sdlWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            int w = 0, h = 0;
            SDL_GetWindowSize(sdlWindow, &w, &h);
            input.setViewSize(w, h);
        };
        input.onToggleFullscreen = [sdlWindow, setFullscreen] {
            setFullscreen((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
        };
        const Size view = window->size();
        input.setViewSize(static_cast<int>(view.width), static_cast<int>(view.height));
        if (options.fullscreen) setFullscreen(true);

        if (hooks.onLaunch) hooks.onLaunch();

        DrawList list;
        const bool vsynced = options.vsync && window->renderer().hasRealVsync();
        FramePacer pacer;
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double frameLength = runtime.director.getAnimationInterval();
        bool running = true;
        for (long frame = 0; running; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (!input.handle(event)) running = false;
            if (!running) break;

            services.poll();
            runtime.stepFrame(frameLength);
            list.clear();
            if (Scene* scene = runtime.director.getRunningScene()) buildDrawList(scene, list);
            window->show(list);
            if (frame == 0 && options.onFirstFrame) options.onFirstFrame();
            if (options.maxFrames > 0 && frame + 1 >= options.maxFrames) break;

            // Vsync paces a real GPU's frames; otherwise the pacer does. In the
            // background, just wait for the window to come back.
            if (input.isPaused()) {
                SDL_WaitEventTimeout(nullptr, 100);
                pacer.restart();
            } else if (!vsynced) {
                pacer.wait(runtime.director.getAnimationInterval());
            }

            const Uint64 now = SDL_GetPerformanceCounter();
            frameLength = std::min(kLongestFrame, static_cast<double>(now - last) / ticksPerSecond);
            last = now;
        }
        // The window goes the moment the loop ends; what the runtime still
        // has to put away is no business of the person who closed it.
        SDL_HideWindow(window->sdlWindow());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return 0;
}

}  // namespace engine::sdl
