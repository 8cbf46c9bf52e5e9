#pragma once
// Paints the stand-in for a missing picture: a pale box whose colour comes
// from the picture's name, a darker 2 px border, and the name itself in small
// dark text, so a person can tell every box on the screen apart.

#include <string>

#include "engine/base/Types.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class SdlPlaceholderPainter {
public:
    SdlPlaceholderPainter();
    ~SdlPlaceholderPainter();
    SdlPlaceholderPainter(const SdlPlaceholderPainter&) = delete;
    SdlPlaceholderPainter& operator=(const SdlPlaceholderPainter&) = delete;

    // A new RGBA32 surface of the given size (at least 1 by 1); the caller frees it.
    SDL_Surface* paint(const std::string& name, int width, int height);

    // The box's fill and border colours for a name (stable across runs).
    static Color3B fillColor(const std::string& name);
    static Color3B borderColor(const std::string& name);
    // Whether the label font was found (without it boxes carry no text).
    bool hasFont();

private:
    TTF_Font* font(int index);
    static constexpr int kSizes = 3;
    TTF_Font* fonts_[kSizes] = {nullptr, nullptr, nullptr};
    bool ttfStarted_ = false;
    bool triedFont_ = false;
    std::string fontPath_;
};

}  // namespace engine::sdl
