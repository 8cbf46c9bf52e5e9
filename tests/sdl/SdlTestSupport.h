#pragma once
// Small helpers shared by the desktop face's tests: fixture paths and
// reading back pictures the renderer or savePng made (scratch folders:
// engine_test::TempFolder).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "tests/support/TempFolder.h"

namespace sdltest {

inline std::string fixture(const std::string& name) { return std::string(HARROWMERE_TEST_FIXTURES) + "/sdl/" + name; }
inline std::string fixtureFolder() { return std::string(HARROWMERE_TEST_FIXTURES) + "/sdl"; }

// RGBA pixels, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    engine::Color4B at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

inline Picture loadPicture(const std::string& path) {
    Picture out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

// The colour type byte of a PNG's header: 2 is RGB, 6 is RGB with alpha.
inline int pngColorType(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    unsigned char header[26] = {};
    size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    return n == sizeof header ? header[25] : -1;
}

inline bool near(const engine::Color4B& c, int r, int g, int b, int tolerance = 4) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

}  // namespace sdltest

// Readable colours in failure messages.
namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
