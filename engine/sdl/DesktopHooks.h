#pragma once
// What the game's application object hands the desktop loop: its launch
// step and its handlers for going to the background and coming back. Any of
// them may be left empty.

#include <functional>

namespace engine::sdl {

struct DesktopHooks {
    std::function<void()> onLaunch;  // once, after the window, sound and pictures are ready
    std::function<void()> onPause;   // the window lost focus or was minimised
    std::function<void()> onResume;  // the window has focus again, or was restored
};

}  // namespace engine::sdl
