#pragma once
// The two fixed numbers every face of the engine agrees on: the design space
// that screens are laid out in (the window the game reads is always this
// size, whatever the real one), and the length of a frame on the headless
// clock.

#include "engine/base/Types.h"

namespace engine {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr Size kDesignSize{kDesignWidth, kDesignHeight};

constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace engine
