#pragma once
// The desktop face's main loop: opens the window, gives the runtime real
// sound, picture decoding and an offscreen renderer, calls the launch hook,
// then runs frames of the measured length (at most 0.1 s) until the window
// closes, drawing the running scene after each one.
//
//   engine::sdl::runDesktop(runtime, {launch, pause, resume});

#include <functional>
#include <string>

#include "engine/base/Design.h"
#include "engine/sdl/DesktopHooks.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

struct DesktopOptions {
    std::string title = "Harrowmere";
    int width = static_cast<int>(kDesignWidth), height = static_cast<int>(kDesignHeight);
    bool vsync = true;
    bool fullscreen = false;  // the desktop's own resolution, toggled with F11 or Alt+Enter
    bool sound = true;        // false: the runtime's audio backend is left as it is
    long maxFrames = 0;       // 0: until the window closes (a positive count is for smoke runs)
    RendererChoice renderer = RendererChoice::Automatic;
    std::function<void()> onFirstFrame;  // once, just after the first frame is shown
    // Once the sound device has been tried: whether one was opened.
    std::function<void(bool opened)> onSoundOpened;
    // Keeps the sound library's own complaints (no device, no card) off the terminal.
    bool quietSoundLibrary = false;
};

// Answers 0 when the window was closed (or maxFrames ran), 1 when no window
// could be opened.
int runDesktop(Runtime& runtime, const DesktopHooks& hooks, const DesktopOptions& options = DesktopOptions());

class SdlAudioBackend;
// Gives the runtime real sound (what runDesktop does when options.sound is
// set). The backend belongs to the runtime's audio; the pointer is for looking.
SdlAudioBackend* installDesktopSound(Runtime& runtime);

}  // namespace engine::sdl
